#pragma once
// The system log, "SYSOP.LOG": file errors, damaged data and programming
// faults, for the sysop. Each finished line is appended to the file at once
// (CR LF) and kept as the last line for the local status panel.
#include <functional>
#include <string>
#include <string_view>

namespace qel {

inline constexpr const char* kSystemLogPath = "SYSOP.LOG";

// Appends one finished line as it stands (no date is added). A log that
// cannot be opened loses the line silently: there is nowhere to report it.
void WriteSystemLogLine(std::string_view line);

// The last line written, for the status panel.
const std::string& LastSystemLogLine();

// Called after every line with the last line, to show it on the local
// status panel; installed by the program.
void SetSystemLogPanelHook(std::function<void(std::string_view)> hook);

} // namespace qel
