#pragma once
// The galaxy's planet market: the pool of planets that empires colonise and
// release, and its regeneration over real time.
#include <cstdint>

#include "empire/empire.h"
#include "storage/galaxy/galaxy_record.h"
#include "terminal/date_time.h"

namespace qel {

// No empire grows past this many planets by colonising, and the pool stops
// regenerating at it.
inline constexpr std::int32_t kPlanetCeiling = 30'000;
// Under protection an empire always finds enough planets to reach this.
inline constexpr std::int32_t kProtectedPlanetFloor = 300;
inline constexpr std::int32_t kScorePerPlanet = 3;

// The planets the empire may colonise now: the pool, at least what brings a
// protected empire to 300, and never past 30,000 planets in all.
std::int32_t PlanetsAvailable(const Empire& empire, const GalaxyRecord& galaxy);

// The most the empire may colonise in this visit to the market, before the
// per-turn limit: the planets available and what the money buys at `price`.
std::int64_t PlanetsAffordable(const Empire& empire, std::int32_t available, std::int64_t price);

// What the per-turn limit still allows this turn; unlimited (`most` as it
// is) when the galaxy sets no limit.
std::int64_t PlanetsAllowedThisTurn(const Empire& empire, const GalaxyRecord& galaxy, std::int64_t most);

// Books `count` planets of `type` bought at `price` each: money, score, the
// turn's count, the type's count and the pool.
void ColonizePlanets(Empire& empire, GalaxyRecord& galaxy, int type, std::int64_t count, std::int64_t price);
// Gives `count` planets of `type` back to the pool, for no money.
void ReleasePlanetsToMarket(Empire& empire, GalaxyRecord& galaxy, int type, std::int64_t count);

// Adds the planets grown since the regeneration time: one per regeneration
// seconds (counted as seconds + 1 between planets), while the pool is below
// 30,000.
void RegeneratePlanets(GalaxyRecord& galaxy, DateTime now);
// The same for the open galaxy at the current time; nothing while no galaxy
// is open. For the idle routine of the key reader and hourly maintenance.
void RegeneratePlanetMarket();

} // namespace qel
