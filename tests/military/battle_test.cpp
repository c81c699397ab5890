// The arithmetic of a battle: shares of losses, the outcome score, what a
// victory takes, and the limit on rounds.
#include <gtest/gtest.h>

#include "military/battle.h"
#include "military_fixture.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"

namespace qel {
namespace {

using test::TextSink;

TEST(BattleShare, FactorsAreMadeSmallBeforeTheProduct)
{
    struct Case {
        std::int32_t c, a, b, expected;
    };
    const Case cases[] = {
        {10, 3, 6, 5},
        {30'000, 20'000, 40'000, 15'000},
        {1'000'000, 1'000'000, 1'000'000, 1'000'000},  // the plain product overflows 32 bits
        {19'999, 1, 10'001, 1},                        // c and b scaled down together: 1,999 / 1,000
        {123'456, 5, 20'001, 30},
        {0, 500, 700, 0},
        {7, 0, 3, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ShareOf(k.c, k.a, k.b), k.expected) << k.c << " x " << k.a << " / " << k.b;
}

TEST(BattleOutcome, EachPairScoresFromMinusTwoToTwo)
{
    struct Case {
        BattlePools pools;
        int w;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 0},
        {{10, 10, 10, 0, 0, 0}, 6},
        {{0, 0, 0, 10, 10, 10}, -6},
        {{10, 0, 0, 5, 0, 0}, 0},   // exactly twice as many: not more than twice
        {{10, 0, 0, 4, 0, 0}, 1},   // more than twice as many
        {{4, 0, 0, 10, 0, 0}, -1},  // under half
        {{5, 7, 0, 11, 1, 0}, 0},   // -1 on soldiers, +1 on fighters
    };
    for (const Case& k : cases)
        EXPECT_EQ(OutcomeScore(k.pools), k.w) << k.pools.aS << "/" << k.pools.dS;
}

TEST(BattleVictory, TheScoreIsDoubledAndCutAgainstASmallerPoorerTarget)
{
    Empire big;
    big.Planets(3).count = 50;
    big.money = 1'000'000;
    Empire small;
    small.Planets(3).count = 10;
    EXPECT_EQ(VictoryScore(1, small, big), 2);
    EXPECT_EQ(CaptureDivisor(2), 11);
    EXPECT_EQ(VictoryScore(1, big, small), 1);
    EXPECT_EQ(CaptureDivisor(1), 21);
    EXPECT_EQ(VictoryScore(6, small, big), 12);
    EXPECT_EQ(CaptureDivisor(12), 3) << "20 / 12 + 1 is 2, and at least 3";
    Empire equal = small;
    EXPECT_EQ(VictoryScore(3, equal, small), 6) << "equal planets is not smaller";
}

TEST(BattleVictory, EveryTypeWithPlanetsLosesOneOrTwoAtLeast)
{
    Empire target;
    target.Planets(3).count = 2;   // Food: 2 / 11 is 0, raised to 1, then 2
    target.Planets(5).count = 1;   // Ore: its only planet
    target.Planets(0).count = -4;  // Petroleum: set to 0 first
    target.Planets(7).count = 33;  // Urban: 33 / 11
    const auto take = PlanetsToCapture(target, 11);
    EXPECT_EQ(target.Count(0), 0);
    const std::array<std::int32_t, kPlanetTypes> expected{0, 0, 0, 2, 0, 1, 0, 3, 0, 0};
    EXPECT_EQ(take, expected) << "36 planets / 11 is 3; the 6 taken already exceed it, so no draws";
}

TEST(BattleVictory, DrawsMakeUpTheTakeToTheDivisorsShare)
{
    Empire target;
    for (int t = 0; t < 3; ++t)
        target.Planets(t).count = 8;  // 8 / 3 is 2 of each
    SeedRandom(7);
    const auto take = PlanetsToCapture(target, 3);
    EXPECT_EQ(take[0] + take[1] + take[2], 8) << "24 planets / 3: two more drawn";
    for (int t = 0; t < kPlanetTypes; ++t)
        EXPECT_EQ(take[static_cast<std::size_t>(t)] >= 2, t < 3) << t;
}

TEST(BattleRounds, NoRoundIsFoughtAgainstNothing)
{
    BattlePools pools{10, 0, 0, 0, 0, 0};
    TextSink out;
    SeedRandom(1);
    EXPECT_EQ(FightRounds(pools, {}, out), 0);
    EXPECT_EQ(out.text, "\r\n");
    EXPECT_EQ(pools.aS, 10);
}

TEST(BattleRounds, TheBattleEndsAfterSeventyEightRoundsEvenIfNeitherSideBreaks)
{
    // Only the one even-chance hit per side can land, each taking a fiftieth
    // of a pool; neither side can lose nine tenths in 78 rounds.
    BattlePools pools{1'000'000, 1'000'000, 0, 1'000'000, 0, 1'000'000};
    const BattleSides weak{-90, -100, -90, -100};
    TextSink out;
    SeedRandom(1);
    EXPECT_EQ(FightRounds(pools, weak, out), kMaxBattleRounds);
    EXPECT_EQ(out.text, std::string(78, '.') + "\r\n");
    EXPECT_EQ(pools.aS, 1'000'000) << "the fighters are hit first";
    EXPECT_GT(pools.aF, 0);
    EXPECT_EQ((1'000'000 - pools.aF) % 20'001, 0) << "each hit takes one step";
    EXPECT_GT(std::int64_t{pools.dS} + pools.dC, 200'000);
}

TEST(BattleRounds, ABrokenSideEndsTheBattle)
{
    BattlePools pools{100, 0, 0, 100, 0, 0};
    TextSink out;
    SeedRandom(3);
    const int rounds = FightRounds(pools, {50, 50, 50, 50}, out);
    EXPECT_GT(rounds, 0);
    EXPECT_LT(rounds, kMaxBattleRounds);
    EXPECT_TRUE(pools.aS <= 10 || pools.dS <= 10) << "each side breaks at a tenth of its 100";
    EXPECT_EQ(out.text, std::string(static_cast<std::size_t>(rounds), '.') + "\r\n");
}

} // namespace
} // namespace qel
