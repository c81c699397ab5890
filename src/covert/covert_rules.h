#pragma once
// The contest between two empires' covert agents, and the per-turn sets of
// empires already targeted.
#include <cstdint>
#include <string_view>

#include "empire/empire.h"

namespace qel {

// The limit sets of Empire::covertTargets.
enum class CovertSet : int {
    InsurgentAid = 0,  // this turn
    Dissension = 1,    // this turn
    Demoralize = 2,    // this turn
    Bombing = 3,       // this turn period
    Hostages = 4,      // this turn period
    BribedAgents = 5,  // empires holding an agent bribed by this one
    Setup = 6,         // this turn period
};

bool InCovertSet(const Empire& e, CovertSet set, int slot);
void AddToCovertSet(Empire& e, CovertSet set, int slot);
void RemoveFromCovertSet(Empire& e, CovertSet set, int slot);

struct AgentStrength {
    std::int64_t attacker = 0;
    std::int64_t target = 0;
};
// a = A's agents x (T's planets + 300), t = T's agents x (A's planets + 300),
// each then raised by a fifth of the other.
AgentStrength AgentStrengths(const Empire& attacker, const Empire& target);
// "NONEXISTENT" to "ALMOST CERTAIN".
std::string_view CovertOdds(const Empire& attacker, const Empire& target);
// One contest, with draws from the game's random source.
bool CovertSuccess(const Empire& attacker, const Empire& target);

// An empire leaving the game: its bit goes from every set of every empire.
void RemoveEmpireFromCovertSets(int slot);

// The three sets cleared every turn (insurgent aid, dissension, demoralize).
void ClearCovertCounters(Empire& e);
// The three sets cleared at the start of every turn period (bombing,
// hostages, set-up).
void ClearCovertPeriodCounters(Empire& e);

} // namespace qel
