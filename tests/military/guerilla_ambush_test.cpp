// The guerilla ambush: its questions, its rounds, secrecy and exposure.
#include <string>

#include "messages/news_stream.h"
#include "messages/report.h"
#include "military/guerilla_ambush.h"
#include "military_fixture.h"

namespace qel {
namespace {

using test::AnyDraw;
using test::At;
using test::ReportsFor;
using test::RndAtLeast;
using test::RndBelow;
using test::RndIs;
using test::SeedWhereDraws;

class GuerillaAmbushTest : public test::MilitaryTest {
protected:
    GuerillaAmbushTest()
    {
        At(0).soldiers = 100;
        At(0).effectiveness = 50;
        At(0).score = 1'000;
        At(1).effectiveness = 50;
    }
    std::string Ambush(std::string_view keys, bool fought = true)
    {
        return Run(keys, [&] { EXPECT_EQ(GuerillaAmbush(At(0), At(1), Caller()), fought); });
    }
    std::string News() const
    {
        return game.Exists(kTodaysNewsPath) ? test::PlainReport(game.Read(kTodaysNewsPath)) : "";
    }
};

TEST_F(GuerillaAmbushTest, NoSoldiersOrNoLossesAccepted)
{
    for (const char* keys : {"0\r\r", "\r0\r"}) {
        EXPECT_NE(Ambush(keys, false).find("ABORTED\n"), std::string::npos) << keys;
        EXPECT_EQ(At(0).soldiers, 100);
        EXPECT_EQ(At(0).attacksToday, 0);
    }
}

TEST_F(GuerillaAmbushTest, ATargetWithoutSoldiersIsWeakenedInSecret)
{
    At(1).soldiers = 0;
    At(1).insurgency = 7;  // already under coup: no riots
    const std::string shown = Ambush("\r10\r");
    EXPECT_EQ(shown,
              "You have 100 soldiers.\nHow many soldiers to send?  [100]  100\n"
              "Withdraw after loss of how many soldiers?  [100]  10\n\nYou lost 0 soldiers.\n"
              "You have weakened the enemy without revealing your identity.\n");
    EXPECT_EQ(At(0).soldiers, 100);
    EXPECT_EQ(At(0).score, 1'010);
    EXPECT_EQ(At(0).effectiveness, 40);
    EXPECT_EQ(At(0).attacksToday, 1);
    EXPECT_EQ(At(1).effectiveness, 45);
    EXPECT_EQ(At(1).insurgency, 7);
    EXPECT_TRUE(ReportsFor(1, kBattlesFile).empty());
    EXPECT_EQ(News(), "");
}

TEST_F(GuerillaAmbushTest, ASecretSuccessAddsTenPerPointToTheScore)
{
    struct Case {
        std::int32_t before, after;
    };
    // W is 1 against a target without soldiers.
    const Case cases[] = {{1'000, 1'010}, {-50, -40}, {-5, 5}, {2'147'483'640, 2'147'483'647}};
    for (const Case& c : cases) {
        At(0).score = c.before;
        At(1).soldiers = 0;
        (void)Ambush("\r10\r");
        EXPECT_EQ(At(0).score, c.after) << c.before;
    }
}

TEST_F(GuerillaAmbushTest, AFailedAmbushExposesTheAttacker)
{
    At(1).soldiers = 100'000;
    const std::string shown = Ambush("\r50\r");
    const std::int32_t lost = 100 - At(0).soldiers;
    EXPECT_GE(lost, 50);
    EXPECT_NE(shown.find("You lost " + std::to_string(lost) + " soldiers.\nYour immoral acts have been discovered "
                         "and reported to Bravo.\n"),
              std::string::npos)
        << shown;
    EXPECT_LE(At(0).score, 1'000 - 220 - 40);
    EXPECT_LE(At(0).effectiveness, 48);
    const std::vector<std::string> reports = ReportsFor(1, kBattlesFile);
    ASSERT_EQ(reports.size(), 1u);
    const std::string defended = std::to_string(100'000 - At(1).soldiers);
    EXPECT_EQ(reports[0], "Alpha attempted a secret guerilla invasion of your empire!  You lost " + defended
                              + " soldiers defending.");
    EXPECT_NE(News().find("Alpha attempted a guerilla invasion of Bravo."), std::string::npos) << News();
}

TEST_F(GuerillaAmbushTest, DefendersDrivenBelowNoneLeaveTheTargetWithNone)
{
    At(0).soldiers = 30'000;
    At(1).soldiers = 1;
    (void)Ambush("\r\r");
    EXPECT_EQ(At(1).soldiers, 0);
}

TEST(AmbushRounds, AStandOffEndsAfter78Rounds)
{
    AmbushFight fight{1'000'000, 0, 1'000'000, 0};
    test::TextSink sink;
    FightAmbush(fight, sink);
    EXPECT_EQ(fight.rounds, kMaxAmbushRounds);
    EXPECT_EQ(sink.text, std::string(78, 'x') + "\r\n");
    EXPECT_GT(fight.sent, 0);
    EXPECT_GT(fight.defenders, 0);
}

TEST(AmbushOutcome, CountsTheThresholdAndTheDefenders)
{
    struct Case {
        AmbushFight fight;
        int w;
    };
    const Case cases[] = {
        {{100, 90, 0, 0}, 1},   {{90, 90, 5, 3}, -1}, {{80, 90, 5, 3}, -2},
        {{95, 90, -3, 3}, 2},   {{95, 90, 5, 3}, 0},
        {{90, 90, -1, 3}, 1},   // one defender below none counts
        {{100, 90, 1, 3}, 0},   // one defender still standing counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmbushOutcome(c.fight), c.w) << c.fight.sent << " " << c.fight.defenders;
}

// 30,000 sent, 1 loss accepted (L = 29,999), against 3,000 defenders.
// Seed 7, every draw rnd(min(x, 30,000)):
//   round 1: 18,340 < 2,549 no; 23,226 < 4,291 no; 136 < 961 yes:
//            D = 3,000 - (30,000 / 100 + 1) = 2,699;
//   round 2: 21,158 < 2,034 no; 16,076 < 20,685 yes: S = 30,000 - (30,000 / 500
//            + 1) = 29,939; 1,646 < 11,832 yes: D = 2,699 - (29,939 / 100 + 1)
//            = 2,399; S is no longer above L.
// 601 defenders fell; the target loses a third of them, 200: 2,800 are left.
// W = -1 (S below L) - 1 (D above 0) = -2: the attacker is exposed and has
// lost 61.
TEST_F(GuerillaAmbushTest, TheTargetLosesAThirdOfTheDefendersWhoFell)
{
    At(0).soldiers = 30'000;
    At(1).soldiers = 3'000;
    SeedRandom(7);
    const std::string shown = Ambush("\r1\r");
    EXPECT_EQ(At(1).soldiers, 2'800);
    EXPECT_EQ(At(0).soldiers, 30'000 - 61);
    EXPECT_NE(shown.find("xx\nYou lost 61 soldiers.\nYour immoral acts"), std::string::npos) << shown;
    const std::vector<std::string> reports = ReportsFor(1, kBattlesFile);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Alpha attempted a secret guerilla invasion of your empire!  You lost 200 soldiers "
                          "defending.");
}

// The second exchange of a round draws rnd(min(S, 30,000)) twice and costs
// the sent force S / 500 + 1. 1,000 sent, L = 990, 2,000 defenders; seed 3:
//   round 1: 432 < 593 yes: S = 1,000 - (2,000 / 300 + 1) = 993;
//            651 < 966 (both rnd(993)) yes: S = 993 - (993 / 500 + 1) = 991;
//            332 < 192 no;
//   round 2: 492 < 987 yes: S = 991 - 7 = 984;
//            88 < 921 (both rnd(984)) yes: S = 984 - (984 / 500 + 1) = 982;
//            1,646 < 337 no; S is no longer above L.
TEST(AmbushRoundsByHand, TheSecondExchangeWeighsTheSentForceAgainstItself)
{
    SeedRandom(3);
    AmbushFight fight{1'000, 990, 2'000, 0};
    test::TextSink sink;
    FightAmbush(fight, sink);
    EXPECT_EQ(fight.rounds, 2);
    EXPECT_EQ(fight.sent, 982);
    EXPECT_EQ(fight.defenders, 2'000);
}

// rnd(6) = 4, and rnd(7) = 6: no rnd(7) is above it either, had 3 fallen
// to the first exchange instead of 4.
bool FourOfSix(std::int32_t draw) { return draw % 6 == 4 && draw % 7 == 6; }

// One round on draws chosen for it, each exchange two draws, the left
// first: rnd(min(x, 30,000)) for each side's soldiers as they stand.
TEST(AmbushRoundsByHand, EachExchangeOnItsBoundary)
{
    struct Case {
        const char* what;
        AmbushFight fight;
        std::initializer_list<std::function<bool(std::int32_t)>> draws;
        std::int32_t sent, defenders;
    };
    const Case cases[] = {
        // 0 < rnd(900): 900 / 300 + 1 = 4 fall; then rnd(6) = 4 is not
        // below the other rnd(6) of 4 or less, and rnd(900) of 5 or more is
        // not below rnd(6).
        {"900 defenders", {10, 9, 900, 0},
         {RndIs(10, 0), RndAtLeast(900, 1), FourOfSix, RndBelow(6, 5), RndAtLeast(900, 5), AnyDraw}, 6, 900},
        // 897 / 300 + 1 = 3 fall: the sent force stands at its threshold.
        {"897 defenders", {12, 9, 897, 0},
         {RndIs(12, 0), RndAtLeast(897, 1), RndIs(9, 8), AnyDraw, RndAtLeast(897, 8), AnyDraw}, 9, 897},
        // Equal draws are no hit: 3 against 3. The second exchange takes
        // 11 / 500 + 1 = 1.
        {"equal draws", {11, 10, 901, 0},
         {RndIs(11, 3), RndIs(901, 3), RndIs(11, 0), RndAtLeast(11, 1), RndAtLeast(901, 10), AnyDraw}, 10, 901},
        // 499 / 500 + 1 = 1 falls to the second exchange; then rnd(1) = 0
        // against rnd(498) above 0 costs the one defender 498 / 100 + 1 =
        // 5: it ends at -4.
        {"499 sent", {499, 498, 1, 0},
         {AnyDraw, AnyDraw, RndIs(499, 0), RndAtLeast(499, 1), AnyDraw, RndAtLeast(498, 1)}, 498, -4},
        // The defenders' draw is rnd(30,000) however many they are: 0 is
        // below no draw of the ten sent.
        {"40,000 defenders", {10, 9, 40'000, 0},
         {AnyDraw, [](std::int32_t draw) { return draw % 30'000 == 0 && draw % 30'001 >= 10; }, RndIs(10, 1),
          RndAtLeast(10, 2), RndAtLeast(30'000, 9), AnyDraw},
         9, 40'000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SeedRandom(SeedWhereDraws(k.draws));
        AmbushFight fight = k.fight;
        test::TextSink sink;
        FightAmbush(fight, sink);
        EXPECT_EQ(fight.rounds, 1);
        EXPECT_EQ(sink.text, "x\r\n");
        EXPECT_EQ(fight.sent, k.sent);
        EXPECT_EQ(fight.defenders, k.defenders);
    }
}

// Ten sent, one loss accepted, against 900: the first exchange costs 4 and
// ends the fight (the draws of "900 defenders" above). W = -2 (below the
// threshold, defenders standing). Then rnd(13) is not 0, no screen; rnd(200)
// = 199: the score loses 199 + 220 and 40 x 2 more, 1,000 - 499 = 501;
// effectiveness 2 x -2. No defender fell: the target lost none.
TEST_F(GuerillaAmbushTest, AnExposedAttackerWorkedThroughInItsColours)
{
    At(0).soldiers = 10;
    At(1).soldiers = 900;
    SeedRandom(SeedWhereDraws({RndIs(10, 0), RndAtLeast(900, 1), FourOfSix, RndBelow(6, 5), RndAtLeast(900, 5),
                               AnyDraw, RndAtLeast(13, 1), test::RndIsExactly(200, 199)}));
    test::ColorTrace out;
    caller.Type("\r1\r");
    EXPECT_TRUE(GuerillaAmbush(At(0), At(1), out));
    EXPECT_EQ(out.Text(),
              "You have {11}10{7} soldiers.\r\n"
              "How many soldiers to send?  {9}[{11}10{9}]{7}  "
              "Withdraw after loss of how many soldiers?  {9}[{11}10{9}]{7}  "
              "{13}x{7}\r\n"
              "You lost {11}4{7} soldiers.\r\n"
              "Your immoral acts have been discovered and reported to {11}Bravo{7}.\r\n");
    EXPECT_EQ(At(0).soldiers, 6);
    EXPECT_EQ(At(0).score, 501);
    EXPECT_EQ(At(0).effectiveness, 46);
    EXPECT_EQ(At(0).attacksToday, 1);
    EXPECT_EQ(At(1).soldiers, 900);
    EXPECT_EQ(At(1).effectiveness, 50);
    EXPECT_EQ(ReportsFor(1, kBattlesFile, true),
              std::vector<std::string>{"{15}Alpha{7} attempted a secret guerilla invasion of your empire!  You lost "
                                       "{11}0{7} soldiers defending."});
    const std::string news = test::Painted(game.Read(kTodaysNewsPath));
    EXPECT_NE(news.find("{15}Alpha{7} attempted a guerilla invasion of {9}Bravo{7}."), std::string::npos) << news;
}

// W = 0 is no success: ten sent, one loss accepted, against one defender;
// the second exchange brings the sent force to its threshold and the third
// the defender to exactly none (the draws of "W 0"). Effectiveness loses
// 2 x 0; rnd(200) = 1: the score loses 221.
TEST_F(GuerillaAmbushTest, AnAmbushEndingAtNoneAgainstTheThresholdIsExposed)
{
    At(0).soldiers = 10;
    At(1).soldiers = 1;
    SeedRandom(SeedWhereDraws({AnyDraw, AnyDraw, RndIs(10, 0), RndAtLeast(10, 1), AnyDraw, RndAtLeast(9, 1),
                               RndAtLeast(13, 1), RndIs(200, 1)}));
    const std::string shown = Ambush("\r1\r");
    EXPECT_NE(shown.find("\nx\nYou lost 1 soldiers.\nYour immoral acts have been discovered"), std::string::npos)
        << shown;
    EXPECT_EQ(At(0).effectiveness, 50);
    EXPECT_EQ(At(0).score, 779);
    EXPECT_EQ(At(1).soldiers, 1) << "a third of the one who fell is none";
}

// Defenders driven below none: 499 sent against one (the draws of "499
// sent"), W = 0 + 1. The one defender is lost ((1 + 4) / 3 = 1 of 1).
TEST_F(GuerillaAmbushTest, DefendersBelowNoneMakeASuccess)
{
    At(0).soldiers = 499;
    At(1).soldiers = 1;
    SeedRandom(SeedWhereDraws(
        {AnyDraw, AnyDraw, RndIs(499, 0), RndAtLeast(499, 1), AnyDraw, RndAtLeast(498, 1), RndAtLeast(13, 1)}));
    const std::string shown = Ambush("\r1\r");
    EXPECT_NE(shown.find("You lost 1 soldiers.\nYou have weakened the enemy"), std::string::npos) << shown;
    EXPECT_EQ(At(0).score, 1'010);
    EXPECT_EQ(At(1).soldiers, 0);
}

// Riots come when the target is not already under coup (insurgency 7) and
// rnd(2) = 0. With no defender there is no round: rnd(13), then rnd(2).
TEST_F(GuerillaAmbushTest, RiotsBreakOutOnceInTwoBelowACoup)
{
    struct Case {
        int insurgency, draw;
        int after;
    };
    const Case cases[] = {{6, 0, 7}, {6, 1, 6}, {7, 0, 7}, {0, 0, 1}};
    for (const Case& k : cases) {
        At(1).soldiers = 0;
        At(1).insurgency = k.insurgency;
        // rnd(2) is the draw where rnd(3) is not.
        const auto riot = [&k](std::int32_t draw) { return draw % 2 == k.draw && draw % 3 != k.draw; };
        SeedRandom(SeedWhereDraws({RndAtLeast(13, 1), riot}));
        const std::string shown = Ambush("\r10\r");
        EXPECT_EQ(At(1).insurgency, k.after) << k.insurgency << " " << k.draw;
        EXPECT_EQ(shown.find("Riots break out in your opponent's empire due to your ambush.\n") != std::string::npos,
                  k.after != k.insurgency)
            << shown;
    }
}

// One ambush in thirteen shows the screen "Guerilla" (rnd(13) = 0) and
// waits for a key.
TEST_F(GuerillaAmbushTest, TheGuerillaScreenComesOnceInThirteen)
{
    std::filesystem::create_directory("Screens");
    game.Write("Screens/Guerilla.TXT", "AMBUSH SCREEN\n");
    At(1).soldiers = 0;
    SeedRandom(SeedWhereDraws({test::RndIsExactly(13, 0)}));
    const std::string shown = Ambush("\r10\rx ");
    const std::size_t screen = shown.find("AMBUSH SCREEN");
    ASSERT_NE(screen, std::string::npos) << shown;
    EXPECT_LT(screen, shown.find("You lost 0 soldiers."));
}

// A battle to the death is one whose threshold is 0: all the soldiers sent
// may be lost. One loss fewer is not. All sent may die: the loss is what
// was sent, not what the fight drove below none.
TEST_F(GuerillaAmbushTest, ABattleToTheDeathRisksAllSent)
{
    At(1).soldiers = 0;
    EXPECT_EQ(Ambush("\r99\r").find("A battle to the death"), std::string::npos);
    EXPECT_NE(Ambush("\r100\r").find("\nA battle to the death...\n"), std::string::npos);
    At(1).soldiers = 100'000;
    // 0 < rnd(30,000) above 0: 100,000 / 300 + 1 = 334 of the 50 fall.
    SeedRandom(SeedWhereDraws({RndIs(50, 0), RndAtLeast(30'000, 1)}));
    EXPECT_NE(Ambush("50\r50\r").find("\nx\nYou lost 50 soldiers.\n"), std::string::npos);
    EXPECT_EQ(At(0).soldiers, 50);
}

// A stand-off fought through the whole ambush stops after 78 rounds too.
TEST_F(GuerillaAmbushTest, AStandOffStopsAfter78Rounds)
{
    At(0).soldiers = 1'000'000;
    At(1).soldiers = 1'000'000;
    const std::string shown = Ambush("\r\r");
    EXPECT_NE(shown.find("A battle to the death...\n" + std::string(78, 'x') + "\n"), std::string::npos) << shown;
}

// The soldiers the attacker holds when the order is carried out go: none
// left aborts, fewer than the losses accepted make a battle to the death.
TEST_F(GuerillaAmbushTest, TheOrderTakesTheSoldiersAsTheyStandNow)
{
    AmbushOrder order{SeenIn(At(1)), 10, 5};
    At(0).soldiers = 0;
    test::ColorTrace aborted;
    EXPECT_FALSE(ApplyAmbush(At(0), order, 5, aborted));
    EXPECT_EQ(aborted.Text(), "{12}ABORTED{7}\r\n");
    EXPECT_EQ(At(0).attacksToday, 0);
    At(0).soldiers = 4;
    At(1).soldiers = 0;
    const std::string shown = Run("", [&] { EXPECT_TRUE(ApplyAmbush(At(0), order, 5, Caller())); });
    EXPECT_EQ(shown, "A battle to the death...\n\nYou lost 0 soldiers.\n"
                     "You have weakened the enemy without revealing your identity.\n");
}

} // namespace
} // namespace qel
