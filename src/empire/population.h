#pragma once
// The year's births, deaths and migration (turn step 17).
#include <cstdint>

#include "empire/empire.h"

namespace qel {

class OutputStream;

// Millions of people; each part is 0 or more once worked out.
struct PopulationChange {
    std::int64_t births = 0;
    std::int64_t deaths = 0;           // pollutionDeaths included
    std::int64_t pollutionDeaths = 0;
    std::int64_t immigration = 0;
    std::int64_t emigration = 0;
    // The people say they love their ruler (one chance in ten, for a calm,
    // clean, well-kept empire the Coordinator favours).
    bool loved = false;

    std::int64_t Net() const { return births + immigration - emigration - deaths; }
    friend bool operator==(const PopulationChange&, const PopulationChange&) = default;
};

// Works out the year's change, draws from the random source (two draws,
// then the third for `loved`), and applies it to `population`.
PopulationChange ChangePopulation(Empire& empire);

// The report of a change: the separator lines, the love line and the counts.
void ReportPopulation(const PopulationChange& change, OutputStream& out);

// Turn step 17: ChangePopulation, then its report.
PopulationChange PopulationStep(Empire& empire, OutputStream& out);

} // namespace qel
