// The bank: credit limit, loan terms, interest and the visit's dialogue.
#include <gtest/gtest.h>

#include "answer_race.h"
#include "economy/bank.h"
#include "economy/bank_rules.h"
#include "screens/screens_fixture.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

using test::ScriptedCaller;

// The 3% is behind the charges, yearly payments and interest lines that the visits below expect.
const BankTerms kTerms{3, "First Bank"};

Empire Fresh()
{
    // The amounts below rest on this start: 10,000 credits in hand, nothing in the bank and a
    // credit limit of 158,130.
    Empire e;
    e.Reset(0, {20, 5});
    return e;
}

// The limit is a sum of weights per unit owned. Here 100 soldiers add 3 each, 62 megatons add 62 /
// 31 = 2 and two antipollution planets 1,100 each, so a changed weight shows up as a wrong total.
TEST(BankRules, FreshEmpireCreditLimit)
{
    // -700 + 9 x 230 + 9 x 500 + 500 + 3 x 230 + 330 + 50 + 3 x 230 + 150,000.
    EXPECT_EQ(CreditLimit(Fresh()), 158'130);
    Empire e = Fresh();
    e.soldiers = 100;
    e.food = 62;
    e.Planets(kAntipollution).count = 2;
    EXPECT_EQ(CreditLimit(e), 158'130 + 300 + 2 + 2200);
    Empire carrier = Fresh();
    carrier.carriers = 1;
    EXPECT_EQ(CreditLimit(carrier), 158'143);  // 158,130 + 1 x 13

    // One of each kind more than the fresh empire has.
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so each row can carry
        // its own change to the empire.
        void (*add)(Empire&);
        std::int64_t limit;
    };
    // A year adds 35, and the -700 in the fresh sum is 35 x -20. The 60 megatons show that the
    // food is divided and cut to a whole number: 60 / 31 = 1, not 2.
    const Case cases[] = {
        {"a year", [](Empire& x) { ++x.year; }, 158'130 + 35},
        {"a fighter", [](Empire& x) { x.fighters = 1; }, 158'130 + 8},
        {"a defense station", [](Empire& x) { x.defenseStations = 1; }, 158'130 + 10},
        {"a heavy cruiser", [](Empire& x) { x.heavyCruisers = 1; }, 158'130 + 10},
        {"a supply planet", [](Empire& x) { x.Planets(kSupply).count = 1; }, 158'130 + 400},
        {"60 megatons", [](Empire& x) { x.food = 60; }, 158'130 + 1},  // 60 / 31
    };
    // Each case starts from a new empire; otherwise the additions would pile up from row to row.
    for (const Case& c : cases) {
        Empire x = Fresh();
        c.add(x);
        EXPECT_EQ(CreditLimit(x), c.limit) << c.what;
    }
}

TEST(BankRules, EnvironmentalistNeedsAntipollutionStrictlyAbovePlanets)
{
    // 100 planets + 0 x 8 = 100 against 1 x 100 = 100: not below, no reward.
    Empire e = Fresh();
    // The fresh empire's planets would count in the total, so all are cleared before the exact mix
    // is set.
    for (int type = 0; type < kPlanetTypes; ++type)
        e.Planets(type).count = 0;
    e.Planets(kOre).count = 99;
    e.Planets(kAntipollution).count = 1;
    EXPECT_FALSE(RewardsEnvironmentalist(e));

    struct Case {
        int ore;
        int petroleum;
        bool rewarded;
    };
    const Case cases[] = {
        {90, 1, false},  // 92 planets + 1 x 8 = 100: not below 100
        {89, 1, true},   // 91 + 8 = 99
    };
    // The one antipollution planet from above stays in place. Each petroleum planet weighs 8 on
    // top of counting as a planet, so a single ore planet less moves the sum from 100 to 99 and
    // earns the reward.
    for (const Case& c : cases) {
        e.Planets(kOre).count = c.ore;
        e.Planets(kPetroleum).count = c.petroleum;
        EXPECT_EQ(RewardsEnvironmentalist(e), c.rewarded) << c.ore;
    }
}

// All three amounts use whole-number division, but at different points. For 150 at 3% the shown
// charge is 150 / 100 x 3 = 3, the booked one 150 x 3 / 100 = 4 and the payment 150 / 70 x 3 + 1 =
// 7. Reordering a formula would change what the ruler sees or owes.
TEST(BankRules, LoanTermsShowAndBookTheChargeDifferently)
{
    struct Case {
        std::int64_t amount;
        std::int32_t rate;
        LoanTerms terms;
    };
    const Case cases[] = {
        {100'000, 3, {3'000, 3'000, 4'285}},
        {150, 3, {3, 4, 7}},
        {69, 10, {0, 6, 1}},
    };
    for (const Case& c : cases) {
        const LoanTerms t = TermsOfLoan(c.amount, c.rate);
        EXPECT_EQ(t.shownCharge, c.terms.shownCharge) << c.amount;
        EXPECT_EQ(t.bookedCharge, c.terms.bookedCharge) << c.amount;
        EXPECT_EQ(t.yearlyPayment, c.terms.yearlyPayment) << c.amount;
    }
}

// Debts cost the rate on each full 100 and savings earn it on each full 500, so -150 costs 3 and
// 499 earns nothing. At 5%, 10,000 earns 10,000 / 500 x 5 = 100. A debt beyond 500 million or
// savings above a billion stay as they are.
TEST(BankRules, YearlyInterestWithinItsBounds)
{
    struct Case {
        std::int32_t bank;
        std::int32_t rate;
        std::int32_t after;
    };
    const Case cases[] = {
        {-100'000, 3, -103'000},
        {-150, 3, -153},
        {-500'000'000, 3, -515'000'000},
        {-600'000'000, 3, -600'000'000},     // too deep: costs nothing
        {-500'000'001, 3, -500'000'001},     // one below the bound
        {1'000'000'000, 3, 1'006'000'000},   // exactly the bound: earns
        {1'000'000'001, 3, 1'000'000'001},   // above it: nothing
        {499, 3, 499},
        {10'000, 5, 10'100},
        {0, 3, 0},
    };
    for (const Case& c : cases) {
        Empire e = Fresh();
        e.bank = c.bank;
        BankInterest(e, c.rate);
        EXPECT_EQ(e.bank.Value(), c.after) << c.bank;
    }
}

// With the charge added, a debt must stay within 2,000,000,000. So the room is divided by 1.03:
// 1,941,747,572 can be lent, and the booked charge of 58,252,427 brings the debt to 1,999,999,999.
TEST(BankRules, DebtRoomKeepsAHugeLoanFromWrappingToZero)
{
    Empire e = Fresh();
    // At 3 per soldier this passes what 32 bits can hold, so the limit has to be worked out in 64
    // bits.
    e.soldiers = 1'000'000'000;  // a limit of over three billion
    const std::int64_t available = CreditAvailable(e, 3);
    EXPECT_EQ(available, 2'000'000'000LL * 100 / 103);
    // Starting from no money makes the money afterwards equal to the sum lent.
    e.money = 0;
    EXPECT_EQ(BookLoan(e, available, 3), available);
    EXPECT_LT(e.bank.Value(), -1'999'000'000);
    EXPECT_EQ(e.money.Value(), available);

    // A loan of a billion already taken leaves room for (2,000,000,000 -
    // 1,000,000,000) x 100 / 103; at a rate of 0 the whole limit is room.
    Empire owing = Fresh();
    owing.soldiers = 1'000'000'000;
    owing.bank = -1'000'000'000;
    EXPECT_EQ(CreditAvailable(owing, 3), 970'873'786);
    // Clearing the debt makes the whole 2,000,000,000 free; at a rate of 0 no part of it is kept
    // back for a charge.
    owing.bank = 0;
    EXPECT_EQ(CreditAvailable(owing, 0), 2'000'000'000);
    // With 1 credit in hand, 2,000,000,000 would pass the money limit by 1:
    // 1,999,999,999 is lent, and no yearly payment is set.
    owing.money = 1;
    EXPECT_EQ(BookLoan(owing, 2'000'000'000, 0), 1'999'999'999);
    EXPECT_EQ(owing.bank.Value(), -1'999'999'999);
    EXPECT_EQ(owing.money.Value(), 2'000'000'000);
    EXPECT_EQ(owing.loanPayment, 0);
    Empire again = Fresh();
    again.soldiers = 1'000'000'000;
    again.money = 1;
    // The same loan as above, 1 credit too large for the purse, is reported as cut, which a caller
    // needs in order to tell the ruler that less was paid out.
    EXPECT_TRUE(ApplyLoan(again, {2'000'000'000}, 0).cut);
}

// Each test gets its own caller and fresh empire, so no balance or typed key carries over.
class BankVisit : public ::testing::Test {
protected:
    ScriptedCaller caller;
    Empire e = Fresh();
};

TEST_F(BankVisit, LoanOfAFreshEmpire)
{
    // The keys are L for a loan, the amount ended by Enter, y to accept the terms and q to leave;
    // small letters work like capitals.
    caller.Type("L100000\ryq");
    VisitBank(e, kTerms, Caller());
    EXPECT_EQ(caller.Screen(),
              "\n"
              "Welcome to First Bank\n"
              "\n"
              "You have 10,000 credits, and 0 credits in the bank.\n"
              "Take a [L]oan, [I]nvest, [B]onds, [D]eposit, or [Q]uit?  Loan\n"
              "At a 3% annual interest rate,\n"
              "how much do you wish to borrow?  [MAX=158,130] 100000\n"
              "That will require a 3000 finance charge.\n"
              "The yearly payment is 4285 credits.\n"
              "Are you sure you want a loan?  [y/N]  Yes\n"
              "\n"
              "You have 110,000 credits, and you have a loan of 103,000 credits.\n"
              "Take a [L]oan, [I]nvest, [B]onds, [D]eposit, or [Q]uit?  Quit\n"
              "\n");
    // The debt is the loan plus the 3,000 charge, while the money grows by the loan alone: the
    // charge is never taken from the purse.
    EXPECT_EQ(e.bank.Value(), -103'000);
    EXPECT_EQ(e.money.Value(), 110'000);
    EXPECT_EQ(e.loanPayment, 4'285);
}

TEST_F(BankVisit, DecliningTheTermsBorrowsNothing)
{
    // The first Enter ends the amount and the second answers the [y/N] question with its default,
    // No. The last is left for the menu.
    caller.Type("L5000\r\r\r");
    VisitBank(e, kTerms, Caller());
    EXPECT_EQ(e.bank.Value(), 0);
    EXPECT_EQ(e.money.Value(), 10'000);
    EXPECT_EQ(e.loanPayment, 0);
}

// A key that the menu does not offer is read and dropped without an echo. The menu writes
// "[W]ithdraw" and "[L]oan", so the plain words could only come from an accepted choice.
TEST_F(BankVisit, WithdrawIsRefusedWithALoanAndLoanWithSavings)
{
    e.bank = -1'000;
    caller.Type("WQ");
    VisitBank(e, kTerms, Caller());
    // Taking the sent text also empties it, so the screen checked after the second visit holds
    // that visit alone.
    EXPECT_EQ(caller.TakeSentText().find("Withdraw"), std::string::npos);
    EXPECT_EQ(caller.KeysLeft(), 0u);

    e.bank = 1'000;
    caller.Type("LW400\rQ");
    VisitBank(e, kTerms, Caller());
    const std::string screen = caller.Screen();
    EXPECT_EQ(screen.find("Loan"), std::string::npos);
    EXPECT_NE(screen.find("[W]ithdraw, [I]nvest, [B]onds, [D]eposit, or [Q]uit?  Withdraw\n"
                          "How much do you wish to withdraw?  [MAX=1000] 400\n"),
              std::string::npos);
    EXPECT_EQ(e.bank.Value(), 600);
    EXPECT_EQ(e.money.Value(), 10'400);
}

// Paying 1,500 on a debt of 1,000 is allowed: the 500 left over become savings.
TEST_F(BankVisit, DepositWhileInDebtRepaysTheLoan)
{
    e.bank = -1'000;
    e.money = 5'000;
    e.loanPayment = 300;
    caller.Type("D1500\rQ");
    VisitBank(e, kTerms, Caller());
    EXPECT_NE(caller.Screen().find("Deposit\n"
                                   "You have loaned 1000 credits at a 3% annual interest rate.\n"
                                   "How much do you wish to pay back?  1500\n"
                                   "\n"
                                   "You have 3500 credits, and 500 credits in the bank.\n"),
              std::string::npos);
    EXPECT_EQ(e.bank.Value(), 500);
    // The bills of the year clear the payment, not the bank.
    EXPECT_EQ(e.loanPayment, 300);
}

// The key > enters the maximum, which is the smaller of the money in hand and the room in the
// bank: 2,000,000,000 - 1,999,999,000 = 1,000, though the ruler has 5,000.
TEST_F(BankVisit, DepositStopsAtTheBankLimit)
{
    e.bank = 1'999'999'000;
    e.money = 5'000;
    caller.Type("D>\rQ");
    VisitBank(e, kTerms, Caller());
    EXPECT_NE(caller.Screen().find("At a 3% daily interest rate,\n"
                                   "how much do you wish to deposit?  [MAX=1000] 1000\n"),
              std::string::npos);
    EXPECT_EQ(e.bank.Value(), 2'000'000'000);
    EXPECT_EQ(e.money.Value(), 4'000);
}

// The purse has room for 1,000 more, so of the 5,000 asked for 4,000 stay in the bank and nothing
// is lost.
TEST_F(BankVisit, WithdrawalLeavesInTheBankWhatMoneyCannotHold)
{
    e.money = 1'999'999'000;
    e.bank = 5'000;
    caller.Type("W5000\rQ");
    VisitBank(e, kTerms, Caller());
    // The caller's lines wrap at 79 columns.
    EXPECT_NE(caller.Screen().find("[QEL can only handle numbers up to 2,000,000,000, so some money will have to\n"
                                   "stay in the bank.]\n"),
              std::string::npos);
    EXPECT_EQ(e.money.Value(), 2'000'000'000);
    EXPECT_EQ(e.bank.Value(), 4'000);
}

TEST_F(BankVisit, LoanBeyondTheMoneyLimitLendsOnlyWhatFits)
{
    e.money = 1'999'990'000;
    caller.Type("L100000\ryQ");
    VisitBank(e, kTerms, Caller());
    EXPECT_NE(caller.Screen().find("The bank is unable to find the full sum of money for loan.\n"),
              std::string::npos);
    // Only 10,000 still fit in the purse, and the charge is booked on that sum: 10,000 + 3% =
    // 10,300 owed. A loan cut short in this way sets no yearly payment.
    EXPECT_EQ(e.money.Value(), 2'000'000'000);
    EXPECT_EQ(e.bank.Value(), -10'300);
    EXPECT_EQ(e.loanPayment, 0);
}

TEST_F(BankVisit, OverdrawnCreditAndTheEnvironmentalistsRating)
{
    // The debt equals the whole credit limit, so nothing is left to lend and the amount is not
    // even asked for.
    e.bank = -158'130;
    caller.Type("LQ");
    VisitBank(e, kTerms, Caller());
    EXPECT_NE(caller.TakeSentText().find("Loan\nYour credit is overdrawn.\n"), std::string::npos);

    e.bank = 0;
    e.Planets(kAntipollution).count = 1;  // 28 planets < 100
    // Enter at the amount borrows 0, which ends the loan without a question, so Q goes to the
    // menu.
    caller.Type("L\rQ");
    VisitBank(e, kTerms, Caller());
    EXPECT_NE(caller.Screen().find("This bank rewards environmentalists"), std::string::npos);
    EXPECT_EQ(e.bank.Value(), 0);
}

// The balance on either side of 0 decides the balance line, the choices,
// the deposit's question and the keys accepted; the amounts stop exactly
// at their limits.
TEST_F(BankVisit, TheBalanceDecidesTheChoicesAndTheAmounts)
{
    struct Case {
        const char* name;
        std::int32_t money;
        std::int32_t bank;
        const char* keys;
        const char* shown;
        const char* absent;  // nullptr: nothing to look for
        // Stands last with a default, so that rows which expect no yearly payment can leave it
        // out.
        std::int32_t loanPayment = 0;
    };
    const Case cases[] = {
        {"a loan of 1", 10'000, -1, "D\rQ",
         "you have a loan of 1 credits.\n"
         "Take a [L]oan, [I]nvest, [B]onds, [D]eposit, or [Q]uit?  Deposit\n"
         "You have loaned 1 credits at a 3% annual interest rate.\n"
         "How much do you wish to pay back?  0\n",
         nullptr},
        {"nothing in the bank: no withdrawal", 10'000, 0, "WQ",
         "0 credits in the bank.\nTake a [L]oan, [I]nvest, [B]onds, [D]eposit, or [Q]uit?  Quit\n", nullptr},
        {"nothing in the bank: a loan", 10'000, 0, "L\rQ", "[Q]uit?  Loan\n", nullptr},
        {"1 in the bank: no loan", 10'000, 1, "LQ",
         "1 credits in the bank.\n[W]ithdraw, [I]nvest, [B]onds, [D]eposit, or [Q]uit?  Quit\n", nullptr},
        {"1 in the bank: a withdrawal", 10'000, 1, "W\rQ", "[Q]uit?  Withdraw\n", nullptr},
        {"no money to deposit", 0, 5, "D1\rQ", "how much do you wish to deposit?  [MAX=0] 0\n", nullptr},
        {"in debt to deposit", -100, 5, "D1\rQ", "how much do you wish to deposit?  [MAX=0] 0\n", nullptr},
        {"depositing none", 10'000, 5, "D0\rQ", "[MAX=10,000] 0\n\nYou have 10,000 credits, and 5 credits in the bank.\n",
         nullptr},
        {"withdrawing none", 10'000, 5'000, "W0\rQ",
         "[MAX=5000] 0\n\nYou have 10,000 credits, and 5000 credits in the bank.\n", nullptr},
        {"a full purse", 2'000'000'000, 5'000, "W5000\rQ",
         "You have 2,000,000,000 credits, and 5000 credits in the bank.\n", nullptr},
        {"declining the terms", 10'000, 0, "L5000\r\rQ", "[y/N]  No\n\nYou have 10,000 credits", "overdrawn"},
        // 1,999,999,000 + 1,000 is exactly the limit: all of it is paid.
        {"a withdrawal that just fits", 1'999'999'000, 5'000, "W1000\rQ",
         "You have 2,000,000,000 credits, and 4000 credits in the bank.\n", "[QEL can only handle"},
        {"a credit of 1", 10'000, -158'129, "L\rQ", "how much do you wish to borrow?  [MAX=1] 0\n", nullptr},
        // 1 lent at 3%: a charge of 1 / 100 x 3 = 0, a yearly payment of
        // 1 / 70 x 3 + 1 = 1.
        {"a loan of 1 credit", 10'000, 0, "L1\ryQ",
         "That will require a 0 finance charge.\nThe yearly payment is 1 credits.\n"
         "Are you sure you want a loan?  [y/N]  Yes\n\nYou have 10,001 credits, and you have a loan of 1 credits.\n",
         nullptr, 1},
        // 1,999,900,000 + 100,000 reaches the limit without passing it.
        {"a loan that just fits", 1'999'900'000, 0, "L100000\ryQ",
         "You have 2,000,000,000 credits, and you have a loan of 103,000 credits.\n", "unable to find", 4'285},
    };
    // The caller is shared by all the rows, so what it was sent is thrown away before each visit;
    // the empire is new in every row. For the credit of 1: 158,130 - 158,129 = 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)caller.TakeSent();
        Empire x = Fresh();
        x.money = c.money;
        x.bank = c.bank;
        caller.Type(c.keys);
        VisitBank(x, kTerms, Caller());
        // Shows that every key was used, also the refused W or L, so no answer slipped to a
        // different question.
        EXPECT_EQ(caller.KeysLeft(), 0u);
        const std::string screen = caller.Screen();
        EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
        if (c.absent) {
            EXPECT_EQ(screen.find(c.absent), std::string::npos) << screen;
        }
        EXPECT_EQ(x.loanPayment, c.loanPayment);
    }
}

TEST_F(BankVisit, TheBanksNameInYellow)
{
    // The keys come from the caller as before; just the text goes to the trace, where a colour
    // change reads as {14} or {7}.
    caller.Type("Q");
    test::ColorTrace out;
    VisitBank(e, kTerms, out);
    EXPECT_NE(out.Text().find("Welcome to {14}First Bank{7}"), std::string::npos) << out.Text();
}

// Another node takes money or savings, or a loan drains the credit, while
// the ruler answers: the answer applies to what is there now. The credit
// of a fresh empire is 158,130; a loan of 100,000 at 3% books a charge of
// 3,000 and a yearly payment of 100,000 / 70 x 3 + 1 = 4,285.
TEST_F(BankVisit, AnAnswerAppliesToTheMoneyAndCreditThereNow)
{
    // The change runs after the question is on the screen and before the answer is read, so the
    // amount was within the limit shown. What counts is the balance at booking: with 7,999 left of
    // 8,000, the ruler gets 7,999 and ends with 10,000 + 7,999 = 17,999.
    struct Case {
        const char* name;
        const char* keys;
        const char* prompt;
        void (*change)(Empire&);
        std::int64_t money;
        std::int64_t bank;
        std::int32_t loanPayment;
        const char* shown;
    };
    const Case cases[] = {
        {"deposit, money exactly the amount", "D5000\rQ", "deposit?", [](Empire& x) { x.money = 5'000; }, 0, 5'000,
         0, nullptr},
        {"deposit, one short", "D5000\rQ", "deposit?", [](Empire& x) { x.money = 4'999; }, 0, 4'999, 0, nullptr},
        {"withdrawal, one short", "W8000\rQ", "withdraw?", [](Empire& x) { x.bank = 7'999; }, 17'999, 0, 0,
         nullptr},
        {"withdrawal, savings gone", "W8000\rQ", "withdraw?", [](Empire& x) { x.bank = 0; }, 10'000, 0, 0, nullptr},
        {"loan, credit exactly the amount", "L100000\ryQ", "want a loan", [](Empire& x) { x.bank = -58'130; },
         110'000, -58'130 - 103'000, 4'285, nullptr},
        // 99,999 lent: a charge of 3 x 99,999 / 100 = 2,999.
        {"loan, credit one short", "L100000\ryQ", "want a loan", [](Empire& x) { x.bank = -58'131; }, 109'999,
         -58'131 - 99'999 - 2'999, 4'285, nullptr},
        {"loan, no credit left", "L100000\ryQ", "want a loan", [](Empire& x) { x.bank = -158'130; }, 10'000,
         -158'130, 0, "Yes\nYour credit is overdrawn.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)caller.TakeSent();
        // Emptying the caller's screen before each row matters here: a prompt left over from the
        // row before would set off the change at the first key, ahead of the question it is meant
        // for.
        ScriptedCaller& line = caller;
        Empire x = Fresh();
        // A withdrawal is offered only with savings, so those rows start with 8,000 in the bank.
        if (c.keys[0] == 'W')
            x.bank = 8'000;
        // Holds references to the row and the empire, and its destructor removes the hooks.
        // Declared after the empire, it goes first at the end of each round, so no hook outlives
        // what it changes.
        const test::ChangeWhileAnswering race(line, c.prompt, [&] { c.change(x); });
        line.Type(c.keys);
        VisitBank(x, kTerms, Caller());
        // If the prompt never appeared, the change never ran and the balances below would prove
        // nothing, so the test stops here.
        ASSERT_TRUE(race.Changed()) << line.Screen();
        EXPECT_EQ(x.money.Value(), c.money);
        EXPECT_EQ(x.bank.Value(), c.bank);
        // A loan reduced for lack of credit still sets its payment, 99,999 / 70 x 3 + 1 = 4,285,
        // unlike one cut by the money limit.
        EXPECT_EQ(x.loanPayment, c.loanPayment);
        if (c.shown) {
            EXPECT_NE(line.Screen().find(c.shown), std::string::npos) << line.Screen();
        }
    }
}

} // namespace
} // namespace qel
