/*
 * Holds the times of delayed events and remembers the earliest moment one may fall due.
 * ScheduleEvent lowers that moment and appends the event to the event file; EncodeData and
 * DecodeData turn an event into its 14 bytes and back. The moment is one value shared by the whole
 * process and is not stored with the events. Until it is first set, NextDueTime answers
 * StartTime().
 */
#include "storage/delayed_event.h"

#include <algorithm>
#include <limits>

#include "storage/record_bytes.h"
#include "storage/stream_file.h"

namespace qel {

namespace {

namespace Layout {
// Byte offsets without padding: a 2-byte owner, then three 4-byte times, 2 + 3 * 4 = 14. Moving
// one makes records already written unreadable.
constexpr std::size_t kOwner = 0;
constexpr std::size_t kCreatedTime = 2;
constexpr std::size_t kExpiryTime = 6;
constexpr std::size_t kFireTime = 10;
constexpr std::size_t kEnd = 14;
} // namespace Layout
static_assert(Layout::kEnd == Event::kEventSize);

// The flag tells "not set yet" apart from a due time of 0.
struct DueTime {
    bool known = false;
    DateTime value = 0;
};

DueTime& NextDue()
{
    static DueTime due;
    return due;
}

void SetNextDue(DateTime value)
{
    NextDue().known = true;
    NextDue().value = value;
}

DateTime Earlier(DateTime a, DateTime b) { return std::min(a, b); }

} // namespace

// Without a call to SetDelay the event is due at once, since its fire time is the start time.
Event::Event(int ownerSlot)
    : owner(static_cast<std::int16_t>(ownerSlot)),
      createdTime(StartTime()),
      expiryTime(static_cast<DateTime>(static_cast<std::int64_t>(StartTime()) + kEventLifetime)),
      fireTime(StartTime())
{
}

std::int16_t Event::IsObsolete() const
{
    // An event that expires exactly at StartTime() is still kept; an owner of -1 makes it obsolete
    // at any time.
    return expiryTime < StartTime() || owner == -1 ? 1 : 0;
}

bool Event::IsDue(DateTime now) const { return now >= fireTime; }

void Event::SetDelay(int days, int hours, int minutes)
{
    // Added up in 64 bits, so a long delay is held at the limits of DateTime and does not wrap
    // round. 1 day, 2 hours and 30 minutes add 86400 + 7200 + 1800 = 95400 seconds. The expiry
    // time does not move along.
    const std::int64_t when = static_cast<std::int64_t>(StartTime()) +
                              static_cast<std::int64_t>(days) * 86'400 +
                              static_cast<std::int64_t>(hours) * 3'600 +
                              static_cast<std::int64_t>(minutes) * 60;
    fireTime = static_cast<DateTime>(std::clamp<std::int64_t>(
        when, std::numeric_limits<DateTime>::min(), std::numeric_limits<DateTime>::max()));
}

// The span must have room for kEventSize bytes; its size is not checked here.
void Event::EncodeData(std::span<std::uint8_t> out) const
{
    std::uint8_t* p = out.data();
    PutI16(p, Layout::kOwner, owner);
    PutI32(p, Layout::kCreatedTime, createdTime);
    PutI32(p, Layout::kExpiryTime, expiryTime);
    PutI32(p, Layout::kFireTime, fireTime);
}

void Event::DecodeData(std::span<const std::uint8_t> in)
{
    const std::uint8_t* p = in.data();
    owner = GetI16(p, Layout::kOwner);
    createdTime = GetI32(p, Layout::kCreatedTime);
    expiryTime = GetI32(p, Layout::kExpiryTime);
    fireTime = GetI32(p, Layout::kFireTime);
}

DateTime NextDueTime() { return NextDue().known ? NextDue().value : StartTime(); }

void ResetNextDueTime(DateTime value) { SetNextDue(value); }

bool ScheduleEvent(const Event& event)
{
    // This can only move the moment earlier; ResetNextDueTime is the way to move it later. It is
    // lowered before the append and stays so if the append fails.
    SetNextDue(Earlier(NextDueTime(), event.fireTime));
    return AppendObject(kDelayedEventFile, event);
}

// The remembered due time is not touched here.
void ClearEvents()
{
    StreamFile sweep;
    sweep.Open(kDelayedEventFile);
    (void)sweep.Close();
}

} // namespace qel
