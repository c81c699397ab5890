#pragma once
// Test support: "a caller whose keys are X" and "what the caller saw".
//
//     qel::test::ScriptedCaller caller;
//     caller.Type("5\r");
//     std::int64_t n = qel::ReadNumber(500);
//     EXPECT_EQ(caller.SentText(), "5\n");
//
// A ScriptedCaller puts the whole terminal back to its start state, installs
// a scripted line (a remote caller on port 1) and console and a manual clock
// (sleeping advances it, so waits and time-outs cost no real time), and
// restores everything when it goes. Paging is off unless asked for.
//
// Ending the program (a time-out when the script ran out of keys, the time
// limit, a hang-up) throws ProgramEnded with the exit code instead of
// ending the test binary: EXPECT_THROW or catch it to look at the code.
// Header only; the library itself never throws.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/exit_hooks.h"
#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/key_input.h"
#include "terminal/scripted_line.h"
#include "terminal/user_stream.h"

namespace qel::test {

struct ProgramEnded {
    int code;
};

struct CallerOptions {
    bool ansi = true;
    bool ibm = true;
    bool remote = true;        // false: a local visit (port 0, no line)
    int pageLength = 0;        // 0: no paging
    int inactivitySeconds = 60;
    std::int64_t startSeconds = 774'000'000;  // 10 Jul 1994, local time
};

// Strips ANSI colour and cursor sequences and turns CR LF into LF, so a
// test can compare what the caller reads.
inline std::string PlainText(std::string_view bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            i += 2;
            while (i < bytes.size() && !((bytes[i] >= 'A' && bytes[i] <= 'Z') || (bytes[i] >= 'a' && bytes[i] <= 'z')))
                ++i;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out += c;
    }
    return out;
}

// What a caller's screen shows after the bytes: backspace and cursor-left
// move back, later characters overwrite earlier ones, a form feed or a
// clear-screen sequence starts afresh, colours are dropped. Lines end with
// LF and lose trailing spaces.
inline std::string ScreenText(std::string_view bytes)
{
    std::vector<std::string> lines(1);
    std::size_t column = 0;
    auto put = [&](char c) {
        std::string& line = lines.back();
        if (line.size() <= column)
            line.resize(column + 1, ' ');
        line[column++] = c;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < bytes.size() && !((bytes[end] >= 'A' && bytes[end] <= 'Z') || (bytes[end] >= 'a' && bytes[end] <= 'z')))
                ++end;
            std::string_view sequence = bytes.substr(i, end + 1 - i);
            if (sequence == "\x1b[D" && column > 0)
                --column;
            if (sequence == "\x1b[2J") {
                lines.assign(1, std::string());
                column = 0;
            }
            i = end;
        } else if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            lines.emplace_back();
            column = 0;
        } else if (c == '\b') {
            if (column > 0)
                --column;
        } else if (c == '\f') {
            lines.assign(1, std::string());
            column = 0;
        } else if (c == '\a') {
        } else {
            put(c);
        }
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line;
        if (i + 1 < lines.size())
            out += '\n';
    }
    return out;
}

// A clock that records how the key reader waits: each wait is one wake-up
// of an idle door.
class WaitCountingClock final : public Clock {
public:
    explicit WaitCountingClock(ManualClock& time) : time_(time) {}
    std::int64_t UtcSeconds() override { return time_.UtcSeconds(); }
    std::int64_t LocalSeconds() override { return time_.LocalSeconds(); }
    int Hundredths() override { return time_.Hundredths(); }
    std::int64_t MonotonicMs() override { return time_.MonotonicMs(); }
    void SleepMs(int ms) override
    {
        ++waits;
        time_.SleepMs(ms);
    }
    void WaitForInput(std::span<const int> descriptors, int timeoutMs) override
    {
        ++waits;
        watched.assign(descriptors.begin(), descriptors.end());
        time_.Advance(timeoutMs);
    }
    int waits = 0;
    std::vector<int> watched;

private:
    ManualClock& time_;
};

class ScriptedCaller {
public:
    explicit ScriptedCaller(CallerOptions options = {}) : clock_(options.startSeconds)
    {
        ResetTerminal();
        SetClock(&clock_);
        CaptureStartTime();
        SetConsole(&console_);
        TerminalState& state = Terminal();
        state.pageLength = options.pageLength;
        state.inactivitySeconds = options.inactivitySeconds;
        state.ibm = options.ibm;
        SetCallerAnsi(options.ansi);
        if (options.remote) {
            state.port = 1;
            SetCallerLine(&line_);
        }
        SetProgramEnder([](int code) { throw ProgramEnded{code}; });
    }

    ~ScriptedCaller()
    {
        SetProgramEnder(nullptr);
        ResetTerminal();
        SetClock(nullptr);
    }

    ScriptedCaller(const ScriptedCaller&) = delete;
    ScriptedCaller& operator=(const ScriptedCaller&) = delete;

    // Keys the caller types, in order.
    void Type(std::string_view keys) { line_.Type(keys); }
    // A key on the sysop's keyboard (a character or a scan code times 256).
    void PressLocal(int key) { console_.Press(key); }
    void HangUp() { line_.HangUp(); }

    // Exact bytes the caller received since the last Take.
    const std::string& Sent() const { return line_.Sent(); }
    std::string TakeSent() { return line_.TakeSent(); }
    // The same without colour sequences and with LF line ends.
    std::string SentText() const { return PlainText(line_.Sent()); }
    std::string TakeSentText() { return PlainText(line_.TakeSent()); }
    // What the caller's screen shows now (see ScreenText).
    std::string Screen() const { return ScreenText(line_.Sent()); }
    // What the local screen showed.
    const std::string& Shown() const { return console_.Shown(); }
    std::string ShownText() const { return PlainText(console_.Shown()); }

    std::size_t KeysLeft() const { return line_.KeysLeft(); }
    ManualClock& Clock() { return clock_; }
    ScriptedLine& Line() { return line_; }
    ScriptedConsole& Console() { return console_; }

private:
    ManualClock clock_;
    ScriptedLine line_;
    ScriptedConsole console_;
};

} // namespace qel::test
