#pragma once
// The consequences of a bad year (turn step 19): riots and civil war after
// unpaid planet upkeep or a food shortage, then lost effectiveness and
// deserters after short military pay.
#include <cstdint>

#include "empire/empire.h"
#include "empire/quantity_list.h"

namespace qel {

class OutputStream;

// What p per cent of each unit count comes to (count x p / 100). The
// percentage is taken within 0-100, so no count can go below 0.
struct UnitLosses {
    std::int32_t soldiers = 0;
    std::int32_t fighters = 0;
    std::int32_t defenseStations = 0;
    std::int32_t heavyCruisers = 0;
    std::int32_t generals = 0;
    std::int32_t carriers = 0;

    bool Any() const;
    friend bool operator==(const UnitLosses&, const UnitLosses&) = default;
};
UnitLosses UnitLossesOf(const Empire& empire, std::int64_t percent);

// Takes p per cent of every unit count from the empire and adds the losses
// to `lost` ("soldier", "fighter", "defense station", "heavy cruiser",
// "general", "carrier").
void LoseUnitsPercent(Empire& empire, std::int64_t percent, QuantityList& lost);

// What the year's unrest came to, for the report and for tests.
struct UnrestOutcome {
    bool handled = false;   // a trouble bit was set
    bool civilWar = false;  // planets were lost
    std::int64_t percent = 0;
    std::int64_t planetsLost = 0;
    std::int64_t peopleKilled = 0;
};

// Part one of step 19: unpaid planet upkeep (bit 0 of troubleFlags) or else
// a food shortage (bit 1), with the report, the civil-war screen, the news,
// the hints and the Coordinator's relief.
UnrestOutcome CivilUnrest(Empire& empire, OutputStream& out);

// Part two of step 19: the effect of short military pay on effectiveness,
// and deserters when the pay fell below nothing.
void MilitaryPay(Empire& empire, OutputStream& out);

// Turn step 19: CivilUnrest, then MilitaryPay.
void CivilWarStep(Empire& empire, OutputStream& out);

} // namespace qel
