#pragma once
// The end of a turn (step 16): a donation to the Galactic Coordinator and a
// deposit of the rest of the money, as the ruler's preferences say.
#include <cstdint>

#include "empire/empire.h"
#include "empire/galaxy_economy.h"

namespace qel {

class OutputStream;

// One of the ruler's standing choices: whether to ask, and the answer to
// take (as the default when asking, as the decision otherwise).
struct Preference {
    bool ask = true;
    bool answer = true;
};

// The three preferences of the player record that steer a turn.
struct TurnPreferences {
    Preference payment;   // paying the year's bills automatically
    Preference donation;  // donating to the Coordinator
    Preference deposit;   // depositing the rest of the money
};

// 1% of last year's income, or all the money if that is less; never below 0.
std::int64_t SuggestedDonation(const Empire& empire);

// A donation that was decided on: the fund grows by a thousandth of it, and
// goodwill by donation / yearIncome / 10, within 0-10 (nothing when there was
// no income).
void CreditDonation(Empire& empire, std::int64_t donation, GalaxyEconomy& galaxy);

// Moves `working` money into the bank as far as the bank's limit allows;
// returns what is left over.
std::int64_t DepositRest(Empire& empire, std::int64_t working);

// Turn step 16 for an empire: asks (as the preferences say) and applies.
void EndOfTurn(Empire& empire, GalaxyEconomy& galaxy, const TurnPreferences& preferences,
               OutputStream& out);

} // namespace qel
