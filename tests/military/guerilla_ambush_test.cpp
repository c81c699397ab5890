// The guerilla ambush: its questions, its rounds, secrecy and exposure.
#include <string>

#include "messages/news_stream.h"
#include "messages/report.h"
#include "military/guerilla_ambush.h"
#include "military_fixture.h"

namespace qel {
namespace {

using test::At;
using test::ReportsFor;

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

} // namespace
} // namespace qel
