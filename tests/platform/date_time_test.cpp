#include "platform/DateTime.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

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
    ParseCase{"2020-02-01", nullptr}, ParseCase{"01/02/2020 7", nullptr}));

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

} // namespace
