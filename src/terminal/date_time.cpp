/*
 * Turns seconds counted in local time into dates, clock fields and display text, and builds such
 * counts from a date. The count already carries the local offset, so the conversions use the UTC
 * calendar functions and apply no time zone. Results worked out in 64 bits are clamped to the
 * 32-bit range instead of wrapping. The start moment, its midnight and the display settings are
 * process-wide state; the first two read 0 until CaptureStartTime runs.
 */
#include "terminal/date_time.h"

#include <ctime>

#include "platform/clock.h"

namespace qel {

namespace {
DateTime startTime = 0;
DateTime today = 0;
TimeDisplay display;

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

tm Calendar(DateTime value)
{
    time_t t = static_cast<time_t>(value);
    tm parts{};
    gmtime_r(&t, &parts);
    return parts;
}

DateTime ClampToDateTime(std::int64_t seconds)
{
    if (seconds > INT32_MAX)
        return INT32_MAX;
    if (seconds < INT32_MIN)
        return INT32_MIN;
    return static_cast<DateTime>(seconds);
}
} // namespace

DateTime Now() { return ClampToDateTime(GetClock().LocalSeconds()); }

void CaptureStartTime()
{
    startTime = Now();
    today = Midnight(startTime);
}

DateTime StartTime() { return startTime; }
DateTime Today() { return today; }

DateTime Midnight(DateTime value)
{
    std::int64_t v = value;
    // Division truncates toward zero, so negative values are rounded away from it to reach the
    // midnight before: -1 gives day -1, hence -86400, while -86400 itself stays put.
    std::int64_t day = v >= 0 ? v / kSecondsPerDay : -((-v + kSecondsPerDay - 1) / kSecondsPerDay);
    return ClampToDateTime(day * kSecondsPerDay);
}

DateTime MakeDate(int year, int month, int day)
{
    tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    // timegm carries fields that are out of range into the next unit: month 13 of 1994 becomes
    // January 1995.
    return ClampToDateTime(static_cast<std::int64_t>(timegm(&parts)));
}

int YearOf(DateTime value) { return Calendar(value).tm_year + 1900; }
int MonthOf(DateTime value) { return Calendar(value).tm_mon + 1; }
int DayOf(DateTime value) { return Calendar(value).tm_mday; }
int HourOf(DateTime value) { return Calendar(value).tm_hour; }
int MinuteOf(DateTime value) { return Calendar(value).tm_min; }

void SetTimeDisplay(TimeDisplay d) { display = d; }
TimeDisplay GetTimeDisplay() { return display; }

std::string DateTimeText(DateTime value, int hundredths)
{
    return DateTimeText(value, hundredths, display);
}

std::string DateTimeText(DateTime value, int hundredths, TimeDisplay how)
{
    tm parts = Calendar(value);
    std::string text = std::to_string(parts.tm_mday) + "-" + kMonths[parts.tm_mon] + "-" +
                       std::to_string(parts.tm_year + 1900);
    // Hundredths count here so that a current moment half a second past midnight still shows its
    // time.
    if (parts.tm_hour == 0 && parts.tm_min == 0 && parts.tm_sec == 0 && hundredths == 0)
        return text;
    int hour = parts.tm_hour;
    if (!how.hour24) {
        // Maps 0 to 12, 12 to 12 and 21 to 9.
        if (hour >= 12)
            hour -= 12;
        if (hour == 0)
            hour = 12;
    }
    text += " " + std::to_string(hour);
    if (how.separator != '\0')
        text += how.separator;
    text += static_cast<char>('0' + parts.tm_min / 10);
    text += static_cast<char>('0' + parts.tm_min % 10);
    // Tests the calendar hour, since `hour` has already lost its half of the day.
    if (!how.hour24)
        text += parts.tm_hour < 12 ? "am" : "pm";
    return text;
}

std::string NowText() { return DateTimeText(Now(), GetClock().Hundredths()); }

} // namespace qel
