#pragma once
// The year's six bills (turn step 6), what paying them, or paying too little
// or too much, does to the empire.
#include <cstdint>

#include "empire/empire.h"
#include "empire/galaxy_economy.h"

namespace qel {

// Six amounts in credits; the same shape records what was paid.
struct Bills {
    std::int32_t militaryBill = 0;
    std::int32_t trainingBill = 0;
    std::int32_t violenceBill = 0;
    std::int32_t loanBill = 0;
    std::int32_t planetBill = 0;
    std::int32_t coordinatorBill = 0;

    // What the empire is told it requires: everything but the optional
    // training bill.
    std::int64_t RequiredTotal() const;
    // All six.
    std::int64_t Sum() const;

    friend bool operator==(const Bills&, const Bills&) = default;
};

// Above this fund (thousands of credits) the Coordinator asks for nothing.
inline constexpr std::int32_t kCoordinatorFundSaturated = 1'500'000'000;

// Upkeep per planet without inflation, for an empire of `totalPlanets`.
std::int32_t PlanetUpkeepPerPlanet(std::int32_t totalPlanets);

Bills ComputeBills(const Empire& empire, const GalaxyEconomy& galaxy);

// Applies the consequences of `paid` against `bills`: short military pay,
// training, violence, the loan, planet upkeep (which may mark planets to
// lose, drawing from the random source), the Coordinator's share (into
// `galaxy.coordinatorFund`) and the net income per planet. The money itself
// has already been taken.
void ApplyPayments(Empire& empire, const Bills& bills, const Bills& paid, GalaxyEconomy& galaxy);

// Automatic payment: `money` loses the required total and every bill counts
// as paid in full, the optional training included without being charged.
void PayAutomatically(Empire& empire, const Bills& bills, GalaxyEconomy& galaxy);

} // namespace qel
