#pragma once
// When the galaxy's catch-up is due. The galaxy record's two stamps carry
// all the state between runs: the time up to which hourly maintenance has
// counted off the hours, and the day of the last daily maintenance.
#include <cstdint>

#include "storage/galaxy/galaxy_record.h"
#include "terminal/date_time.h"

namespace qel {

inline constexpr DateTime kSecondsPerHour = 3'600;

// At least an hour has passed since the last hourly maintenance.
bool HourlyMaintenanceDue(const GalaxyRecord& galaxy, DateTime now);

// Counts off the whole hours between the last hourly maintenance and `now`
// and moves the stamp on by that many hours. A daily maintenance on a later
// day than the stamp's first brings the stamp to that day's start. Only
// hours that lie wholly before `now` count: exactly five hours behind
// counts off four. Returns the hours counted off.
std::int64_t CountOffHours(GalaxyRecord& galaxy, DateTime now);

// A maintenance interval of days has passed between the day of the last
// daily maintenance and `today`. However many intervals were missed, one
// daily maintenance catches them all up.
bool DailyMaintenanceDue(const GalaxyRecord& galaxy, DateTime today);

} // namespace qel
