/*
 * Holds the arithmetic of the end of a turn: the donation to suggest, what a donation earns, and
 * how much the bank can take.
 */
#include "empire/end_of_turn.h"

#include <algorithm>

#include "empire/wide_math.h"

namespace qel {

std::int64_t SuggestedDonation(const Empire& empire)
{
    // An income of 5000 gives 50000, which the money at hand may lower.
    const Wide onePerCent = Wide{empire.yearIncome.Value()} * 1000 / 100;
    return AtLeastZero(std::min<Wide>(onePerCent, empire.money.Value()));
}

void CreditDonation(Empire& empire, std::int64_t donation, GalaxyEconomy& galaxy)
{
    galaxy.coordinatorFund = Clamp32(Wide{galaxy.coordinatorFund} + donation / 1000);
    const Wide income = empire.yearIncome.Value();
    if (income != 0) {
        // Donating that 50000 earns 50000 / 5000 / 10 = 1 point.
        const Wide points = std::clamp<Wide>(donation / income / 10, 0, 10);
        empire.goodwill = Clamp32(Wide{empire.goodwill} + points);
    }
}

std::int64_t DepositRest(Empire& empire, std::int64_t working)
{
    if (working <= 0) {
        return working;
    }
    const Wide room = Wide{Money::kLimit} - empire.bank.Value();
    const Wide deposit = std::min(working, room);
    empire.bank += deposit;
    return working - deposit;
}

} // namespace qel
