// A year's production, worked out by hand for known empires and seeds.
#include <gtest/gtest.h>

#include <array>

#include "empire/empire_table.h"
#include "empire/production.h"
#include "terminal/random.h"

namespace qel {
namespace {

// Checks a year of production against figures worked out by hand: what each kind of planet yields,
// what reaches the empire's stocks and money, and how the petroleum price follows the galaxy. A
// test builds an empire, fixes the random state where draws matter, calls Produce, then reads both
// the returned result and the empire it changed in place. The galaxy either has no table or points
// at one that holds the empire under test, so its own planets count towards the price. The random
// state is shared by the whole program, so seeding comes after the set-up and right before the
// call that draws.
Empire Fresh(int slot)
{
    Empire e;
    e.Reset(slot);
    return e;
}

// Fills all 25 slots with fresh empires of 27 planets, which the price sums below rely on. Tests
// that declare a bare EmpireTable instead want slots without planets, so that one empire makes up
// the whole galaxy.
EmpireTable FreshTable()
{
    EmpireTable table;
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        table[static_cast<std::size_t>(slot)].Reset(slot);
    }
    return table;
}

// An empire with every planet type, some unrest and pollution, and a free
// trade partner. With seed 12345 the draws are: nine rnd(100) for the ore
// planets 26, 19, 68, 33, 86, 99, 40, 61, 14 (sum 446); the two rnd(1000) of
// tourism 871 and 252; rnd(16) for the partner 13.
class KnownEmpireProduction : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = FreshTable();
        Empire& e = table[3];
        e.SetName("Known");
        e.insurgency = 2;
        e.pollution = 120;
        e.taxRate = 30;
        e.population = 500;
        e.food = 100;
        // Five short of 100,000. The same education planets earn a fresh empire 11 points a year,
        // so the gain runs into the limit.
        e.researchPoints = 99'995;
        e.planets[kFood] = {4, 60, 60};
        e.planets[kSupply] = {5, 20, 20};
        e.planets[kPetroleum] = {2, 1900, 1};  // the rate plays no part
        e.planets[kAntipollution] = {1, 10, 10};
        e.treaties[7] = 2u << 8;   // free trade with a used slot
        e.treaties[9] = 2u << 8;   // free trade with an empty slot: nothing
        e.treaties[11] = 1u << 8;  // neutrality: no trade
        table[7].SetName("Partner");
        table[7].population = 200;
        // An empty name marks the slot as unused. Its fresh population would otherwise earn trade
        // income and cost a second partner draw.
        table[9].SetName("");
        // The galaxy keeps a pointer to the fixture's own table, so changes a test makes to an
        // empire there are seen by Produce.
        galaxy.empires = &table;
        SeedRandom(12345);
    }
    EmpireTable table;
    GalaxyEconomy galaxy;
};

TEST_F(KnownEmpireProduction, YieldsTheHandWorkedFigures)
{
    // A reference, not a copy: the petroleum price is counted from the table, and the checks below
    // read what Produce wrote into this slot.
    Empire& e = table[3];
    const ProductionResult r = Produce(e, galaxy);

    // Four planets at 60 give 240, and a tenth of the pollution, 12, is lost.
    EXPECT_EQ(r.foodGrown, 4 * 60 - 120 / 10);
    EXPECT_EQ(r.oreIncome, 9 * 2500 + 446);
    EXPECT_EQ(r.soldiersBuilt, 20);
    EXPECT_EQ(r.fightersBuilt, 15);
    EXPECT_EQ(r.stationsBuilt, 11);
    EXPECT_EQ(r.cruisersBuilt, 1);
    EXPECT_EQ(r.carriersBuilt, 1);
    EXPECT_EQ(r.generalsBuilt, 1);
    // In tenths of a point the units cost 20 x 10 + 15 x 13 + 11 x 17 + 120 + 95 + 70 = 867, so 86
    // of the 100 points are used. The 14 left pay 100 credits each.
    EXPECT_EQ(r.supplyCredits, 1400);
    // Each planet earns its rate plus the first draw, less the second, less 350 per step of
    // insurgency and a tenth of the pollution: 3,007 here.
    EXPECT_EQ(r.tourismIncome, 9 * (3100 + 871 - 252 - 2 * 350 - 12));  // 27,063
    // Each urban planet loses the square of the insurgency, 2 x 2 = 4, from its 210.
    EXPECT_EQ(r.urbanIncome, (210 - 4) * 3);
    // 38 planets here and 24 x 27 elsewhere: 686 x 300 / (2 + 10) = 17,150.
    EXPECT_EQ(galaxy.petroleumPrice, 17'150);
    EXPECT_EQ(r.petroleumIncome, 34'300);
    EXPECT_EQ(r.pollutionReleased, 2);
    EXPECT_EQ(r.pollutionRemoved, 10);
    // Tax rate x population x 3 is divided by insurgency + 1, giving 15,000. The partner adds its
    // draw times its own population, 13 x 200 = 2,600, which is not divided.
    EXPECT_EQ(r.taxIncome, 30 * 500 * 3 / 3 + 13 * 200);

    EXPECT_EQ(e.food, 100 + 228);
    EXPECT_EQ(e.soldiers, 20);
    EXPECT_EQ(e.heavyCruisers, 1);
    EXPECT_EQ(e.generals, 1);
    EXPECT_EQ(e.pollution, 120 + 2 - 10);
    // 99,995 + 11 would be 100,006; the points stop at 100,000.
    EXPECT_EQ(e.researchPoints, 100'000);
    EXPECT_EQ(e.money.Value(), 10'000 + 22'946 + 1'400 + 27'063 + 618 + 34'300 + 17'600);
    // K: ore 22, supply 1, tourism 27, urban 0, petroleum 34 + 34,300 / 3000
    // = 11 more because the price is above 10,000, taxes 17.
    EXPECT_EQ(e.yearIncome.Value(), 22 + 1 + 27 + 0 + 34 + 11 + 17);
    // Twelve draws were taken, no more and no fewer.
    Random check(12345);
    for (int i = 0; i < 12; ++i) {
        check.Draw();
    }
    // Equal generator states show that the empty slot and the neutral one drew nothing, which the
    // income figures alone would not prove.
    EXPECT_EQ(GameRandom().State(), check.State());
}

TEST(Production, FreshEmpireInAClosedGalaxy)
{
    Empire e = Fresh(0);
    e.planets[kPetroleum].count = 1;
    GalaxyEconomy galaxy;  // no galaxy open
    // A value no calculation gives, so the check for 1,900 shows that Produce replaced it.
    galaxy.petroleumPrice = 5;
    SeedRandom(12345);
    const ProductionResult r = Produce(e, galaxy);
    EXPECT_EQ(galaxy.petroleumPrice, 1900);
    EXPECT_EQ(r.petroleumIncome, 1900);
    // Without unrest the divisor is 1, so the whole 2,760 is paid.
    EXPECT_EQ(r.taxIncome, 23 * 40 * 3);
    EXPECT_EQ(r.foodGrown, 53);
    EXPECT_EQ(e.researchPoints, 11);
}

TEST(Production, PetroleumPriceStaysWithinItsLimits)
{
    EXPECT_EQ(PetroleumPrice(nullptr), 1900);
    EmpireTable table = FreshTable();
    // 25 x 27 planets, no petroleum: 675 x 300 / 10 = 20,250.
    EXPECT_EQ(PetroleumPrice(&table), 20'250);
    table[0].planets[kPetroleum].count = 5000;
    // 5,675 planets x 300 / 5,010 would be 339, so the lower limit of 700 applies.
    EXPECT_EQ(PetroleumPrice(&table), 700);
    // Petroleum must go back to 0: with 5,000 such planets left in the divisor the next price
    // would be only 938 and never reach the upper limit.
    table[0].planets[kPetroleum].count = 0;
    table[0].planets[kOre].count = 10'000;
    // 10,000 ore planets replace the 9 of slot 0: 10,666 x 300 / 10 = 319,980, cut to 100,000.
    EXPECT_EQ(PetroleumPrice(&table), 100'000);
}

TEST(Production, APetroleumPriceOfExactlyTenThousandCountsOnce)
{
    // The only empire of the galaxy: 1,000 planets, 20 of them petroleum and
    // the rest government, which earn nothing. Price 1,000 x 300 / (20 + 10)
    // = 10,000, not above 10,000: K gains 200,000 / 1000 = 200 and no third.
    EmpireTable table;
    Empire& e = table[0];
    e.Reset(0);
    e.planets = {};
    e.planets[kPetroleum].count = 20;
    e.planets[kGovernment].count = 980;
    // Nobody to tax, so petroleum is the only source that can add to the year's income.
    e.population = 0;
    GalaxyEconomy galaxy;
    galaxy.empires = &table;
    const ProductionResult r = Produce(e, galaxy);
    EXPECT_EQ(galaxy.petroleumPrice, 10'000);
    EXPECT_EQ(r.petroleumIncome, 200'000);
    // If the extra third were also paid at exactly 10,000, this would be 200 + 66 = 266.
    EXPECT_EQ(e.yearIncome.Value(), 200);
}

TEST(Production, ThePetroleumThirdAtItsBoundaries)
{
    struct Case {
        std::int32_t petroleum;
        std::int32_t planets;  // the galaxy's only empire; the rest government
        std::int32_t price;
        std::int32_t income;
        std::int32_t thousands;
    };
    const Case cases[] = {
        // 1,767 x 300 / 53 = 10,001: above 10,000, so 430,043 / 3000 = 143 more.
        {43, 1767, 10'001, 430'043, 430 + 143},
        // 440 x 300 / 11 = 12,000: 12,000 / 3000 = 4 more.
        {1, 440, 12'000, 12'000, 12 + 4},
        // 607 x 300 / 17 = 10,711, 7 planets 74,977: 74,977 / 3000 = 24 more.
        {7, 607, 10'711, 74'977, 74 + 24},
    };
    for (const Case& c : cases) {
        EmpireTable table;
        Empire& e = table[0];
        e.Reset(0);
        e.planets = {};
        e.planets[kPetroleum].count = c.petroleum;
        // Government planets fill up the total, since the price depends on the number of all
        // planets: 1,767 - 43 = 1,724 in the first case.
        e.planets[kGovernment].count = c.planets - c.petroleum;
        e.population = 0;
        GalaxyEconomy galaxy;
        galaxy.empires = &table;
        const ProductionResult r = Produce(e, galaxy);
        EXPECT_EQ(galaxy.petroleumPrice, c.price) << c.petroleum << " of " << c.planets;
        EXPECT_EQ(r.petroleumIncome, c.income) << c.petroleum << " of " << c.planets;
        EXPECT_EQ(e.yearIncome.Value(), c.thousands) << c.petroleum << " of " << c.planets;
    }
}

// Checks how planets x rate points are split by percentage shares, with units bought whole. Points
// that no share claims, and those a share cannot turn into a whole unit, are paid out as credits.
TEST(Production, SupplyUnitsByTheirSharesAndCosts)
{
    struct Case {
        std::int32_t planets;
        std::int32_t rate;
        // Percentages in the same order as the built array; they need not add up to 100. The first
        // case gives out 78 and leaves 22 percent of 1,000 points.
        std::array<std::int8_t, 6> shares;
        std::array<std::int32_t, 6> built;  // soldiers, fighters, stations, cruisers, carriers, generals
        std::int32_t credits;
    };
    const Case cases[] = {
        // B = 1,000: 1,000 x 10 / 100 soldiers, x 13 / 130 fighters, x 17 /
        // 170 stations, x 12 / 1200 cruisers, x 19 / 950 carriers, x 7 / 700
        // generals. (1000 + 1300 + 1700 + 1200 + 1900 + 700) / 10 = 780 points
        // used, 220 left: 22,000 credits.
        {10, 100, {10, 13, 17, 12, 19, 7}, {100, 100, 100, 10, 20, 10}, 22'000},
        // B = 100, a share of 4 for fighters: 400 / 130 = 3 fighters, 39 / 10
        // = 3 points, 97 left.
        {5, 20, {0, 4, 0, 0, 0, 0}, {0, 3, 0, 0, 0, 0}, 9700},
    };
    for (const Case& c : cases) {
        Empire e = Fresh(0);
        e.planets = {};
        e.planets[kSupply] = {c.planets, c.rate, c.rate};
        e.population = 0;
        e.supplyShares = c.shares;
        GalaxyEconomy galaxy;
        const ProductionResult r = Produce(e, galaxy);
        const std::array<std::int32_t, 6> built = {r.soldiersBuilt, r.fightersBuilt, r.stationsBuilt,
                                                   r.cruisersBuilt, r.carriersBuilt, r.generalsBuilt};
        EXPECT_EQ(built, c.built) << c.planets * c.rate;
        EXPECT_EQ(r.supplyCredits, c.credits) << c.planets * c.rate;
        // A fresh empire owns no units, so after one year its stocks must equal what was built.
        const std::array<std::int32_t, 6> owned = {e.soldiers, e.fighters, e.defenseStations,
                                                   e.heavyCruisers, e.carriers, e.generals};
        EXPECT_EQ(owned, c.built) << c.planets * c.rate;
    }
}

// Gives a bare empire one source at a time and checks both its yield and the exact number of
// draws. A section that draws without need would shift the random numbers of everything after it,
// even when its income is right.
TEST(Production, EachSectionRunsOnlyForWhatTheEmpireHas)
{
    struct Case {
        const char* what;
        void (*setUp)(Empire&, EmpireTable&);
        // The value the first draw must give. Later draws follow from the same seed, as the 261 of
        // the tourism case does.
        std::int32_t firstDraw;
        void (*check)(const Empire&, const ProductionResult&);
        // The count of draws for the whole call, not just the section under test.
        int draws;
    };
    const Case cases[] = {
        {"one ore planet: 2,500 and a draw of 42",
         [](Empire& e, EmpireTable&) { e.planets[kOre] = {1, 2200, 2500}; }, 42,
         [](const Empire&, const ProductionResult& r) { EXPECT_EQ(r.oreIncome, 2542); }, 1},
        {"99 ore planets: one draw each",
         [](Empire& e, EmpireTable&) { e.planets[kOre] = {99, 2200, 2500}; }, 0,
         [](const Empire&, const ProductionResult& r) { EXPECT_GE(r.oreIncome, 99 * 2500); }, 99},
        {"one tourism planet: 3,100 + 500 - 261",
         [](Empire& e, EmpireTable&) { e.planets[kTourism] = {1, 2650, 3100}; }, 500,
         [](const Empire&, const ProductionResult& r) { EXPECT_EQ(r.tourismIncome, 3339); }, 2},
        {"one person pays 23 x 1 x 3",
         [](Empire& e, EmpireTable&) { e.population = 1; }, 0,
         [](const Empire&, const ProductionResult& r) { EXPECT_EQ(r.taxIncome, 69); }, 0},
        {"free trade with slot 0: 23 x 40 x 3 + 7 x 200",
         [](Empire& e, EmpireTable& table) {
             e.population = 40;
             e.treaties[0] = 2u << 8;
             // Naming the slot makes it a partner that counts; the case also shows that slot 0 can
             // trade like the others.
             table[0].SetName("Zero");
             table[0].population = 200;
         }, 7,
         [](const Empire&, const ProductionResult& r) { EXPECT_EQ(r.taxIncome, 2760 + 1400); }, 1},
        {"no people: no taxes, not even from a partner",
         [](Empire& e, EmpireTable& table) {
             // The partner is set up as in the case before, so only the lack of own people can
             // explain the missing income and the missing draw.
             e.treaties[0] = 2u << 8;
             table[0].SetName("Zero");
             table[0].population = 200;
         }, 7,
         [](const Empire&, const ProductionResult& r) { EXPECT_EQ(r.taxIncome, 0); }, 0},
        {"nothing at all: nothing produced",
         [](Empire&, EmpireTable&) {}, 0,
         [](const Empire& e, const ProductionResult& r) {
             // Every field of the result starts at 0 and stays there.
             const ProductionResult zero{.petroleumIncome = 0, .urbanIncome = 0, .tourismIncome = 0,
                                         .oreIncome = 0, .foodGrown = 0, .pollutionReleased = 0,
                                         .pollutionRemoved = 0, .soldiersBuilt = 0, .fightersBuilt = 0,
                                         .stationsBuilt = 0, .cruisersBuilt = 0, .carriersBuilt = 0,
                                         .generalsBuilt = 0, .supplyCredits = 0, .taxIncome = 0};
             // Compares the whole result at once, so a stray value in a field that no other case
             // reads is caught too.
             EXPECT_EQ(r, zero);
             EXPECT_EQ(e.money.Value(), 10'000);
         }, 0},
    };
    for (const Case& c : cases) {
        EmpireTable table;
        Empire& e = table[3];
        // Only slot 3 is reset; it differs from slot 0, which the trade cases use as partner.
        e.Reset(3);
        e.planets = {};
        e.population = 0;
        c.setUp(e, table);
        GalaxyEconomy galaxy;
        galaxy.empires = &table;
        galaxy.petroleumPrice = 5;
        const std::uint32_t seed = SeedForNextDraw(c.firstDraw);
        GameRandom().Seed(seed);
        const ProductionResult r = Produce(e, galaxy);
        SCOPED_TRACE(c.what);
        c.check(e, r);
        Random check(seed);
        for (int i = 0; i < c.draws; ++i) {
            check.Draw();
        }
        EXPECT_EQ(GameRandom().State(), check.State());
        EXPECT_EQ(galaxy.petroleumPrice, 5);  // no petroleum planet asks for the price
    }
}

TEST(Production, SectionEdgeCases)
{
    struct Case {
        const char* what;
        void (*setUp)(Empire&);
        void (*check)(const Empire&, const ProductionResult&);
    };
    const Case cases[] = {
        {"food drowned in pollution",
         [](Empire& e) { e.pollution = 530; },  // 53 x 1 x 10
         [](const Empire& e, const ProductionResult& r) {
             // 53 grown less 530 / 10 lost is exactly 0.
             EXPECT_EQ(r.foodGrown, 0);
             EXPECT_EQ(e.food, 0);
         }},
        {"supply shares all zero pay every point as 100 credits",
         [](Empire& e) {
             e.planets[kSupply] = {3, 7, 7};
             e.supplyShares = {0, 0, 0, 0, 0, 0};
         },
         [](const Empire& e, const ProductionResult& r) {
             EXPECT_EQ(r.supplyCredits, 21 * 100);
             EXPECT_EQ(r.soldiersBuilt + r.fightersBuilt + r.generalsBuilt, 0);
             EXPECT_EQ(e.soldiers, 0);
         }},
        {"a hundred ore planets have no random part",
         [](Empire& e) { e.planets[kOre] = {100, 2500, 2500}; },
         [](const Empire&, const ProductionResult& r) { EXPECT_EQ(r.oreIncome, 250'000); }},
        {"urban income under coup falls by 49 a planet",
         [](Empire& e) { e.insurgency = 7; },
         [](const Empire&, const ProductionResult& r) {
             EXPECT_EQ(r.urbanIncome, (210 - 49) * 3);
             // Insurgency 7 divides the taxes by 8: 2,760 / 8 = 345.
             EXPECT_EQ(r.taxIncome, 23 * 40 * 3 / 8);
         }},
        {"tourism of a rebellious empire earns nothing",
         [](Empire& e) { e.insurgency = 7; e.pollution = 20'000; },
         [](const Empire&, const ProductionResult& r) { EXPECT_EQ(r.tourismIncome, 0); }},
        {"antipollution removes no more than there is",
         [](Empire& e) { e.planets[kAntipollution] = {4, 10, 10}; e.pollution = 25; },
         [](const Empire& e, const ProductionResult& r) {
             // Four planets at 10 could remove 40, but only 25 are there, so the pollution ends at
             // 0 and not below.
             EXPECT_EQ(r.pollutionRemoved, 25);
             EXPECT_EQ(e.pollution, 0);
         }},
        {"no population, no taxes",
         [](Empire& e) { e.population = 0; },
         [](const Empire&, const ProductionResult& r) { EXPECT_EQ(r.taxIncome, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Empire e = Fresh(0);
        c.setUp(e);
        GalaxyEconomy galaxy;
        // No check here depends on the draws. Even the best ones leave the tourism case below
        // zero: 3,100 + 999 - 7 x 350 - 20,000 / 10 = -351, which is paid as 0.
        SeedRandom(99);
        const ProductionResult r = Produce(e, galaxy);
        c.check(e, r);
    }
}

TEST(Production, IncomeIsCountedInThousandsPerSourceAfterTruncation)
{
    // Ore, urban and taxes bring 999 credits each and supply 900: the
    // credits arrive, but K adds nothing for any of them.
    Empire e = Fresh(0);
    for (PlanetEntry& entry : e.planets) {
        entry = {};
    }
    e.planets[kOre] = {111, 9, 9};        // 999, no random part
    e.planets[kUrban] = {1, 999, 999};
    e.planets[kSupply] = {1, 9, 9};       // no shares: 9 points, 900 credits
    e.supplyShares = {0, 0, 0, 0, 0, 0};
    e.population = 333;
    e.taxRate = 1;                        // 1 x 333 x 3 = 999
    // Left over from an earlier year. Produce starts the count anew, so the 77 must be gone
    // afterwards.
    e.yearIncome = 77;
    GalaxyEconomy galaxy;
    const ProductionResult r = Produce(e, galaxy);
    EXPECT_EQ(r.oreIncome, 999);
    EXPECT_EQ(r.urbanIncome, 999);
    EXPECT_EQ(r.supplyCredits, 900);
    EXPECT_EQ(r.taxIncome, 999);
    EXPECT_EQ(e.money.Value(), 10'000 + 999 * 3 + 900);
    // Together the credits come to 3,897, which would count as 3 if they were added up before the
    // division.
    EXPECT_EQ(e.yearIncome.Value(), 0);
}

// Uses counts and rates whose products go far beyond 32 bits. Incomes must stop at the largest
// 32-bit value, losses must stop at 0, and money has its own limit of 2,000,000,000.
TEST(Production, HugeRecordsSaturateInsteadOfWrapping)
{
    Empire e = Fresh(0);
    e.planets[kOre] = {2'000'000'000, 2'000'000'000, 2'000'000'000};
    e.planets[kSupply] = {2'000'000'000, 2'000'000'000, 2'000'000'000};
    // 2,000,000,000 x 2,000,000,000 points still fit in 64 bits, but that product times a share of
    // 100 does not.
    e.supplyShares = {100, 100, 100, 100, 100, 100};
    // Its square, 4 x 10^18, is taken from 210 credits per urban planet, so the income is held at
    // 0.
    e.insurgency = 2'000'000'000;
    e.population = 2'000'000'000;
    e.taxRate = 100;
    GalaxyEconomy galaxy;
    const ProductionResult r = Produce(e, galaxy);
    EXPECT_EQ(r.oreIncome, 2'147'483'647);
    EXPECT_EQ(r.urbanIncome, 0);
    EXPECT_EQ(r.tourismIncome, 0);
    EXPECT_EQ(e.money.Value(), 2'000'000'000);
    // A count that wrapped round could show up as negative.
    EXPECT_GE(e.soldiers, 0);
}

} // namespace
} // namespace qel
