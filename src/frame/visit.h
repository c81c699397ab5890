#pragma once
// A caller's visit: the screens around the main menu, from opening the
// caller's line to the end of the visit.

namespace qel {

// Runs the visit after the start-up and returns the exit code.
int RunCallerVisit();

// The node is in use elsewhere: tells the caller so over the line and
// returns the exit code for it.
int RefuseInUse();

} // namespace qel
