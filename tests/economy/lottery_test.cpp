// The Super Daily and Pick-5 lotteries.
#include <gtest/gtest.h>

#include "answer_race.h"

#include "config/resource.h"
#include "economy/lottery.h"
#include "frame/spending.h"
#include "screens/screens_fixture.h"
#include "terminal/key_input.h"
#include "terminal/caller.h"
#include "terminal/random.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;

// Slot 0 is named Zorg and any other slot Quux, the names that the winner messages are checked
// for. A reset empire starts with 10,000 credits and an empty bank, which the sums in the tests
// below rely on.
Empire Fresh(int slot = 0)
{
    Empire e;
    e.Reset(slot, {20, 5});
    e.SetName(slot == 0 ? "Zorg" : "Quux");
    return e;
}

TEST(LotteryRules, JackpotAndTicketLimits)
{
    GalaxyRecord galaxy;
    galaxy.lotteryTicketsSold = 3;
    EXPECT_EQ(LotteryJackpot(galaxy), 3'033'000);

    struct Case {
        std::int32_t money;
        std::int16_t year;
        std::int16_t held;
        std::int16_t sold;
        std::int64_t most;
    };
    // The result is the least of three amounts, and not below 0: the money divided by 10,000, the
    // tickets left of the draw's 32,000, and the empire's own limit less what it holds. For 99,999
    // credits that is 9; for 150 held under protection 100 - 150 would be negative and gives 0.
    const Case cases[] = {
        {99'999, 5, 0, 0, 9},               // what the money pays for
        {2'000'000'000, 5, 0, 0, 2'000},    // no empire holds more than 2,000
        {2'000'000'000, 5, 1'990, 0, 10},
        {2'000'000'000, -3, 0, 0, 100},     // 100 under protection
        {2'000'000'000, -3, 95, 0, 5},
        {2'000'000'000, -3, 150, 0, 0},     // already past it: nothing, not less
        {2'000'000'000, 0, 100, 0, 1'900},  // year 0 is past protection: min(200,000, 32,000, 1,900)
        {2'000'000'000, 5, 0, 31'000, 1'000},  // 32,000 per draw
        {2'000'000'000, 5, 0, 32'000, 0},
        {2'000'000'000, -1, 0, 0, 100},     // year -1 is still under protection
    };
    for (const Case& c : cases) {
        Empire e = Fresh();
        e.money = c.money;
        e.year = c.year;
        e.lotteryTickets = c.held;
        galaxy.lotteryTicketsSold = c.sold;
        EXPECT_EQ(MostTickets(e, galaxy), c.most) << c.money << " " << c.year << " " << c.held << " " << c.sold;
    }
}

class LotteryTest : public ::testing::Test {
protected:
    LotteryTest()
    {
        // Some tests load a resource text that switches the lotteries off. That setting outlives
        // the fixture, so it is reset both before and after each test.
        ResetResources();
        // The table gets its own copy of the visitor, made here. Later changes to e do not reach
        // it; the visit is handed e for money and tickets, and the table for the winner's name.
        empires[0] = e;
        empires[1] = Fresh(1);
        SeedRandom(7);  // draws 0 9 6 1 6, then 1 8 7 6 5 from rnd(10)
    }
    ~LotteryTest() override { ResetResources(); }

    // Runs a whole visit and checks that every key was used, so a question that is missing shows
    // up even when the amounts happen to agree.
    void Visit(std::string_view keys)
    {
        caller.Type(keys);
        LotteryVisit(e, galaxy, empires, Caller());
        EXPECT_EQ(caller.KeysLeft(), 0u);
    }

    // Without ANSI the text sent carries no colour sequences and can be compared as plain text.
    // The colours are tested through ColorTrace instead.
    ScriptedCaller caller{{.ansi = false}};
    Empire e = Fresh();
    EmpireTable empires{};
    GalaxyRecord galaxy;
};

TEST_F(LotteryTest, EachPickMatchesOnce)
{
    // Against 0 9 6 1 6 the picks 6 and 1 match; the second 6 finds no
    // pick left.
    const std::int64_t startMs = caller.Clock().MonotonicMs();
    // The x is not a digit and is passed over without using up a pick, so the picks are 6 1 2 3 4.
    // The last n declines the Super Daily tickets.
    Visit("y6x1234n");
    EXPECT_EQ(caller.Screen(),
              "\n"
              "Pick-5 Lottery\n"
              "Would you like to buy a lottery ticket for 2000 credits?  [y/N]  Yes\n"
              "Enter the five digits you would like to pick:  61234\n"
              "\n"
              "The computer picks: 09616\n"
              "\n"
              "Congratulations!\n"
              "You have won 10,000 credits.\n"
              "The money will be placed in your bank account.\n"
              "\n"
              "Would you like to buy Super Daily Lottery Tickets?  [Y/n]  No\n");
    // The ticket's 2,000 credits come out of the cash, while the prize of 10,000 for two matches
    // goes to the bank.
    EXPECT_EQ(e.money.Value(), 8'000);
    EXPECT_EQ(e.bank.Value(), 10'000);
    // Each digit appears after three frames of 0.1 s at its place; nothing
    // else of the draw waits.
    EXPECT_NE(caller.SentText().find("picks: \xFA\b\xF9\b\xFE\b0\xFA\b\xF9\b\xFE\b9"), std::string::npos);
    // The caller's clock counts the waits: five digits at three frames of 100 ms each make 1,500
    // ms.
    EXPECT_EQ(caller.Clock().MonotonicMs() - startMs, 5 * 300);
}

TEST_F(LotteryTest, EnterPicksRandomDigits)
{
    // The picks take 0 9 6 1 6; the computer then draws 1 8 7 6 5.
    Visit("y\r\r\r\r\rn");
    // The picks hold one 1 and two 6s, the draw one of each. That makes two matches, wherever the
    // digits stand.
    EXPECT_NE(caller.Screen().find("pick:  09616\n\nThe computer picks: 18765\n\nCongratulations!\n"
                                   "You have won 10,000 credits.\n"),
              std::string::npos)
        << caller.Screen();
}

TEST_F(LotteryTest, NoMatchIsNoPrize)
{
    // Exactly the price of one ticket. It is spent by the time the Super Daily question comes,
    // which is asked all the same.
    e.money = 2'000;
    Visit("y22222\r\r");
    EXPECT_NE(caller.Screen().find("The computer picks: 09616\nSorry\nYou didn't win this time.  Better luck next "
                                   "time!\n\nWould you like to buy Super Daily Lottery Tickets?  [Y/n]  Yes\n"
                                   "You currently have 0 tickets.\n"),
              std::string::npos)
        << caller.Screen();
    EXPECT_EQ(e.money.Value(), 0);
    EXPECT_EQ(e.bank.Value(), 0);
}

TEST_F(LotteryTest, TooPoorForTheLotteriesIsAskedNothing)
{
    e.money = 1'999;
    Visit("");
    EXPECT_EQ(caller.Screen(), "");
    // This setting turns both lotteries off, so even an empire with 100,000 credits is asked
    // nothing.
    LoadResourceText("Lottery 0\n");
    e.money = 100'000;
    Visit("");
    EXPECT_EQ(caller.Screen(), "");
}

// The 10,000,000 prize for five matches fills the bank first; the rest is
// paid in cash, up to the money's limit.
TEST_F(LotteryTest, APrizeTheBankCannotHoldIsPaidInCash)
{
    struct Case {
        std::int32_t bank;
        std::int32_t money;
        std::int32_t bankAfter;
        std::int32_t moneyAfter;
        bool full;
    };
    // In the second row the bank has room for 5,000,000 credits, and the cash becomes 10,000 -
    // 2,000 + 5,000,000 = 5,008,000. In the third the same rest meets the money's limit of
    // 2,000,000,000 and the excess is lost. In the fourth the prize fits exactly, so the bank is
    // not reported full.
    const Case cases[] = {
        {2'000'000'000, 10'000, 2'000'000'000, 10'008'000, true},
        {1'995'000'000, 10'000, 2'000'000'000, 5'008'000, true},
        {1'995'000'000, 1'999'000'000, 2'000'000'000, 2'000'000'000, true},
        {1'990'000'000, 10'000, 2'000'000'000, 8'000, false},
        {2'000'000'000 - 9'999'999, 10'000, 2'000'000'000, 8'001, true},  // 1 credit left over
    };
    for (const Case& c : cases) {
        e.bank = c.bank;
        e.money = c.money;
        // The same seed before each visit makes the computer draw 0 9 6 1 6 again, which the typed
        // picks match in full.
        SeedRandom(7);
        caller.TakeSentText();
        Visit("y09616n");
        const std::string shown = caller.TakeSentText();
        EXPECT_NE(shown.find("You have won 10,000,000 credits.\nThe money will be placed in your bank account.\n\n" +
                             std::string(c.full ? "The bank is full!\nYou receive cash.\n" : "Would you like")),
                  std::string::npos)
            << c.bank << "\n" << shown;
        EXPECT_EQ(e.bank.Value(), c.bankAfter) << c.bank;
        EXPECT_EQ(e.money.Value(), c.moneyAfter) << c.bank;
    }
}

TEST_F(LotteryTest, WinnersAreGreeted)
{
    // Without money neither lottery is offered, so the greeting is all that a visit sends.
    e.money = 0;
    galaxy.lotteryWinner = 0;
    galaxy.lotteryPrize = 3'033'000;
    Visit("");
    EXPECT_EQ(caller.TakeSentText(), "\nYou've won the Super Daily Lottery!!!\n"
                                     "3,033,000 credits has been placed in your bank account.\n\n");
    // The winner is a slot number. Slot 0 was the visitor's own; slot 1 belongs to another empire,
    // whose name comes from the table.
    galaxy.lotteryWinner = 1;
    Visit("");
    EXPECT_EQ(caller.TakeSentText(), "\nQuux has won the Super Daily Lottery today!\n(3,033,000 credits)\n");
    empires[1].SetName("");  // a winner who has left the game is not named
    Visit("");
    EXPECT_EQ(caller.TakeSentText(), "");
}

TEST_F(LotteryTest, BuyingTickets)
{
    // The money pays for 55,000 / 10,000 = 5 tickets, rounded down, which is the MAX shown. Four
    // of them cost 40,000 and raise both the empire's count and the draw's.
    e.money = 55'000;
    galaxy.lotteryTicketsSold = 3;
    caller.Type("4\r");
    BuyTickets(e, galaxy, Caller());
    EXPECT_EQ(caller.Screen(), "You currently have 0 tickets.\n"
                               "The jackpot is currently 3,033,000 credits.\n"
                               "At 10,000 credits each, how many tickets would you like to buy?\n"
                               "[MAX=5]  4\n"
                               "You have bought 4 tickets for tomorrow's lottery.\n");
    EXPECT_EQ(e.money.Value(), 15'000);
    EXPECT_EQ(e.lotteryTickets, 4);
    EXPECT_EQ(galaxy.lotteryTicketsSold, 7);
}

TEST_F(LotteryTest, TheOperationsMenuSellsTickets)
{
    Player player;
    GalaxyEconomy economy;
    EconomyContext context{galaxy, economy, {3, "First Bank"}};
    // The * opens the operations and 7 chooses the tickets; 1 and Enter buy one, which takes all
    // of the 10,000 credits. The remaining Enters leave the menus.
    caller.Type("*71\r\r\r");
    SpendingStep(e, player, context, Caller());
    EXPECT_NE(caller.Screen().find("Which one?  Buy Super Lottery Tickets\nYou currently have 0 tickets.\n"),
              std::string::npos)
        << caller.Screen();
    EXPECT_EQ(e.lotteryTickets, 1);
    EXPECT_EQ(galaxy.lotteryTicketsSold, 1);

    LoadResourceText("Lottery 0\n");
    // The screen of the first visit mentions the lottery, so it must be cleared before the check
    // below that the word is absent.
    caller.TakeSent();
    caller.Type("*\r\r");
    SpendingStep(e, player, context, Caller());
    EXPECT_EQ(caller.Screen().find("Lottery"), std::string::npos);
}

TEST(LotteryRules, PickFivePrizes)
{
    // The index is the number of matches, from none to all five.
    const std::int64_t prizes[] = {0, 500, 10'000, 400'000, 2'500'000, 10'000'000};
    for (int matches = 0; matches <= 5; ++matches)
        EXPECT_EQ(PickFivePrize(matches), prizes[matches]) << matches;
}

// Titles in colour 14; the three frames in 2, 10 and 11; a matching digit
// in 15, another in 13; "Sorry" in 12.
TEST_F(LotteryTest, TheLotteriesColours)
{
    galaxy.lotteryWinner = 0;
    galaxy.lotteryPrize = 3'033'000;
    test::ColorTrace out;
    // The draw is 0 9 6 1 6. Its first digit, 0, is not among the picks and shows in 13; the 6
    // after it is and shows in 15.
    caller.Type("y6x1234n");
    LotteryVisit(e, galaxy, empires, out);
    const std::string text = out.Text();
    for (const char* shown : {"You've won the {14}Super Daily Lottery{7}!!!", "{14}Pick-5 Lottery{7}",
                              "{2}\xFA\b{10}\xF9\b{11}\xFE\b{13}0", "{11}\xFE\b{15}6", "{14}Congratulations!{7}"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // Starting the draws over gives 0 9 6 1 6 again, which holds no 2, so the picks 22222 are sure
    // to lose.
    SeedRandom(7);
    test::ColorTrace sorry;
    caller.Type("y22222n");
    LotteryVisit(e, galaxy, empires, sorry);
    EXPECT_NE(sorry.Text().find("{12}Sorry{7}"), std::string::npos) << sorry.Text();
}

// Another empire's win is told however low its slot; a single ticket and
// none are bought as answered.
TEST_F(LotteryTest, TheWinnerInSlotAAndSingleTickets)
{
    Empire visitor = Fresh(1);
    visitor.money = 0;
    // Slot 0 is a winner like any other and must not be taken for "nobody has won".
    galaxy.lotteryWinner = 0;
    galaxy.lotteryPrize = 3'000'000;
    caller.Type("");
    LotteryVisit(visitor, galaxy, empires, Caller());
    EXPECT_EQ(caller.TakeSentText(), "\nZorg has won the Super Daily Lottery today!\n(3,000,000 credits)\n");

    // An answer of 0 buys nothing and sends no confirmation. The tickets are cleared each time, so
    // the count equals the answer.
    for (const int wanted : {1, 0}) {
        e.money = 55'000;
        e.lotteryTickets = 0;
        caller.Type(std::to_string(wanted) + "\r");
        BuyTickets(e, galaxy, Caller());
        const std::string screen = caller.TakeSentText();
        EXPECT_EQ(e.lotteryTickets, wanted);
        EXPECT_EQ(screen.find("You have bought") != std::string::npos, wanted > 0) << screen;
        if (wanted > 0) {
            EXPECT_NE(screen.find("You have bought 1 tickets for tomorrow's lottery.\n"), std::string::npos);
        }
    }
}

// A NUL from the line is no pick.
TEST_F(LotteryTest, ANulKeyIsNoPick)
{
    // The length is given because a string built from the pointer alone would end at the NUL. The
    // literal is split because "\061" would be read as one octal escape, the character 1, instead
    // of a NUL followed by 6 and 1.
    Visit(std::string_view("y\0" "61234n", 8));
    EXPECT_NE(caller.Screen().find("pick:  61234\n"), std::string::npos) << caller.Screen();
}

// A line that gives no more keys while the picks are read picks random
// digits, as Enter does: after the 1 typed, 0 9 6 1 are drawn, and the
// computer draws 6 1 8 7 6.
TEST_F(LotteryTest, PicksWithoutInputAreRandom)
{
    // Input stops once the prompt for the picks appears, after the y has been answered. The 1
    // already typed still counts as the first pick.
    const test::ChangeWhileAnswering lost(caller, "would like to pick", [] { Keys().SetDisabled(true); });
    caller.Type("y1");
    LotteryVisit(e, galaxy, empires, Caller());
    // Input is switched on before the ASSERT, which leaves the test at once when it fails and
    // would otherwise keep the keys off for later tests.
    Keys().SetDisabled(false);
    ASSERT_TRUE(lost.Changed());
    EXPECT_NE(caller.Screen().find("pick:  10961\n\nThe computer picks: 61876\n"), std::string::npos) << caller.Screen();
}

// While the ruler answers, another node takes money or buys tickets: the
// Pick-5 ticket is sold only while 2,000 credits are there, and tickets are
// held to the money and the draw's tickets left (32,000 a draw).
TEST_F(LotteryTest, AnAnswerAppliesToTheMoneyAndTicketsThereNow)
{
    struct Case {
        const char* name;
        const char* prompt;
        const char* keys;
        void (*change)(Empire&, GalaxyRecord&);
        std::int64_t money;
        std::int64_t tickets;
        const char* shown;
    };
    // MAX is 5 when the ticket question appears, and the answer 4 is then measured again. With
    // 39,999 credits it becomes 3 tickets and 9,999 are left; with 31,997 sold, 3 are left in the
    // draw and 55,000 - 30,000 = 25,000 remain. A Pick-5 refused for lack of money charges nothing
    // and still leads on to the Super Daily question.
    const Case cases[] = {
        {"Pick-5, exactly its price", "lottery ticket for", "y22222n",
         [](Empire& x, GalaxyRecord&) { x.money = 2'000; }, 0, 0, "The computer picks: 09616\nSorry\n"},
        {"Pick-5, one short", "lottery ticket for", "yn", [](Empire& x, GalaxyRecord&) { x.money = 1'999; }, 1'999, 0,
         "Yes\nYou can no longer afford a lottery ticket.\nWould you like to buy Super Daily"},
        {"tickets, money exactly for 4", "tickets would you like", "n\r4\r",
         [](Empire& x, GalaxyRecord&) { x.money = 40'000; }, 0, 4, "You have bought 4 tickets"},
        {"tickets, money one short", "tickets would you like", "n\r4\r",
         [](Empire& x, GalaxyRecord&) { x.money = 39'999; }, 9'999, 3, "You have bought 3 tickets"},
        {"tickets, exactly 4 left in the draw", "tickets would you like", "n\r4\r",
         [](Empire&, GalaxyRecord& g) { g.lotteryTicketsSold = 31'996; }, 15'000, 4, "You have bought 4 tickets"},
        {"tickets, 3 left in the draw", "tickets would you like", "n\r4\r",
         [](Empire&, GalaxyRecord& g) { g.lotteryTicketsSold = 31'997; }, 25'000, 3, "You have bought 3 tickets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)caller.TakeSent();
        SeedRandom(7);
        // A new empire clears the tickets and money of the row before; the draw's count is set
        // back below for the same reason.
        e = Fresh();
        e.money = 55'000;
        galaxy.lotteryTicketsSold = 3;
        const test::ChangeWhileAnswering race(caller, c.prompt, [&] { c.change(e, galaxy); });
        Visit(c.keys);
        // Without this a prompt that no longer matches would leave the change undone, and the row
        // would not test what its name says.
        ASSERT_TRUE(race.Changed()) << caller.Screen();
        EXPECT_EQ(e.money.Value(), c.money);
        EXPECT_EQ(e.lotteryTickets, c.tickets);
        EXPECT_NE(caller.Screen().find(c.shown), std::string::npos) << caller.Screen();
    }
}

} // namespace
} // namespace qel
