#pragma once
// The weapons of mass destruction the arms traders sell: a nuclear bomb,
// a barrel of chemicals and a psionic bomb, each spent by one use.
#include <array>
#include <cstdint>

#include "empire/empire.h"
#include "storage/galaxy/galaxy_record.h"
#include "storage/galaxy/player.h"

namespace qel {

class OutputStream;

// The share of planets a bomb takes: each type loses count / divisor.
// Starts at 100 / the galaxy's divisor + 1 (a divisor below 1 counting as 1)
// and rises, to at most 100, while the victim would keep more than the
// galaxy's yield limit of planets per divisor.
int NuclearDivisor(int galaxyDivisor, int yieldLimit, std::int64_t victimPlanets);
// The galaxy's limit and divisor after one bomb.
void WeakenNuclearYield(GalaxyRecord& galaxy);
// Takes count / divisor of every planet type; the planets destroyed.
std::int64_t DestroyPlanets(Empire& victim, int divisor);

// Each true when the weapon was used; `player` is the attacker's player
// record, for the ruler's pronoun.
bool NuclearOffensive(const Player& player, Empire& attacker, Empire& target, OutputStream& out);
bool ChemicalWarfare(const Player& player, Empire& attacker, Empire& target, OutputStream& out);
bool PsionicAttack(const Player& player, Empire& attacker, Empire& target, OutputStream& out);

} // namespace qel
