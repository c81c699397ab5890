// The Coordinator's aid, donations and deposits, automatic payment and the
// clearing of a year's fields.
#include <gtest/gtest.h>

#include "empire/year_steps.h"

namespace qel {
namespace {

// Checks the steps that close an empire's year, working on an empire record and the shared
// GalaxyEconomy. Aid moves thousands out of the Coordinator's fund into the empire's money, and a
// donation raises the fund and may earn goodwill. Bills are computed first and then handed to the
// automatic payment, which changes the record. The remaining tests cover deposits, the clearing of
// a year's fields, and the score, goodwill and drift steps.
Empire Fresh()
{
    Empire e;
    e.Reset(0);
    return e;
}

TEST(CoordinatorAid, ShareOfTheFundByAge)
{
    struct Case {
        int year;
        std::int32_t fund;
        std::int64_t credits;
    };
    // The fund is divided by 400 at year -26, by 300 from -25 to 0 and by 100 from year 1, and
    // only whole thousands are paid. So 8,970 / 300 = 29.9 gives 29,000 credits. A fund in debt
    // pays nothing.
    const Case cases[] = {
        {-20, 10'000, 33'000}, {-25, 10'000, 33'000}, {-26, 10'000, 25'000},
        {0, 10'000, 33'000}, {1, 10'000, 100'000}, {5, -500, 0},
        {-20, 9000, 30'000},   // 9,000 / 300
        {-20, 8970, 29'000},   // 8,970 / 300 = 29.9
        {-26, 7980, 19'000},   // 7,980 / 400 = 19.95
        {-26, 8000, 20'000},
    };
    for (const Case& c : cases) {
        Empire e = Fresh();
        e.year = static_cast<std::int16_t>(c.year);
        // Aid is due once the year reaches nextAidYear, so setting them equal makes this call pay.
        e.nextAidYear = e.year;
        GalaxyEconomy galaxy;
        galaxy.coordinatorFund = c.fund;
        galaxy.turnsPerInterval = 5;
        EXPECT_EQ(CoordinatorAid(e, galaxy), c.credits) << c.year;
        EXPECT_EQ(e.money.Value(), 10'000 + c.credits) << c.year;
        EXPECT_EQ(galaxy.coordinatorFund, c.fund - c.credits / 1000) << c.year;
        // The next date moves on by the interval even when the fund had nothing to give.
        EXPECT_EQ(e.nextAidYear, c.year + 5) << c.year;
    }
}

TEST(CoordinatorAid, OncePerIntervalAndWithinTheMoneyLimit)
{
    Empire e = Fresh();
    GalaxyEconomy galaxy;
    galaxy.coordinatorFund = 2'000'000'000;
    galaxy.turnsPerInterval = 3;
    e.year = 4;
    e.nextAidYear = 4;
    // 20,000,000 thousands: 2 x 10^10 credits, which money cannot hold.
    EXPECT_EQ(CoordinatorAid(e, galaxy), 20'000'000'000);
    // The money stops at its limit, yet the returned amount and the fund's loss are those of the
    // full share; what did not fit is not returned to the fund.
    EXPECT_EQ(e.money.Value(), Money::kLimit);
    EXPECT_EQ(galaxy.coordinatorFund, 1'980'000'000);
    EXPECT_EQ(e.nextAidYear, 7);
    // Aid is now due in year 7, so years 4 to 6 give 0 and leave the fund alone.
    for (int year = 4; year < 7; ++year) {
        e.year = static_cast<std::int16_t>(year);
        EXPECT_EQ(CoordinatorAid(e, galaxy), 0) << year;
    }
    EXPECT_EQ(galaxy.coordinatorFund, 1'980'000'000);
    e.year = 7;
    EXPECT_GT(CoordinatorAid(e, galaxy), 0);
}

TEST(Donation, SuggestionAndCredit)
{
    Empire e = Fresh();
    e.yearIncome = 112;
    // The suggestion is ten times yearIncome, held to the money on hand and never below 0.
    EXPECT_EQ(SuggestedDonation(e), 1120);
    e.money = 700;
    EXPECT_EQ(SuggestedDonation(e), 700);
    e.money = -700;
    EXPECT_EQ(SuggestedDonation(e), 0);

    struct Case {
        std::int32_t yearIncome;
        std::int64_t donation;
        std::int32_t goodwill;
        std::int32_t fund;
    };
    // Goodwill is donation / yearIncome / 10 in whole numbers, held between 0 and 10: 1,119 / 112
    // = 9, and 9 / 10 = 0. The fund gains the donation's whole thousands either way, so 1,119
    // still adds 1.
    const Case cases[] = {
        {112, 1120, 1, 101},         // the suggested 1% earns a point
        {112, 11'200, 10, 111},      // 10% earns the most
        {112, 500'000, 10, 600},     // and no more
        {112, 1119, 0, 101},
        {0, 5000, 0, 105},           // no income: the fund only
        {-3, 5000, 0, 105},          // a negative share earns nothing
    };
    for (const Case& c : cases) {
        Empire d = Fresh();
        d.yearIncome = c.yearIncome;
        GalaxyEconomy galaxy;
        galaxy.coordinatorFund = 100;
        CreditDonation(d, c.donation, galaxy);
        EXPECT_EQ(d.goodwill, c.goodwill) << c.donation;
        EXPECT_EQ(galaxy.coordinatorFund, c.fund) << c.donation;
    }
}

TEST(Deposit, StopsAtTheBankLimit)
{
    Empire e = Fresh();
    e.bank = -3000;
    // The result is the part that did not go into the bank, so 0 means the whole deposit was
    // taken, here first covering the debt of 3,000.
    EXPECT_EQ(DepositRest(e, 5000), 0);
    EXPECT_EQ(e.bank.Value(), 2000);
    e.bank = 1'999'999'000;
    EXPECT_EQ(DepositRest(e, 5000), 4000);
    EXPECT_EQ(e.bank.Value(), Money::kLimit);
    // A negative amount is handed back unchanged, so a debt cannot be moved into the bank.
    EXPECT_EQ(DepositRest(e, -50), -50);
    EXPECT_EQ(e.bank.Value(), Money::kLimit);
}

TEST(Bills, AutomaticPaymentTrainsWithoutCharging)
{
    Empire e = Fresh();
    e.soldiers = 6660;       // military 13,320; training 1,000 at effectiveness 90
    e.effectiveness = 90;
    e.money = 100'000;
    GalaxyEconomy galaxy;
    const Bills b = ComputeBills(e, galaxy);
    ASSERT_EQ(b.trainingBill, 1000);
    PayAutomatically(e, b, galaxy);
    // Only the military and planet bills are taken, leaving 57,358. The training bill of 1,000 is
    // not, though effectiveness still rises to 100.
    EXPECT_EQ(e.money.Value(), 100'000 - 13'320 - 29'322);
    EXPECT_EQ(e.effectiveness, 100);
}

TEST(YearSteps, ClearingAYearKeepsTheCounterAndTheReservedFlags)
{
    Empire e = Fresh();
    e.turnStep = 4;
    e.yearIncome = 55;
    e.troubleFlags = 0xFF;
    e.planetsToLose[3] = 2;
    e.yearTroubleData[13] = 9;
    e.militaryPayShortfall = -40;
    e.effectivenessAfterShortfall = 60;
    e.ClearYearFields();
    EXPECT_EQ(e.turnStep, 4);
    EXPECT_EQ(e.yearIncome.Value(), 0);
    // The low four bits belong to the year and are cleared; the upper four survive.
    EXPECT_EQ(e.troubleFlags, 0xF0);
    EXPECT_EQ(e.planetsToLose[3], 0);
    EXPECT_EQ(e.yearTroubleData[13], 0);
    EXPECT_EQ(e.militaryPayShortfall, 0);
    EXPECT_EQ(e.effectivenessAfterShortfall, 0);
}

TEST(YearSteps, ScoreGoodwillAndDrift)
{
    Empire e = Fresh();
    e.score = 190;
    e.goodwill = 1;
    // The three planets come on top of the usual 27, and that larger total is what lifts the
    // quotient to 3 and loses the extra goodwill point.
    e.planets[kAntipollution].count = 3;  // (30 - 0) / 10 = 3: not below 3
    ScoreAndGoodwillStep(e);
    EXPECT_EQ(e.score, 190 - 10 + 30 / 6 + 40 / 33);
    EXPECT_EQ(e.goodwill, -1);
    DriftStep(e);
    // Drift must run just once over both steps: a second pass would move 3,085 by another 14.
    EXPECT_EQ(e.planets[kTourism].currentRate, 3085);
}

} // namespace
} // namespace qel
