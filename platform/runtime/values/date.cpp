#include "platform/runtime/values/date.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace crv {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr int64_t daysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Ymd civilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return Ymd{int(y + (m <= 2)), m, d};
}

// Compile-time constants: dates in other files' static initialisers must not see them unset.
constexpr int64_t kEpoch = daysFromCivil(1801, 1, 1) - 4; // day number 0
constexpr int32_t kLastDay = int32_t(daysFromCivil(9999, 12, 31) - kEpoch);

std::atomic<bool> g_testClock{false};
std::atomic<int32_t> g_testDate{0}, g_testTime{0};

} // namespace

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int m, int y)
{
    static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && isLeapYear(y) ? 29 : len[m - 1];
}

int centuryWindow(int yy)
{
    int thisYear = year(today());
    if (thisYear == 0) // a test clock without a date: the real year
        thisYear = year(Date(int32_t(daysFromCivil(1970, 1, 1) - kEpoch + std::time(nullptr) / 86400)));
    const int low = thisYear - 80;
    int y = (low / 100) * 100 + yy;
    if (y < low)
        y += 100;
    return y;
}

Date date(int m, int d, int y)
{
    if (y >= 0 && y < 100)
        y = centuryWindow(y);
    // Roll months into years first, then let the day count run over the month.
    int64_t mm = int64_t(m) - 1;
    int64_t yy = y + (mm >= 0 ? mm / 12 : -((11 - mm) / 12));
    mm = ((mm % 12) + 12) % 12;
    const int64_t n = daysFromCivil(yy, int(mm) + 1, 1) + (int64_t(d) - 1) - kEpoch;
    if (n < 4 || n > kLastDay)
        return Date(0);
    return Date(int32_t(n));
}

Ymd ymd(Date dt)
{
    if (dt.days < 4 || dt.days > kLastDay)
        return {};
    return civilFromDays(dt.days + kEpoch);
}

int day(Date d) { return ymd(d).day; }
int month(Date d) { return ymd(d).month; }
int year(Date d) { return ymd(d).year; }
int weekday(Date d) { return ((d.days % 7) + 7) % 7; }

int ageYears(Date birth, Date on)
{
    const Ymd b = ymd(birth), o = ymd(on);
    if (b.year == 0 || o.year == 0)
        return 0;
    int a = o.year - b.year;
    if (o.month < b.month || (o.month == b.month && o.day < b.day))
        --a;
    return a;
}

int age(Date birth) { return ageYears(birth, today()); }

Time timeOf(int h, int m, int s, int hs) { return Time(((h * 60 + m) * 60 + s) * 100 + hs + 1); }
int hours(Time t) { return t.ticks > 0 ? (t.ticks - 1) / 360000 : 0; }
int minutes(Time t) { return t.ticks > 0 ? ((t.ticks - 1) / 6000) % 60 : 0; }
int seconds(Time t) { return t.ticks > 0 ? ((t.ticks - 1) / 100) % 60 : 0; }

Date parseIsoDate(const std::string& text)
{
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || text[4] != '-' ||
        text[7] != '-')
        return Date(0);
    if (y < 1801 || m < 1 || m > 12 || d < 1 || d > daysInMonth(m, y))
        return Date(0);
    return date(m, d, y);
}

Date pinnedToday()
{
    // Read again only when the variable changes, so today() stays cheap inside record loops.
    static std::mutex lock;
    static std::string seen;
    static Date day(0);
    const char* v = std::getenv("CRV_TODAY");
    const std::string text = v ? v : "";
    std::lock_guard<std::mutex> hold(lock);
    if (text != seen) {
        seen = text;
        day = text.empty() ? Date(0) : parseIsoDate(text); // the host refuses a malformed one at start
    }
    return day;
}

Date today()
{
    if (g_testClock.load())
        return Date(g_testDate.load());
    if (const Date pinned = pinnedToday(); pinned.days != 0)
        return pinned;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return Date(int32_t(daysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) - kEpoch));
}

Time clock()
{
    if (g_testClock.load())
        return Time(g_testTime.load());
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t tt = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&tt, &tm);
    const int hs = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000) / 10;
    return timeOf(tm.tm_hour, tm.tm_min, tm.tm_sec, hs);
}

void setTestClock(Date d, Time t)
{
    g_testDate = d.days;
    g_testTime = t.ticks;
    g_testClock = true;
}

void clearTestClock() { g_testClock = false; }

} // namespace crv
