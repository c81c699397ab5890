// The exact text of the empire status screen.
#include <gtest/gtest.h>

#include "capture_stream.h"
#include "empire/status_display.h"
#include "empire/year_steps.h"

namespace qel {
namespace {

using test::CaptureStream;

// Sets only what the screen tests need to know; the 27 planets, the population, the tax rate and
// the year stay as Reset(0) leaves them, so a change there shows up in the expected texts.
Empire Known()
{
    Empire e;
    e.Reset(0);
    e.SetName("Vega");
    e.score = 1234;
    // With 5 turns and 1 used the screen says 3 left, one less than the plain difference of 4.
    e.turnsPerPeriod = 5;
    e.turnsUsedToday = 1;
    e.money = 12'345;
    e.bank = -5000;
    e.food = 300;
    e.covertAgents = 7;
    e.insurgency = 1;
    e.commandShip = 45;
    e.soldiers = 1000;
    e.fighters = 200;
    e.defenseStations = 40;
    e.generals = 4;
    e.heavyCruisers = 10;
    e.carriers = 2;
    e.effectiveness = 90;
    return e;
}

const std::string kRule(75, kHorizontalLine);

std::string Shown(const Empire& e, StatusView view)
{
    CaptureStream out;
    ShowStatus(e, view, out);
    return out.Text();
}

// The whole screen is compared, so spacing and line order count too. In the net worth 40 / 33 is
// an integer division and adds 1. The bank value of -5000 appears as a loan without its sign, and
// as in the reports only numbers of five digits or more get a comma.
TEST(StatusDisplay, OwnView)
{
    // Net worth: 27 x 9 + 7 x 7 + 1000 + 200 + 10 x 3 + 40 x 2 + 2 x 3 + 4 x 2
    // + 40 / 33 + 45 = 1662.
    EXPECT_EQ(Shown(Known(), StatusView::Private),
              "\nEmpire Status\n" + kRule + "\n"
              "-*Vega*-\n"
              "Score:      1234\n"
              "Turns Left: 3\n"
              "Money:      12,345   (Bank Loan=5000)\n"
              "Pop:        40 Million   (Tax Rate=23%)\n"
              "Food:       300 Megatons\n"
              "Covert:     7 Agents\n"
              "Insurgency: Mild Insurgencies\n"
              "Cmd. Ship:  45% completed\n"
              "Military:   [Soldiers=1000] [Fighters=200] [Defense Stations=40]\n"
              "            [Generals=4] [Cruisers=10] [Carriers=2]\n"
              "            [Effectiveness=90%]   (Net Worth=1662)\n"
              "Planets:    [Food=1] [Ore=9] [Supply=0] [Tourism=9]\n"
              "            [Government=1] [Research=1] [Education=3] [Urban=3]\n"
              "            [Petroleum=0] [Anti-Pollution=0]   (Total=27)\n"
              "You have 20 turns of protection left.  You have 3 turns left today.\n" + kRule + "\n");
}

// Left out are the score, the turns left, the bank note after the money, the covert agents and the
// closing line on protection. The military and planet figures are the same as in the owner's view.
TEST(StatusDisplay, SpyViewLeavesOutThePrivateLines)
{
    EXPECT_EQ(Shown(Known(), StatusView::Spy),
              "\nEmpire Status\n" + kRule + "\n"
              "-*Vega*-\n"
              "Money:      12,345\n"
              "Pop:        40 Million   (Tax Rate=23%)\n"
              "Food:       300 Megatons\n"
              "Insurgency: Mild Insurgencies\n"
              "Cmd. Ship:  45% completed\n"
              "Military:   [Soldiers=1000] [Fighters=200] [Defense Stations=40]\n"
              "            [Generals=4] [Cruisers=10] [Carriers=2]\n"
              "            [Effectiveness=90%]   (Net Worth=1662)\n"
              "Planets:    [Food=1] [Ore=9] [Supply=0] [Tourism=9]\n"
              "            [Government=1] [Research=1] [Education=3] [Urban=3]\n"
              "            [Petroleum=0] [Anti-Pollution=0]   (Total=27)\n" + kRule + "\n");
}

TEST(StatusDisplay, BankProtectionAndUnknownUnrest)
{
    struct Case {
        int year;
        std::int32_t bank;
        std::int32_t insurgency;
        const char* expected;
    };
    // Years below 0 count down the protection: -2 is two turns, -1 has its own wording, and 0 is
    // already after the end. The bank rows test both sides of 0, where the note disappears. Unrest
    // level 7 still has a name, while 9 falls back to "(unknown)".
    const Case cases[] = {
        {-2, 0, 0, "You have 2 turns of protection left.  "},
        {-1, 0, 0, "You are in the LAST turn of protection!  "},
        {0, 0, 0, "It is year 0 after the end of protection.  "},
        {12, 0, 0, "It is year 12 after the end of protection.  "},
        {-5, 25'000, 0, "Money:      12,345   (Bank Savings=25,000)\n"},
        {-5, 1, 0, "Money:      12,345   (Bank Savings=1)\n"},
        {-5, -1, 0, "Money:      12,345   (Bank Loan=1)\n"},
        {-5, 0, 0, "Money:      12,345\n"},
        {-5, 0, 9, "Insurgency: (unknown)\n"},
        {-5, 0, 7, "Insurgency: Under Coup\n"},
    };
    for (const Case& c : cases) {
        Empire e = Known();
        e.year = static_cast<std::int16_t>(c.year);
        e.bank = c.bank;
        e.insurgency = c.insurgency;
        const std::string text = Shown(e, StatusView::Private);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.expected << "\n" << text;
    }
}

TEST(StatusDisplay, Colours)
{
    Empire e = Known();
    // The last year of protection, the only one whose message contains the highlighted word LAST.
    e.year = -1;
    CaptureStream out;
    StatusStep(e, out);
    // Title in the status background 2 and its bright form, the name in white
    // (from normal grey, white is the bright form of it).
    EXPECT_NE(out.sent.find("\x1b[32m-\x1b[1m*\x1b[37mVega\x1b[32m*\x1b[0;32m-\x1b[0m"), std::string::npos) << out.sent;
    // White is the bright form of the normal grey, so bold on and a reset are enough, with no
    // colour number.
    EXPECT_NE(out.sent.find("the \x1b[1mLAST\x1b[0m turn of protection"), std::string::npos) << out.sent;
    // A value in the number colour, the text after it back in NormalColor.
    EXPECT_NE(out.sent.find("\x1b[1;36m1234\x1b[0m\r\n"), std::string::npos) << out.sent;
    // The heading in yellow (14), the rules above and below in blue (1).
    const std::string rule(75, kHorizontalLine);
    // rfind with position 0 can match only at the very start, which makes this a test of the
    // prefix. The heading is bright and the rule is not, so the switch to blue needs the 0 to end
    // the bold; before the last rule the colour is plain grey and 34 alone will do.
    EXPECT_EQ(out.sent.rfind("\x1b[1;33m\r\nEmpire Status\r\n\x1b[0;34m" + rule + "\x1b[0m\r\n", 0), 0u) << out.sent;
    EXPECT_TRUE(out.sent.ends_with("\r\n\x1b[34m" + rule + "\x1b[0m\r\n")) << out.sent;
    // Net worth and the planet total in white (15: bright grey).
    EXPECT_NE(out.sent.find("(Net Worth=\x1b[1m1662\x1b[0m)"), std::string::npos) << out.sent;
    EXPECT_NE(out.sent.find("(Total=\x1b[1m27\x1b[0m)"), std::string::npos) << out.sent;
}

} // namespace
} // namespace qel
