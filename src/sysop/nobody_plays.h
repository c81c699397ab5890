#pragma once
// The sysop's tools that rewrite records wholesale (a reset, the names and
// rules of the game, players, pirates) run only while no caller plays on
// another node: the callers' next steps would find their empires, players
// or pirates changed under them, or gone. A caller may join while the
// sysop answers, so the check is made again where the change is applied.

namespace qel {

// True when no caller plays on another node; otherwise "Not while callers
// are playing: ..." is shown and false.
bool NobodyPlays();

} // namespace qel
