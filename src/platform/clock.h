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
    // Seconds since 1970 in UTC, for ages that must not jump when daylight
    // saving starts or ends.
    virtual std::int64_t UtcSeconds() = 0;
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
    std::int64_t UtcSeconds() override;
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
    std::int64_t UtcSeconds() override { return LocalSeconds() - utcOffset_; }
    int Hundredths() override { return static_cast<int>((millis_ % 1000) / 10); }
    std::int64_t MonotonicMs() override { return seconds_ * 1000 + millis_; }
    void SleepMs(int milliseconds) override { Advance(milliseconds); }
    void Advance(std::int64_t milliseconds) { millis_ += milliseconds; }
    void SetLocalSeconds(std::int64_t s) { seconds_ = s; millis_ = 0; }
    // Local time minus UTC (0 by default). Changing it moves local time
    // with UTC kept, as a daylight-saving change does.
    void SetUtcOffset(std::int64_t seconds)
    {
        seconds_ += seconds - utcOffset_;
        utcOffset_ = seconds;
    }

private:
    std::int64_t seconds_;
    std::int64_t utcOffset_ = 0;
    std::int64_t millis_ = 0;
};

// The process-wide clock; SetClock(nullptr) goes back to the system clock.
Clock& GetClock();
void SetClock(Clock* clock);

} // namespace qel
