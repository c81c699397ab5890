/*
 * Checks how a moment, held as whole seconds counted from the start of 1970, becomes text, splits
 * into calendar parts and is cut back to its midnight. Most values are a MakeDate midnight plus
 * hours, minutes and seconds. The display settings and the clock are shared state, so a test that
 * changes them sets them back or installs its own.
 */
#include "terminal/date_time.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace qel {
namespace {

struct TextCase {
    int hour, minute, second;
    bool hour24;
    char separator;
    const char* expected;
};

TEST(DateTimeText, TwelveAndTwentyFourHourForms)
{
    const DateTime day = MakeDate(1994, 7, 13);
    const TextCase cases[] = {
        {0, 0, 0, false, ':', "13-Jul-1994"},
        {12, 0, 0, false, ':', "13-Jul-1994 12:00pm"},
        {21, 31, 42, false, ':', "13-Jul-1994 9:31pm"},
        {21, 31, 0, true, ':', "13-Jul-1994 21:31"},
        {0, 5, 0, false, ':', "13-Jul-1994 12:05am"},
        {0, 0, 1, false, ':', "13-Jul-1994 12:00am"},
        {9, 7, 0, true, '.', "13-Jul-1994 9.07"},
        {11, 59, 0, false, ':', "13-Jul-1994 11:59am"},
    };
    for (const TextCase& c : cases) {
        // 21:31:42 is 77,502 seconds after midnight and reads 9:31pm, seconds not shown; yet one
        // second past midnight is enough to bring out 12:00am.
        DateTime value = day + c.hour * 3600 + c.minute * 60 + c.second;
        EXPECT_EQ(DateTimeText(value, 0, TimeDisplay{c.hour24, c.separator}), c.expected);
    }
    // Five hundredths past midnight count as a time of day, though hour, minute and second are all
    // 0.
    EXPECT_EQ(DateTimeText(day, 5, TimeDisplay{}), "13-Jul-1994 12:00am");
    // A stored value has no hundredths: at midnight it is the date alone.
    SetTimeDisplay(TimeDisplay{});
    EXPECT_EQ(DateTimeText(day), "13-Jul-1994");
    EXPECT_EQ(DateTimeText(MakeDate(2026, 1, 2), 0, TimeDisplay{}), "2-Jan-2026");
}

TEST(DateTime, CalendarPartsAndMidnight)
{
    DateTime value = MakeDate(2026, 12, 22) + 15 * 3600 + 4 * 60;
    EXPECT_EQ(YearOf(value), 2026);
    EXPECT_EQ(MonthOf(value), 12);
    EXPECT_EQ(DayOf(value), 22);
    EXPECT_EQ(HourOf(value), 15);
    EXPECT_EQ(MinuteOf(value), 4);
    EXPECT_EQ(Midnight(value), MakeDate(2026, 12, 22));
    EXPECT_EQ(Midnight(value) % kSecondsPerDay, 0);
}

// Before 1970 the value is negative and still truncates to the start of
// its own day: 31 Dec 1969 01:00 is -82,800 seconds, its midnight -86,400;
// a value exactly on a midnight is its own.
TEST(DateTime, MidnightBefore1970)
{
    struct Case {
        DateTime value;
        DateTime midnight;
    };
    const Case cases[] = {
        {-82'800, -86'400}, {-86'400, -86'400}, {-86'401, -172'800}, {-1, -86'400}, {0, 0}, {86'399, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Midnight(c.value), c.midnight) << c.value;
    EXPECT_EQ(MakeDate(1969, 12, 31), -86'400);
}

TEST(DateTime, StartTimeComesFromTheInstalledClock)
{
    // 3,725 seconds put the clock at 01:02:05, so Today has something to cut off while StartTime
    // keeps it.
    ManualClock clock(MakeDate(2026, 3, 1) + 3725);
    SetClock(&clock);
    CaptureStartTime();
    EXPECT_EQ(StartTime(), MakeDate(2026, 3, 1) + 3725);
    EXPECT_EQ(Today(), MakeDate(2026, 3, 1));
    // The advance is in milliseconds: 60,000 move Now by 60 seconds.
    clock.Advance(60'000);
    EXPECT_EQ(Now(), StartTime() + 60);
    // The clock is a local object, so it is uninstalled before it goes out of scope.
    SetClock(nullptr);
}

} // namespace
} // namespace qel
