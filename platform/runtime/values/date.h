#pragma once
#include <string>
// DATE and TIME as the runtime keeps them: plain numbers with their own zero.
#include <cstdint>

namespace crv {

// Day number: 4 is 1 January 1801; 0 is no date.
struct Date {
    int32_t days = 0;
    constexpr Date() = default;
    constexpr Date(int32_t d) : days(d) {}
    constexpr operator int32_t() const { return days; }
    constexpr bool blank() const { return days == 0; }
};

// Hundredths of a second since midnight plus 1; 0 is no time.
struct Time {
    int32_t ticks = 0;
    constexpr Time() = default;
    constexpr Time(int32_t t) : ticks(t) {}
    constexpr operator int32_t() const { return ticks; }
    constexpr bool blank() const { return ticks == 0; }
};

struct Ymd {
    int year = 0, month = 0, day = 0;
};

// The runtime's DATE(month, day, year): months and days out of range roll over
// (month 13 is January of the next year, day 0 the last day of the previous month);
// a two-digit year falls in the century window. Years outside 1801..9999 give 0.
Date date(int month, int day, int year);
Ymd ymd(Date d); // {0,0,0} for no date or an invalid day number
int day(Date d);
int month(Date d);
int year(Date d);
// 0 Sunday .. 6 Saturday, as the runtime's day-of-week (date % 7).
int weekday(Date d);
bool isLeapYear(int year);
int daysInMonth(int month, int year);
// The year a two-digit year stands for: within 80 years before and 20 after this year.
int centuryWindow(int twoDigitYear);

// Whole years from birth to on (age in years, as an age helper counts them).
int ageYears(Date birth, Date on);
// Age in whole years today.
int age(Date birth);

Time timeOf(int hour, int minute, int second = 0, int hundredths = 0);
int hours(Time t);
int minutes(Time t);
int seconds(Time t);

// The clock the runtime reads; tests may set it. The environment variable CRV_TODAY
// (YYYY-MM-DD, set by the host's --today) pins the day for the whole process and the programs it
// starts, with the time of day still running, so a company's agings can be checked on a known day.
Date today();
// The day CRV_TODAY names; 0 when it is unset or not a date.
Date pinnedToday();
// A date written YYYY-MM-DD, 0 when the text is not one.
Date parseIsoDate(const std::string& text);
Time clock();
void setTestClock(Date d, Time t);
void clearTestClock();

} // namespace crv
