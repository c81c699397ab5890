#pragma once
// Whether the game in the current directory has been set up by a reset.

namespace qel {

// True when the system record is valid and names the BBS.
bool GameIsReset();

} // namespace qel
