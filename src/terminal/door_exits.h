#pragma once
// The ways a visit ends from inside the terminal, each with its message and
// exit code: the break and stop actions, a lost carrier while waiting, the
// inactivity time-out and a line that dropped while sending.
#include <cstdint>

namespace qel {

// "[INTERRUPT]" to the caller, exit code 1.
[[noreturn]] void InterruptProgram();
// "[GAME TERMINATED]" on the local screen only, exit code 0.
[[noreturn]] void TerminateProgram();
// "Hangup?" on the local screen, exit code 1.
[[noreturn]] void HangupWhileWaiting();
// "TIMEOUT:  COMn: no input for s seconds", exit code 2.
[[noreturn]] void InactivityTimeOut(std::int64_t seconds);
// "HANGUP:  COMn: could not write character", exit code 2.
[[noreturn]] void LineDroppedWhileSending();
// A write to the caller's line failed: a SIGTERM that cut it short takes
// the terminate path; a SIGHUP, a line that took nothing for the send
// time-out (noted in the system log) or a failed write is a line dropped
// while sending.
[[noreturn]] void SendFailed(bool stalled);

} // namespace qel
