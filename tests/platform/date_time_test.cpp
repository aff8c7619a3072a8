#include "platform/DateTime.h"
#include "support/FixedClock.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

KVO_TESTS_WITHOUT_QT;

using kvo::DateTime;

namespace {

struct ParseCase { const char* text; const char* iso; };   // iso nullptr: refused

class IsoParse : public testing::TestWithParam<ParseCase> {};
class DayFirstParse : public testing::TestWithParam<ParseCase> {};

void check(const std::optional<DateTime>& d, const ParseCase& c)
{
    if (!c.iso) {
        EXPECT_FALSE(d.has_value()) << c.text;
        return;
    }
    ASSERT_TRUE(d.has_value()) << c.text;
    EXPECT_EQ(d->toIso(), c.iso) << c.text;
}

TEST_P(IsoParse, Cases) { check(DateTime::parseIso(GetParam().text), GetParam()); }
TEST_P(DayFirstParse, Cases) { check(DateTime::parseDayFirst(GetParam().text), GetParam()); }

INSTANTIATE_TEST_SUITE_P(Text, IsoParse, testing::Values(
    ParseCase{"2024-02-29", "2024-02-29 00:00:00"},
    ParseCase{" 2024-02-29 13:05 ", "2024-02-29 13:05:00"},
    ParseCase{"2024-02-29T13:05:09", "2024-02-29 13:05:09"},
    ParseCase{"2024-02-29 13:05:09.5", "2024-02-29 13:05:09.500"},
    ParseCase{"2024-02-29 13:05:09.1234567", "2024-02-29 13:05:09.123"},
    ParseCase{"2023-02-29", nullptr}, ParseCase{"2024-13-01", nullptr}, ParseCase{"2024-1-01", nullptr},
    ParseCase{"2024-01-01 24:00", nullptr}, ParseCase{"2024-01-01x", nullptr}, ParseCase{"", nullptr}));

INSTANTIATE_TEST_SUITE_P(Text, DayFirstParse, testing::Values(
    ParseCase{"01/02/2020", "2020-02-01 00:00:00"},
    ParseCase{"1-2-2020", "2020-02-01 00:00:00"},
    ParseCase{"31.12.1999 23:59:58", "1999-12-31 23:59:58"},
    ParseCase{"05/06/24 08:30", "2024-06-05 08:30:00"},
    ParseCase{"05/06/85", "1985-06-05 00:00:00"},
    ParseCase{"30/02/2020", nullptr}, ParseCase{"01/02-2020", nullptr}, ParseCase{"01/02/202", nullptr},
    ParseCase{"2020-02-01", nullptr}, ParseCase{"01/02/2020 7", nullptr},
    ParseCase{"01/01/30", "1930-01-01 00:00:00"}, ParseCase{"01/01/29", "2029-01-01 00:00:00"},
    ParseCase{"15/12/202612:30", nullptr}));   // a time needs its blank

// What a user types: day first only, blanks of any kind around, a two-digit year in the hundred
// years from 80 before the current one (the tests' clock: 2026) to 19 after it.
class TypedParse : public testing::TestWithParam<ParseCase> {};
TEST_P(TypedParse, Cases) { check(DateTime::parseTyped(GetParam().text), GetParam()); }
INSTANTIATE_TEST_SUITE_P(Text, TypedParse, testing::Values(
    ParseCase{"1/1/27", "2027-01-01 00:00:00"},
    ParseCase{"1/1/30", "2030-01-01 00:00:00"},
    ParseCase{"31/12/45", "2045-12-31 00:00:00"},
    ParseCase{"1/1/46", "1946-01-01 00:00:00"},
    ParseCase{"05/06/85", "1985-06-05 00:00:00"},
    ParseCase{"15-12-2026", "2026-12-15 00:00:00"},
    ParseCase{"\xC2\xA0" "1/1/27\xE2\x80\xAF", "2027-01-01 00:00:00"},
    ParseCase{"2027-01-01", nullptr}, ParseCase{"15/12/202612:30", nullptr}, ParseCase{"30/02/27", nullptr},
    ParseCase{"1/1/300", nullptr}, ParseCase{"", nullptr}));

// The window moves with the clock: from 2029 on, "30" is still the next year, never 1930.
TEST(TypedParse, TheTwoDigitWindowFollowsTheClock)
{
    for (const auto& [year, typed, iso] : {std::tuple{2029, "1/1/30", "2030-01-01"}, {2029, "1/1/48", "2048-01-01"},
                                           {2029, "1/1/49", "1949-01-01"}, {2100, "1/1/00", "2100-01-01"},
                                           {2100, "1/1/99", "2099-01-01"}, {1990, "1/1/09", "2009-01-01"}}) {
        kvo::test::FixedClock clock(*DateTime::fromParts(year, 6, 1));
        const std::optional<DateTime> d = DateTime::parseTyped(typed);
        ASSERT_TRUE(d.has_value()) << typed << " in " << year;
        EXPECT_EQ(d->toIsoDate(), iso) << typed << " in " << year;
    }
}

TEST(DateTime, PartsAndWeekday)
{
    const DateTime d = *DateTime::fromParts(2024, 3, 10, 7, 8, 9, 10);
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.month(), 3);
    EXPECT_EQ(d.day(), 10);
    EXPECT_EQ(d.millisecond(), 10);
    EXPECT_EQ(d.weekday(), 1);   // a Sunday
    EXPECT_EQ(DateTime::fromParts(1970, 1, 1)->weekday(), 5);
    EXPECT_EQ(DateTime::fromParts(1969, 12, 31)->daysSinceEpoch(), -1);
    EXPECT_EQ(d.toDayFirstWithTime(), "10/03/2024 07:08:09");
    EXPECT_EQ(d.datePart().toIso(), "2024-03-10 00:00:00");
    EXPECT_EQ(d.addDays(-10).toIsoDate(), "2024-02-29");
    EXPECT_FALSE(DateTime::fromParts(2024, 1, 1, 0, 60).has_value());
}

TEST(DateTime, DayFirstTextHasTwoDigitDayAndMonthAndFourDigitYear)
{
    const struct {
        int year, month, day;
        const char* text;
    } cases[] = {{1, 1, 1, "01/01/0001"},     {999, 9, 9, "09/09/0999"},     {1999, 12, 31, "31/12/1999"},
                 {2000, 10, 5, "05/10/2000"}, {2024, 2, 29, "29/02/2024"},   {9999, 12, 31, "31/12/9999"}};
    for (const auto& c : cases)
        EXPECT_EQ(DateTime::fromParts(c.year, c.month, c.day)->toDayFirst(), c.text) << c.text;
    // Past the years a date is typed in, the year is written whole.
    EXPECT_EQ(DateTime::fromParts(9999, 12, 31)->addDays(1).toDayFirst(), "01/01/10000");
    EXPECT_EQ(DateTime::fromParts(1, 1, 1)->addDays(-1).toDayFirst(), "31/12/0000");
    EXPECT_EQ(DateTime::fromParts(1, 1, 1)->addDays(-367).toDayFirst(), "31/12/-001");
    // With the time: every part two digits, after a day of any width.
    EXPECT_EQ(DateTime::fromParts(2027, 1, 1)->toDayFirstWithTime(), "01/01/2027 00:00:00");
    EXPECT_EQ(DateTime::fromParts(1999, 12, 31, 23, 59, 59, 999)->toDayFirstWithTime(), "31/12/1999 23:59:59");
    EXPECT_EQ(DateTime::fromParts(2000, 10, 5, 10, 40, 7)->toDayFirstWithTime(), "05/10/2000 10:40:07");
    EXPECT_EQ(DateTime::fromParts(9999, 12, 31, 12, 5, 30)->addDays(1).toDayFirstWithTime(), "01/01/10000 12:05:30");
}

} // namespace

// The system clock is read in the zone the workstation has at that moment: a change of TZ is seen
// at the very next reading, however many readings came within the same second.
TEST(DateTime, TheSystemClockIsReadInTheZoneOfTheMoment)
{
    const std::optional<DateTime> fixed = DateTime::fixNow(std::nullopt);
    const char* zone = std::getenv("TZ");
    const std::optional<std::string> zoneBefore = zone ? std::optional<std::string>(zone) : std::nullopt;
    // The reading less universal time, in minutes (the two are read a moment apart).
    auto offset = [] {
        const DateTime local = DateTime::now();
        const auto utc = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
        const int64_t localMs = ((local.daysSinceEpoch() * 24 + local.hour()) * 60 + local.minute()) * 60000
                                + local.second() * 1000 + local.millisecond();
        const double minutes = static_cast<double>(localMs - utc.time_since_epoch().count()) / 60000.0;
        return static_cast<int>(minutes + (minutes < 0 ? -0.5 : 0.5));
    };
    for (const auto& [tz, minutes] : {std::pair{"UTC0", 0}, {"<+14>-14", 14 * 60}, {"<-03>3", -3 * 60},
                                      {"<+0530>-5:30", 5 * 60 + 30}, {"UTC0", 0}, {"<-03>3", -3 * 60}}) {
        setenv("TZ", tz, 1);
        EXPECT_EQ(offset(), minutes) << tz;
        EXPECT_EQ(offset(), minutes) << tz << ", read again";
    }
    zoneBefore ? setenv("TZ", zoneBefore->c_str(), 1) : unsetenv("TZ");
    DateTime::fixNow(fixed);
}

// Readings within one second share its local parts: each still has its own millisecond, and the
// parts follow the clock into the next second, back to an earlier one and into another zone.
TEST(DateTime, TheSystemClockIsFollowedFromOneSecondToTheNext)
{
    const std::optional<DateTime> fixed = DateTime::fixNow(std::nullopt);
    const char* zone = std::getenv("TZ");
    const std::optional<std::string> zoneBefore = zone ? std::optional<std::string>(zone) : std::nullopt;
    static timespec at{};
    const DateTime::SystemClock before = DateTime::readSystemClockWith([] { return at; });
    const std::time_t newYear2027 = 1798761600;   // 2027-01-01 00:00:00 universal time
    struct Reading {
        std::time_t second;
        long millisecond;
        const char* zone;
        const char* shown;
    };
    const Reading readings[] = {
        {newYear2027 - 1, 998, "UTC0", "2026-12-31 23:59:59.998"},
        {newYear2027 - 1, 999, "UTC0", "2026-12-31 23:59:59.999"},
        {newYear2027, 0, "UTC0", "2027-01-01 00:00:00.000"},
        {newYear2027, 500, "UTC0", "2027-01-01 00:00:00.500"},
        {newYear2027 + 30, 0, "UTC0", "2027-01-01 00:00:30.000"},
        {newYear2027 - 1, 100, "UTC0", "2026-12-31 23:59:59.100"},   // the clock set back
        {newYear2027 - 1, 200, "<-03>3", "2026-12-31 20:59:59.200"},   // the zone changed within the second
        {newYear2027, 0, "<-03>3", "2026-12-31 21:00:00.000"},
    };
    for (const Reading& r : readings) {
        setenv("TZ", r.zone, 1);
        at = timespec{r.second, r.millisecond * 1000000};
        const DateTime d = DateTime::now();
        char shown[32];
        std::snprintf(shown, sizeof shown, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(), d.day(),
                      d.hour(), d.minute(), d.second(), d.millisecond());
        EXPECT_STREQ(shown, r.shown);
    }
    DateTime::readSystemClockWith(before);
    zoneBefore ? setenv("TZ", zoneBefore->c_str(), 1) : unsetenv("TZ");
    DateTime::fixNow(fixed);
}
