/*
 * Reads the system's time sources for SystemClock and holds the process-wide clock pointer, which
 * starts at the system clock and which SetClock can redirect.
 */
#include "platform/clock.h"

#include <ctime>
#include <poll.h>
#include <vector>
#include <sys/time.h>
#include <time.h>

namespace qel {

namespace {
SystemClock systemClock;
Clock* current = &systemClock;

timespec RealNow()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts;
}
} // namespace

// Splits the time into local calendar fields and reads them back as UTC: two hours ahead of UTC,
// the instant 0 gives 7200.
std::int64_t SystemClock::LocalSeconds()
{
    time_t now = RealNow().tv_sec;
    tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int64_t>(timegm(&local));
}

std::int64_t SystemClock::UtcSeconds() { return static_cast<std::int64_t>(RealNow().tv_sec); }

int SystemClock::Hundredths()
{
    return static_cast<int>(RealNow().tv_nsec / 10'000'000);
}

std::int64_t SystemClock::MonotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

void SystemClock::SleepMs(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    timespec ts{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
    // An interrupted nanosleep leaves the remaining time in ts, so the loop sleeps only the rest.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

void SystemClock::WaitForInput(std::span<const int> descriptors, int timeoutMs)
{
    std::vector<pollfd> watched;
    for (int fd : descriptors)
        if (fd >= 0)
            watched.push_back({fd, POLLIN, 0});
    // One wait whatever happens: a signal ends it early (EINTR), and the
    // caller looks at what woke it.
    (void)poll(watched.data(), watched.size(), timeoutMs < 0 ? 0 : timeoutMs);
}

Clock& GetClock() { return *current; }

// Only the pointer is kept, so the caller's clock must outlive its use here.
void SetClock(Clock* clock) { current = clock ? clock : &systemClock; }

} // namespace qel
