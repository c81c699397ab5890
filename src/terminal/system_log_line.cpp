#include "terminal/system_log_line.h"

#include <string>

#include "platform/files.h"
#include "terminal/date_time.h"

namespace qel {

void AppendSystemLogLine(std::string_view message)
{
    // One line of the log per call, with CR LF like the rest of the file.
    std::string line = NowText() + ":  " + std::string(message);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    line += "\r\n";
    // Nowhere else to report a failure to write the log itself.
    (void)AppendToFile(kSystemLogFile, line);
}

} // namespace qel
