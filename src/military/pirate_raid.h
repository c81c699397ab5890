#pragma once
// Raiding a pirate team: credits buy strength, the sent soldiers, fighters
// and cruisers fight the team's stocks, and a victory takes planets, forces,
// all the food and all the credits. A raid is no attack on an empire: no
// permission is asked, no limit applies and it is not counted.
#include <cstdint>
#include <string_view>

#include "empire/empire.h"
#include "military/pirate_team.h"

namespace qel {

class OutputStream;

inline constexpr int kMaxRaidRounds = 26;

// "label:  [default,MAX=max]  " (",MAX=max" only when they differ); then a
// number from 0 to `max`, Enter taking the default.
std::int32_t AskFleetNumber(std::string_view label, std::int32_t defaultValue, std::int32_t maximum);

// 200 to 1000: what the credits spent buy against the empire's net worth.
int RaidStrength(std::int64_t credits, std::int64_t netWorth);

// The sent forces, as sent and as still fighting.
struct RaidFleet {
    std::int32_t soldiers0 = 0, fighters0 = 0, cruisers0 = 0;
    std::int32_t soldiers = 0, fighters = 0, cruisers = 0;
};

// Fights the rounds against the team's stocks, "\" and "/" in turn; the
// number of rounds, at most 26. The fleet's counts may end below 0.
int FightRaid(RaidFleet& fleet, PirateTeam& team, int strength, OutputStream& out);
// The outcome against the team's stocks after the fight; above 0 the raid
// is won. Expects the fleet's counts floored at 0.
int RaidOutcome(const RaidFleet& fleet, const PirateTeam& team);
// The share of the team's stocks a victory takes: at least 2.
int LootDivisor(const Empire& raider, int w);

// Chooses a team and raids it; true when a raid was fought.
bool PirateRaid(Empire& attacker, OutputStream& out);

} // namespace qel
