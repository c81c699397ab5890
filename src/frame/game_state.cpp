#include "frame/game_state.h"

namespace qel {

// FIXME: the system record is not read yet, so no directory counts as a
// game that has been reset.
bool GameIsReset() { return false; }

} // namespace qel
