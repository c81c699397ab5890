#pragma once
// The turn loop: one game year is 22 numbered steps, run in order from the
// step the empire's counter holds. The steps themselves belong to the game
// subsystems; the loop keeps the counter, stops at the day's turn limit,
// after a collapse or when a step says so.
#include <array>
#include <functional>

#include "empire/empire.h"

namespace qel {

class Player;

enum class StepAnswer { Continue, Stop };

// How a step treats the counter while it runs. An interactive step rewinds
// it first, so that a visit cut off in the middle repeats the whole step next
// time; a step that rewinds part-way through does so itself.
enum class StepRewind { No, First, ItselfLater };

struct TurnContext {
    Empire& empire;
    Player* player = nullptr;
    bool unlimitedTurns = false;
};

struct TurnStep {
    StepRewind rewind = StepRewind::No;
    std::function<StepAnswer(TurnContext&)> run;
};

inline constexpr int kTurnSteps = kLastTurnStep + 1;
using TurnStepTable = std::array<TurnStep, kTurnSteps>;

// What the loop needs besides the steps.
struct TurnLoopServices {
    std::function<void()> beforeStep;      // right before every step, when set
    std::function<void()> afterStep;       // right after every step, when set
    std::function<void()> saveGalaxy;      // after every step, when set
    std::function<void()> checkTimeLimit;  // after every step
    std::function<void(const Empire&)> reportCollapse;
    std::function<void()> reportGone;      // the empire is no longer the ruler's
    std::function<void()> notInstalled;    // a step number outside 0-21
};

// An empire without a name, planets or people has collapsed.
bool HasCollapsed(const Empire& empire);

// Runs step `step` of the table. A step without work does nothing; a number
// outside the table is reported through `notInstalled` and the turn goes on.
StepAnswer RunTurnStep(const TurnStepTable& steps, int step, TurnContext& context,
                       const TurnLoopServices& services);

// Runs steps until the day's turns are used (unless unlimited), a step
// answers Stop, or the empire collapses. With a player, play also ends
// (through `reportGone`) before a step and after one when the record is
// no longer that player's empire: in a game shared by several nodes
// another node may remove it, and a newcomer take the slot, while the
// ruler answers a question.
void RunTurnLoop(const TurnStepTable& steps, TurnContext& context,
                 const TurnLoopServices& services);

} // namespace qel
