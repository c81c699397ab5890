#pragma once
// What the ruler is told about the year's unrest, and what follows a civil
// war: the hints and the Galactic Coordinator's relief.
#include <string_view>

#include "economy/civil_war.h"

namespace qel {

struct UnrestReport {
    std::string_view cause;
    std::string_view severity;  // only for a civil war
};

// The riot or civil-war lines, the civil-war screen and news, the lost
// units and the separator line.
void ReportUnrest(const Empire& empire, const UnrestOutcome& outcome, const UnrestReport& report,
                  const QuantityList& planets, const QuantityList& units, OutputStream& out);

// The hints question and the relief offer after a civil war.
void AfterCivilWar(Empire& empire, const UnrestOutcome& outcome, OutputStream& out);

} // namespace qel
