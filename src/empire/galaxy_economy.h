#pragma once
// The galaxy-level values the yearly economy reads and changes. The play loop
// fills one from the galaxy record before a step and copies the changed
// fields back after it (petroleumPrice, coordinatorFund).
#include <cstdint>

#include "empire/empire_table.h"

namespace qel {

struct GalaxyEconomy {
    // The open galaxy's empires, for the petroleum price and free-trade
    // partners; null while no galaxy is open.
    const EmpireTable* empires = nullptr;
    // Credits per petroleum planet per year; production recomputes it.
    std::int32_t petroleumPrice = 1900;
    // Planet upkeep follows the year instead of the planet count.
    bool inflation = false;
    // Credits per 1000 of income that the Coordinator asks for (0-100).
    std::int32_t galacticTaxRate = 15;
    // The Galactic Coordinator's fund, in thousands of credits.
    std::int32_t coordinatorFund = 10'000;
    // Turns each empire receives per maintenance interval.
    std::int32_t turnsPerInterval = 5;
};

} // namespace qel
