#pragma once
// What the economy services read and change besides the empire: the open
// galaxy's record (food on the market, interest rate), the galaxy-level
// economy that the play loop copies back after every step (the
// Coordinator's fund, inflation) and the bank's terms.
#include <cstdint>
#include <string>

#include "empire/galaxy_economy.h"
#include "storage/galaxy/galaxy_record.h"

namespace qel {

struct SystemRecord;

// The bank as a visit sees it.
struct BankTerms {
    // A whole percentage (the galaxy's interest rate).
    std::int32_t interestRate = 3;
    std::string bankName;
    // The galaxy's turns per maintenance interval, for the term of the
    // Treasury's bonds.
    std::int32_t turnsPerInterval = 5;
};

// The terms of the galaxy and system of this run.
BankTerms BankTermsOf(const GalaxyRecord& galaxy, const SystemRecord& system);

struct EconomyContext {
    GalaxyRecord& galaxy;
    GalaxyEconomy& economy;
    BankTerms bank;
};

} // namespace qel
