#pragma once
// What an empire pays when bonds it issued mature.
#include <cstdint>

#include "empire/empire.h"

namespace qel {

// Takes `due` credits from the issuer's money, then its savings, then by
// selling assets in passes at a third of their prices, and reports it to
// the issuer. What was paid: less than `due` when nothing was left to sell.
std::int64_t CollectBondPayment(Empire& issuer, std::int64_t due, bool inflation);

} // namespace qel
