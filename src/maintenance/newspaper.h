#pragma once
// The newspaper that opens each day's news. Which paper prints it follows
// the galaxy's newspaper mood, and each paper may hand over to another.
#include "empire/empire_table.h"
#include "storage/galaxy/galaxy_record.h"

namespace qel {

// The galaxy's newspaper moods that pick a paper; any other value prints
// the Galactic Star.
inline constexpr int kFarmerBobsMood = 2;
inline constexpr int kCenturionRahadsMood = 3;
inline constexpr int kGalacticStarMood = 1;

// Writes the masthead and the day's stories to the news. The masters named
// are those the galaxy record holds.
void PrintNewspaper(GalaxyRecord& galaxy, const EmpireTable& empires);

} // namespace qel
