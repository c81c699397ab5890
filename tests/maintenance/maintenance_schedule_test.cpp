/*
 * These tests check the arithmetic that decides when hourly and daily maintenance is due and how
 * far the hourly stamp moves. Each test builds a galaxy record from two time stamps and hands it
 * to the functions together with a time of its own, so no clock or file takes part. CountOffHours
 * changes the record it is given, so the due check has to come first.
 */
#include "maintenance/maintenance_schedule.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

constexpr DateTime kDay = 773'971'200;  // a midnight
constexpr DateTime kHour = 3'600;

GalaxyRecord Stamped(DateTime lastDaily, DateTime lastHourly)
{
    GalaxyRecord galaxy;
    galaxy.lastDailyMaintenance = lastDaily;
    galaxy.lastHourlyMaintenance = lastHourly;
    return galaxy;
}

TEST(HourlyCatchUp, CountsOffTheWholeHoursBehindNow)
{
    struct Case {
        const char* what;
        DateTime lastHourly;
        DateTime now;
        bool due;
        std::int64_t hours;
    };
    // Take exactly five hours: 18,000 seconds lie behind, one is held back, and 17,999 / 3,600
    // gives 4 hours. An exact single hour is therefore due and yet counts off nothing.
    const DateTime t = kDay + 10 * kHour;
    const Case cases[] = {
        {"a second visit within the hour", t, t + kHour - 1, false, 0},
        {"exactly an hour", t, t + kHour, true, 0},
        {"an hour and a second", t, t + kHour + 1, true, 1},
        {"exactly five hours", t, t + 5 * kHour, true, 4},
        {"five hours and a second", t, t + 5 * kHour + 1, true, 5},
        {"a clock set back", t, t - 2 * kHour, false, 0},
    };
    for (const Case& c : cases) {
        GalaxyRecord galaxy = Stamped(kDay, c.lastHourly);
        EXPECT_EQ(HourlyMaintenanceDue(galaxy, c.now), c.due) << c.what;
        EXPECT_EQ(CountOffHours(galaxy, c.now), c.hours) << c.what;
        EXPECT_EQ(galaxy.lastHourlyMaintenance, c.lastHourly + c.hours * kHour) << c.what;
    }
}

TEST(HourlyCatchUp, StartsFromALaterDailyMaintenanceDay)
{
    // The hours before the last daily maintenance's day are not counted.
    GalaxyRecord galaxy = Stamped(kDay + kSecondsPerDay + 15 * kHour, kDay + 20 * kHour);
    // The stamp first jumps from 20:00 to the next midnight; from there to 03:00:30 are three
    // whole hours.
    EXPECT_EQ(CountOffHours(galaxy, kDay + kSecondsPerDay + 3 * kHour + 30), 3);
    EXPECT_EQ(galaxy.lastHourlyMaintenance, kDay + kSecondsPerDay + 3 * kHour);

    // A daily maintenance on the same day leaves the stamp where it was.
    galaxy = Stamped(kDay + 15 * kHour, kDay + 10 * kHour);
    EXPECT_EQ(CountOffHours(galaxy, kDay + 12 * kHour + 30), 2);
    EXPECT_EQ(galaxy.lastHourlyMaintenance, kDay + 12 * kHour);
}

TEST(DailyCatchUp, IsDueOncePerIntervalCountedFromTheDaysStart)
{
    struct Case {
        int interval;
        DateTime lastDaily;
        DateTime today;
        bool due;
    };
    // The last daily stamp is taken back to its midnight. With an interval of 2, a run at 20:00 is
    // due again 28 hours later, at the second midnight.
    const Case cases[] = {
        {1, kDay, kDay, false},
        {1, kDay, kDay + kSecondsPerDay, true},
        {1, kDay + 23 * kHour, kDay + kSecondsPerDay, true},
        {1, kDay, kDay + 9 * kSecondsPerDay, true},
        {2, kDay, kDay + kSecondsPerDay, false},
        {2, kDay + 20 * kHour, kDay + 2 * kSecondsPerDay, true},
        {3, kDay, kDay + 2 * kSecondsPerDay, false},
        {1, kDay + kSecondsPerDay, kDay, false},
    };
    for (const Case& c : cases) {
        GalaxyRecord galaxy = Stamped(c.lastDaily, c.lastDaily);
        galaxy.maintenanceInterval = static_cast<std::int16_t>(c.interval);
        EXPECT_EQ(DailyMaintenanceDue(galaxy, c.today), c.due)
            << "interval " << c.interval << ", " << (c.today - c.lastDaily) << " seconds later";
    }
}

} // namespace
} // namespace qel
