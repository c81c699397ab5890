// The victim's sentence and the news line of an invasion.
#include "military/battle_news.h"
#include "military_fixture.h"

namespace qel {
namespace {

using test::At;
using test::TextSink;

// Checks two writers that turn an outcome score into words: a sentence for the victim's report,
// chosen by the score alone, and a line of public news, which also looks at the victory flag, at
// whether the target is gone and at the setting that hides its name. News sends the first empire
// against the second, so the tests change those two to steer the wording.
class BattleNewsTest : public test::MilitaryTest {
protected:
    std::string News(bool victory, int w)
    {
        TextSink news;
        WriteAttackNews(news, At(0), At(1), victory, w);
        return news.text;
    }
};

TEST_F(BattleNewsTest, TheVictimsSentenceFollowsTheOutcome)
{
    struct Case {
        int w;
        const char* phrase;
    };
    // Apart from the last row, the rows come in pairs at the two ends of a band: 10 and 5 share a
    // sentence, while 11 and 4 fall into the neighbouring ones.
    const Case cases[] = {
        {12, "demolished your empire and spread terror throughout the land!"},
        {11, "demolished your empire and spread terror throughout the land!"},
        {10, "invaded your empire and caused devastation!"},
        {5, "invaded your empire and caused devastation!"},
        {4, "caused considerable damage to your land in a fierce attack."},
        {3, "caused considerable damage to your land in a fierce attack."},
        {2, "attacked you and defeated your forces."},
        {1, "attacked you and defeated your forces."},
        {0, "attacked but was repelled by your forces."},
        {-2, "attacked but was repelled by your forces."},
        {-3, "attempted an invasion but was unable to penetrate your defenses."},
        {-5, "attempted an invasion but was unable to penetrate your defenses."},
        {-6, "made a feeble attempt to invade your lands."},
    };
    for (const Case& k : cases) {
        TextSink report;
        WriteBattleVictimLine(report, "Alpha", k.w);
        EXPECT_EQ(report.text, std::string("Alpha ") + k.phrase) << k.w;
    }
}

TEST_F(BattleNewsTest, TheNewsVerbFollowsTheOutcomeUnlessTheTargetIsGone)
{
    struct Case {
        bool victory;
        int w;
        const char* verb;
    };
    // The bands differ from the victim's: 5 to 10 is split here between 8 and 9, and both lost
    // battles have the same verb.
    const Case cases[] = {
        {true, 12, " pulverized"}, {true, 11, " pulverized"}, {true, 10, " devastated"},
        {true, 9, " devastated"},  {true, 8, " demolished"},  {true, 5, " demolished"},
        {true, 4, " invaded"},     {true, 3, " invaded"},     {true, 2, " defeated"},
        {true, 1, " defeated"},    {false, 0, " unsuccessfully attacked"},
        {false, -6, " unsuccessfully attacked"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(News(k.victory, k.w), std::string("Alpha") + k.verb + " Bravo.\r\n") << k.w;
    At(1).Planets(3).count = 0;
    EXPECT_EQ(News(true, 12), "Alpha completely destroyed Bravo.\r\n");
    // Planets are put back so that the empty population alone makes Bravo count as destroyed; a
    // score of 2 would otherwise read defeated.
    At(1).Planets(3).count = 4;
    At(1).population = 0;
    EXPECT_EQ(News(true, 2), "Alpha completely destroyed Bravo.\r\n");
}

TEST_F(BattleNewsTest, WithoutTheVictimsNameTheNewsComparesTheEmpires)
{
    SetResources("News.AttackVictim No\n");
    // With equal money the planet count set below tips the net worth as well. The words smaller
    // and larger need both measures to agree.
    At(0).money = At(1).money = 0;
    EXPECT_EQ(News(true, 2), "Alpha defeated another empire.\r\n") << "equal planets";
    At(1).Planets(3).count = 2;
    ASSERT_LT(At(1).NetWorth(), At(0).NetWorth());
    EXPECT_EQ(News(false, -1), "Alpha unsuccessfully attacked a smaller empire.\r\n");
    At(1).Planets(3).count = 50;
    ASSERT_GT(At(1).NetWorth(), At(0).NetWorth());
    EXPECT_EQ(News(true, 4), "Alpha invaded a larger empire.\r\n");
    At(0).money = 1'000'000'000;  // more planets but a lower worth: neither
    ASSERT_LT(At(1).NetWorth(), At(0).NetWorth());
    EXPECT_EQ(News(true, 4), "Alpha invaded another empire.\r\n");
}

// "smaller" needs fewer planets and a lower worth both, "larger" more
// planets and a higher worth; equal planets or an equal worth is
// "another". The worths are balanced with soldiers, one a point.
TEST_F(BattleNewsTest, ASmallerOrLargerEmpireDiffersInPlanetsAndWorthBoth)
{
    SetResources("News.AttackVictim No\n");
    struct Case {
        std::int32_t planets;  // Bravo's, against Alpha's 10
        std::int32_t worth;    // Bravo's worth less Alpha's
        const char* word;
    };
    const Case cases[] = {
        {9, -1, " smaller"}, {9, 0, "nother"}, {10, -1, "nother"},
        {11, 1, " larger"},  {11, 0, "nother"}, {10, 1, "nother"},
    };
    for (const Case& k : cases) {
        At(0).money = At(1).money = 0;
        At(0).soldiers = 100;
        At(1).Planets(3).count = k.planets;
        At(1).soldiers = 0;
        At(1).soldiers = At(0).NetWorth() - At(1).NetWorth() + k.worth;
        ASSERT_EQ(At(1).NetWorth() - At(0).NetWorth(), k.worth);
        EXPECT_EQ(News(true, 2), std::string("Alpha defeated a") + k.word + " empire.\r\n")
            << k.planets << " " << k.worth;
    }
}

// One planet and one person left: the target still exists.
TEST_F(BattleNewsTest, OnePlanetAndOnePersonStillStand)
{
    At(1).Planets(3).count = 1;
    At(1).population = 1;
    EXPECT_EQ(News(true, 2), "Alpha defeated Bravo.\r\n");
}

// The victim's sentence names a victor in yellow (14), an attacker it
// repelled in white (15); the news names the attacker in white and the
// victim in light blue (9) after a victory, light cyan (11) after a defeat.
TEST_F(BattleNewsTest, TheNamesInTheirColours)
{
    struct Case {
        bool victory;
        int w;
        const char* sentence;
        const char* news;
    };
    const Case cases[] = {
        {true, 1, "{14}Alpha{7} attacked you", "{15}Alpha{7} defeated {9}Bravo{7}."},
        {false, 0, "{15}Alpha{7} attacked but", "{15}Alpha{7} unsuccessfully attacked {11}Bravo{7}."},
    };
    for (const Case& k : cases) {
        test::ColorTrace report;
        WriteBattleVictimLine(report, "Alpha", k.w);
        EXPECT_EQ(report.Text().find(k.sentence), 0u) << report.Text();
        test::ColorTrace news;
        WriteAttackNews(news, At(0), At(1), k.victory, k.w);
        EXPECT_EQ(news.Text().find(k.news), 0u) << news.Text();
    }
}

} // namespace
} // namespace qel
