// The year's births, deaths and migration, worked out by hand.
#include <gtest/gtest.h>

#include "empire/population.h"
#include "terminal/random.h"

namespace qel {
namespace {

Empire Fresh()
{
    Empire e;
    e.Reset(0);
    return e;
}

TEST(Population, KnownEmpire)
{
    // P 500, N 27, insurgency 1, tax 23, pollution 50; seed 2024 draws 1 and 6.
    Empire e = Fresh();
    e.population = 500;
    e.insurgency = 1;
    e.pollution = 50;
    SeedRandom(2024);
    const PopulationChange c = ChangePopulation(e);
    EXPECT_EQ(c.births, (13 + 3 * 101 + 500) / 24 + 1);             // 35
    EXPECT_EQ(c.pollutionDeaths, 50 * 10 / 28);                       // 17
    // Each step truncates from left to right: 500 / 23 = 21, 21 x 500 / 28 = 375, 375 / 10 = 37.
    // Reordering the divisions would change the result.
    EXPECT_EQ(c.deaths, 500 / 23 * 500 / 28 / 10 + 9 / 10 + 17);      // 37 + 17
    EXPECT_EQ(c.emigration, 12 + (23 * 23 + 1) * 12 / 200);           // 43
    // 4,712 / 51 = 92, and 92 x 5,929 / 10,000 = 54.
    EXPECT_EQ(c.immigration, (3 * 39 * 36 + 500) / 51 * 77 * 77 / 10'000);  // 54
    // The pollution deaths are already part of deaths, so they are not taken off again: the net is
    // -8, from 500 to 492.
    EXPECT_EQ(c.Net(), 35 + 54 - 43 - 54);
    EXPECT_EQ(e.population, 492);
    EXPECT_FALSE(c.loved);  // the third draw is 7
}

TEST(Population, NoMoreLeaveOrDieThanThereAre)
{
    // P 10 with pollution 5,000: 1,785 would die and 50 leave. A hundred
    // rounds of taking a seventh leave 6 and 6 (a seventh of 6 is 0); the
    // remaining excess of 2 comes off emigration.
    Empire e = Fresh();
    for (PlanetEntry& entry : e.planets) {
        entry.count = 0;
    }
    e.planets[kTourism].count = 9;
    e.planets[kOre].count = 9;
    e.planets[kUrban].count = 3;
    e.planets[kFood].count = 6;  // keep 27 planets
    e.population = 10;
    e.pollution = 5000;
    SeedRandom(2024);
    const PopulationChange c = ChangePopulation(e);
    EXPECT_EQ(c.births, (13 + 303 + 10) / 24 + 1);
    EXPECT_EQ(c.deaths, 6);
    EXPECT_EQ(c.pollutionDeaths, 6);
    EXPECT_EQ(c.emigration, 4);
    EXPECT_EQ(c.immigration, 0);
    // The 4 who leave and the 6 who die are the whole population of 10. Births do not count
    // towards that limit, so the 14 born are all that remain.
    EXPECT_EQ(e.population, 10 + 14 - 4 - 6);
}

TEST(Population, EmptyAndCrowdedEmpires)
{
    Empire empty = Fresh();
    empty.planets[kEducation].count = 0;
    empty.planets[kTourism].count += 3;
    empty.population = 0;
    SeedRandom(5);
    const PopulationChange none = ChangePopulation(empty);
    EXPECT_EQ(none.deaths + none.emigration + none.immigration, 0);
    // Births come even without a population: 316 / 29 = 10, plus 1, makes 11.
    EXPECT_EQ(none.births, (13 + 303) / (6 + 23) + 1);
    EXPECT_EQ(empty.population, none.births);

    Empire crowded = Fresh();
    // Near the 32-bit limit growth stops altogether, while deaths and emigration still bring the
    // number down.
    crowded.population = 2'100'000'000;
    SeedRandom(5);
    const PopulationChange c = ChangePopulation(crowded);
    EXPECT_EQ(c.births, 0);
    EXPECT_EQ(c.immigration, 0);
    EXPECT_GT(c.deaths, 0);
    EXPECT_EQ(crowded.population, 2'100'000'000 - c.deaths - c.emigration);

    Empire growing = Fresh();
    // Still low enough for growth, which the huge planet figures then push past the limit.
    growing.population = 2'000'000'000;
    growing.planets[kUrban].count = 2'000'000'000;
    growing.planets[kEducation] = {2'000'000'000, 2'000'000'000, 2'000'000'000};
    growing.taxRate = 0;
    SeedRandom(5);
    (void)ChangePopulation(growing);
    EXPECT_EQ(growing.population, 2'147'483'647);  // kept within 32 bits
}

TEST(Population, TheLoveOfThePeople)
{
    // Seed 13 draws 2, 3 and then 0, the one chance in ten.
    struct Case {
        const char* what;
        void (*setUp)(Empire&);
        bool loved;
    };
    const Case cases[] = {
        {"calm and favoured", [](Empire&) {}, true},
        {"no goodwill", [](Empire& e) { e.goodwill = 0; }, false},
        {"polluted", [](Empire& e) { e.pollution = 1; }, false},
        {"unrest", [](Empire& e) { e.insurgency = 1; }, false},
        {"a food shortage", [](Empire& e) { e.troubleFlags = kTroubleFoodShortage; }, false},
        {"a reserved high flag does not count", [](Empire& e) { e.troubleFlags = 0x10; }, true},
    };
    for (const Case& c : cases) {
        Empire e = Fresh();
        // Goodwill is given before setUp runs, so that a case can take it away again.
        e.goodwill = 1;
        c.setUp(e);
        // Seeding anew for each case keeps the third draw at 0, so only the condition under test
        // decides the outcome.
        SeedRandom(13);
        const PopulationChange change = ChangePopulation(e);
        EXPECT_EQ(change.loved, c.loved) << c.what;
    }
    Empire e = Fresh();
    e.goodwill = 1;
    SeedRandom(13);
    const PopulationChange change = ChangePopulation(e);
    EXPECT_EQ(change.births, 356 / 25 + 1);
    // 40 / 23 = 1, and 1 x 40 / 28 / 10 = 0.
    EXPECT_EQ(change.deaths, 0);
    EXPECT_EQ(change.immigration, 4252 / 50 * 77 * 77 / 10'000);
    // 4,252 / 50 = 85 and 85 x 5,929 / 10,000 = 50 arrive, 15 are born and nobody leaves, which
    // makes 105.
    EXPECT_EQ(e.population, 40 + 15 + 50);
}

} // namespace
} // namespace qel
