// The year's bills and the consequences of paying them.
#include <gtest/gtest.h>

#include <numeric>

#include "empire/bills.h"
#include "terminal/random.h"

namespace qel {
namespace {

// A fresh empire (27 planets) with forces, unrest and a loan of 3,000.
Empire Known()
{
    // Reset has to come first because it writes the starting values over the fields set below.
    // What is not set here, such as the 27 planets and the year, keeps its fresh value, and the
    // expected sums rely on that.
    Empire e;
    e.Reset(0);
    e.soldiers = 1000;
    e.fighters = 200;
    e.heavyCruisers = 10;
    e.defenseStations = 40;
    e.generals = 4;
    e.effectiveness = 90;
    e.insurgency = 3;
    e.population = 500;
    // A negative bank balance is a debt. The payment set below is larger than this debt, which
    // lets the tests see the loan bill being capped.
    e.bank = -3000;
    e.loanPayment = 5000;
    e.yearIncome = 112;
    return e;
}

TEST(Bills, KnownEmpire)
{
    const Empire e = Known();
    GalaxyEconomy galaxy;
    const Bills b = ComputeBills(e, galaxy);
    // The terms fit 2 a soldier, 4 a fighter, 12 a heavy cruiser and 5 a defense station, 3,120
    // together.
    EXPECT_EQ(b.militaryBill, 2000 + 800 + 120 + 200);
    // (200 x 30 + 1000 x 15 + 4 x 75 + 10 x 50) / 10 + 17 = 2197; / 100 x 10
    EXPECT_EQ(b.trainingBill, 210);
    // The 1000 is twice the population of 500, not the soldiers; the fresh empire's population of
    // 40 gives 80 in the same place further down. Insurgency 3 doubles the sum, while levels 1 and
    // 2 count it once.
    EXPECT_EQ(b.violenceBill, 2 * (27 + 1000));
    EXPECT_EQ(b.loanBill, 3000);  // never more than the debt
    EXPECT_EQ(b.planetBill, 27 * 1086);
    // Year income is kept in thousands, so 15 for each unit is 1.5% of 112,000.
    EXPECT_EQ(b.coordinatorBill, 112 * 15);
    // The training bill of 210 is left out of the required total.
    EXPECT_EQ(b.RequiredTotal(), 3120 + 2054 + 3000 + 29'322 + 1680);
}

TEST(Bills, EdgeCases)
{
    GalaxyEconomy galaxy;
    Empire e;
    e.Reset(0);
    Bills b = ComputeBills(e, galaxy);
    EXPECT_EQ(b.trainingBill, 0);   // effectiveness 100
    EXPECT_EQ(b.violenceBill, 0);   // insurgency 0
    EXPECT_EQ(b.loanBill, 0);
    EXPECT_EQ(b.militaryBill, 0);
    EXPECT_EQ(b.planetBill, 29'322);
    galaxy.inflation = true;
    EXPECT_EQ(ComputeBills(e, galaxy).planetBill, 27 * 980);  // year -20
    galaxy.inflation = false;

    e.insurgency = 1;
    EXPECT_EQ(ComputeBills(e, galaxy).violenceBill, 27 + 80);
    e.insurgency = 2;
    EXPECT_EQ(ComputeBills(e, galaxy).violenceBill, 27 + 80);

    e.bank = -9000;
    e.loanPayment = 5000;
    EXPECT_EQ(ComputeBills(e, galaxy).loanBill, 5000);

    e.yearIncome = 1000;
    galaxy.coordinatorFund = 1'500'000'000;  // not above 1,500,000,000: still asked for
    EXPECT_EQ(ComputeBills(e, galaxy).coordinatorBill, 15'000);
    galaxy.coordinatorFund = 1'500'000'001;
    EXPECT_EQ(ComputeBills(e, galaxy).coordinatorBill, 0);
}

TEST(Bills, TrainingBillCountsEachForce)
{
    struct Case {
        std::int32_t fighters;
        std::int32_t generals;
        std::int32_t cruisers;
        std::int32_t bill;
    };
    // Effectiveness 99 asks for one point: the bill is (forces / 10 + 17) / 100.
    const Case cases[] = {
        {1, 10, 1, 1},   // 30 + 750 + 50 = 830: 83 + 17 = 100
        {0, 11, 0, 0},   // 825: 82 + 17 = 99
        {0, 3, 12, 0},   // 225 + 600 = 825: 99
        {60, 0, 0, 1},   // 1,800: 180 + 17 = 197
    };
    for (const Case& c : cases) {
        Empire e;
        e.Reset(0);
        e.effectiveness = 99;
        e.fighters = c.fighters;
        e.generals = c.generals;
        e.heavyCruisers = c.cruisers;
        EXPECT_EQ(ComputeBills(e, GalaxyEconomy{}).trainingBill, c.bill)
            << c.fighters << " fighters, " << c.generals << " generals, " << c.cruisers << " cruisers";
    }
}

TEST(Bills, LoanBillIsThePaymentButNeverMoreThanTheDebt)
{
    struct Case {
        std::int32_t bank;
        std::int32_t loanPayment;
        std::int32_t bill;
    };
    const Case cases[] = {
        {-1, 5000, 1},
        {-3000, 3001, 3000},
        {-3000, 3000, 3000},
        {-3000, 2999, 2999},
        {0, 5000, 0},   // no loan, whatever payment is left on record
        {7, 5000, 0},
    };
    for (const Case& c : cases) {
        Empire e;
        e.Reset(0);
        e.bank = c.bank;
        e.loanPayment = c.loanPayment;
        EXPECT_EQ(ComputeBills(e, GalaxyEconomy{}).loanBill, c.bill) << c.bank << " paying " << c.loanPayment;
    }
}

TEST(Bills, UpkeepPerPlanetGrowsEightfold)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 948}, {11, 948}, {12, 1086}, {27, 1086}, {523, 1086},
        {524, 1266}, {1035, 1266}, {1036, 1422},
        // d = planets + 500 ends at 4 from 2,048 (1,548 planets), at 5 from
        // 2,560, at 6 from 3,072, at 7 from 3,584 and at 1 again from 4,096.
        {1547, 1422}, {1548, 1000 + 533}, {2059, 1533}, {2060, 1000 + 619},
        {2571, 1619}, {2572, 1000 + 689}, {3083, 1689}, {3084, 1000 + 748},
        {3595, 1748}, {3596, 1800 + 86},
    };
    for (const auto& [planets, upkeep] : cases) {
        EXPECT_EQ(PlanetUpkeepPerPlanet(planets), upkeep) << planets;
    }
}

TEST(ApplyPayments, PayingInFull)
{
    Empire e = Known();
    GalaxyEconomy galaxy;
    galaxy.coordinatorFund = 100;
    const Bills b = ComputeBills(e, galaxy);
    // The second argument is what was due and the third what was paid, so passing the same bills
    // twice means full payment. The call changes both the empire and the galaxy, which is why the
    // bills are computed beforehand.
    ApplyPayments(e, b, b, galaxy);
    EXPECT_EQ(e.effectiveness, 100);  // 210 / 10 = 21 a point, ten points
    EXPECT_EQ(e.insurgency, 2);
    EXPECT_EQ(e.bank.Value(), 0);
    EXPECT_EQ(e.loanPayment, 0);
    EXPECT_EQ(e.troubleFlags, 0);
    EXPECT_EQ(e.militaryPayShortfall, 0);
    // The fund counts whole thousands: 1,680 paid adds 1.
    EXPECT_EQ(galaxy.coordinatorFund, 101);
    EXPECT_EQ(e.goodwill, 0);
    // The 39,386 is the required total of 39,176 plus the 210 for training, which does count here.
    // The result is 72,614 / 27 = 2689.
    EXPECT_EQ(e.netIncomePerPlanet, (112'000 - 39'386) / 27);
}

TEST(ApplyPayments, AYearIncomeOfTwoMillionLeavesTheNetIncomeAlone)
{
    Empire e = Known();
    e.yearIncome = 2'000'000;
    // A preset value tells an untouched field from a recomputed one, which would come out in the
    // millions.
    e.netIncomePerPlanet = 1'234;
    GalaxyEconomy galaxy;
    const Bills b = ComputeBills(e, galaxy);
    ApplyPayments(e, b, b, galaxy);
    EXPECT_EQ(e.netIncomePerPlanet, 1'234);
}

TEST(ApplyPayments, ShortMilitaryPay)
{
    Empire e = Known();
    GalaxyEconomy galaxy;
    const Bills b = ComputeBills(e, galaxy);
    Bills paid = b;
    paid.militaryBill = 0;
    ApplyPayments(e, b, paid, galaxy);
    EXPECT_EQ(e.militaryPayShortfall, -3120 / 32);
    EXPECT_EQ(e.effectivenessAfterShortfall, 90 - 97);
    EXPECT_EQ(e.troubleFlags, 0x08);  // bit 3 of the stored byte

    Empire big;
    big.Reset(0);
    big.soldiers = 5000;  // a bill of 10,000
    const Bills bigBills = ComputeBills(big, galaxy);
    ApplyPayments(big, bigBills, Bills{}, galaxy);
    EXPECT_EQ(big.militaryPayShortfall, -99);
}

TEST(ApplyPayments, TrainingBuysPointsUpToOneAndAHalfBills)
{
    struct Case {
        int effectiveness;
        std::int32_t paid;
        int expected;
        std::int32_t soldiers = 6660;
        std::int32_t perPoint = 100;
    };
    // 6,660 soldiers: (99,900 / 10 + 17) / 100 = 100 x h.
    const Case cases[] = {
        {90, 1000, 100}, {90, 2000, 100}, {90, 500, 95}, {90, 99, 90},
        {80, 1500, 95}, {80, 3000, 100}, {80, 9000, 100},
        {50, 9000, 80},  // bill 2,000: only 3,000 counts, 30 points of 100
        // 56 soldiers: (840 / 10 + 17) / 100 = 1 x h, one credit a point.
        {90, 10, 100, 56, 1}, {90, 4, 94, 56, 1},
        // No forces: a bill of 0, and a point that costs nothing buys nothing.
        {90, 0, 90, 0, 0},
    };
    for (const Case& c : cases) {
        Empire e;
        e.Reset(0);
        e.soldiers = c.soldiers;
        e.effectiveness = static_cast<std::int8_t>(c.effectiveness);
        GalaxyEconomy galaxy;
        const Bills b = ComputeBills(e, galaxy);
        ASSERT_EQ(b.trainingBill, c.perPoint * std::min(100 - c.effectiveness, 20));
        Bills paid = b;
        paid.trainingBill = c.paid;
        ApplyPayments(e, b, paid, galaxy);
        EXPECT_EQ(e.effectiveness, c.expected) << c.effectiveness << " paying " << c.paid;
    }
}

TEST(ApplyPayments, ViolenceFallsAtNinetyPerCent)
{
    for (const auto& [paid, insurgency] : {std::pair{1849, 2}, std::pair{1848, 3}}) {
        Empire e = Known();
        GalaxyEconomy galaxy;
        const Bills b = ComputeBills(e, galaxy);  // violence 2,054; 90% = 2,054 - 205
        Bills p = b;
        p.violenceBill = paid;
        ApplyPayments(e, b, p, galaxy);
        EXPECT_EQ(e.insurgency, insurgency) << paid;
    }
    // Level 1 pays a bill of (1 + 1) / 2 x (27 + 80) and falls to 0; level 0
    // pays its bill of 0 and stays where it is.
    for (const auto& [level, after] : {std::pair{1, 0}, std::pair{0, 0}}) {
        Empire e;
        e.Reset(0);
        e.insurgency = level;
        GalaxyEconomy galaxy;
        const Bills b = ComputeBills(e, galaxy);
        ApplyPayments(e, b, b, galaxy);
        EXPECT_EQ(e.insurgency, after) << level;
    }
}

TEST(ApplyPayments, TheLoanPaymentStandsUntilTheDebtIsPaid)
{
    struct Case {
        std::int32_t paid;
        std::int32_t bank;
        std::int32_t loanPayment;
    };
    const Case cases[] = {{2999, -1, 5000}, {3000, 0, 0}, {0, -3000, 5000}};
    for (const Case& c : cases) {
        Empire e = Known();  // owes 3,000 at 5,000 a year
        GalaxyEconomy galaxy;
        const Bills b = ComputeBills(e, galaxy);
        Bills p = b;
        p.loanBill = c.paid;
        ApplyPayments(e, b, p, galaxy);
        EXPECT_EQ(e.bank.Value(), c.bank) << c.paid;
        EXPECT_EQ(e.loanPayment, c.loanPayment) << c.paid;
    }
}

TEST(ApplyPayments, UnpaidUpkeepMarksPlanetsToLose)
{
    // Nothing paid: c = 29,322 / 30 x (27 - 3) / 2000 = 11, d = 27 / 11 = 2;
    // half of each type makes 10, and seed 777's first draw, 6, adds the
    // government planet.
    {
        Empire e = Known();
        GalaxyEconomy galaxy;
        const Bills b = ComputeBills(e, galaxy);
        Bills p = b;
        p.planetBill = 0;
        SeedRandom(777);
        ApplyPayments(e, b, p, galaxy);
        const std::array<std::int32_t, kPlanetTypes> expected = {0, 1, 4, 0, 0, 4, 1, 1, 0, 0};
        EXPECT_EQ(e.planetsToLose, expected);
        EXPECT_EQ(e.troubleFlags, 0x01);  // bit 0 of the stored byte
        Random check(777);
        check.Draw();
        EXPECT_EQ(GameRandom().State(), check.State());
    }
    // Half paid: c = 14,661 / 30 x 24 / 2000 = 5, d = 5: tourism 1 and ore 1
    // by proportion; seed 777 then draws 6 (government, 0 -> 1), 9 (no
    // antipollution planet), 6 (no second government planet), 5 (ore) and
    // 2 (tourism), which makes 5.
    {
        Empire e = Known();
        GalaxyEconomy galaxy;
        const Bills b = ComputeBills(e, galaxy);
        Bills p = b;
        p.planetBill = 14'661;
        SeedRandom(777);
        ApplyPayments(e, b, p, galaxy);
        const std::array<std::int32_t, kPlanetTypes> expected = {0, 0, 2, 0, 0, 2, 1, 0, 0, 0};
        EXPECT_EQ(e.planetsToLose, expected);
        Random check(777);
        for (int i = 0; i < 5; ++i) {
            check.Draw();
        }
        EXPECT_EQ(GameRandom().State(), check.State());
    }
}

TEST(ApplyPayments, UnpaidUpkeepMarksItsShareOfThePlanets)
{
    struct Case {
        bool inflation;
        std::int16_t year;
        std::int32_t paid;
        std::int32_t marked;  // c
    };
    // A fresh empire: 27 planets, one of them government, so c = unpaid /
    // (bill / 1000 + 1) x 24 / 2000.
    const Case cases[] = {
        // Inflation at year 0: a bill of 27 x 1000; 2,324 unpaid / 28 = 83,
        // x 24 = 1,992: not one planet.
        {true, 0, 27'000 - 2324, 0},
        // Year -1: 27 x 999 = 26,973; 2,268 / 27 = 84, x 24 = 2,016: one.
        {true, -1, 26'973 - 2268, 1},
        // No inflation, 27 x 1086 = 29,322: 24,990 / 30 = 833, x 24 = 19,992: 9.
        {false, -20, 29'322 - 24'990, 9},
        // 7,500 / 30 = 250, x 24 = 6,000: exactly 3.
        {false, -20, 29'322 - 7500, 3},
    };
    for (const Case& c : cases) {
        Empire e;
        e.Reset(0);
        e.year = c.year;
        GalaxyEconomy galaxy;
        galaxy.inflation = c.inflation;
        const Bills b = ComputeBills(e, galaxy);
        Bills p = b;
        p.planetBill = c.paid;
        SeedRandom(777);
        ApplyPayments(e, b, p, galaxy);
        const std::int32_t marked = std::accumulate(e.planetsToLose.begin(), e.planetsToLose.end(), 0);
        EXPECT_EQ(marked, c.marked) << "bill " << b.planetBill << " paying " << c.paid;
        EXPECT_EQ(e.troubleFlags, c.marked > 0 ? 0x01 : 0x00) << "bill " << b.planetBill << " paying " << c.paid;
    }
}

TEST(ApplyPayments, PetroleumPlanetsAreMarkedByTheirShareToo)
{
    // Nine petroleum planets in place of the ore: 24,990 of 29,322 unpaid
    // marks c = 9, d = 27 / 9 = 3: a third of each type makes 8, and the
    // first draw, 2, adds a tourism planet.
    Empire e;
    e.Reset(0);
    e.planets[kPetroleum].count = 9;
    e.planets[kOre].count = 0;
    GalaxyEconomy galaxy;
    const Bills b = ComputeBills(e, galaxy);
    Bills p = b;
    p.planetBill = 29'322 - 24'990;
    GameRandom().Seed(SeedForNextDraw(2));
    ApplyPayments(e, b, p, galaxy);
    const std::array<std::int32_t, kPlanetTypes> expected = {3, 1, 4, 0, 0, 0, 0, 1, 0, 0};
    EXPECT_EQ(e.planetsToLose, expected);
}

TEST(ApplyPayments, TheShareOfAHugeEmpireIsTakenOneInTenThousandAtMost)
{
    // 10,000 ore, 9,999 tourism and 9,997 government planets: 29,996, whose
    // upkeep is -1400 + 4 x 800 + 748 = 2,548 a planet, 76,429,808 in all.
    // Leaving 400 x 76,430 unpaid gives c = 400 x (29,996 - 29,991) / 2000 = 1,
    // and d = 29,996 / 1 is held at 10,000: one ore planet, no tourism.
    Empire e;
    e.Reset(0);
    e.planets = {};
    e.planets[kOre].count = 10'000;
    e.planets[kTourism].count = 9999;
    e.planets[kGovernment].count = 9997;
    GalaxyEconomy galaxy;
    const Bills b = ComputeBills(e, galaxy);
    ASSERT_EQ(b.planetBill, 76'429'808);
    Bills p = b;
    p.planetBill = 76'429'808 - 400 * 76'430;
    GameRandom().Seed(SeedForNextDraw(6));  // a draw, were one made, would pick government
    ApplyPayments(e, b, p, galaxy);
    std::array<std::int32_t, kPlanetTypes> expected{};
    expected[kOre] = 1;
    EXPECT_EQ(e.planetsToLose, expected);
}

TEST(ApplyPayments, OverpayingTheCoordinatorEarnsGoodwill)
{
    struct Case {
        std::int32_t extra;
        std::int32_t goodwill;
    };
    // g = extra / (112 + 1); above 1000 it loses 1000.
    const Case cases[] = {{0, 0}, {112, 0}, {565, 5}, {113 * 1000, 1000}, {113 * 1001, 1}, {113 * 1500, 500}};
    for (const Case& c : cases) {
        Empire e = Known();
        GalaxyEconomy galaxy;
        galaxy.coordinatorFund = 0;
        const Bills b = ComputeBills(e, galaxy);
        Bills p = b;
        // The whole payment goes to the fund, not just the extra: 1,680 + 565 adds 2 thousands,
        // while goodwill comes from the 565 alone.
        p.coordinatorBill = b.coordinatorBill + c.extra;
        ApplyPayments(e, b, p, galaxy);
        EXPECT_EQ(e.goodwill, c.goodwill) << c.extra;
        EXPECT_EQ(galaxy.coordinatorFund, p.coordinatorBill / 1000) << c.extra;
    }
}

TEST(ApplyPayments, TheFundGrowsByEveryThousandPaid)
{
    for (const auto& [paid, fund] : {std::pair{999, 100}, std::pair{1000, 101}, std::pair{1999, 101}}) {
        Empire e = Known();
        GalaxyEconomy galaxy;
        galaxy.coordinatorFund = 100;
        const Bills b = ComputeBills(e, galaxy);
        Bills p = b;
        p.coordinatorBill = paid;
        ApplyPayments(e, b, p, galaxy);
        EXPECT_EQ(galaxy.coordinatorFund, fund) << paid;
    }
}

TEST(ApplyPayments, NetIncomePerPlanet)
{
    struct Case {
        std::int32_t planets;  // all of them ore
        std::int32_t yearIncome;
        std::int32_t expected;
    };
    // Nothing but ore planets and no forces: the bills are the planet upkeep
    // (948 a planet below 12 planets) and 15 per thousand of income.
    const Case cases[] = {
        {1, 10, (10'000 - 948 - 150) / 1},
        {2, 1'999'999, (1'999'999'000 - 2 * 948 - 29'999'985) / 2},
        {2, 2'000'000, -77},  // left as it was
        {0, 10, -77},         // no planets to share it
    };
    for (const Case& c : cases) {
        Empire e;
        e.Reset(0);
        e.planets = {};
        e.planets[kOre].count = c.planets;
        e.yearIncome = c.yearIncome;
        e.netIncomePerPlanet = -77;
        GalaxyEconomy galaxy;
        const Bills b = ComputeBills(e, galaxy);
        ApplyPayments(e, b, b, galaxy);
        EXPECT_EQ(e.netIncomePerPlanet, c.expected) << c.planets << " planets, income " << c.yearIncome;
    }
}

} // namespace
} // namespace qel
