#pragma once
// A year's production: what the ten planet types yield, added to the empire
// record, and the report of it (turn step 3).
#include <cstdint>

#include "empire/empire.h"
#include "empire/galaxy_economy.h"

namespace qel {

class OutputStream;

struct ProductionResult {
    std::int32_t petroleumIncome = 0;
    std::int32_t urbanIncome = 0;
    std::int32_t tourismIncome = 0;
    std::int32_t oreIncome = 0;
    std::int32_t foodGrown = 0;
    std::int32_t pollutionReleased = 0;
    std::int32_t pollutionRemoved = 0;
    std::int32_t soldiersBuilt = 0;
    std::int32_t fightersBuilt = 0;
    std::int32_t stationsBuilt = 0;
    std::int32_t cruisersBuilt = 0;
    std::int32_t carriersBuilt = 0;
    std::int32_t generalsBuilt = 0;
    std::int32_t supplyCredits = 0;
    std::int32_t taxIncome = 0;

    friend bool operator==(const ProductionResult&, const ProductionResult&) = default;
};

inline constexpr std::int32_t kClosedGalaxyPetroleumPrice = 1900;

// The petroleum price from all 25 slots (used or not), 700-100,000; 1900
// when `empires` is null (no galaxy open).
std::int32_t PetroleumPrice(const EmpireTable* empires);

// Runs the year's production on `empire` and returns what it yielded. The
// price is recomputed into `galaxy.petroleumPrice`. Writes nothing.
ProductionResult Produce(Empire& empire, GalaxyEconomy& galaxy);

// The report lines of a production, for an empire after Produce.
void ReportProduction(const Empire& empire, const ProductionResult& result, OutputStream& out);

// Turn step 3: Produce, then its report.
ProductionResult ProductionStep(Empire& empire, GalaxyEconomy& galaxy, OutputStream& out);

} // namespace qel
