// The year's bills and the consequences of paying them.
#include <gtest/gtest.h>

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
    // With inflation on, the year enters the price: at year -20 a planet costs 980 instead of
    // 1086.
    galaxy.inflation = true;
    EXPECT_EQ(ComputeBills(e, galaxy).planetBill, 27 * 980);  // year -20
    galaxy.inflation = false;

    e.insurgency = 1;
    EXPECT_EQ(ComputeBills(e, galaxy).violenceBill, 27 + 80);
    e.insurgency = 2;
    EXPECT_EQ(ComputeBills(e, galaxy).violenceBill, 27 + 80);

    // Now the debt is larger than the agreed payment, so the payment sets the bill.
    e.bank = -9000;
    e.loanPayment = 5000;
    EXPECT_EQ(ComputeBills(e, galaxy).loanBill, 5000);

    e.yearIncome = 1000;
    // The limit itself still brings a bill, 1000 x 15; one more in the fund and nothing is due.
    galaxy.coordinatorFund = kCoordinatorFundSaturated;
    EXPECT_EQ(ComputeBills(e, galaxy).coordinatorBill, 15'000);
    galaxy.coordinatorFund = kCoordinatorFundSaturated + 1;
    EXPECT_EQ(ComputeBills(e, galaxy).coordinatorBill, 0);
}

TEST(Bills, UpkeepPerPlanetGrowsEightfold)
{
    // The rows sit on both sides of each step: the price changes at 12, 524 and 1036 planets. The
    // new price holds for all the planets, not just those above the step, so going from 11 to 12
    // raises the whole bill from 10,428 to 13,032.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 948}, {11, 948}, {12, 1086}, {27, 1086}, {523, 1086},
        {524, 1266}, {1035, 1266}, {1036, 1422},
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
    // The division truncates, so 97.5 becomes 97. The effectiveness left after it is stored as -7,
    // not raised to zero.
    EXPECT_EQ(e.militaryPayShortfall, -3120 / 32);
    EXPECT_EQ(e.effectivenessAfterShortfall, 90 - 97);
    EXPECT_EQ(e.troubleFlags, kTroubleMilitaryPayShort);

    Empire big;
    big.Reset(0);
    big.soldiers = 5000;  // a bill of 10,000
    const Bills bigBills = ComputeBills(big, galaxy);
    // An empty Bills pays nothing at all. 10,000 / 32 would be 312, but the shortfall stops at 99.
    ApplyPayments(big, bigBills, Bills{}, galaxy);
    EXPECT_EQ(big.militaryPayShortfall, -99);
}

TEST(ApplyPayments, TrainingBuysPointsUpToOneAndAHalfBills)
{
    struct Case {
        int effectiveness;
        std::int32_t paid;
        int expected;
    };
    // 6,660 soldiers: (99,900 / 10 + 17) / 100 = 100 x h.
    const Case cases[] = {
        {90, 1000, 100}, {90, 2000, 100}, {90, 500, 95}, {90, 99, 90},
        {80, 1500, 95}, {80, 3000, 100}, {80, 9000, 100},
        {50, 9000, 80},  // bill 2,000: only 3,000 counts, 30 points of 100
    };
    for (const Case& c : cases) {
        Empire e;
        e.Reset(0);
        e.soldiers = 6660;
        e.effectiveness = static_cast<std::int8_t>(c.effectiveness);
        GalaxyEconomy galaxy;
        const Bills b = ComputeBills(e, galaxy);
        // The bill covers at most 20 missing points, so at 50 it is 2,000 and not 5,000. The
        // expected results rest on this bill, so the test stops here if it differs.
        ASSERT_EQ(b.trainingBill, 100 * std::min(100 - c.effectiveness, 20));
        Bills paid = b;
        paid.trainingBill = c.paid;
        ApplyPayments(e, b, paid, galaxy);
        EXPECT_EQ(e.effectiveness, c.expected) << c.effectiveness << " paying " << c.paid;
    }
}

TEST(ApplyPayments, ViolenceFallsAtNinetyPerCent)
{
    // 1,849 is the least that counts as nine tenths and lowers the level from 3 to 2. With 1,848
    // the level stays where it was.
    for (const auto& [paid, insurgency] : {std::pair{1849, 2}, std::pair{1848, 3}}) {
        Empire e = Known();
        GalaxyEconomy galaxy;
        const Bills b = ComputeBills(e, galaxy);  // violence 2,054; 90% = 2,054 - 205
        Bills p = b;
        p.violenceBill = paid;
        ApplyPayments(e, b, p, galaxy);
        EXPECT_EQ(e.insurgency, insurgency) << paid;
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
        // The entries add up to c, 11. Dividing by d = 2 turns the nine tourism and nine ore
        // planets into 4 each.
        const std::array<std::int32_t, kPlanetTypes> expected = {0, 1, 4, 0, 0, 4, 1, 1, 0, 0};
        EXPECT_EQ(e.planetsToLose, expected);
        EXPECT_EQ(e.troubleFlags, kTroubleLosePlanets);
        // A second generator with the same seed is moved on by the expected number of draws. Equal
        // states prove that the loss used exactly that many, which a check of the planets alone
        // would miss.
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
        // The draws that added no planet count too, so there are five for three planets added.
        for (int i = 0; i < 5; ++i) {
            check.Draw();
        }
        EXPECT_EQ(GameRandom().State(), check.State());
    }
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

} // namespace
} // namespace qel
