/*
 * Seeds the generator from the low 32 bits of a nonzero fixed seed, otherwise from clock
 * hundredths.
 */
#include "frame/random_seed.h"

#include "terminal/random.h"

namespace qel {

void SeedRandomSource(std::int64_t fixedSeed, Clock& clock)
{
    if (fixedSeed != 0) {
        SeedRandom(static_cast<std::uint32_t>(fixedSeed));
        return;
    }
    SeedRandom(static_cast<std::uint32_t>(clock.LocalSeconds() * 100 + clock.Hundredths()));
}

} // namespace qel
