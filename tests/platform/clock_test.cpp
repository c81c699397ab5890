#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <unistd.h>

namespace qel {
namespace {

std::int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TEST(ManualClock, MovesOnlyWhenToldAndKeepsUtcAcrossAnOffset)
{
    ManualClock still;
    EXPECT_EQ(still.LocalSeconds(), 0);
    EXPECT_EQ(still.UtcSeconds(), 0);
    EXPECT_EQ(still.MonotonicMs(), 0);
    EXPECT_EQ(still.Hundredths(), 0);

    ManualClock clock(1000);
    clock.Advance(999);  // the last millisecond of the first second
    EXPECT_EQ(clock.LocalSeconds(), 1000);
    EXPECT_EQ(clock.Hundredths(), 99);
    EXPECT_EQ(clock.MonotonicMs(), 1'000'999);
    clock.SleepMs(1);  // a sleep moves it too: exactly one second on
    EXPECT_EQ(clock.LocalSeconds(), 1001);
    EXPECT_EQ(clock.Hundredths(), 0);
    EXPECT_EQ(clock.MonotonicMs(), 1'001'000);

    // Local time an hour ahead of UTC, then half an hour behind it: local
    // time moves, UTC stays at 1001.
    clock.SetUtcOffset(3600);
    EXPECT_EQ(clock.LocalSeconds(), 4601);
    EXPECT_EQ(clock.UtcSeconds(), 1001);
    clock.SetUtcOffset(-1800);
    EXPECT_EQ(clock.LocalSeconds(), -799);
    EXPECT_EQ(clock.UtcSeconds(), 1001);

    clock.Advance(1'250);
    clock.SetLocalSeconds(500);  // a time set anew starts on its whole second
    EXPECT_EQ(clock.LocalSeconds(), 500);
    EXPECT_EQ(clock.Hundredths(), 0);
}

TEST(SystemClock, CountsTheSteadyClockInMillisecondsAndSleepsAtLeastAsLong)
{
    SystemClock clock;
    // The same count as the steady clock of the C++ library (both are the
    // system's monotonic clock): the least difference of a few tries, at two
    // moments a tenth of a second apart, so that neither a busy machine nor
    // a lucky fraction of a second hides a wrong count.
    auto difference = [&clock] {
        std::int64_t least = INT64_MAX;
        for (int i = 0; i < 5; ++i)
            least = std::min(least, std::abs(clock.MonotonicMs() - SteadyMs()));
        return least;
    };
    EXPECT_LE(difference(), 50);
    clock.SleepMs(100);
    EXPECT_LE(difference(), 50);
    std::int64_t before = SteadyMs();
    clock.SleepMs(30);
    EXPECT_GE(SteadyMs() - before, 30);
    for (int i = 0; i < 3; ++i) {
        int hundredths = clock.Hundredths();
        EXPECT_GE(hundredths, 0);
        EXPECT_LE(hundredths, 99);
    }
}

TEST(SystemClock, WaitForInputEndsAtAReadableDescriptorAndNeverWaitsForANegativeTime)
{
    SystemClock clock;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "x", 1), 1);
    // Standard input too: a door on standard I/O waits on descriptor 0.
    int saved = dup(0);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(dup2(ends[0], 0), 0);
    int watched[] = {-1, 0};
    std::int64_t before = SteadyMs();
    clock.WaitForInput(watched, 20'000);
    std::int64_t waited = SteadyMs() - before;
    dup2(saved, 0);
    close(saved);
    close(ends[0]);
    close(ends[1]);
    EXPECT_LT(waited, 10'000);

    int none[] = {-1};
    before = SteadyMs();
    clock.WaitForInput(none, -1);  // a time already up: back at once
    EXPECT_LT(SteadyMs() - before, 10'000);
}

} // namespace
} // namespace qel
