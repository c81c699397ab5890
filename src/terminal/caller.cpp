/*
 * Keeps the process-wide state of the caller's terminal: the streams, the key reader, the settled
 * values, the console and the caller's line. Everything is reached through accessors, and the
 * console and the line are borrowed pointers that must outlive their use here.
 */
#include "terminal/caller.h"

#include "terminal/key_input.h"
#include "terminal/status_bars.h"
#include "terminal/sysop_keys.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

// The order matters: `user` is built on `local` and `modem`, and members are constructed as
// declared.
struct Streams {
    LocalStream local;
    ModemStream modem;
    UserStream user{local, modem};
    KeyInput keys;
};

// The streams live as long as the process: exit handlers still write to
// them after static objects have begun to go.
Streams& TheStreams()
{
    static Streams* streams = new Streams;
    return *streams;
}

HeadlessConsole headless;
ConsoleDevice* console = &headless;
CallerLine* callerLine = nullptr;

} // namespace

UserStream& Caller() { return TheStreams().user; }
LocalStream& Local() { return TheStreams().local; }
ModemStream& Modem() { return TheStreams().modem; }
KeyInput& Keys() { return TheStreams().keys; }

TerminalState& Terminal()
{
    static TerminalState state;
    return state;
}

void SetCallerAnsi(bool ansi)
{
    Terminal().ansi = ansi;
    Caller().SetNoColor(!ansi);
}

void SetCallerLine(CallerLine* line) { callerLine = line; }
CallerLine* ActiveCallerLine() { return callerLine; }
bool CallerLineOpen() { return callerLine != nullptr && callerLine->IsOpen(); }
bool CallerIsRemote() { return Terminal().port != 0 || CallerLineOpen(); }

bool CallerSeesPlainText() { return !CallerIsRemote() && Console().Screen() == nullptr; }

void DropCallerLine()
{
    if (callerLine != nullptr)
        callerLine->Close();
    // Forgetting the line makes a second call close nothing.
    callerLine = nullptr;
    Terminal().port = 0;
}

// A null device brings back the headless console, so Console() always has one to refer to.
void SetConsole(ConsoleDevice* device) { console = device ? device : &headless; }
ConsoleDevice& Console() { return *console; }

void ResetTerminal()
{
    Streams& s = TheStreams();
    s.user.Reset();
    s.local.SetColor(NormalColor.foreground, NormalColor.background);
    s.local.ForgetColor();
    s.local.ForgetLine();
    s.modem.SetColor(NormalColor.foreground, NormalColor.background);
    s.modem.ForgetColor();
    s.keys.Reset();
    Terminal() = TerminalState{};
    // The line is only forgotten here, not closed as in DropCallerLine; closing it is up to its
    // owner.
    callerLine = nullptr;
    console = &headless;
    ClearHotKeys();
    SetIdleRoutine(nullptr);
    ResetStatusBars();
    ResetSysopKeys();
}

} // namespace qel
