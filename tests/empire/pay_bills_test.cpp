// Paying the year's bills and the end of a turn, with a scripted caller.
#include <gtest/gtest.h>

#include "empire/pay_bills.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/random.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;

// Bills: military 3,120, training 210, violence 2,054, loan 3,000, planets
// 29,322, Coordinator 1,680; 39,176 required.
Empire Known(std::int32_t money)
{
    Empire e;
    e.Reset(0);
    e.soldiers = 1000;
    e.fighters = 200;
    e.heavyCruisers = 10;
    e.defenseStations = 40;
    e.generals = 4;
    // Below 100, so that training has something to raise. Its bill of 210 stays out of the 39,176
    // required.
    e.effectiveness = 90;
    e.insurgency = 3;
    e.population = 500;
    e.bank = -3000;
    // The payment is larger than the 3,000 owed, so the loan bill is only the debt itself.
    e.loanPayment = 5000;
    e.yearIncome = 112;
    e.money = money;
    return e;
}

// 10,000 credits and nothing in the bank, on a turn that is not the
// day's last.
Empire AtTurnEnd()
{
    Empire e = Known(10'000);
    e.bank = 0;
    e.turnsPerPeriod = 5;
    return e;
}

// The first field says whether to ask. The second is the answer: what Enter gives when the
// question is asked, or what is taken silently when it is not.
constexpr Preference kAsk{true, true};
constexpr Preference kAskNo{true, false};
constexpr Preference kAlways{false, true};
constexpr Preference kNever{false, false};

// One payment question answered with Enter: what the caller saw and paid.
struct Answered {
    std::string screen;
    std::string sent;
    std::int64_t paid;
    std::int64_t working;
};

Answered AnswerWithEnter(std::int32_t bill, std::int64_t working, std::int64_t minimum)
{
    ScriptedCaller caller;
    caller.Type("\r");
    const std::int64_t paid = PayPrompt("Your military requires", bill, working, minimum, Caller());
    return {caller.Screen(), caller.Sent(), paid, working};
}

TEST(PayPrompt, OnlyABillAboveZeroIsAskedFor)
{
    for (const std::int32_t bill : {0, -5}) {
        const Answered a = AnswerWithEnter(bill, 1000, 0);
        EXPECT_EQ(a.screen, "") << bill;
        EXPECT_EQ(a.paid, 0) << bill;
        EXPECT_EQ(a.working, 1000) << bill;
    }
    const Answered one = AnswerWithEnter(1, 1000, 0);
    EXPECT_EQ(one.screen, "\nYour military requires 1 credits.\nPay how much? [1]  1\n");
    EXPECT_EQ(one.paid, 1);
    EXPECT_EQ(one.working, 999);
}

TEST(PayPrompt, WithoutMoneyTheDefaultIsNothing)
{
    // A debt is no money on hand: the default and the minimum are 0.
    const Answered a = AnswerWithEnter(500, -300, 500);
    EXPECT_EQ(a.screen, "\nYour military requires 500 credits.\nPay how much? [0]  0\n");
    EXPECT_EQ(a.paid, 0);
    EXPECT_EQ(a.working, -300);
}

TEST(PayPrompt, ADefaultBelowTheBillIsShownInAnotherColour)
{
    // The colour sequence sent between the shown bracket and the default.
    const auto defaultColour = [](const Answered& a) {
        std::size_t open = a.sent.find("Pay how much? ");
        do {
            open = a.sent.find('[', open + 1);
        } while (a.sent[open - 1] == '\x1b');
        if (a.sent[open + 1] != '\x1b')
            return std::string();
        return a.sent.substr(open + 1, a.sent.find('m', open) - open);
    };
    const std::string full = defaultColour(AnswerWithEnter(500, 500, 0));
    const std::string short_ = defaultColour(AnswerWithEnter(500, 499, 0));
    EXPECT_NE(full, short_);
    EXPECT_EQ(full, defaultColour(AnswerWithEnter(500, 9000, 0)));
}

TEST(PayBills, AutomaticWithoutAsking)
{
    ScriptedCaller caller;
    Empire e = Known(100'000);
    GalaxyEconomy galaxy;
    galaxy.coordinatorFund = 0;
    PayBills(e, galaxy, {kAlways, kAsk, kAsk}, nullptr, Caller());
    EXPECT_EQ(caller.SentText(), "Your empire requires 39,176 credits this year.  You have 100,000 credits.\n");
    EXPECT_EQ(e.money.Value(), 100'000 - 39'176);
    // Automatic payment brings this to 100 although the money fell by exactly 39,176, without the
    // 210 for training.
    EXPECT_EQ(e.effectiveness, 100);
    EXPECT_EQ(e.insurgency, 2);
    EXPECT_EQ(e.bank.Value(), 0);
    // The fund takes whole thousands: 1,680 / 1000 = 1.
    EXPECT_EQ(galaxy.coordinatorFund, 1);
}

TEST(PayBills, AutomaticWhenAskedWithEnter)
{
    ScriptedCaller caller;
    caller.Type("\r");
    // Exactly the sum required: just enough must still bring the automatic question, and paying
    // leaves 0.
    Empire e = Known(39'176);
    GalaxyEconomy galaxy;
    PayBills(e, galaxy, {kAsk, kAsk, kAsk}, nullptr, Caller());
    EXPECT_EQ(caller.Screen(),
              "Your empire requires 39,176 credits this year.  You have 39,176 credits.\n"
              "Pay everything automatically?  [Y/n]  Yes\n");
    EXPECT_EQ(e.money.Value(), 0);
}

TEST(PayBills, ByHandWithTheMinimumsAndNoReconsidering)
{
    ScriptedCaller caller;
    // Bank: no. Planets 5,000 of the 10,000 there are; the loan's 2,000 is
    // refused, Enter takes the whole 3,000; the military gets the last
    // 2,000; the rest is 0 (the Coordinator's minimum falls to 0 with the
    // money). Then no reconsidering.
    caller.Type("n5000\r2000\r\r\r\r\r\rn");
    // Too little for the 39,176, so the automatic question is left out in spite of kAsk. The
    // amount offered is the lesser of the bill and the money left: after 5,000 and 3,000 are paid,
    // the military is offered 2,000.
    Empire e = Known(10'000);
    GalaxyEconomy galaxy;
    galaxy.coordinatorFund = 0;
    bool visited = false;
    SeedRandom(1);
    PayBills(e, galaxy, {kAsk, kAsk, kAsk}, [&] { visited = true; }, Caller());
    // Refusing the visit must not run the bank callback.
    EXPECT_FALSE(visited);
    EXPECT_EQ(caller.Screen(),
              "Your empire requires 39,176 credits this year.  You have 10,000 credits.\n"
              "Do you wish to visit the bank?  [y/N]  No\n"
              "\n"
              "Maintaining your planets requires 29,322 credits.\n"
              "Pay how much? [10,000]  5000\n"
              "\n"
              "For your loan, the bank requires that you pay back 3000 credits.\n"
              "Pay how much? [3000]  2000\n"
              "You must pay at least 3000 credits.\n"
              "Pay how much? [3000]  3000\n"
              "\n"
              "Your military requires 3120 credits.\n"
              "Pay how much? [2000]  2000\n"
              "\n"
              "Violence within your empire can be reduced by spending 2054 credits.\n"
              "Pay how much? [0]  0\n"
              "\n"
              "Your Army's effectiveness can be raised by spending 210 credits.\n"
              "Pay how much? [0]  0\n"
              "\n"
              "The Galactic Coordinator asks that you donate 1680 credits.\n"
              "Pay how much? [0]  0\n"
              "\n"
              // The caller stream wraps the warning at 79 columns.
              "Not paying for maintenance of your empire may lead to DISASTEROUS\n"
              "consequences!  Do you wish to reconsider?  [Y/n]  No\n");
    EXPECT_EQ(e.money.Value(), 0);
    EXPECT_EQ(e.bank.Value(), 0);
    // Paying off the debt also ends the payment, though only 3,000 of its 5,000 was due.
    EXPECT_EQ(e.loanPayment, 0);
    // -1,120 / 32 = -35. Paying the bills only records this shortfall; effectiveness still stands
    // at 90 afterwards.
    EXPECT_EQ(e.militaryPayShortfall, (2000 - 3120) / 32);
    EXPECT_EQ(e.effectiveness, 90);
    EXPECT_EQ(e.insurgency, 3);
    // The planets got 5,000 of their 29,322, and that sets the flag.
    EXPECT_NE(e.troubleFlags & kTroubleLosePlanets, 0);
    EXPECT_EQ(galaxy.coordinatorFund, 0);
}

TEST(PayBills, ReconsideringStartsAgainWithTheMoneyAsItWas)
{
    ScriptedCaller caller;
    // Not automatically, no bank, nothing for the planets, the rest by
    // default; reconsider (Enter), then pay automatically after all.
    caller.Type("\rn0\r\r\r\r\r\r\ry");
    Empire e = Known(50'000);
    GalaxyEconomy galaxy;
    // With kAskNo, Enter refuses the automatic payment although 50,000 would cover it, and this
    // leads to the payment by hand.
    PayBills(e, galaxy, {kAskNo, kAsk, kAsk}, nullptr, Caller());
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("Do you wish to reconsider?  [Y/n]  Yes\n"
                          "Your empire requires 39,176 credits this year.  You have 50,000 credits.\n"
                          "Pay everything automatically?  [y/N]  Yes\n"),
              std::string::npos)
        << screen;
    // The sum comes off the full 50,000, so whatever the first round paid was put back before the
    // second began.
    EXPECT_EQ(e.money.Value(), 50'000 - 39'176);
    // The unpaid planets of the first round must leave no flag behind.
    EXPECT_EQ(e.troubleFlags, 0);
    // No key left over shows that the second round went straight from the automatic question to
    // the end.
    EXPECT_EQ(caller.KeysLeft(), 0u);
}

TEST(PayBills, TheBankCanBeVisitedBeforePaying)
{
    ScriptedCaller caller;
    // One y for the bank, then six Enters that each pay a bill in full. The automatic question
    // does not come back after the visit, and with everything paid there is nothing to reconsider.
    caller.Type("y\r\r\r\r\r\r");
    Empire e = Known(100);
    GalaxyEconomy galaxy;
    // The bank lends 60,000; the bills stay as they were worked out.
    PayBills(e, galaxy, {kAsk, kAsk, kAsk}, [&] { e.money += 60'000; }, Caller());
    // Paid by hand, training is charged: its 210 comes on top of the 39,176 and leaves 20,714.
    EXPECT_EQ(e.money.Value(), 60'100 - 39'176 - 210);
    EXPECT_EQ(e.effectiveness, 100);
    EXPECT_EQ(e.bank.Value(), 0);
}

TEST(EndOfTurn, FixedPreferencesAskNothing)
{
    struct Case {
        Preference donation;
        Preference deposit;
        std::int32_t money;
        std::int32_t bank;
        std::int32_t goodwill;
    };
    // yearIncome 112: the suggestion is 1,120.
    const Case cases[] = {
        {kNever, kNever, 10'000, 0, 0},
        {kAlways, kNever, 8880, 0, 1},
        {kNever, kAlways, 0, 10'000, 0},
        {kAlways, kAlways, 0, 8880, 1},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        Empire e = AtTurnEnd();
        GalaxyEconomy galaxy;
        galaxy.coordinatorFund = 0;
        EndOfTurn(e, galaxy, {kAsk, c.donation, c.deposit}, Caller());
        EXPECT_EQ(caller.SentText(), "\n");
        EXPECT_EQ(e.money.Value(), c.money);
        EXPECT_EQ(e.bank.Value(), c.bank);
        EXPECT_EQ(e.goodwill, c.goodwill);
        EXPECT_EQ(galaxy.coordinatorFund, c.goodwill);
    }
}

TEST(EndOfTurn, AskingOnTheLastTurn)
{
    ScriptedCaller caller;
    // Enter agrees to donate, 2000 replaces the suggested 1,120, and n refuses the deposit.
    caller.Type("\r2000\rn");
    Empire e = Known(10'000);
    e.bank = 0;
    e.turnsPerPeriod = 5;
    // Four of the five turns are used, so this one is the last and the notice appears.
    e.turnsUsedToday = 4;
    GalaxyEconomy galaxy;
    galaxy.coordinatorFund = 0;
    EndOfTurn(e, galaxy, {kAsk, kAsk, kAskNo}, Caller());
    EXPECT_EQ(caller.Screen(),
              "\n"
              "This is your last turn today.\n"
              "Donate to the Galactic Coordinator?  [Y/n]  Yes\n"
              "Donate how much?  [1120]  2000\n"
              "Deposit the rest of your funds into the bank?  [y/N]  No\n");
    EXPECT_EQ(e.money.Value(), 8000);
    // 2,000 / 112 = 17 and 17 / 10 = 1, while the fund gains 2,000 / 1000 = 2.
    EXPECT_EQ(e.goodwill, 2000 / 112 / 10);
    EXPECT_EQ(galaxy.coordinatorFund, 2);
}

TEST(EndOfTurn, WhatTheQuestionsDecide)
{
    struct Case {
        const char* keys;
        std::int32_t money;
        Preference donation;
        Preference deposit;
        const char* screen;
        std::int32_t moneyAfter;
        std::int32_t bank;
    };
    const Case cases[] = {
        // Declining the donation keeps every credit.
        {"n", 10'000, kAsk, kNever, "\nDonate to the Galactic Coordinator?  [Y/n]  No\n", 10'000, 0},
        // A donation of 0 is a donation of nothing, not the suggestion.
        {"y0\r", 10'000, kAsk, kNever,
         "\nDonate to the Galactic Coordinator?  [Y/n]  Yes\nDonate how much?  [1120]  0\n", 10'000, 0},
        // Giving it all leaves nothing to deposit: the question is not put.
        {"y10000\r", 10'000, kAsk, kAsk,
         "\nDonate to the Galactic Coordinator?  [Y/n]  Yes\nDonate how much?  [1120]  10000\n", 0, 0},
        // No money: no questions at all.
        {"", 0, kAsk, kAsk, "\n", 0, 0},
        {"", 0, kNever, kAsk, "\n", 0, 0},
        // One credit is money: both questions are put.
        {"nn", 1, kAsk, kAskNo,
         "\nDonate to the Galactic Coordinator?  [Y/n]  No\n"
         "Deposit the rest of your funds into the bank?  [y/N]  No\n", 1, 0},
        {"y", 1, kNever, kAskNo, "\nDeposit the rest of your funds into the bank?  [y/N]  Yes\n", 0, 1},
    };
    for (const Case& c : cases) {
        ScriptedCaller caller;
        caller.Type(c.keys);
        Empire e = AtTurnEnd();
        e.money = c.money;
        GalaxyEconomy galaxy;
        EndOfTurn(e, galaxy, {kAsk, c.donation, c.deposit}, Caller());
        EXPECT_EQ(caller.Screen(), c.screen) << c.keys << " with " << c.money;
        EXPECT_EQ(e.money.Value(), c.moneyAfter) << c.keys << " with " << c.money;
        EXPECT_EQ(e.bank.Value(), c.bank) << c.keys << " with " << c.money;
    }
}

TEST(EndOfTurn, NoMoneyMeansNoQuestions)
{
    ScriptedCaller caller;
    Empire e = Known(-500);
    e.bank = 0;
    e.turnsPerPeriod = 5;
    GalaxyEconomy galaxy;
    EndOfTurn(e, galaxy, {kAsk, kAsk, kAsk}, Caller());
    EXPECT_EQ(caller.SentText(), "\n");
    // The preferred yes donates the suggestion, which is nothing, and there
    // is nothing to deposit: a debt never moves into the bank.
    EXPECT_EQ(e.money.Value(), -500);
    EXPECT_EQ(e.bank.Value(), 0);
}

// Another node takes money while the ruler answers whether to deposit the
// rest: the donation of 2,000 is held to the money there now, and only
// what is left after it goes into the bank; no credit taken comes back.
TEST(EndOfTurn, TheAnswersApplyToTheMoneyThereNow)
{
    struct Case {
        std::int32_t moneyNow;
        std::int32_t bank;
        std::int32_t fund;
    };
    for (const Case& c : {Case{5'000, 3'000, 2}, Case{2'000, 0, 2}, Case{1'999, 0, 1}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.moneyNow);
        ScriptedCaller caller;
        Empire e = AtTurnEnd();
        GalaxyEconomy galaxy;
        galaxy.coordinatorFund = 0;
        bool taken = false;
        SetKeyWaitHooks([] {}, [&] {
            if (!taken && caller.Screen().find("Deposit the rest") != std::string::npos) {
                taken = true;
                e.money = c.moneyNow;
            }
        });
        caller.Type("\r2000\ry");
        EndOfTurn(e, galaxy, {kAsk, kAsk, kAskNo}, Caller());
        SetKeyWaitHooks(nullptr, nullptr);
        ASSERT_TRUE(taken) << caller.Screen();
        EXPECT_EQ(e.money.Value(), 0);
        EXPECT_EQ(e.bank.Value(), c.bank);
        EXPECT_EQ(galaxy.coordinatorFund, c.fund);
    }
}

} // namespace
} // namespace qel
