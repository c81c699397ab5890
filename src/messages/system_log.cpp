/*
 * Appends each log line to the file, remembers it and passes it to the panel hook if one is
 * installed.
 */
#include "messages/system_log.h"

#include "platform/files.h"

namespace qel {

namespace {

std::string& LastLine()
{
    static std::string line;
    return line;
}

std::function<void(std::string_view)>& PanelHook()
{
    // Starts out empty. The test before the call matters, because calling an empty `std::function`
    // throws; installing an empty one turns the panel off.
    static std::function<void(std::string_view)> hook;
    return hook;
}

} // namespace

void WriteSystemLogLine(std::string_view line)
{
    LastLine().assign(line);
    std::string record(line);
    record += "\r\n";
    (void)AppendToFile(kSystemLogPath, record);
    if (PanelHook())
        PanelHook()(LastLine());
}

const std::string& LastSystemLogLine() { return LastLine(); }

void SetSystemLogPanelHook(std::function<void(std::string_view)> hook) { PanelHook() = std::move(hook); }

} // namespace qel
