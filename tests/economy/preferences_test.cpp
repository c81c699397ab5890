// The player preferences menu and the bits it sets.
#include <gtest/gtest.h>

#include "economy/preferences.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;
using P = PlayerPreference;

// Each test types menu keys, with q to leave, and then reads the stored bits or the screen.
// Repeated runs within a test go on with the same player, so settings carry over from one run to
// the next.
class PreferencesTest : public ::testing::Test {
protected:
    void Run(std::string_view keys)
    {
        caller.Type(keys);
        PlayerPreferences(player);
        EXPECT_EQ(caller.KeysLeft(), 0u);
    }
    bool Ask(P ask) const { return player.Preference(ask); }

    ScriptedCaller caller;
    Player player;  // fresh: asks everything, with yes as the default
};

TEST_F(PreferencesTest, MenuAndTheMenuToggle)
{
    // Key 1 toggles at once, without a question, and the next drawing of the menu already names
    // the opposite action.
    Run("1q");
    const std::string rule(7, '\xC4');
    const std::string expected =
        "\n" + rule + "[Player Preferences]" + rule +
        "\n"
        "<1> Don't redisplay Menus\n"
        "<2> Automatic Payment\n"
        "<3> Galactic Coordinator Donations\n"
        "<4> Bank Deposits\n"
        "<6> Report Dates\n"
        "<7> Exiting the Spending Menu\n"
        "<8> ANSI Color\n"
        "<9> IBM Character Set\n" +
        std::string(34, '\xC4') +
        "\n"
        "Which one?  Don't redisplay Menus\n"
        "Spending and Planet menus are now SHORT.\n"
        "\n" +
        rule + "[Player Preferences]" + rule + "\n<1> Redisplay Menus\n";
    // Only the start of the screen is compared, because the expected text breaks off after the
    // first item of the second menu.
    EXPECT_EQ(caller.Screen().substr(0, expected.size()), expected);
    EXPECT_TRUE(player.Preference(P::ShortMenus));

    caller.TakeSent();
    Run("1q");
    EXPECT_FALSE(player.Preference(P::ShortMenus));
    EXPECT_NE(caller.Screen().find("menus are now LONG.\n"), std::string::npos);
}

TEST_F(PreferencesTest, StandingChoicesForDonationsAndDeposits)
{
    struct Case {
        const char* keys;
        P ask;
        P answer;
        bool asks;
        bool answers;
    };
    // A y to "always" stores no asking with yes, and a y to "never" stores no asking with no;
    // either one ends the questions. Two times n leads to a third question, which sets the
    // default. The last row relies on the one above it: Enter confirms "always" only because 4y
    // has just stored it.
    const Case cases[] = {
        {"3nyq", P::AskDonation, P::DonationByDefault, false, false},  // never donate
        {"3yq", P::AskDonation, P::DonationByDefault, false, true},    // always donate
        {"3nnnq", P::AskDonation, P::DonationByDefault, true, false},  // ask, default no
        {"4nnyq", P::AskDeposit, P::DepositByDefault, true, true},     // ask, default yes
        {"4yq", P::AskDeposit, P::DepositByDefault, false, true},      // always deposit
        {"4\rq", P::AskDeposit, P::DepositByDefault, false, true},   // defaults keep "always"
    };
    for (const Case& c : cases) {
        Run(c.keys);
        EXPECT_EQ(player.Preference(c.ask), c.asks) << c.keys;
        EXPECT_EQ(player.Preference(c.answer), c.answers) << c.keys;
    }
}

TEST_F(PreferencesTest, DefaultsOfAlwaysAndNeverFollowTheSetting)
{
    // Both bits off is the "never" state, so the two Enters answer No and then Yes and must leave
    // the bits as they were.
    player.SetPreference(P::AskDonation, false);
    player.SetPreference(P::DonationByDefault, false);
    Run("3\r\rq");  // "always" defaults to no, "never" to yes
    EXPECT_FALSE(player.Preference(P::AskDonation));
    EXPECT_FALSE(player.Preference(P::DonationByDefault));
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("always donate?  [y/N]  No\n"), std::string::npos);
    EXPECT_NE(screen.find("Do you want to never donate?  [Y/n]  Yes\n"), std::string::npos);

    // "Always" defaults to yes only while the system does not ask and the
    // answer is yes; "never" only while it does not ask and the answer is no.
    struct Case {
        bool ask;
        bool answer;
        const char* keys;
        const char* shown;
    };
    // In the third row the stored answer is no, yet the system still asks, so "never" is not the
    // current setting and its default stays at N.
    const Case cases[] = {{true, true, "4yq", "always deposit?  [y/N]"},
                          {false, true, "4yq", "always deposit?  [Y/n]"},
                          {true, false, "4nyq", "never deposit?  [y/N]"}};
    for (const Case& c : cases) {
        caller.TakeSent();
        // Both bits are set directly for each row, because the answers typed in the row before
        // have overwritten them.
        player.SetPreference(P::AskDeposit, c.ask);
        player.SetPreference(P::DepositByDefault, c.answer);
        Run(c.keys);
        EXPECT_NE(caller.Screen().find(c.shown), std::string::npos) << caller.Screen();
    }
}

TEST_F(PreferencesTest, AutomaticPaymentAsksOneOfTwoFollowUps)
{
    // The first answer decides whether the system asks, and it also picks the follow-up: n leads
    // to the question about paying whenever possible, y to the one about the default. Both
    // follow-ups set the same bit.
    Run("2nnq");  // no asking, and do not pay automatically
    EXPECT_FALSE(player.Preference(P::AskAutomaticPayment));
    EXPECT_FALSE(player.Preference(P::AutomaticPaymentByDefault));
    EXPECT_NE(caller.TakeSentText().find("Do you want it to automatically pay whenever possible?"), std::string::npos);

    Run("2yyq");
    EXPECT_TRUE(player.Preference(P::AskAutomaticPayment));
    EXPECT_TRUE(player.Preference(P::AutomaticPaymentByDefault));
    EXPECT_NE(caller.TakeSentText().find("Do you want the default to be YES?"), std::string::npos);
}

TEST_F(PreferencesTest, ReportDatesSpendingExitAndThisVisitsTerminal)
{
    // Question 7 is worded the other way round from its bit: n to leaving with Enter turns
    // EnterStaysInSpending on. The answers to 8 and 9 are read back from the terminal, not from
    // the player, and 8 must also reach the caller's own colour switch.
    Run("6y7n8n9nq");
    EXPECT_TRUE(player.Preference(P::ShowReportDates));
    EXPECT_TRUE(player.Preference(P::EnterStaysInSpending));
    EXPECT_FALSE(Terminal().ansi);
    EXPECT_TRUE(Caller().NoColor());
    EXPECT_FALSE(Terminal().ibm);
    EXPECT_NE(caller.Screen().find("Do you want Enter to exit from the spending menu?  [Y/n]  No\n"),
              std::string::npos);

    Run("7\rq");  // the default now keeps Enter from leaving
    EXPECT_TRUE(player.Preference(P::EnterStaysInSpending));
}

} // namespace
} // namespace qel
