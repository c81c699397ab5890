/*
 * Words the warnings about refused switches and passes them, like those about refused resource
 * files and writes, to the local console and the system log. Both lists are only read, so calling
 * a report again repeats its lines.
 */
#include "terminal/refused_switches.h"

#include <cstdio>

#include "terminal/caller.h"
#include "terminal/user_stream.h"
#include "terminal/system_log_line.h"

namespace qel {

std::string RefusedSwitchText(const RefusedSwitch& refused)
{
    return "Warning:  switch " + refused.argument + " ignored: a switch can only say yes or no; numbers and texts for " +
           refused.name + " belong in a resource file.";
}

void ReportRefusedSwitches()
{
    for (const RefusedSwitch& refused : RefusedSwitches()) {
        const std::string text = RefusedSwitchText(refused);
        Local() << text << "\n";
        AppendSystemLogLine(text);
    }
}

void ReportRefusedResourceFiles()
{
    for (const std::string& text : RefusedResourceFiles()) {
        Local() << text << "\n";
        AppendSystemLogLine(text);
    }
}

void ReportRefusedWrite(const std::string& path, const std::string& line)
{
    // AppendSystemLogLine would go back to the very file being refused, so this case must return
    // before reaching it.
    if (path == kSystemLogFile) {
        (void)std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    Local() << line << "\n";
    AppendSystemLogLine(line);
}

} // namespace qel
