#include "terminal/system_log.h"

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

SystemLog::SystemLog() : OutputStream(kWidth)
{
    // The colour is set once, before colours are switched off for good, so
    // that every character is recorded in it whatever a writer asks for.
    SetColor(kColor.foreground, kColor.background);
    swallowing_ = true;
    ApplyColor();
    swallowing_ = false;
    SetNoColor(true);
}

void SystemLog::PutDevice(char c)
{
    if (swallowing_ || c == '\r')
        return;
    if (c == '\b') {
        // Wrapping takes a word back off the line before moving it on.
        if (!line_.empty())
            line_.pop_back();
        return;
    }
    if (c != '\n') {
        line_ += c;
        return;
    }
    last_.clear();
    for (char cell : line_)
        last_.push_back(LineCell{cell, CurrentColor()});
    std::string finished;
    finished.swap(line_);
    WriteSystemLogLine(finished);
}

SystemLog& TheSystemLog()
{
    static SystemLog stream;
    return stream;
}

} // namespace qel
