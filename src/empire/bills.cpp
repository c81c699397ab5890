/*
 * Works out the six yearly bills of an empire and applies what follows from the sums paid.
 * ComputeBills only reads its arguments, while ApplyPayments gives each bill and its payment to a
 * helper that changes the empire or the Coordinator's fund. The bills must be computed before
 * payments are applied, because training and loan payments change the figures behind them. Amounts
 * are worked out in Wide and clamped when stored in 32 bits.
 */
#include "empire/bills.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "empire/wide_math.h"
#include "terminal/random.h"

namespace qel {

namespace {

// The upkeep added for the final d of PlanetUpkeepPerPlanet, d = 1 to 7.
constexpr std::array<std::int32_t, 8> kUpkeepFill = {0, 86, 266, 422, 533, 619, 689, 748};

std::int32_t TrainingBill(const Empire& e)
{
    const Wide forces = Wide{e.fighters} * 30 + Wide{e.soldiers} * 15 + Wide{e.generals} * 75
        + Wide{e.heavyCruisers} * 50;
    // The points missing from 100, at most 20; at full effectiveness the bill is 0. With 100
    // fighters and 200 soldiers forces are 6000, so 20 points cost (600 + 17) / 100 * 20 = 120.
    const Wide h = std::min(100 - int{e.effectiveness}, 20);
    return Clamp32(Mul((forces / 10 + 17) / 100, h));
}

std::int32_t LoanBill(const Empire& e)
{
    if (e.bank.Value() >= 0) {
        return 0;
    }
    const Wide debt = -Wide{e.bank.Value()};
    // The agreed payment, but no more than the debt: a payment of 500 on a debt of 300 is billed
    // as 300.
    return Clamp32(Wide{e.loanPayment} - debt > 0 ? debt : e.loanPayment);
}

std::int32_t PlanetBill(const Empire& e, bool inflation)
{
    const Wide planets = e.TotalPlanets();
    const Wide perPlanet = inflation ? Wide{e.year} + 1000 : PlanetUpkeepPerPlanet(e.TotalPlanets());
    return Clamp32(AtLeastZero(planets * perPlanet));
}

void ShortMilitaryPay(Empire& e, Wide bill, Wide paid)
{
    if (paid >= bill) {
        return;
    }
    // A negative figure close to the unpaid percentage: a bill of 1000 with 500 paid gives -500 /
    // 11 = -45. The added 1 keeps the divisor above zero for small bills.
    const Wide shortfall = std::clamp<Wide>((paid - bill) / (bill / 100 + 1), -128, 127);
    e.militaryPayShortfall = static_cast<std::int8_t>(shortfall);
    // Only the result is noted here; effectiveness itself is left unchanged.
    e.effectivenessAfterShortfall =
        static_cast<std::int8_t>(std::clamp<Wide>(e.effectiveness + shortfall, -128, 127));
    e.troubleFlags |= kTroubleMilitaryPayShort;
}

// Each point of effectiveness costs the bill divided by the points it asks
// for; at most one and a half bills count.
void Train(Empire& e, Wide bill, Wide paid)
{
    // At effectiveness 70 a bill of 2000 gives a price of 100 per point, so full payment reaches
    // 90 and one and a half times the bill reaches 100.
    const Wide price = e.effectiveness >= 100 ? bill : bill / std::min(100 - int{e.effectiveness}, 20);
    Wide counted = std::min(paid, bill + bill / 2);
    while (price > 0 && counted >= price && e.effectiveness < 100) {
        e.effectiveness = static_cast<std::int8_t>(std::clamp(e.effectiveness + 1, 0, 100));
        counted -= price;
    }
}

void EaseViolence(Empire& e, Wide bill, Wide paid)
{
    // Nine tenths of the bill is enough: 900 paid on 1000 lowers the level by one.
    if (paid >= bill - bill / 10 && e.insurgency > 0) {
        --e.insurgency;
    }
}

void RepayLoan(Empire& e, Wide paid)
{
    // A debt is a negative bank balance, so paying raises it; at 0 or above the yearly payment
    // ends.
    e.bank += paid;
    if (e.bank.Value() >= 0) {
        e.loanPayment = 0;
    }
}

Wide SumToLose(const Empire& e)
{
    return std::accumulate(e.planetsToLose.begin(), e.planetsToLose.end(), Wide{0});
}

// Unpaid upkeep marks c planets to be lost in step 19, spread over the types
// in proportion to their counts and then at random.
void MarkPlanetsToLose(Empire& e, Wide bill, Wide paid)
{
    if (paid >= bill) {
        return;
    }
    const Wide planets = e.TotalPlanets();
    // Each government planet takes three off the base, so an empire with a third or more of them
    // loses none. With 100 planets, 10 of them government, and nothing paid on 100000, c is 990 *
    // 70 / 2000 = 34.
    const Wide c = Mul((bill - paid) / (bill / 1000 + 1), planets - Wide{e.planets[kGovernment].count} * 3) / 2000;
    if (c <= 0) {
        return;
    }
    const Wide d = std::clamp<Wide>(planets / c, 1, 10'000);
    e.troubleFlags |= kTroubleLosePlanets;
    for (int t = 0; t < kPlanetTypes; ++t) {
        e.planetsToLose[static_cast<std::size_t>(t)] = Clamp32(e.planets[static_cast<std::size_t>(t)].count / d);
    }
    // Fills up to c one planet at a time. The limit on tries ends the loop when draws keep hitting
    // types with none left to mark, so fewer than c may be marked.
    for (int tries = 0; tries < 100 && SumToLose(e) < c; ++tries) {
        const auto t = static_cast<std::size_t>(Rnd(kPlanetTypes));
        if (e.planets[t].count > e.planetsToLose[t]) {
            ++e.planetsToLose[t];
        }
    }
}

void PayCoordinator(Empire& e, Wide bill, Wide paid, GalaxyEconomy& galaxy)
{
    if (paid > bill) {
        // Goodwill grows with the excess relative to income: 20000 over the bill at an income of
        // 999 gives 20. The 1 covers an income of 0.
        Wide g = Div(paid - bill, Wide{e.yearIncome.Value()} + 1);
        if (g > 1000) {
            g -= 1000;
        }
        if (g > 0) {
            e.goodwill = Clamp32(Wide{e.goodwill} + g);
        }
    }
    // The fund counts thousands, so a payment of 2500 adds 2.
    galaxy.coordinatorFund = Clamp32(Wide{galaxy.coordinatorFund} + paid / 1000);
}

void RecordNetIncome(Empire& e, const Bills& bills)
{
    // Uses the bills as asked, not as paid. Without planets, or from an income of 2,000,000 up,
    // the field keeps its former value.
    const Wide planets = e.TotalPlanets();
    if (planets > 0 && e.yearIncome.Value() < 2'000'000) {
        e.netIncomePerPlanet = Clamp32((Wide{e.yearIncome.Value()} * 1000 - bills.Sum()) / planets);
    }
}

} // namespace

std::int64_t Bills::RequiredTotal() const
{
    return Wide{militaryBill} + violenceBill + loanBill + planetBill + coordinatorBill;
}

std::int64_t Bills::Sum() const { return RequiredTotal() + trainingBill; }

std::int32_t PlanetUpkeepPerPlanet(std::int32_t totalPlanets)
{
    Wide e = -1400;
    Wide d = Wide{totalPlanets} + 500;
    while (d >= 8) {
        e += 800;
        d /= 8;
    }
    // For 500 planets d starts at 1000 and is divided three times down to 1, so the upkeep is
    // -1400 + 2400 + 86 = 1086.
    if (d >= 1 && d <= 7) {
        e += kUpkeepFill[static_cast<std::size_t>(d)];
    }
    return Clamp32(e);
}

Bills ComputeBills(const Empire& e, const GalaxyEconomy& galaxy)
{
    Bills bills;
    bills.militaryBill = Clamp32(Wide{e.soldiers} * 2 + Wide{e.fighters} * 4 + Wide{e.heavyCruisers} * 12
                                 + Wide{e.defenseStations} * 5);
    bills.trainingBill = TrainingBill(e);
    // Levels 1 and 2 both give a factor of 1, levels 3 and 4 a factor of 2, and level 0 no bill.
    bills.violenceBill = Clamp32(Mul((Wide{e.insurgency} + 1) / 2, Wide{e.TotalPlanets()} + Wide{e.population} * 2));
    bills.loanBill = LoanBill(e);
    bills.planetBill = PlanetBill(e, galaxy.inflation);
    bills.coordinatorBill = galaxy.coordinatorFund > kCoordinatorFundSaturated
        ? 0
        : Clamp32(Wide{e.yearIncome.Value()} * galaxy.galacticTaxRate);
    return bills;
}

void ApplyPayments(Empire& empire, const Bills& bills, const Bills& paid, GalaxyEconomy& galaxy)
{
    // Must come before Train, since the effectiveness after a shortfall is worked out from the
    // untrained value.
    ShortMilitaryPay(empire, bills.militaryBill, paid.militaryBill);
    Train(empire, bills.trainingBill, paid.trainingBill);
    EaseViolence(empire, bills.violenceBill, paid.violenceBill);
    RepayLoan(empire, paid.loanBill);
    MarkPlanetsToLose(empire, bills.planetBill, paid.planetBill);
    PayCoordinator(empire, bills.coordinatorBill, paid.coordinatorBill, galaxy);
    RecordNetIncome(empire, bills);
}

void PayAutomatically(Empire& empire, const Bills& bills, GalaxyEconomy& galaxy)
{
    // Nothing here checks that the money covers the total; that is left to the caller.
    empire.money -= bills.RequiredTotal();
    ApplyPayments(empire, bills, bills, galaxy);
}

} // namespace qel
