#pragma once
// Paying the year's bills (turn step 6): automatically when the money
// suffices and the ruler wants it, otherwise bill by bill.
#include <cstdint>
#include <functional>
#include <string_view>

#include "empire/bills.h"
#include "empire/end_of_turn.h"

namespace qel {

class OutputStream;

// One payment question for `bill` out of `working` money, at least `minimum`
// (lowered to the money there is). Returns the amount paid, which is taken
// from `working`. A bill of 0 or less asks nothing and pays 0.
std::int64_t PayPrompt(std::string_view message, std::int32_t bill, std::int64_t& working,
                       std::int64_t minimum, OutputStream& out);

// Turn step 6. `visitBank` runs the bank when the ruler asks for it before
// paying by hand (it may be empty: then the offer is still made and nothing
// happens).
void PayBills(Empire& empire, GalaxyEconomy& galaxy, const TurnPreferences& preferences,
              const std::function<void()>& visitBank, OutputStream& out);

} // namespace qel
