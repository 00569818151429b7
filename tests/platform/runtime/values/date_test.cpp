#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/runtime/values/date.h"

using namespace crv;

namespace {
struct ValuesDate : ::testing::Test {
    void SetUp() override { setTestClock(date(6, 15, 2026), timeOf(13, 45, 30, 50)); }
    void TearDown() override { clearTestClock(); }
};
} // namespace

TEST_F(ValuesDate, DateNormalisesMonthsAndDaysOutOfRange)
{
    struct Case {
        int m, d, y;
        Ymd expect; // {0,0,0}: no date
    } cases[] = {
        {13, 1, 2025, {2026, 1, 1}},  {0, 1, 2026, {2025, 12, 1}},  {25, 1, 2024, {2026, 1, 1}},
        {-11, 1, 2026, {2025, 1, 1}}, {1, 0, 2026, {2025, 12, 31}}, {3, 0, 2024, {2024, 2, 29}},
        {3, 0, 2023, {2023, 2, 28}},  {2, 29, 1900, {1900, 3, 1}},  {2, 29, 2000, {2000, 2, 29}},
        {1, 32, 2026, {2026, 2, 1}},  {1, 1, 1801, {1801, 1, 1}},   {12, 31, 1800, {0, 0, 0}},
        {1, 1, 46, {1946, 1, 1}},     {1, 1, 45, {2045, 1, 1}},     {12, 31, 9999, {9999, 12, 31}},
    };
    for (auto& c : cases) {
        const Ymd got = ymd(date(c.m, c.d, c.y));
        EXPECT_EQ(got.year * 10000 + got.month * 100 + got.day, c.expect.year * 10000 + c.expect.month * 100 + c.expect.day)
            << c.m << "/" << c.d << "/" << c.y;
    }
    EXPECT_EQ(date(1, 1, 1801), Date(4));
    EXPECT_EQ(weekday(date(1, 1, 1801)), 4); // a Thursday
    EXPECT_EQ(weekday(date(1, 5, 2026)), 1); // a Monday
    EXPECT_EQ(date(3, 1, 2000) - date(2, 28, 2000), 2);
    EXPECT_EQ(date(3, 1, 1900) - date(2, 28, 1900), 1);
}

TEST_F(ValuesDate, TodayClockAndAgeReadTheTestClock)
{
    EXPECT_EQ(today(), date(6, 15, 2026));
    EXPECT_EQ(hours(crv::clock()), 13);
    EXPECT_EQ(minutes(crv::clock()), 45);
    EXPECT_EQ(seconds(crv::clock()), 30);
    EXPECT_EQ(timeOf(0, 0), Time(1));
    EXPECT_EQ(age(date(6, 16, 1980)), 45);
    EXPECT_EQ(age(date(6, 15, 1980)), 46);
    EXPECT_EQ(ageYears(date(2, 29, 2000), date(2, 28, 2026)), 25);
    EXPECT_EQ(ageYears(date(2, 29, 2000), date(3, 1, 2026)), 26);
    EXPECT_EQ(day(Date(0)) + month(Date(0)) + year(Date(0)), 0);
}

// CRV_TODAY pins the day for a whole process (the host's --today sets it); a test clock still wins.
TEST_F(ValuesDate, TodayFollowsThePinnedDayOfTheEnvironment)
{
    clearTestClock();
    ASSERT_EQ(::setenv("CRV_TODAY", "2028-02-29", 1), 0);
    EXPECT_EQ(today(), date(2, 29, 2028));
    ASSERT_EQ(::setenv("CRV_TODAY", "2027-01-01", 1), 0);
    EXPECT_EQ(today(), date(1, 1, 2027)) << "a changed variable is read again";
    ASSERT_EQ(::setenv("CRV_TODAY", "2027-02-29", 1), 0);
    EXPECT_EQ(pinnedToday(), Date(0)) << "no such day pins nothing";
    EXPECT_NE(today(), Date(0));
    setTestClock(date(6, 15, 2026), timeOf(9, 0));
    ASSERT_EQ(::setenv("CRV_TODAY", "2027-01-01", 1), 0);
    EXPECT_EQ(today(), date(6, 15, 2026));
    ASSERT_EQ(::unsetenv("CRV_TODAY"), 0);
    EXPECT_EQ(pinnedToday(), Date(0));

    struct Case {
        const char* text;
        Date expect;
    } cases[] = {
        {"2026-12-15", date(12, 15, 2026)}, {"1801-01-01", date(1, 1, 1801)}, {"2026-12-15 ", Date(0)},
        {"2026-1-15", Date(0)},             {"12/15/2026", Date(0)},          {"2026-13-01", Date(0)},
        {"1800-12-31", Date(0)},            {"", Date(0)},                    {"2026-12-1x", Date(0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseIsoDate(c.text), c.expect) << c.text;
}
