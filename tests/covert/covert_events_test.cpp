// What the delayed covert operations do when they fire. The random source
// is seeded with 12345, whose first draws modulo 7, 3 and 5 are 0, 2 and 4
// (and modulo 5 first: 1).
#include <gtest/gtest.h>
#include <memory>
#include <set>

#include "covert/covert_text.h"
#include "covert_fixture.h"
#include "config/resource.h"
#include "messages/news_settings.h"
#include "messages/news_stream.h"
#include "messages/reports.h"

namespace qel {
namespace {

using test::CovertTest;

// Fires the delayed covert events directly, without the menu or the stored event queue, and checks
// what they leave in the empires, the report files and the news. An event is built with its owner,
// the slots it acts on and an outcome already decided, so chance settles just details such as the
// size of a share. The fixture reseeds the random source before a test, and the exact figures
// expected here depend on the order of the draws. Alpha owns the events, while Beta and Gamma are
// robbed, framed or warned.
class CovertEventsTest : public CovertTest {
protected:
    // The base step comes first because it opens the galaxy and seeds the random source. Alpha's
    // five agents are the baseline: a successful event brings its agent home and makes six, a
    // failed one leaves five.
    void SetUp() override
    {
        CovertTest::SetUp();
        Settle(0, "Alpha").covertAgents = 5;
        Settle(1, "Beta");
        Settle(2, "Gamma");
    }
    Empire& E(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }
    // Removes the colour codes so that a sentence can be searched for across coloured names. Tests
    // that check the colours read the raw file instead.
    std::string News() const { return WithoutCodes(game.Read(kTodaysNewsPath)); }
};

TEST_F(CovertEventsTest, SuccessfulDissensionTakesANinthOfTheSoldiersAtBest)
{
    // The first draw modulo 7 is 0, which gives the smallest divisor, 9, and so the largest loss:
    // 9,000 / 9 = 1,000.
    E(1).soldiers = 9'000;
    EventCovertDissension(0, 1, true).Fire();
    EXPECT_EQ(E(1).soldiers, 8'000);  // 9,000 / (0 + 9)
    EXPECT_EQ(E(0).covertAgents, 6);  // the agent came home
    const std::vector<std::string> toTarget{"1000 soldiers dissented from your army due to propaganda."};
    const std::vector<std::string> toOwner{
        "You successfully supported dissension of 1000 soldiers of the army of Beta."};
    EXPECT_EQ(ReportsTo(1), toTarget);
    EXPECT_EQ(ReportsTo(0), toOwner);
}

// The twelve-hour operations took effect at their due time, however much
// later a turn came round to fire them; their reports say so.
TEST_F(CovertEventsTest, TwelveHourReportsAreDatedWhenTheOperationWasDue)
{
    // Gives the successful events soldiers and cash to take from Beta. The same six events run
    // against one galaxy, so later ones meet what earlier ones left; the dates checked below do
    // not depend on the amounts.
    E(1).soldiers = 9'000;
    E(1).money = 100'000;
    std::vector<std::unique_ptr<EventCovert>> events;
    for (bool success : {true, false}) {
        events.push_back(std::make_unique<EventCovertDissension>(0, 1, success));
        events.push_back(std::make_unique<EventCovertDemoralize>(0, 1, success));
        events.push_back(std::make_unique<EventCovertHostages>(0, 1, success));
    }
    // The clock stands eighteen hours past the due time, so a report dated by the clock could not
    // pass for one dated by the due time.
    AdvanceTo(30 * kHour);
    for (const auto& event : events) {
        // The delay counts from the start of the run and not from the clock moved above, as the
        // dates expected below show.
        event->SetDelay(0, 12, 0);
        // Leaves the file to the event about to fire, since the check below expects exactly two
        // reports in it.
        ClearReports(kReportFile);
        (void)event->Fire();
        std::vector<DateTime> dates;
        StreamFile sweep;
        sweep.Open(kReportFile);
        // This sweep does not write the objects back as the fixture's readers do. Nothing reads
        // these reports afterwards, and the next pass clears the file first.
        while (auto object = sweep.ReadNext()) {
            if (const auto* report = dynamic_cast<const Report*>(object.get())) {
                dates.push_back(report->created);
                // The lifetime runs from the moment of firing, at hour 30, although the report is
                // dated hour 12. A late report is therefore still readable for its full time.
                EXPECT_EQ(report->expires, Now() + Report::kLifetime) << event->ClassName();
            }
        }
        (void)sweep.Close();
        // Checks the count along with the dates: one report for the owner and one for the target,
        // whether the operation worked or failed.
        EXPECT_EQ(dates, std::vector<DateTime>(2, StartTime() + 12 * kHour)) << event->ClassName();
    }
}

TEST_F(CovertEventsTest, FailedOperationsAreReportedAndMadeNews)
{
    struct Case {
        // Held as a function so that the event fires inside the loop, after the old reports have
        // been cleared.
        std::function<void()> fire;
        std::string toOwner;
        // Compared as a beginning only, because the hostage report goes on with a pronoun that is
        // drawn at random.
        std::string toTarget;
        std::string news;
    };
    const Case cases[] = {
        {[] { EventCovertDissension(0, 1, false).Fire(); }, "You failed to cause dissension in Beta.",
         "A covert agent from Alpha was caught trying to support dissension and was executed!",
         "Alpha was caught trying to support dissension in Beta."},
        {[] { EventCovertDemoralize(0, 1, false).Fire(); }, "You failed to demoralize troops in Beta.",
         "A covert agent from Alpha was caught trying to demoralize troops and was executed!",
         "Alpha was caught trying to demoralize troops of Beta."},
        {[] { EventCovertHostages(0, 1, false).Fire(); }, "You failed to take hostages in Beta.\r\n",
         "A covert agent from Alpha was caught trying to take hostages and ",
         "Alpha was caught trying to take hostages from Beta."},
    };
    for (const Case& c : cases) {
        ClearReports(kReportFile);
        c.fire();
        // An ASSERT, because the next line indexes the vector and must not run on an empty one.
        ASSERT_EQ(ReportsTo(0).size(), 1u) << c.toOwner;
        EXPECT_EQ(ReportsTo(0)[0], c.toOwner);
        ASSERT_EQ(ReportsTo(1).size(), 1u);
        EXPECT_EQ(ReportsTo(1)[0].substr(0, c.toTarget.size()), c.toTarget);
        // The news file is not cleared between the cases, so the sentence is searched for rather
        // than compared with the whole text.
        EXPECT_NE(News().find(c.news), std::string::npos) << c.news;
        // The owner in 15, the target in 13.
        const std::string coded = game.Read(kTodaysNewsPath);
        // The raw file is needed here because News() strips the codes. A code is a caret, a
        // backslash and two hexadecimal digits, so 0F is colour 15 and 0D is colour 13.
        EXPECT_NE(coded.find("^\\0FAlpha"), std::string::npos) << coded;
        EXPECT_NE(coded.find("^\\0DBeta"), std::string::npos) << coded;
        // The executed agent is not given back. The event does not subtract one either, as that is
        // done when the agent is sent out.
        EXPECT_EQ(E(0).covertAgents, 5);
    }
}

TEST_F(CovertEventsTest, FailuresAgainstAnEmptySlotDoNothing)
{
    // An empty name takes the slot out of use, as when the target has left the game before the
    // event is due.
    E(1).SetName("");
    EventCovertDissension(0, 1, false).Fire();
    EventCovertDemoralize(0, 1, false).Fire();
    EventCovertHostages(0, 1, false).Fire();
    // Here the emptied slot is the framed victim. The arguments are the owner, the supposed
    // attacker, the victim and the outcome.
    EventCovertSetup(0, 2, 1, false).Fire();
    EXPECT_TRUE(ReportsTo(0).empty());
    // Set-ups report to their own file, so both files have to be empty.
    EXPECT_TRUE(ReportsTo(0, kCovertOpFile).empty());
    EXPECT_FALSE(game.Exists(kTodaysNewsPath));
}

TEST_F(CovertEventsTest, FailedOperationsStayOutOfTheNewsWhenSwitchedOff)
{
    // The text is written first, then the resources are reset and the news settings reloaded, in
    // that order, so that the event below meets the changed setting.
    game.Write("RESOURCE.DAT", "News.FailedCovertOps 0\n");
    ResetResources();
    ReloadNewsSettings();
    EventCovertDemoralize(0, 1, false).Fire();
    // The switch silences the news alone: Beta still learns of the attempt.
    EXPECT_EQ(ReportsTo(1).size(), 1u);
    EXPECT_EQ(News().find("demoralize"), std::string::npos);
    // The settings are reached through free functions and are not part of this fixture, so the
    // defaults are put back for later tests. The checks above are EXPECTs, which let the test run
    // on to this point even when they fail.
    game.Write("RESOURCE.DAT", "");
    ResetResources();
    ReloadNewsSettings();
}

TEST_F(CovertEventsTest, TheFramedVictimsSentenceFollowsTheOutcome)
{
    const struct {
        // The rows sit on the edges of the bands: -2 is still repelled, -3 and -5 enclose the
        // middle sentence, and -6 starts the next. A framed attack draws from -1 to -5, so the
        // last row is reached by a direct call.
        int w;
        const char* phrase;
    } cases[] = {
        {-2, "attacked but was repelled by your forces."},
        {-3, "attempted an invasion but was unable to penetrate your defenses."},
        {-5, "attempted an invasion but was unable to penetrate your defenses."},
        {-6, "made a feeble attempt to invade your lands."},
    };
    for (const auto& c : cases) {
        // A new caller in each pass keeps SentText() down to the one sentence written in that
        // pass.
        test::ScriptedCaller line;
        WriteRepelledAttackLine(Caller(), "Beta", c.w);
        EXPECT_EQ(line.SentText(), std::string("Beta ") + c.phrase) << c.w;
    }
}

// Without the victim's name the news compares the two empires: smaller only
// with fewer planets and a lower net worth, larger only with both above.
// By default the news names the victim of a repelled attack, in 11.
TEST_F(CovertEventsTest, TheNewsNamesTheVictimOfARepelledAttack)
{
    WriteRepelledAttackNews(E(1), E(2));
    const std::string coded = game.Read(kTodaysNewsPath);
    EXPECT_NE(News().find("Beta unsuccessfully attacked Gamma."), std::string::npos) << News();
    EXPECT_NE(coded.find("^\\0FBeta"), std::string::npos) << coded;
    EXPECT_NE(coded.find("^\\0BGamma"), std::string::npos) << coded;
}

TEST_F(CovertEventsTest, TheNewsOfAFramedAttackSizesUpTheVictim)
{
    game.Write("RESOURCE.DAT", "News.AttackVictim 0\n");
    ResetResources();
    ReloadNewsSettings();
    // An equal figure counts neither as smaller nor as larger, so 27 planets against Beta's 27
    // give "another empire" whichever way the net worth leans.
    const struct {
        int victimPlanets;
        std::int32_t victimMoney;
        const char* ending;
    } cases[] = {
        {26, 0, " a smaller empire."},
        {28, 10'000'000, " a larger empire."},
        {27, 10'000'000, " another empire."},  // equal planets
        {27, 0, " another empire."},           // equal planets, lower net worth
        {26, 10'000'000, " another empire."},  // fewer planets, higher net worth
        {26, 2'000'000, " another empire."},   // fewer planets, the same net worth
        {28, 0, " another empire."},           // more planets, lower net worth
    };
    E(1).money = 1'000'000;
    for (const auto& c : cases) {
        // Clears the other kinds of planet too, so that the count set next is Gamma's total.
        for (PlanetEntry& p : E(2).planets)
            p.count = 0;
        E(2).Planets(0).count = c.victimPlanets;
        E(2).money = c.victimMoney;
        // Four or more rows share one ending, and a line left over from an earlier row would
        // satisfy the search.
        game.Write(kTodaysNewsPath, "");
        WriteRepelledAttackNews(E(1), E(2));
        EXPECT_NE(News().find(std::string("Beta unsuccessfully attacked") + c.ending), std::string::npos)
            << c.victimPlanets << " " << c.victimMoney << ": " << E(2).NetWorth() << " against "
            << E(1).NetWorth();
    }
    game.Write("RESOURCE.DAT", "");
    ResetResources();
    ReloadNewsSettings();
}

TEST_F(CovertEventsTest, DemoralizedTroopsLoseEffectiveness)
{
    // The draw of 0 gives the divisor 7, and 100 / 7 is cut to 14, leaving 86.
    E(1).effectiveness = 100;
    EventCovertDemoralize(0, 1, true).Fire();
    EXPECT_EQ(E(1).effectiveness, 86);  // 100 - 100 / (0 + 7)
    EXPECT_EQ(E(0).covertAgents, 6);
    const std::vector<std::string> toTarget{"Mysterious shipments of alcohol demoralized your troops."};
    EXPECT_EQ(ReportsTo(1), toTarget);
}

TEST_F(CovertEventsTest, TroopsWithoutEffectivenessStayAtNone)
{
    E(1).effectiveness = 0;
    EventCovertDemoralize(0, 1, true).Fire();
    EXPECT_EQ(E(1).effectiveness, 0);  // 0 - 0 / 7, kept within 0-100
}

// The failed agent is told of as "he" or "she", never "him" or "her".
TEST_F(CovertEventsTest, ACaughtAgentIsNamedByTheSubjectPronoun)
{
    // The pronoun is drawn, so several seeds are tried and either subject form is accepted.
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SeedRandom(seed);
        ClearReports(kReportFile);
        ClearReports(kCovertOpFile);
        EventCovertHostages(0, 1, false).Fire();
        EventCovertSetup(0, 1, 2, false).Fire();
        ASSERT_EQ(ReportsTo(1).size(), 1u);
        const std::string hostages = ReportsTo(1)[0];
        // Matching the end of the text ties the pronoun to the verb. The target's report closes
        // with an exclamation mark, the owner's set-up report below with a full stop.
        EXPECT_TRUE(hostages.ends_with(" and he was executed!") || hostages.ends_with(" and she was executed!"))
            << hostages;
        ASSERT_EQ(ReportsTo(0, kCovertOpFile).size(), 1u);
        const std::string setup = ReportsTo(0, kCovertOpFile)[0];
        EXPECT_TRUE(setup.ends_with(", and he was executed.") || setup.ends_with(", and she was executed.")) << setup;
    }
}

// A bank of -11 gives -11 / (4 + 7) = -1, which is a loan and yields nothing.
TEST_F(CovertEventsTest, HostagesTakeNothingFromTheSmallestLoan)
{
    E(1).money = 70'000;
    E(1).bank = -11;
    E(0).money = 0;
    EventCovertHostages(0, 1, true).Fire();
    // Had the -1 been taken as a share, the bank would stand at -10 and Alpha would have received
    // 9,999.
    EXPECT_EQ(E(1).bank.Value(), -11);
    EXPECT_EQ(E(0).money.Value(), 10'000);  // 70,000 / (2 + 5)
}

TEST_F(CovertEventsTest, HostageRansomComesFromCashAndBank)
{
    E(1).money = 70'000;
    E(1).bank = 110'000;
    E(0).money = 1'000;
    EventCovertHostages(0, 1, true).Fire();
    EXPECT_EQ(E(1).money.Value(), 60'000);  // 70,000 / (2 + 5)
    EXPECT_EQ(E(1).bank.Value(), 100'000);  // 110,000 / (4 + 7)
    // 1,000 of its own plus 10,000 from Beta's cash and 10,000 from its bank. The reports name the
    // two shares as one sum.
    EXPECT_EQ(E(0).money.Value(), 21'000);
    EXPECT_EQ(E(0).covertAgents, 6);
    const std::vector<std::string> toTarget{"Terrorists took hostages and you had to pay 20,000 credits as ransom."};
    const std::vector<std::string> toOwner{
        "Your covert agent succeeded in taking 20,000 credits from Beta as ransom for hostages."};
    EXPECT_EQ(ReportsTo(1), toTarget);
    EXPECT_EQ(ReportsTo(0), toOwner);
}

// The cash share is a fifth, sixth or seventh, the bank share a seventh to
// an eleventh: 840,000 gives 168,000, 140,000 or 120,000, and 27,720 gives
// 3,960, 3,465, 3,080, 2,772 or 2,520.
TEST_F(CovertEventsTest, TheRansomSharesStayWithinTheirRanges)
{
    const std::set<std::int64_t> cash{168'000, 140'000, 120'000};
    const std::set<std::int64_t> bank{3'960, 3'465, 3'080, 2'772, 2'520};
    std::set<std::int64_t> cashSeen;
    std::set<std::int64_t> bankSeen;
    // The source is not reseeded between passes, so the divisors vary, while Beta's cash and bank
    // are refilled to keep the shares comparable.
    for (int i = 0; i < 60; ++i) {
        E(1).money = 840'000;
        E(1).bank = 27'720;
        EventCovertHostages(0, 1, true).Fire();
        cashSeen.insert(840'000 - E(1).money.Value());
        bankSeen.insert(27'720 - E(1).bank.Value());
    }
    // Equal sets prove two things: no share fell outside the list, and each listed share turned up
    // at least once.
    EXPECT_EQ(cashSeen, cash);
    EXPECT_EQ(bankSeen, bank);
}

TEST_F(CovertEventsTest, HostagesTakeNothingFromALoan)
{
    E(1).money = 70'000;
    E(1).bank = -110'000;
    E(0).money = 0;
    EventCovertHostages(0, 1, true).Fire();
    // With the divisor 11 a share of this loan would be -10,000, which would cancel the 10,000
    // taken in cash.
    EXPECT_EQ(E(1).bank.Value(), -110'000);
    EXPECT_EQ(E(0).money.Value(), 10'000);
}

TEST_F(CovertEventsTest, ARansomTooLargeForFullCashGoesToTheBank)
{
    // The sum of both amounts, 2,285,714,285, passes the 32-bit range as well as the money limit,
    // unlike in the next test.
    E(0).money = Money::kLimit;
    E(0).bank = 0;
    E(1).money = Money::kLimit;
    E(1).bank = 0;
    EventCovertHostages(0, 1, true).Fire();
    const std::int64_t m = Money::kLimit / 7;  // 285,714,285
    EXPECT_EQ(E(1).money.Value(), Money::kLimit - m);
    EXPECT_EQ(E(0).money.Value(), Money::kLimit);
    EXPECT_EQ(E(0).bank.Value(), 285'714'285);  // all of it
}

// Cash of 1,999,000,000 and a ransom of 14,000,000 / (2 + 5) = 2,000,000:
// the sum, 2,001,000,000, passes the money limit but not the 32-bit range.
// Cash fills to 2,000,000,000 and the other 1,000,000 go to the bank.
TEST_F(CovertEventsTest, ARansomPastTheMoneyLimitKeepsTheExcessInTheBank)
{
    E(0).money = 1'999'000'000;
    // A balance that is not zero shows that the excess is added to the bank: 500 + 1,000,000 =
    // 1,000,500.
    E(0).bank = 500;
    E(1).money = 14'000'000;
    E(1).bank = 0;
    EventCovertHostages(0, 1, true).Fire();
    EXPECT_EQ(E(1).money.Value(), 12'000'000);
    EXPECT_EQ(E(0).money.Value(), 2'000'000'000);
    EXPECT_EQ(E(0).bank.Value(), 1'000'500);
}

TEST_F(CovertEventsTest, ASuccessfulSetupFramesTheAttacker)
{
    // The treaty is stored on both sides, and both words must be zero after the supposed attack.
    E(1).treaties[2] = 0x0102;
    E(2).treaties[1] = 0x0102;
    EventCovertSetup(0, 1, 2, true).Fire();
    const std::vector<std::string> toOwner{"Your covert agent was successful in setting up Beta and Gamma."};
    // The first draw modulo 5 is 1, which picks the second of the outcomes running from -1 to -5.
    const std::vector<std::string> toVictim{"Beta attacked but was repelled by your forces."};  // W = -2
    EXPECT_EQ(ReportsTo(0, kCovertOpFile), toOwner);
    EXPECT_EQ(ReportsTo(2, kBattlesFile), toVictim);
    EXPECT_NE(News().find("Beta unsuccessfully attacked Gamma."), std::string::npos);
    EXPECT_EQ(E(1).treaties[2], 0u);
    EXPECT_EQ(E(2).treaties[1], 0u);
    EXPECT_EQ(E(0).covertAgents, 6);
}

// W runs from -1 to -5: the victim reads of a repelled attack or of one that
// could not get through, never of a defeat.
TEST_F(CovertEventsTest, AFramedAttackIsAlwaysOneThatFailed)
{
    bool repelled = false;
    int unable = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        ClearReports(kBattlesFile);
        // A successful set-up returns an agent, so the count is put back to keep the passes alike.
        E(0).covertAgents = 5;
        EventCovertSetup(0, 1, 2, true).Fire();
        const std::vector<std::string> reports = ReportsTo(2, kBattlesFile);
        ASSERT_EQ(reports.size(), 1u);
        if (reports[0] == "Beta attacked but was repelled by your forces.")
            repelled = true;
        else if (reports[0] == "Beta attempted an invasion but was unable to penetrate your defenses.")
            ++unable;
        else
            ADD_FAILURE() << reports[0];
    }
    EXPECT_TRUE(repelled);
    // Three of the five outcomes (-3 to -5) could not get through.
    EXPECT_GE(unable, 16);
    EXPECT_LE(unable, 32);
}

TEST_F(CovertEventsTest, AFailedSetupWarnsBothFramedEmpiresButNotTheOwner)
{
    // Slot 0 is owner and supposed attacker at once, and must get the owner's report without a
    // second one warning it as a framed empire.
    EventCovertSetup(0, 0, 2, false).Fire();  // the owner named itself as attacker
    ASSERT_EQ(ReportsTo(0, kCovertOpFile).size(), 1u);
    // rfind with position 0 tests the beginning of the text; the rest holds the drawn pronoun.
    EXPECT_EQ(ReportsTo(0, kCovertOpFile)[0].rfind("Your covert agent was caught setting up Alpha and Gamma, and ", 0),
              0u);
    const std::vector<std::string> toVictim{
        "A covert agent from Alpha was caught trying to make you think Alpha attacked you."};
    EXPECT_EQ(ReportsTo(2, kCovertOpFile), toVictim);
    EXPECT_NE(News().find("Alpha attempted to set up Alpha and Gamma."), std::string::npos);
}

} // namespace
} // namespace qel
