#pragma once
// A wait in the kernel that must not last for ever (a write to a line that
// takes nothing, an flock another process holds) is cut short a few times
// a second by a timer signal whose handler does nothing, so that the
// waiter can look at the clock, the line and the signals between tries.
namespace qel {

// How often an armed timer interrupts a wait.
inline constexpr int kWakeEveryMs = 200;

// Arms the process's interval timer for the object's life. SIGALRM has no
// SA_RESTART, so a blocking call it interrupts fails with EINTR. The
// serial receive thread blocks every signal, so the timer reaches the
// thread that waits. One at a time: keep the object's scope to the one
// blocking call.
class WakeTimer {
public:
    WakeTimer();
    ~WakeTimer();
    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;
};

} // namespace qel
