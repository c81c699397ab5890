/*
 * Works out a year's births, deaths and migration from the empire's state and applies the net
 * change to its population. WorkOut computes raw figures, then trims them so that no more people
 * leave or die than exist; ChangePopulation stores the result and draws for the love line. The
 * order of the random draws is part of the outcome.
 */
#include "empire/population.h"

#include <algorithm>

#include "empire/wide_math.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr Wide kCrowdedPopulation = 2'000'000'000;

// Steps 1-9 of the year's change for population P, planets N, insurgency I,
// tax rate T and pollution L.
PopulationChange WorkOut(const Empire& e)
{
    const Wide p = e.population;
    const Wide n = e.TotalPlanets();
    const Wide i = e.insurgency;
    const Wide t = e.taxRate;
    const Wide l = e.pollution;
    const Wide unrest = Mul(i, i);
    PopulationChange c;

    c.births = Div(Add(n / 2 + Wide{e.planets[kUrban].count} * 101, p), Rnd(10) + 23) + 1;
    // Deaths grow with the square of the population and fall with more planets: 340 people, 33
    // planets and a draw of 0 give 20 * 340 / 34 / 10 = 20.
    c.deaths = Div(Div(Mul(p / (Rnd(10) + 17), p), n + 1), 10);
    c.emigration = Mul(p, Add(unrest, 1)) / 80;
    // Taxes drive out more people: at a rate of 10 this adds 101/200 of the emigration so far.
    c.emigration = Add(c.emigration, Mul(Mul(t, t) + 1, c.emigration) / 200);
    const Wide schooling = Mul(Mul(e.planets[kEducation].count, e.planets[kEducation].currentRate), 36);
    c.immigration = Mul(Mul(Div(Add(schooling, p), Add(unrest, 50)), 100 - t), 100 - t) / 10'000;
    c.emigration = Add(c.emigration, Mul(n, e.planets[kTourism].count) / 100'000);
    c.emigration = Add(c.emigration, l / 100);
    c.deaths = Add(c.deaths, e.planets[kOre].count / 10);
    c.pollutionDeaths = AtLeastZero(Div(Mul(l, 10), n + 1));
    c.deaths = Add(c.deaths, c.pollutionDeaths);

    c.emigration = AtLeastZero(c.emigration);
    if (p > kCrowdedPopulation) {
        c.immigration = 0;
        c.births = 0;
    }
    // No more can leave or die than there are people.
    for (int round = 0; round < 100 && Add(c.emigration, c.deaths) > p; ++round) {
        c.emigration -= c.emigration / 7;
        c.deaths -= c.deaths / 7;
    }
    // What is still too many comes off emigration, as if one at a time.
    const Wide excess = Add(c.emigration, c.deaths) - p;
    if (excess > 0) {
        c.emigration -= excess;
    }
    // If deaths alone exceed the population, emigration has gone negative above and becomes 0
    // below, and deaths take everyone.
    c.deaths = std::min(c.deaths, p);

    c.births = AtLeastZero(c.births);
    c.deaths = AtLeastZero(c.deaths);
    c.immigration = AtLeastZero(c.immigration);
    c.emigration = AtLeastZero(c.emigration);
    // Deaths may have been trimmed since the pollution part was added, and the part must not
    // exceed the whole.
    c.pollutionDeaths = std::min(c.pollutionDeaths, c.deaths);
    return c;
}

bool Calm(const Empire& e)
{
    return (e.troubleFlags & kTroubleYearBits) == 0 && e.pollution == 0 && e.goodwill > 0
        && e.insurgency == 0;
}

} // namespace

PopulationChange ChangePopulation(Empire& empire)
{
    PopulationChange change = WorkOut(empire);
    empire.population = Clamp32(AtLeastZero(Add(empire.population, change.Net())));
    // The draw comes first so that it is made for every empire, calm or not, and later draws do
    // not shift.
    change.loved = Rnd(10) == 0 && Calm(empire);
    return change;
}

} // namespace qel
