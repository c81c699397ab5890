#pragma once
// Signals from outside the program. The handlers only note what arrived;
// the key reader acts on it at its next poll, outside any signal context.
namespace qel {

enum class PendingSignal { None, Hangup, Terminate, Interrupt };

// Ignores SIGPIPE (a failed write is a dropped line) and SIGXFSZ (a write
// over the file-size limit fails instead), and notes SIGHUP, SIGTERM and
// SIGINT.
void InstallSignalHandlers();

// The signal that arrived since the last call, most urgent first (hang-up,
// then terminate, then interrupt); None when nothing came.
PendingSignal TakePendingSignal();

// True while a hang-up or terminate signal waits to be taken; a write to
// the caller's line gives up then, so that the visit can end.
bool EndSignalPending();

} // namespace qel
