#pragma once
// The day's upkeep of one empire and an empire's leaving the game.
#include "empire/empire.h"

namespace qel {

// The per-empire part of daily maintenance: the new day's turns, one day
// less until the empire counts as inactive, no attacks yet today, the
// day's covert limits emptied and one day less for every binding treaty.
// With "DeleteDeadPlayers" on, a dead empire (no name, no planets or no
// people) and one whose inactive days have run out are announced in the
// news, removed from the game and their slot is reset.
void DailyEmpireUpkeep(Empire& empire);

// Takes the empire out of everyone's covert limits, treaties and message
// copies and out of every pirate team's grudges, and leaves it without
// planets and people. The caller resets the
// slot afterwards. Nothing happens to a record numbered -1.
void RemoveEmpireFromGame(Empire& empire);

} // namespace qel
