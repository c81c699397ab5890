#pragma once
// The system log, "SYSOP.LOG": file errors, damaged data and programming
// faults, for the sysop. Each finished line is appended to the file at once
// (CR LF) and kept as the last line for the local status panel.
#include <functional>
#include <string>
#include <string_view>

#include "terminal/output_stream.h"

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

// The log channel: an output stream that wraps at 255 characters and shows
// no colours; everything it records is yellow on black. Most writers start
// a line with the date-and-time text and ":  ", and end it with a line feed.
class SystemLog final : public OutputStream {
public:
    static constexpr int kWidth = 255;
    static constexpr ColorPair kColor{14, 0};

    SystemLog();
    void PutDevice(char c) override;

    // The last finished line with its colours, for the status panel.
    const SavedLine& LastLine() const { return last_; }

private:
    std::string line_;
    SavedLine last_;
    bool swallowing_ = false;
};

// The process-wide log stream.
SystemLog& TheSystemLog();

} // namespace qel
