#pragma once
// Delayed events: small stored objects in "Data/Event" that know when they
// become due, what they do when they fire and when they go stale.
//
// The covert operations and the bank investments keep their events here;
// the sweeps (covert/event.h, which know every kind) act on objects derived
// from Event and keep any other object as it is.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "storage/stored_object.h"
#include "terminal/date_time.h"

namespace qel {

class OutputStream;

inline constexpr const char* kDelayedEventFile = "Data/Event";
inline constexpr DateTime kEventLifetime = 1'209'600;  // 14 days

class Event : public StoredObject {
public:
    static constexpr std::int32_t kEventSize = 14;

    // No owner; times from the start of this run.
    Event() : Event(-1) {}
    // Made, due and expiring from the start of this run, not from the
    // clock at the moment of the call.
    explicit Event(int owner);

    std::int32_t DataSize() const override { return kEventSize; }
    // Past its expiry (measured against this run's start) or dead.
    std::int16_t IsObsolete() const override;
    void EncodeData(std::span<std::uint8_t> out) const override;
    void DecodeData(std::span<const std::uint8_t> in) override;

    // Whether the event should fire at `now`.
    virtual bool IsDue(DateTime now) const;
    // Performs the effect; what takes the event's place in the file, or
    // nothing. The event itself is discarded after it fired.
    virtual std::unique_ptr<Event> Fire() { return nullptr; }

    // Due the given time after the start of this run.
    void SetDelay(int days, int hours, int minutes);

    std::int16_t owner = -1;
    DateTime createdTime = 0;
    DateTime expiryTime = 0;
    DateTime fireTime = 0;
};

// Appends the event to "Data/Event" and brings the next due time forward
// to its fire time. The caller keeps its object. False when the append
// failed.
bool ScheduleEvent(const Event& event);

// Empties "Data/Event".
void ClearEvents();

// The earliest fire time known among the stored events; the start of the
// run until the first sweep, so that the first check always sweeps.
DateTime NextDueTime();
// Sets the earliest fire time known: what a sweep found among the events
// it kept; a shared game whose events another process changed, and tests,
// set it back.
void ResetNextDueTime(DateTime value);

} // namespace qel
