#pragma once
// A caller's visit: the screens around the main menu, from opening the
// caller's line to the end of the visit.

namespace qel {

class UserStream;
class ConsoleDevice;

// Runs the visit after the start-up and returns the exit code.
int RunCallerVisit();

// The node is in use elsewhere: opens the caller's line as for a visit,
// tells the caller so and returns the exit code for it.
int RefuseInUse();
// The caller already plays on `node` of a shared game: the same, with
// "You are already playing on node 1." and exit code 2.
int RefuseSamePlayer(int node);

// Without a terminal the console is plain text on standard error, where a
// board may keep its log: it tells why a visit could not start, but a
// remote caller's screens are not copied there. A console with a screen, or
// a local visit, keeps the copy.
void KeepRemoteVisitOffPlainConsole(UserStream& caller, ConsoleDevice& console, bool remote);

// The program's title screen (the sysop's "Title" screen or the built-in
// one), then the pause prompt.
void ShowTitle();

} // namespace qel
