#pragma once
// The galaxy menu's way into the turn loop. The loop lives in the program
// layer above the game folders, so the program installs it here at start-up.
#include <functional>

namespace qel {

class Player;

// Runs the caller's turns for the day; empty until the program installs it,
// and then "Play QEL!" does nothing.
std::function<void(Player&)>& PlayHook();

} // namespace qel
