/*
 * Keeps the planet pool in step with the empires' holdings. A purchase is first narrowed by
 * availability, then by money, then by the turn's limit; ColonizePlanets books the count it is
 * given without checking those limits again, so callers must apply them first. Releasing reverses
 * the planet counts, and regeneration refills the pool from elapsed time.
 */
#include "economy/planet_market.h"

#include <algorithm>
#include <limits>

#include "storage/galaxy/galaxy_state.h"

namespace qel {

namespace {

// Saturates at the limits of T, where a plain cast could change the value.
template <typename T>
T Clamped(std::int64_t value)
{
    return static_cast<T>(
        std::clamp<std::int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

} // namespace

std::int32_t PlanetsAvailable(const Empire& e, const GalaxyRecord& galaxy)
{
    const std::int64_t total = e.TotalPlanets();
    std::int64_t available = galaxy.planetsOnMarket;
    // The floor can offer more than the pool holds: 250 planets and a pool of 10 still give 50.
    // The ceiling is applied last so that it overrides the floor.
    if (e.year < 0)
        available = std::max<std::int64_t>(available, kProtectedPlanetFloor - total);
    available = std::min<std::int64_t>(available, kPlanetCeiling - total);
    return Clamped<std::int32_t>(available);
}

std::int64_t PlanetsAffordable(const Empire& e, std::int32_t available, std::int64_t price)
{
    // A price of nothing would sell the whole market; such a price is
    // counted as one credit.
    price = std::max<std::int64_t>(price, 1);
    return std::min<std::int64_t>(available, e.money.Value() / price);
}

std::int64_t PlanetsAllowedThisTurn(const Empire& e, const GalaxyRecord& galaxy, std::int64_t most)
{
    // A negative limit means no limit, while 0 allows no net purchases.
    const std::int64_t limit = galaxy.planetsPerTurn;
    if (limit < 0)
        return most;
    return std::min<std::int64_t>(most, limit - e.planetsBoughtThisTurn);
}

void ColonizePlanets(Empire& e, GalaxyRecord& galaxy, int type, std::int64_t count, std::int64_t price)
{
    PlanetEntry& entry = e.Planets(type);
    e.score = Clamped<std::int32_t>(std::int64_t{e.score} + count * kScorePerPlanet);
    e.money -= count * price;
    e.planetsBoughtThisTurn = Clamped<std::int16_t>(std::int64_t{e.planetsBoughtThisTurn} + count);
    entry.count = Clamped<std::int32_t>(std::int64_t{entry.count} + count);
    // Stops at 0 because a protected empire may take more planets than the pool has.
    galaxy.planetsOnMarket = Clamped<std::int32_t>(std::max<std::int64_t>(0, galaxy.planetsOnMarket - count));
}

void ReleasePlanetsToMarket(Empire& e, GalaxyRecord& galaxy, int type, std::int64_t count)
{
    PlanetEntry& entry = e.Planets(type);
    // Lowers the turn's count too, so released planets free that much of the per-turn allowance.
    e.planetsBoughtThisTurn = Clamped<std::int16_t>(std::int64_t{e.planetsBoughtThisTurn} - count);
    entry.count = Clamped<std::int32_t>(std::int64_t{entry.count} - count);
    galaxy.planetsOnMarket = Clamped<std::int32_t>(std::int64_t{galaxy.planetsOnMarket} + count);
}

void RegeneratePlanets(GalaxyRecord& galaxy, DateTime now)
{
    if (galaxy.planetsOnMarket < 0)
        galaxy.planetsOnMarket = 0;
    const std::int64_t seconds = galaxy.planetRegenerationSeconds;
    // A setting of 0 or less turns growth off, which also keeps the divisor below above zero.
    if (galaxy.planetRegenerationTime >= now || seconds <= 0)
        return;
    if (galaxy.planetsOnMarket >= kPlanetCeiling) {
        // Moves the clock along while the pool is full, so that this time does not turn into a
        // burst of planets once some are sold.
        galaxy.planetRegenerationTime = now;
        return;
    }
    const std::int64_t grown = (std::int64_t{now} - galaxy.planetRegenerationTime) / (seconds + 1);
    if (grown <= 0)
        return;
    galaxy.planetsOnMarket = Clamped<std::int32_t>(galaxy.planetsOnMarket + grown);
    // Advances by the growth booked, not to now, so the remainder counts next time. With 60
    // seconds set and 200 elapsed, 200 / 61 gives 3 planets and the time moves on by 180.
    galaxy.planetRegenerationTime =
        Clamped<std::int32_t>(std::int64_t{galaxy.planetRegenerationTime} + grown * seconds);
}

void RegeneratePlanetMarket()
{
    if (IsGalaxyOpen())
        RegeneratePlanets(Galaxy(), Now());
}

} // namespace qel
