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

TEST(Population, EachTermAtItsDivisor)
{
    struct Case {
        const char* what;
        void (*setUp)(Empire&);
        std::int64_t PopulationChange::*part;
        std::int64_t expected;
    };
    using C = PopulationChange;
    // A fresh record (27 planets: 3 urban, 3 education at 39, 9 tourism, 9
    // ore) at insurgency 0, tax 0 and no pollution unless a case says
    // otherwise; the draws are 0 and then 1.
    const Case cases[] = {
        // Emigration: P x (I x I + 1) / 80, then (T x T + 1) x it / 200.
        {"79 people", [](Empire& e) { e.population = 79; }, &C::emigration, 0},
        {"80 people", [](Empire& e) { e.population = 80; }, &C::emigration, 1},
        // 16,000 / 80 = 200, and 1 x 200 / 200 = 1 more; 3,000 more food
        // planets keep the deaths (888 x 16,000 / 3,028 / 10 = 469) low.
        {"16,000 people", [](Empire& e) { e.population = 16'000; e.planets[kFood].count = 3001; }, &C::emigration,
         201},
        {"15,920 people", [](Empire& e) { e.population = 15'920; e.planets[kFood].count = 3001; }, &C::emigration,
         199},
        // Immigration: (0 + P) / 50 x 100 x 100 / 10,000 without education.
        {"500,000 people", [](Empire& e) { e.population = 500'000; e.planets[kEducation].count = 0; },
         &C::immigration, 10'000},
        {"499,950 people", [](Empire& e) { e.population = 499'950; e.planets[kEducation].count = 0; },
         &C::immigration, 9999},
        // Tourists take N x tourism planets / 100,000 away.
        {"400 x 250 tourism", [](Empire& e) { e.population = 79; e.planets = {}; e.planets[kTourism].count = 250; e.planets[kFood].count = 150; },
         &C::emigration, 1},
        {"369 x 271 tourism", [](Empire& e) { e.population = 79; e.planets = {}; e.planets[kTourism].count = 271; e.planets[kFood].count = 98; },
         &C::emigration, 0},
        // Pollution drives L / 100 away and kills L x 10 / (N + 1).
        {"pollution 100", [](Empire& e) { e.population = 79; e.pollution = 100; }, &C::emigration, 1},
        {"pollution 99", [](Empire& e) { e.population = 79; e.pollution = 99; }, &C::emigration, 0},
        {"pollution 28", [](Empire& e) { e.population = 79; e.pollution = 28; }, &C::pollutionDeaths, 10},
        // Ten ore planets: 4 x 79 / 29 / 10 = 1 dies of age, 10 / 10 = 1 in the mines.
        {"ten ore planets", [](Empire& e) { e.population = 79; e.planets[kOre].count = 10; }, &C::deaths, 2},
        // Above 2,000,000,000 nobody is born or comes.
        {"crowded births", [](Empire& e) { e.population = 2'000'000'001; }, &C::births, 0},
        {"crowded immigration", [](Empire& e) { e.population = 2'000'000'001; }, &C::immigration, 0},
    };
    for (const Case& c : cases) {
        Empire e = Fresh();
        e.taxRate = 0;
        c.setUp(e);
        GameRandom().Seed(SeedForNextDraw(0));
        const PopulationChange change = ChangePopulation(e);
        EXPECT_EQ(change.*c.part, c.expected) << c.what;
    }
}

TEST(Population, TooManyLeavingOrDyingLoseASeventhARound)
{
    struct Case {
        const char* what;
        std::int32_t population;
        std::int32_t insurgency;
        std::int32_t pollution;
        std::int64_t deaths;
        std::int64_t emigration;
    };
    const Case cases[] = {
        // P 100 at insurgency 7 with 280 exatons: deaths 500 / 28 / 10 + 9 /
        // 10 + 2,800 / 28 = 101, emigration 100 x 50 / 80 + 280 / 100 = 64.
        // A seventh off each: 55 and 87 (142), 48 and 75 (123), 42 and 65
        // (107), 36 and 56 (92, no more than 100): four rounds.
        {"four rounds", 100, 7, 280, 56, 36},
        // With 103 exatons: 1 + 1,030 / 28 = 37 die and 62 + 1 = 63 leave,
        // exactly the 100 there are: not too many, no round.
        {"exactly all", 100, 7, 103, 37, 63},
        // P 77 with 1,000,000,000 exatons: 357,142,858 deaths and 10,000,000
        // leaving lose a seventh a round for all 100 rounds (88 and 6 after
        // the 99th, 76 and 6 after the 100th, still 82 in all); the 5 over
        // come off emigration.
        {"a hundred rounds", 77, 0, 1'000'000'000, 76, 1},
    };
    for (const Case& c : cases) {
        Empire e = Fresh();
        e.taxRate = 0;
        e.population = c.population;
        e.insurgency = c.insurgency;
        e.pollution = c.pollution;
        GameRandom().Seed(SeedForNextDraw(0));
        const PopulationChange change = ChangePopulation(e);
        EXPECT_EQ(change.deaths, c.deaths) << c.what;
        EXPECT_EQ(change.emigration, c.emigration) << c.what;
    }
    // As NoMoreLeaveOrDieThanThereAre with 11 people: the rounds leave 6
    // and 6, one too many, which comes off emigration.
    Empire e = Fresh();
    e.planets[kEducation].count = 0;
    e.planets[kFood].count = 4;
    e.population = 11;
    e.pollution = 5000;
    GameRandom().Seed(SeedForNextDraw(0));
    const PopulationChange change = ChangePopulation(e);
    EXPECT_EQ(change.deaths, 6);
    EXPECT_EQ(change.emigration, 5);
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
