/*
 * Runs the process's real-time interval timer for an object's life, with its SIGALRM handler
 * installed before the first arming.
 */
#include "platform/wake_timer.h"

#include <csignal>
#include <sys/time.h>

namespace qel {

namespace {

extern "C" void WakeWaiter(int) {}

void InstallWakeHandler()
{
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = WakeWaiter;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, nullptr);
        return true;
    }();
    (void)installed;
}

} // namespace

WakeTimer::WakeTimer()
{
    InstallWakeHandler();
    // 200 ms becomes 200000 microseconds; the microsecond field must stay below 1000000, so longer
    // periods need the seconds field.
    itimerval every{{0, kWakeEveryMs * 1000}, {0, kWakeEveryMs * 1000}};
    setitimer(ITIMER_REAL, &every, nullptr);
}

WakeTimer::~WakeTimer()
{
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
}

} // namespace qel
