/*
 * Gives a pirate team one hour's worth of new forces, food and credits, sized by its planets and
 * team number. RegeneratePirateTeam checks the clock, stamps the team, then passes each stock
 * through GrowBelow with its own cap and growth formula. However long the wait, one call grants a
 * single step.
 */
#include "military/pirate_growth.h"

#include <algorithm>
#include <cstdint>

#include "empire/planet_types.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr DateTime kGrowthInterval = 3'600;

std::int64_t Planets(const PirateTeam& team, int type) { return team.planets[static_cast<std::size_t>(type)]; }

// The stock grows by `growth()` when it is below `cap` as its turn comes;
// the draw inside `growth` is made only then.
template <typename Growth>
void GrowBelow(std::int32_t& stock, std::int64_t cap, Growth growth)
{
    // The cap only gates growth and does not trim it: team 1 with 2,990 soldiers may gain 90 and
    // stand at 3,080, then stops growing.
    if (stock >= cap)
        return;
    stock = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{stock} + growth(), INT32_MIN, INT32_MAX));
}

} // namespace

bool RegeneratePirateTeam(PirateTeam& t, DateTime now)
{
    if (std::int64_t{now} - t.lastUpdate < kGrowthInterval)
        return false;
    t.lastUpdate = now;
    const std::int64_t n = t.teamNumber;
    const std::int64_t supply = Planets(t, kSupply);
    // Multiplying before dividing keeps the fraction until the end: 7 supply planets add 3.
    GrowBelow(t.soldiers, n * 3'000, [&] { return Rnd(100) + supply * 5 / 10; });
    GrowBelow(t.fighters, n * 3'000, [&] { return Rnd(100) + supply * 4 / 10; });
    GrowBelow(t.heavyCruisers, n * 3'000, [&] { return Rnd(100) + supply / 10; });
    GrowBelow(t.defenseStations, n * 3'000, [&] { return Rnd(100) + supply * 4 / 10; });
    GrowBelow(t.carriers, n * 300, [&] { return Rnd(10) + supply * 2 / 10; });
    GrowBelow(t.generals, n * 300, [&] { return Rnd(10) + supply * 2 / 10; });
    GrowBelow(t.covertAgents, n * 500, [] { return Rnd(10); });
    GrowBelow(t.food, n * 10'000'000, [&] { return Rnd(30) + Planets(t, kFood) * 6; });
    GrowBelow(t.credits, n * 10'000'000, [&] {
        return n * 10'000 + Planets(t, kPetroleum) * 230 + Planets(t, kEducation) * 50 + Planets(t, kTourism) * 260
            + Planets(t, kOre) * 210 + Planets(t, kUrban) * 70;
    });
    // A second turn for the agents under a higher cap, so government planets keep adding them past
    // n * 500.
    GrowBelow(t.covertAgents, n * 10'000, [&] { return Planets(t, kGovernment) * 2; });
    return true;
}

} // namespace qel
