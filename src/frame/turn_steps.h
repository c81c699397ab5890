#pragma once
// The steps of a year as the game plays them: the table handed to the turn
// loop, built from the subsystems' step functions.
#include <functional>

#include "empire/end_of_turn.h"
#include "empire/galaxy_economy.h"
#include "frame/turn_loop.h"

namespace qel {

class OutputStream;

// What the end-of-turn choices (step 14) lead to. A choice whose handler is
// missing is not offered. `attack` gets the key that chose it (a digit picks
// a kind of attack) and answers whether an attack was made.
struct EndOfTurnHandlers {
    std::function<bool(int key)> attack;
    std::function<void()> trade;
    std::function<void()> message;
};

// Everything the steps read besides the empire: the caller stream, the
// ruler's standing choices and the galaxy-level economy.
struct TurnEnvironment {
    OutputStream& out;
    TurnPreferences preferences;
    GalaxyEconomy economy;
    EndOfTurnHandlers endOfTurn;
    std::function<void()> showScores;  // step 21 on stopping, when set
};

// The table of the 22 steps. `environment` must outlive it.
TurnStepTable MakeTurnSteps(TurnEnvironment& environment);

} // namespace qel
