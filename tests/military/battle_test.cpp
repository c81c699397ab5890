// The arithmetic of a battle: shares of losses, the outcome score, what a
// victory takes, and the limit on rounds.
#include <gtest/gtest.h>

#include <vector>

#include "military/battle.h"
#include "military_fixture.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"
#include "terminal/system_log.h"

namespace qel {
namespace {

using test::AnyDraw;
using BattleCaptureTest = test::MilitaryTest;
using test::RndAtLeast;
using test::RndBelow;
using test::RndIs;
using test::SeedWhereDraws;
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
        {5, 3, 1, 15},
        // A factor of exactly 10,000 is not scaled: 10,000 / 10,001 is 0,
        // where 1,000 / 1,000 would be 1.
        {10'000, 1, 10'001, 0},
        {1, 10'000, 10'001, 0},
        // Nor a divisor of exactly 10,000: 18,572 x 7 / 10,000 is 13
        // (130,004 / 10,000), where 1,857 x 7 / 1,000 would be 12.
        {18'572, 7, 10'000, 13},
        {7, 18'572, 10'000, 13},
        // A divisor of 10,001 is scaled with the factor: 2,000 / 1,000.
        {20'000, 1, 10'001, 2},
        {1, 20'000, 10'001, 2},
        // And a factor of 10,001 with the divisor: 1,000 / 1,000, where
        // 10,001 / 10,002 would be 0.
        {10'001, 1, 10'002, 1},
        {1, 10'001, 10'002, 1},
        // Each step divides by ten: 1,999 / 1,000 is 1 (by nine, 2,222 /
        // 1,111 would be 2; by eleven, 1,818 / 909).
        {1, 19'999, 10'001, 1},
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
        {{5, 0, 0, 10, 0, 0}, 0},   // exactly half: not under half
        {{1, 0, 0, 0, 0, 0}, 2},    // one soldier against none
        {{1, 0, 0, 1, 0, 0}, 0},    // one against one: +1 and -1
        {{0, 0, 1, 0, 0, 1}, 0},    // the cruisers' pair alike
        {{0, 3, 0, 0, 1, 0}, 1},    // three fighters against one station: +1 +1 -1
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
    // 2 x 3 = 6, then 6 / 3 + 1 = 3 against the smaller, poorer empire.
    EXPECT_EQ(VictoryScore(3, big, small), 3);
    // Only both at once reduce it: fewer planets but the same worth, or
    // the same planets but a lower worth, leave the doubled score.
    Empire sameWorth = small;
    sameWorth.Planets(3).count = 9;
    sameWorth.soldiers = small.soldiers + 10;  // ten planets' worth in soldiers
    ASSERT_EQ(sameWorth.NetWorth(), small.NetWorth());
    EXPECT_EQ(VictoryScore(3, small, sameWorth), 6);
    Empire poorer = small;
    poorer.insurgency = 1;  // each planet worth 9 instead of 10
    ASSERT_LT(poorer.NetWorth(), small.NetWorth());
    EXPECT_EQ(VictoryScore(3, small, poorer), 6);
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

// A take that equals a type's count is no fault: nothing goes to the log.
// A count of -1 counts as none, like any negative count.
TEST_F(BattleCaptureTest, CapturingEveryPlanetOfATypeIsNoFaultToLog)
{
    Empire target;
    target.Planets(3).count = 2;   // 2 / 11 is 0: raised to 1, then 2
    target.Planets(5).count = 1;   // 1 / 11 is 0: raised to 1
    target.Planets(6).count = -1;
    const auto take = PlanetsToCapture(target, 11);
    EXPECT_EQ(take[3], 2);
    EXPECT_EQ(take[5], 1);
    EXPECT_EQ(take[6], 0);
    EXPECT_EQ(target.Count(6), 0);
    EXPECT_FALSE(game.Exists(kSystemLogPath)) << game.Read(kSystemLogPath);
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

// One round fought on draws chosen for it: each row names the six draws of
// the round (rnd(200) each: the target's and the attacker's effectiveness
// hits, the two even-chance hits, the target's and the attacker's command
// ship hits) and what stands after it. Every row ends after the round, one
// side broken. The steps are (attacker's + defender's pool) / 50 + 1.
TEST(BattleRoundsByHand, EachHitLandsBelowItsOddsAndLowersTheFirstPoolStanding)
{
    struct Case {
        const char* what;
        BattlePools pools;
        BattleSides sides;  // attacker effectiveness, command ship; target's
        std::initializer_list<std::function<bool(std::int32_t)>> draws;
        BattlePools after;
    };
    const auto hit = [](std::int32_t below) { return RndBelow(200, below); };
    const auto miss = [](std::int32_t from) { return RndAtLeast(200, from); };
    const Case cases[] = {
        // Target effectiveness 50: the first hit lands below 140. Soldiers
        // step (98 + 1) / 50 + 1 = 2. The defender's one soldier falls to
        // the even-chance hit (stations first, none), never below 0.
        {"first hit at 139", {98, 0, 0, 1, 0, 0}, {0, 0, 50, 0},
         {RndIs(200, 139), miss(90), miss(100), hit(100), miss(50), AnyDraw}, {96, 0, 0, 0, 0, 0}},
        {"first hit at 140", {98, 0, 0, 1, 0, 0}, {0, 0, 50, 0},
         {RndIs(200, 140), miss(90), miss(100), hit(100), miss(50), AnyDraw}, {98, 0, 0, 0, 0, 0}},
        // Attacker effectiveness 30: the second hit lands below 120 and
        // takes (1 + 99) / 50 + 1 = 3 soldiers; the attacker's one soldier
        // falls to its even-chance hit (fighters first, none).
        {"second hit at 119", {1, 0, 0, 99, 0, 0}, {30, 0, 0, 0},
         {miss(90), RndIs(200, 119), hit(100), miss(100), miss(50), miss(50)}, {0, 0, 0, 96, 0, 0}},
        {"second hit at 120", {1, 0, 0, 99, 0, 0}, {30, 0, 0, 0},
         {miss(90), RndIs(200, 120), hit(100), miss(100), miss(50), miss(50)}, {0, 0, 0, 99, 0, 0}},
        // The attacker's even-chance hit lands below 100, on the fighters
        // before the soldiers: (99 + 1) / 50 + 1 = 3 fighters.
        {"third hit at 99", {10, 99, 0, 0, 1, 0}, {0, 0, 0, 0},
         {miss(90), miss(90), RndIs(200, 99), hit(100), miss(50), miss(50)}, {10, 96, 0, 0, 0, 0}},
        {"third hit at 100", {10, 99, 0, 0, 1, 0}, {0, 0, 0, 0},
         {miss(90), miss(90), RndIs(200, 100), hit(100), miss(50), miss(50)}, {10, 99, 0, 0, 0, 0}},
        // The defender's even-chance hit, on the stations before the
        // soldiers: (1 + 98) / 50 + 1 = 2 stations.
        {"fourth hit at 99", {0, 1, 0, 10, 98, 0}, {0, 0, 0, 0},
         {miss(90), miss(90), hit(100), RndIs(200, 99), miss(50), miss(50)}, {0, 0, 0, 10, 96, 0}},
        {"fourth hit at 100", {0, 1, 0, 10, 98, 0}, {0, 0, 0, 0},
         {miss(90), miss(90), hit(100), RndIs(200, 100), miss(50), miss(50)}, {0, 0, 0, 10, 98, 0}},
        // Target command ship 41: 41 / 2 + 50 = 70, on the cruisers before
        // the fighters and soldiers: (99 + 1) / 50 + 1 = 3 cruisers. The
        // defender's one cruiser falls to the attacker's command ship (0:
        // below 50).
        {"fifth hit at 69", {10, 0, 99, 0, 0, 1}, {0, 0, 0, 41},
         {miss(90), miss(90), miss(100), miss(100), RndIs(200, 69), hit(50)}, {10, 0, 96, 0, 0, 0}},
        {"fifth hit at 70", {10, 0, 99, 0, 0, 1}, {0, 0, 0, 41},
         {miss(90), miss(90), miss(100), miss(100), RndIs(200, 70), hit(50)}, {10, 0, 99, 0, 0, 0}},
        // Attacker command ship 41: below 70, (1 + 98) / 50 + 1 = 2
        // cruisers; the attacker's one cruiser falls to the first hit.
        {"sixth hit at 69", {0, 0, 1, 10, 0, 98}, {0, 41, 0, 0},
         {hit(90), miss(90), miss(100), miss(100), miss(50), RndIs(200, 69)}, {0, 0, 0, 10, 0, 96}},
        {"sixth hit at 70", {0, 0, 1, 10, 0, 98}, {0, 41, 0, 0},
         {hit(90), miss(90), miss(100), miss(100), miss(50), RndIs(200, 70)}, {0, 0, 0, 10, 0, 98}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SeedRandom(SeedWhereDraws(k.draws));
        BattlePools pools = k.pools;
        TextSink out;
        EXPECT_EQ(FightRounds(pools, k.sides, out), 1);
        EXPECT_EQ(out.text, ".\r\n");
        const BattlePools& e = k.after;
        EXPECT_EQ(std::vector<std::int32_t>({pools.aS, pools.aF, pools.aC, pools.dS, pools.dD, pools.dC}),
                  std::vector<std::int32_t>({e.aS, e.aF, e.aC, e.dS, e.dD, e.dC}));
    }
}

// A side breaks when its pools total no more than a tenth of what they
// started with. 30 soldiers break at 3: one hit of (30 + 1,270) / 50 + 1 =
// 27 leaves exactly 3, and the battle ends. 36 break at 3 as well: a hit of
// (36 + 1,520) / 50 + 1 = 32 leaves 4, above it, and a second round is
// fought, whose first hit takes the last 4.
TEST(BattleRoundsByHand, ASideBreaksAtATenthOfItsStart)
{
    struct Case {
        BattlePools pools;
        std::initializer_list<std::function<bool(std::int32_t)>> draws;
        int rounds;
        std::int32_t attackerLeft, defenderLeft;
    };
    // The attacker's soldiers take the first hit only (effectiveness 0:
    // below 90); the defender's soldiers the second only; the others miss.
    const auto first = RndBelow(200, 90);
    const auto no = RndAtLeast(200, 100);
    const Case cases[] = {
        {{30, 0, 0, 1'270, 0, 0}, {first, no, no, no, no, no}, 1, 3, 1'270},
        {{36, 0, 0, 1'520, 0, 0}, {first, no, no, no, no, no, first, no, no, no, no, no}, 2, 0, 1'520},
        {{1'270, 0, 0, 30, 0, 0}, {no, first, no, no, no, no}, 1, 1'270, 3},
        {{1'520, 0, 0, 36, 0, 0}, {no, first, no, no, no, no, no, first, no, no, no, no}, 2, 1'520, 0},
    };
    for (const Case& k : cases) {
        SeedRandom(SeedWhereDraws(k.draws));
        BattlePools pools = k.pools;
        TextSink out;
        EXPECT_EQ(FightRounds(pools, {}, out), k.rounds) << k.pools.aS;
        EXPECT_EQ(pools.aS, k.attackerLeft) << k.pools.aS;
        EXPECT_EQ(pools.dS, k.defenderLeft) << k.pools.aS;
    }
}

} // namespace
} // namespace qel
