#pragma once
// Dates and times: a signed 32-bit count of seconds since 1 January 1970 in
// local time (see Clock::LocalSeconds), with the display text the game uses.
#include <cstdint>
#include <string>

namespace qel {

using DateTime = std::int32_t;

constexpr DateTime kSecondsPerDay = 86'400;

// The current moment, from the process-wide clock.
DateTime Now();

// Captured once when the program starts: the start moment and its midnight.
void CaptureStartTime();
DateTime StartTime();
DateTime Today();

DateTime Midnight(DateTime value);
// That day at local midnight; month 1-12, day 1-31.
DateTime MakeDate(int year, int month, int day);
int YearOf(DateTime value);
int MonthOf(DateTime value);   // 1-12
int DayOf(DateTime value);     // 1-31
int HourOf(DateTime value);
int MinuteOf(DateTime value);

// How times are shown; the visit's display settings set it.
struct TimeDisplay {
    bool hour24 = false;
    char separator = ':';
};
void SetTimeDisplay(TimeDisplay display);
TimeDisplay GetTimeDisplay();

// "13-Jul-1994 9:31pm" (12-hour) or "13-Jul-1994 21:31"; only the date when
// the value is exactly midnight. `hundredths` joins the midnight test for
// the current moment (a stored value has none).
std::string DateTimeText(DateTime value, int hundredths = 0);
std::string DateTimeText(DateTime value, int hundredths, TimeDisplay display);

// "13-Jul-1994 9:31pm" for the current moment.
std::string NowText();

} // namespace qel
