#pragma once
// The system log's line writer: the date-and-time text, ":  " and the
// message, appended to "SYSOP.LOG" in the game directory.
#include <string_view>

namespace qel {

inline constexpr const char* kSystemLogFile = "SYSOP.LOG";

// A line end of the message itself is replaced by the file's CR LF.
void AppendSystemLogLine(std::string_view message);

} // namespace qel
