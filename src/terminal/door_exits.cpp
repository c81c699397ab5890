/*
 * Ends a visit: each exit notes its reason first, then writes its message, then leaves through
 * EndProgram with its own code. The two exits for a silent or failed line drop it before they
 * write. SendFailed sorts a failed write by the pending signal and hands over to one of the other
 * exits.
 */
#include "terminal/door_exits.h"

#include <string>

#include "platform/exit_hooks.h"
#include "platform/signals.h"
#include "terminal/caller.h"
#include "terminal/system_log_line.h"
#include "terminal/user_stream.h"
#include "terminal/visit_log.h"

namespace qel {

namespace {

// 174 and 175 lie above 127, the top of a signed char, hence the casts.
constexpr char kLeftGuillemet = static_cast<char>(174);
constexpr char kRightGuillemet = static_cast<char>(175);

void WriteFrame(OutputStream& out, const char* word)
{
    out.Width(0);
    out << ColorPair(12, 0) << "[" << ColorPair(14) << word << ColorPair(12) << "]"
        << ColorPair(7) << "\n";
}

// A remote visit is kept off a console that has no screen (standard error
// then), but why the visit ended belongs in the board's log all the same.
void TellPlainConsoleTheEnd()
{
    // With a screen present, the mirror setting stays as it was.
    if (Console().Screen() == nullptr)
        Caller().SetLocalMirror(true);
}

} // namespace

void InterruptProgram()
{
    NoteVisitEnd("interrupted");
    Terminal().pageLength = 0;
    Caller() << "\n";
    WriteFrame(Caller(), "INTERRUPT");
    EndProgram(1);
}

void TerminateProgram()
{
    NoteVisitEnd("terminated");
    Local() << "\n";
    WriteFrame(Local(), "GAME TERMINATED");
    EndProgram(0);
}

void HangupWhileWaiting()
{
    NoteVisitEnd("hang-up");
    Local() << ColorPair(14) << "Hangup?\n";
    EndProgram(1);
}

void InactivityTimeOut(std::int64_t seconds)
{
    NoteVisitEnd("time-out");
    // Copied before the line is dropped, so that the message names the port the caller was on.
    int port = Terminal().port;
    DropCallerLine();
    TellPlainConsoleTheEnd();
    UserStream& out = Caller();
    out.Width(0);
    out << ColorPair(14) << " \a\n" << kLeftGuillemet << "TIMEOUT:  COM" << port << ": no input for "
        << ColorPair(15) << seconds << ColorPair(14) << " seconds" << kRightGuillemet << "\n";
    EndProgram(2);
}

void LineDroppedWhileSending()
{
    NoteVisitEnd("hang-up: line dropped while sending");
    int port = Terminal().port;
    DropCallerLine();
    TellPlainConsoleTheEnd();
    UserStream& out = Caller();
    out.Width(0);
    out << "\a\n" << kLeftGuillemet << "HANGUP:  COM" << port << ": could not write character"
        << kRightGuillemet << "\n";
    EndProgram(2);
}

void SendFailed(bool stalled)
{
    // A hang-up outranks a terminate signal, as it does while waiting.
    PendingSignal signal = TakePendingSignal();
    // TerminateProgram does not return, so below this block the signal is either a hang-up or
    // none.
    if (signal == PendingSignal::Terminate) {
        NoteVisitEnd("signal SIGTERM");
        DropCallerLine();
        TerminateProgram();
    }
    if (signal == PendingSignal::Hangup)
        NoteVisitEnd("hang-up: SIGHUP");
    // A pending SIGHUP already explains the stall, so the log line is written only when no signal
    // was taken.
    if (stalled && signal == PendingSignal::None)
        AppendSystemLogLine("The caller's line took nothing for " + std::to_string(Terminal().sendTimeOutSeconds) +
                            " seconds: taken as a hang-up.");
    LineDroppedWhileSending();
}

} // namespace qel
