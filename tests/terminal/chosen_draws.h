#pragma once
// Seeds that make the random source yield the draws a test chooses.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "terminal/random.h"

namespace qel::test {

// rnd(n) yielding `value`; a value of -1 takes whatever comes.
struct Draw {
    std::int32_t n;
    std::int32_t value;
};

// Whether a source seeded with `seed` yields the draws in order.
inline bool YieldsDraws(std::uint32_t seed, const std::vector<Draw>& draws)
{
    Random source(seed);
    for (const Draw& draw : draws) {
        const std::int32_t got = source.Below(draw.n);
        if (draw.value >= 0 && got != draw.value)
            return false;
    }
    return true;
}

// The seed whose draws, taken as rnd(n) in order, yield the chosen values,
// or 1 when there is none (check with YieldsDraws). The first draw is set
// exactly; the rest are looked for among the first 2^24 seeds that agree
// with it. The source's low bits run in short cycles, so some lists cannot
// be had: after rnd(8000) 2,499, for one, rnd(50) is always even.
inline std::uint32_t SeedForDraws(const std::vector<Draw>& draws)
{
    if (draws.empty())
        return 1;
    const Draw first = draws.front();
    const std::int64_t step = first.n > 0 && first.value >= 0 ? first.n : 1;
    const std::int64_t end = std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(), step << 24);
    for (std::int64_t d = first.value >= 0 ? first.value : 0; d <= end; d += step) {
        const std::uint32_t seed = SeedForNextDraw(static_cast<std::int32_t>(d));
        if (YieldsDraws(seed, draws))
            return seed;
    }
    return 1;
}

// The state the source reaches from `seed` after `count` draws.
inline std::uint32_t StateAfter(std::uint32_t seed, std::size_t count)
{
    Random source(seed);
    for (std::size_t i = 0; i < count; ++i)
        (void)source.Draw();
    return source.State();
}

} // namespace qel::test
