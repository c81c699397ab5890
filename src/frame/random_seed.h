#pragma once
// The seed of the game's random source at start-up.
#include <cstdint>

#include "platform/clock.h"

namespace qel {

// "Random.Seed" (`fixedSeed`) fixes the seed so that a game can be
// reproduced; 0, the default, seeds from the clock.
void SeedRandomSource(std::int64_t fixedSeed, Clock& clock);

} // namespace qel
