/*
 * Decides from the galaxy's two time stamps whether hourly or daily maintenance is due, and moves
 * the hourly stamp on. Differences are taken in 64 bits, so they cannot overflow the stamps' type.
 */
#include "maintenance/maintenance_schedule.h"

namespace qel {

bool HourlyMaintenanceDue(const GalaxyRecord& galaxy, DateTime now)
{
    return std::int64_t{now} - galaxy.lastHourlyMaintenance >= kSecondsPerHour;
}

std::int64_t CountOffHours(GalaxyRecord& galaxy, DateTime now)
{
    const DateTime dailyDay = Midnight(galaxy.lastDailyMaintenance);
    if (dailyDay > Midnight(galaxy.lastHourlyMaintenance))
        galaxy.lastHourlyMaintenance = dailyDay;
    const std::int64_t behind = std::int64_t{now} - galaxy.lastHourlyMaintenance;
    // At 3,600 seconds behind nothing is counted and the stamp stays; at 3,601 one hour is,
    // leaving the stamp one second behind.
    if (behind <= kSecondsPerHour)
        return 0;
    // An hour is counted off while more than an hour lies between the stamp
    // and now.
    const std::int64_t hours = (behind - 1) / kSecondsPerHour;
    galaxy.lastHourlyMaintenance = static_cast<DateTime>(galaxy.lastHourlyMaintenance + hours * kSecondsPerHour);
    return hours;
}

bool DailyMaintenanceDue(const GalaxyRecord& galaxy, DateTime today)
{
    const std::int64_t interval = std::int64_t{galaxy.maintenanceInterval} * kSecondsPerDay;
    // Counting from midnight makes the hour of the last run irrelevant.
    return std::int64_t{today} - Midnight(galaxy.lastDailyMaintenance) >= interval;
}

} // namespace qel
