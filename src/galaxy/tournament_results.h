#pragma once
// The final ranking of a tournament, shown by the galaxy menu once the last
// day of play has passed.
#include <array>
#include <cstdint>
#include <vector>

#include "empire/empire_table.h"
#include "storage/galaxy/galaxy_record.h"

namespace qel {

// A slot's points: its master points while it is alive, otherwise 0.
std::int32_t TournamentPoints(const Empire& empire);

struct RankedSlot {
    int slot;
    std::int32_t points;
    int rank;  // equal points share the rank of the first of them
};

// The slots with points above 0, highest first (ties in the order the
// ranking's exchange sort leaves them).
std::vector<RankedSlot> RankTournament(const EmpireTable& empires);

void ShowTournamentResults(const GalaxyRecord& galaxy, const EmpireTable& empires);

} // namespace qel
