// Double agents: dropping links an empire has no agents for, the alert and
// its four answers.
#include <gtest/gtest.h>

#include "covert/covert_rules.h"
#include "covert/double_agents.h"
#include "covert_fixture.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::CovertTest;

// Seeds whose first draws modulo 3 are: 190: 0 (alert), 1, 0 (an agent is
// not found); 191: 0 (alert), 0, 2 (an agent is found).
constexpr std::uint32_t kAlertNotFound = 190;
// Both seeds depend on how many draws DoubleAgents makes and in which order. One extra draw ahead
// of the alert would shift the later results, and new seeds would have to be found.
constexpr std::uint32_t kAlertFound = 191;

// Alpha in slot 0 is the empire under test; Beta and Gamma serve as holders of links against it.
// Alpha's 100,000 credits cover any single answer at 40 agents, so a test that wants a refusal
// lowers the money itself.
class DoubleAgentsTest : public CovertTest {
protected:
    void SetUp() override
    {
        CovertTest::SetUp();
        Settle(0, "Alpha").covertAgents = 40;
        Settle(1, "Beta");
        Settle(2, "Gamma");
        E(0).money = 100'000;
    }
    Empire& E(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }
    // The link is kept by the side that did the bribing: bit 0 in the holder's set means the
    // holder has turned one of Alpha's agents.
    void Link(int holder) { AddToCovertSet(E(holder), CovertSet::BribedAgents, 0); }
    bool Linked(int holder) { return InCovertSet(E(holder), CovertSet::BribedAgents, 0); }
    // Seeds first so the draws start at a known point, then queues the answers before the call. If
    // the menu closes early or skips a question, the leftover keys fail the test here.
    std::string Run(std::uint32_t seed, std::string_view keys)
    {
        SeedRandom(seed);
        caller.Type(keys);
        DoubleAgents(E(0), Caller());
        EXPECT_EQ(caller.KeysLeft(), 0u);
        return caller.TakeSentText();
    }
    static bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
};

TEST_F(DoubleAgentsTest, LinksBeyondTheAgentCountAreDroppedWithoutAlert)
{
    // With no agents, both links are over the limit. The seed would raise an alert, so the empty
    // text shows that none follows once the links are gone.
    E(0).covertAgents = 0;
    Link(1);
    Link(2);
    EXPECT_EQ(Run(kAlertFound, ""), "");
    EXPECT_FALSE(Linked(1));
    EXPECT_FALSE(Linked(2));
}

TEST_F(DoubleAgentsTest, ANegativeAgentCountDoesNotHang)
{
    // The number of links can't fall below zero, so a loop dropping links until they equal the
    // agents would never reach -3.
    E(0).covertAgents = -3;
    Link(1);
    EXPECT_EQ(Run(kAlertFound, ""), "");
    EXPECT_FALSE(Linked(1));
}

TEST_F(DoubleAgentsTest, NoLinkNoAlert)
{
    // The seed's first draw calls for an alert, so the silence can only come from the missing
    // link.
    EXPECT_EQ(Run(kAlertFound, ""), "");
}

TEST_F(DoubleAgentsTest, PricesFollowTheAgentsAndIgnoringChangesNothing)
{
    Link(1);
    const std::string shown = Run(kAlertFound, "q");
    EXPECT_TRUE(Has(shown, "ALERT!  Double Agents"));
    EXPECT_TRUE(Has(shown, "17,200"));
    EXPECT_TRUE(Has(shown, "140"));
    EXPECT_TRUE(Has(shown, "41,480"));
    EXPECT_TRUE(Has(shown, "You have 100,000 credits.\nWhich one?  "));
    EXPECT_TRUE(Linked(1));
    EXPECT_EQ(E(0).money.Value(), 100'000);
}

// The alert's colours: title and hot-key letters 14, frame and brackets 5,
// item texts 7, the price column 15; the number found in 9.
TEST_F(DoubleAgentsTest, TheAlertIsDrawnInItsOwnColours)
{
    Link(1);
    SetCallerAnsi(true);
    SeedRandom(kAlertFound);
    caller.Type("1");
    DoubleAgents(E(0), Caller());
    // The raw bytes are needed here, with colour codes and \r\n; the text that Run returns is
    // compared with bare \n and no codes.
    const std::string sent = caller.Sent();
    EXPECT_EQ(sent.find("\r\n\x1b[35m\xC4"), 0u) << sent;
    EXPECT_NE(sent.find("\xC4[\x1b[1;33mALERT!  Double Agents\x1b[0;35m]\xC4"), std::string::npos) << sent;
    // The price is right-aligned in eight columns: five spaces and then 140.
    EXPECT_NE(sent.find("\r\n\x1b[0;35m<\x1b[1;33m2\x1b[0;35m>\x1b[0m Eliminate all spies   \x1b[1m     140\r\n"),
              std::string::npos)
        << sent;
    EXPECT_NE(sent.find("You found a total of \x1b[1;34m1\x1b[0m double-spy.\r\n"), std::string::npos) << sent;
}

TEST_F(DoubleAgentsTest, AnAnswerTooDearOrUnconfirmedShowsTheMenuAgain)
{
    Link(1);
    E(0).money = 20'000;
    // 3 costs 41,480 and is refused at 20,000; 2 costs only 140, so there it is the n that brings
    // the menu back. Escape does the same, and q ends it.
    const std::string shown = Run(kAlertFound, "3" "2n" "\x1b" "q");
    EXPECT_TRUE(Has(shown, "You can not afford to do that!\n"));
    EXPECT_EQ(E(0).money.Value(), 20'000);
    EXPECT_EQ(E(0).covertAgents, 40);
    EXPECT_TRUE(Linked(1));
}

TEST_F(DoubleAgentsTest, WithTheCallerGoneTheThreatIsIgnored)
{
    Link(1);
    Keys().SetDisabled(true);
    const std::string shown = Run(kAlertFound, "");
    // The checks inside Run don't end the test when they fail, so this line still restores the
    // input.
    Keys().SetDisabled(false);
    EXPECT_TRUE(Has(shown, "ALERT!  Double Agents"));
    EXPECT_TRUE(Linked(1));
    EXPECT_EQ(E(0).money.Value(), 100'000);
    EXPECT_EQ(E(0).covertAgents, 40);
}

TEST_F(DoubleAgentsTest, AFindThatFindsNothingStillCosts)
{
    Link(1);
    const std::string shown = Run(kAlertNotFound, "1");
    EXPECT_TRUE(Has(shown, "You found a total of 0 double-spies.\n"));
    // The second draw, 1, misses the agent, yet the full price is taken: 82,800 credits remain.
    EXPECT_EQ(E(0).money.Value(), 100'000 - 17'200);
    EXPECT_TRUE(Linked(1));
}

TEST_F(DoubleAgentsTest, AFoundAgentIsCutLooseButStaysInService)
{
    Link(2);
    const std::string shown = Run(kAlertFound, "1");
    EXPECT_TRUE(Has(shown, "You found an agent from Gamma.\nYou found a total of 1 double-spy.\n"));
    EXPECT_FALSE(Linked(2));
    EXPECT_EQ(E(0).covertAgents, 40);
}

TEST_F(DoubleAgentsTest, EliminatingKillsEveryAgent)
{
    Link(1);
    Link(2);
    const std::string shown = Run(kAlertFound, "2y");
    // The message counts the links, here 2, while all 40 of Alpha's agents are lost.
    EXPECT_TRUE(Has(shown, "You killed 2 double-spies.\n"));
    EXPECT_EQ(E(0).covertAgents, 0);
    EXPECT_EQ(E(0).money.Value(), 100'000 - 140);
    EXPECT_FALSE(Linked(1));
    EXPECT_FALSE(Linked(2));
}

TEST_F(DoubleAgentsTest, OneKilledSpyIsToldInTheSingular)
{
    Link(1);
    EXPECT_TRUE(Has(Run(kAlertFound, "2y"), "You killed 1 double-spy.\n"));
}

TEST_F(DoubleAgentsTest, CreditsEqualToThePriceAreEnough)
{
    Link(1);
    E(0).money = 17'200;  // 40 agents x 430
    const std::string shown = Run(kAlertFound, "1");
    EXPECT_FALSE(Has(shown, "You can not afford to do that!"));
    EXPECT_EQ(E(0).money.Value(), 0);
}

// The links are stored as the sixth of the seven covert sets, bit i for slot i.
TEST_F(DoubleAgentsTest, TheLinksLiveInTheSixthCovertSet)
{
    AddToCovertSet(E(1), CovertSet::BribedAgents, 3);
    EXPECT_EQ(E(1).covertTargets[5], 1u << 3);
}

TEST_F(DoubleAgentsTest, TheMenuHasItsFourAnswersOnly)
{
    Link(1);
    const std::string shown = Run(kAlertFound, "q");
    EXPECT_TRUE(Has(shown, "<3>"));
    EXPECT_FALSE(Has(shown, "<4>"));
}

TEST_F(DoubleAgentsTest, EnterAndEscapeShowTheMenuAgain)
{
    Link(1);
    // If Enter or Escape closed the menu, q would be left over and Run's key check would fail.
    Run(kAlertFound, "\r" "\x1b" "q");
    EXPECT_EQ(E(0).money.Value(), 100'000);
    EXPECT_TRUE(Linked(1));
}

TEST_F(DoubleAgentsTest, ABribeWithNoCandidateSaysNothingAndStillCosts)
{
    Link(1);
    const std::string shown = Run(kAlertNotFound, "3");  // the one link is not found
    EXPECT_FALSE(Has(shown, "You hired"));
    EXPECT_EQ(E(0).money.Value(), 100'000 - 41'480);
    EXPECT_TRUE(Linked(1));
}

TEST_F(DoubleAgentsTest, AsManyAgentsAsLinksKeepEveryLink)
{
    // The boundary case: one link against one agent is not beyond the count, so nothing is
    // dropped.
    E(0).covertAgents = 1;
    Link(1);
    Run(kAlertFound, "q");
    EXPECT_TRUE(Linked(1));
}

TEST_F(DoubleAgentsTest, ABribedBackAgentWorksTheOtherWay)
{
    Link(1);
    E(1).covertAgents = 3;
    const std::string shown = Run(kAlertFound, "3");
    EXPECT_TRUE(Has(shown, "You hired an agent from Beta.\n"));
    EXPECT_EQ(E(0).money.Value(), 100'000 - 41'480);
    EXPECT_FALSE(Linked(1));
    // The bit now sits in Alpha's set at Beta's slot, the mirror image of the link that was
    // removed.
    EXPECT_TRUE(InCovertSet(E(0), CovertSet::BribedAgents, 1));
    EXPECT_EQ(DoubleAgentCount(E(1)), 1);  // Beta now has a double agent of its own
}

} // namespace
} // namespace qel
