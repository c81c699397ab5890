#include "maintenance/galaxy_drift.h"

#include <gtest/gtest.h>
#include <map>

#include "maintenance_fixture.h"
#include "terminal/random.h"

namespace qel {
namespace {

// The yield grows by 15 up to 300, by 5 from 301 to 400 and by 2 above that. The divisor gains 1
// until it is 30 and then stays. The price falls by a quarter but not below 5,000,000, and a lower
// price is raised to that floor.
TEST(IllegalWeapons, GetStrongerAndCheaperEveryDay)
{
    struct Case {
        int yield, nextYield;
        int divisor, nextDivisor;
        std::int32_t price, nextPrice;
    };
    // Remainders are dropped on the way. Three quarters of 7,000,019 is about 5,250,014, yet
    // 5,250,000 is expected; 6,666,679 would come to about 5,000,009 but ends on the floor.
    const Case cases[] = {
        {300, 315, 20, 21, 10'000'000, 7'500'000},
        {301, 306, 29, 30, 6'000'000, 5'000'000},  // 4,500,000 is below the floor
        {400, 405, 30, 30, 6'666'679, 5'000'000},
        {401, 403, 31, 31, 7'000'019, 5'250'000},  // a fifth of the price is taken whole first
        {0, 15, -5, -4, 1, 5'000'000},
    };
    for (const Case& c : cases) {
        GalaxyRecord galaxy;
        galaxy.nuclearYieldLimit = static_cast<std::int16_t>(c.yield);
        galaxy.nuclearDivisor = static_cast<std::int16_t>(c.divisor);
        galaxy.psionicBombPrice = c.price;
        AdvanceIllegalWeapons(galaxy);
        EXPECT_EQ(galaxy.nuclearYieldLimit, c.nextYield) << c.yield;
        EXPECT_EQ(galaxy.nuclearDivisor, c.nextDivisor) << c.divisor;
        EXPECT_EQ(galaxy.psionicBombPrice, c.nextPrice) << c.price;
    }
}

using InterestRate = test::MaintenanceGame;

// Low rates go up by 2 and high ones down by 3 in a single step, with no jump to the middle: 40
// becomes 37.
TEST_F(InterestRate, ExtremeRatesAlwaysMoveBack)
{
    struct Case {
        int rate, next;
        const char* news;
    };
    const Case cases[] = {
        {2, 4, "Interest rates go up to 4% as the galaxy's economy booms!"},
        {-1, 1, "Interest rates go up to 1% as the galaxy's economy booms!"},
        {11, 8, "Interest rates fall sharply to 8% as pirate raids increase!"},
        {40, 37, "Interest rates fall sharply to 37% as pirate raids increase!"},
    };
    for (const Case& c : cases) {
        // The news file would otherwise still hold the item of the case before.
        ClearTodaysNews();
        GalaxyRecord galaxy;
        galaxy.interestRate = static_cast<std::int16_t>(c.rate);
        SeedRandom(1);
        MoveInterestRate(galaxy);
        EXPECT_EQ(galaxy.interestRate, c.next);
        // A draw would have changed the state from the seed of 1.
        EXPECT_EQ(GameRandom().State(), 1u) << "no chance is drawn";
        EXPECT_EQ(TodaysItems(), std::string(c.news) + "\n");
    }
}

TEST_F(InterestRate, MiddleRatesMoveByChanceAndOnlyMovesAreNews)
{
    const std::map<int, std::string> texts = {
        {-2, "The galaxy's interest rates fall to 4% in response to a weakening economy.\n"},
        {-1, "Bank interest rates fall slightly to 5%.\n"},
        {0, ""},
        {1, "Bank interest rates rise to 7%.\n"},
    };
    std::map<int, int> seen;
    // The seeds are fixed, so the counts below come out the same on every run.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        ClearTodaysNews();
        GalaxyRecord galaxy;
        galaxy.interestRate = 6;
        SeedRandom(seed);
        MoveInterestRate(galaxy);
        const int moved = galaxy.interestRate - 6;
        // Catches a move of any other size and stops before at() would throw for it.
        ASSERT_EQ(texts.count(moved), 1u) << "seed " << seed << " moved by " << moved;
        EXPECT_EQ(TodaysItems(), texts.at(moved)) << "seed " << seed;
        ++seen[moved];
    }
    // Falls by 2 one time in 8, by 1 in 7/40, rises in 7/40, else stays.
    EXPECT_NEAR(seen[-2], 50, 25);
    EXPECT_NEAR(seen[-1], 70, 30);
    EXPECT_NEAR(seen[1], 70, 30);
    EXPECT_NEAR(seen[0], 210, 45);
}

// Each chance is a fresh draw modulo its n, taken only when the one before
// it failed. The draws of each seed worked from the generator's rule
// (s = s x 22,695,477 + 1, the top bit cleared):
//   seed 3:  68,086,432 (mod 8 = 0)
//   seed 16: 363,127,633 (mod 8 = 1), 1,944,042,950 (mod 5 = 0)
//   seed 7:  158,868,340 (mod 8 = 4), 2,071,244,549 (mod 5 = 4), 691,913,226 (mod 3 = 0)
//   seed 4:  90,781,909 (mod 8 = 5), 2,113,645,082 (mod 5 = 2), 705,831,779 (mod 3 = 2)
// Rates 3 and 10 are the first and last that move only by chance.
TEST_F(InterestRate, EachMoveTakesItsOwnDraw)
{
    struct Case {
        std::uint32_t seed;
        int rate, next;
        const char* news;
    };
    const Case cases[] = {
        {3, 6, 4, "The galaxy's interest rates fall to 4% in response to a weakening economy.\n"},
        {16, 6, 5, "Bank interest rates fall slightly to 5%.\n"},
        {7, 6, 7, "Bank interest rates rise to 7%.\n"},
        {4, 6, 6, ""},
        {4, 3, 3, ""},
        {4, 10, 10, ""},
    };
    for (const Case& c : cases) {
        ClearTodaysNews();
        GalaxyRecord galaxy;
        galaxy.interestRate = static_cast<std::int16_t>(c.rate);
        SeedRandom(c.seed);
        MoveInterestRate(galaxy);
        EXPECT_EQ(galaxy.interestRate, c.next) << "seed " << c.seed << ", rate " << c.rate;
        EXPECT_EQ(TodaysItems(), c.news) << "seed " << c.seed << ", rate " << c.rate;
    }
}

} // namespace
} // namespace qel
