#pragma once
// The clock every part of the program reads. Production uses the system
// clock; tests install a manual one so that time-outs and dates are scripted.
#include <cstdint>
#include <span>

namespace qel {

class Clock {
public:
    virtual ~Clock() = default;
    // The local calendar date and clock of this moment, counted in seconds
    // as if they were UTC: every day is 86,400 seconds and local midnight is
    // a multiple of 86,400 whatever daylight saving does.
    virtual std::int64_t LocalSeconds() = 0;
    // Hundredths of the current second (0-99), for the "exactly midnight" test.
    virtual int Hundredths() = 0;
    // A steadily rising count of milliseconds for time-outs and polling.
    virtual std::int64_t MonotonicMs() = 0;
    virtual void SleepMs(int milliseconds) = 0;
    // Sleeps until one of the descriptors turns readable (or hangs up), a
    // signal arrives, or the time is up. Descriptors of -1 are left out.
    // A clock without descriptors to watch simply sleeps.
    virtual void WaitForInput(std::span<const int> descriptors, int timeoutMs)
    {
        (void)descriptors;
        SleepMs(timeoutMs);
    }
};

class SystemClock final : public Clock {
public:
    std::int64_t LocalSeconds() override;
    int Hundredths() override;
    std::int64_t MonotonicMs() override;
    void SleepMs(int milliseconds) override;
    void WaitForInput(std::span<const int> descriptors, int timeoutMs) override;
};

// A clock that only moves when told to; SleepMs advances it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t localSeconds = 0) : seconds_(localSeconds) {}
    std::int64_t LocalSeconds() override { return seconds_ + millis_ / 1000; }
    int Hundredths() override { return static_cast<int>((millis_ % 1000) / 10); }
    std::int64_t MonotonicMs() override { return seconds_ * 1000 + millis_; }
    void SleepMs(int milliseconds) override { Advance(milliseconds); }
    void Advance(std::int64_t milliseconds) { millis_ += milliseconds; }
    void SetLocalSeconds(std::int64_t s) { seconds_ = s; millis_ = 0; }

private:
    std::int64_t seconds_;
    std::int64_t millis_ = 0;
};

// The process-wide clock; SetClock(nullptr) goes back to the system clock.
Clock& GetClock();
void SetClock(Clock* clock);

} // namespace qel
