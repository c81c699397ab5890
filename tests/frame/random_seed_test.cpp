#include "frame/random_seed.h"

#include <gtest/gtest.h>

#include "terminal/random.h"

namespace qel {
namespace {

TEST(RandomSeed, AFixedSeedIsTakenAsItIs)
{
    ManualClock clock(1'000);
    for (const auto& [fixed, state] : {std::pair<std::int64_t, std::uint32_t>{1234, 1234}, {1, 1}, {-1, 0xFFFF'FFFFu}}) {
        SeedRandom(99);
        SeedRandomSource(fixed, clock);
        EXPECT_EQ(GameRandom().State(), state) << fixed;
    }
}

// Without a fixed seed (0) the source follows the clock: two moments a
// hundredth of a second apart start it differently.
TEST(RandomSeed, NoFixedSeedFollowsTheClock)
{
    ManualClock clock(1'000);
    SeedRandomSource(0, clock);
    const std::uint32_t first = GameRandom().State();
    clock.Advance(10);
    SeedRandomSource(0, clock);
    EXPECT_NE(GameRandom().State(), first);
    EXPECT_NE(first, 0u);
}

} // namespace
} // namespace qel
