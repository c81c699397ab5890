#pragma once
// The arithmetic of a conventional battle, apart from its screens: the
// rounds, the outcome score, the planets a victory takes and the shared
// division of losses.
#include <array>
#include <cstdint>

#include "empire/empire.h"

namespace qel {

class OutputStream;

// The forces still standing on both sides.
struct BattlePools {
    std::int32_t aS = 0, aF = 0, aC = 0;  // attacker soldiers, fighters, heavy cruisers
    std::int32_t dS = 0, dD = 0, dC = 0;  // defender soldiers, defense stations, heavy cruisers
};

// What each side's leadership adds to its hits.
struct BattleSides {
    int attackerEffectiveness = 0, attackerCommandShip = 0;
    int targetEffectiveness = 0, targetCommandShip = 0;
};

inline constexpr int kMaxBattleRounds = 78;

// Fights the rounds, a dot in colour 12 for each; the number of rounds.
int FightRounds(BattlePools& pools, const BattleSides& sides, OutputStream& out);

// -6 to 6; above 0 the attacker has won.
int OutcomeScore(const BattlePools& pools);

// A victory's doubled score, reduced against a smaller and poorer target.
int VictoryScore(int w, const Empire& attacker, const Empire& target);
// At least 3.
int CaptureDivisor(int victoryScore);
// The planets of each type a victory takes; negative counts in the target
// become 0 first.
std::array<std::int32_t, kPlanetTypes> PlanetsToCapture(Empire& target, int divisor);

// c x a / b, with the factors made small before the product.
std::int32_t ShareOf(std::int32_t c, std::int32_t a, std::int32_t b);

} // namespace qel
