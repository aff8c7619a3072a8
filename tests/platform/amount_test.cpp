/*
 * Checks a fixed-point money type whose value is a 64-bit count of ten-thousandths, so "12.5" is
 * 125000 units. Tables of cases drive rounding, parsing and regional parsing through parameterized
 * fixtures, while plain tests cover formatting, arithmetic and conversion from whole numbers and
 * doubles. Many expectations read the raw units, because printed text could hide a last digit that
 * is off by one. Ties go to the even neighbour throughout, and the limits of the range are tried
 * on both sides. The last test compares two conversion paths on random values instead of fixed
 * answers.
 */
#include "platform/Amount.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <tuple>
#include <charconv>
#include <random>
#include <limits>

KVO_TESTS_WITHOUT_QT;

using kvo::Amount;

namespace {

// Dereferences the parsed optional without a check, so it may only be given text that parses; text
// expected to be refused belongs in the ParseCase table.
Amount A(const char* text) { return *Amount::parse(text); }

struct RoundCase { const char* value; int decimals; const char* expected; };

class AmountRound : public testing::TestWithParam<RoundCase> {};

TEST_P(AmountRound, HalvesGoToTheEvenNeighbour)
{
    const RoundCase& c = GetParam();
    EXPECT_EQ(A(c.value).round(c.decimals).toString(c.decimals), c.expected);
    // Printing without rounding first must give the same text, so toString has to round by the
    // same rule and not cut digits off.
    EXPECT_EQ(A(c.value).toString(c.decimals), c.expected);
}

// At two decimals 1.005 is 10050 units, exactly between 1.00 and 1.01, and the even last digit
// wins; 1.0051 is past the middle and goes up. A negative that rounds to zero, such as -0.004,
// prints without a minus sign.
INSTANTIATE_TEST_SUITE_P(Cases, AmountRound, testing::Values(
    RoundCase{"1.005", 2, "1.00"}, RoundCase{"1.015", 2, "1.02"}, RoundCase{"1.0051", 2, "1.01"},
    RoundCase{"2.5", 0, "2"}, RoundCase{"3.5", 0, "4"}, RoundCase{"-2.5", 0, "-2"}, RoundCase{"-3.5", 0, "-4"},
    RoundCase{"2.5", 2, "2.50"}, RoundCase{"-2.5", 2, "-2.50"}, RoundCase{"1.005", 0, "1"},
    RoundCase{"-0.004", 2, "0.00"}, RoundCase{"0.125", 2, "0.12"}, RoundCase{"0.375", 2, "0.38"}));

TEST(Amount, ParseRoundsTheFifthDecimalHalfToEven)
{
    EXPECT_EQ(A("0.00005").units(), 0);
    EXPECT_EQ(A("0.00015").units(), 2);
    // Digits far beyond the fifth decimal still parse. Here they put the value just above 1.5
    // units, so it rounds up to 2 by size and not by the tie rule.
    EXPECT_EQ(A("0.000150001").units(), 2);
    EXPECT_EQ(A("0.00025").units(), 2);
    EXPECT_EQ(A("-0.00015").units(), -2);
}

struct ParseCase { const char* text; bool ok; int64_t units; };

class AmountParse : public testing::TestWithParam<ParseCase> {};

TEST_P(AmountParse, InvariantText)
{
    const ParseCase& c = GetParam();
    auto a = Amount::parse(c.text);
    // The assertion ends the case on a mismatch, so the optional is never dereferenced empty
    // below. The units of a refused case are not compared.
    ASSERT_EQ(a.has_value(), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(a->units(), c.units) << c.text;
    }
}

// The limits are the exact ends of int64_t: one unit above the maximum is refused, not clamped as
// fromInt does with whole numbers that are too large.
INSTANTIATE_TEST_SUITE_P(Cases, AmountParse, testing::Values(
    ParseCase{"12.5", true, 125000}, ParseCase{"  -3 ", true, -30000}, ParseCase{"+.5", true, 5000},
    ParseCase{"7.", true, 70000}, ParseCase{"", false, 0}, ParseCase{".", false, 0}, ParseCase{"-", false, 0},
    ParseCase{"1,5", false, 0}, ParseCase{"1.2.3", false, 0}, ParseCase{"12a", false, 0},
    ParseCase{"922337203685477.5807", true, std::numeric_limits<int64_t>::max()},
    ParseCase{"-922337203685477.5808", true, std::numeric_limits<int64_t>::min()},
    ParseCase{"922337203685477.5808", false, 0},
    ParseCase{"99999999999999999999999999999999999999999999", false, 0}));

struct RegionalCase { const char* text; char dec; char group; bool ok; int64_t units; };

class AmountRegional : public testing::TestWithParam<RegionalCase> {};

TEST_P(AmountRegional, RegionalText)
{
    const RegionalCase& c = GetParam();
    auto a = Amount::parseRegional(c.text, c.dec, c.group);
    ASSERT_EQ(a.has_value(), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(a->units(), c.units) << c.text;
    }
}

// A group character of 0 stands for no grouping, so "1.5" with a decimal comma is refused instead
// of being read as 15. A group separator after the decimal point is refused too.
INSTANTIATE_TEST_SUITE_P(Cases, AmountRegional, testing::Values(
    RegionalCase{"1.234,56", ',', '.', true, 12345600}, RegionalCase{"-0,5", ',', '.', true, -5000},
    RegionalCase{"1,234.56", '.', ',', true, 12345600}, RegionalCase{"1,5", ',', 0, true, 15000},
    RegionalCase{"1.5", ',', 0, false, 0}, RegionalCase{"1,2.3", ',', '.', false, 0}));

TEST(Amount, FormatsInvariantAndRegional)
{
    EXPECT_EQ(A("1234567.891").toRegional(2, ',', '.'), "1.234.567,89");
    EXPECT_EQ(A("-1234.5").toRegional(2, ',', '.'), "-1.234,50");
    EXPECT_EQ(A("123.456").toRegional(0, ',', '.'), "123");
    EXPECT_EQ(A("1234.5").toString(2), "1234.50");
    EXPECT_EQ(A("12.50").toPlainString(), "12.5");
    EXPECT_EQ(A("3").toPlainString(), "3");
    EXPECT_EQ(A("-0.0001").toPlainString(), "-0.0001");
    EXPECT_EQ(A("0").toPlainString(), "0");
    EXPECT_EQ(A("-12.05").toPlainString(), "-12.05");
    EXPECT_EQ(A("100.1").toPlainString(), "100.1");
    // The lowest value has no positive counterpart in int64_t, so formatting cannot simply negate
    // it and print the digits.
    EXPECT_EQ(Amount::fromUnits(std::numeric_limits<int64_t>::min()).toPlainString(), "-922337203685477.5808");
    EXPECT_EQ(Amount::fromUnits(std::numeric_limits<int64_t>::min()).toString(4), "-922337203685477.5808");
    // Written over a text kept from a longer or a shorter one, with the decimal point asked for.
    std::string kept = "a text longer than any amount's";
    for (const auto& [amount, point, text] : {std::tuple{"-12.05", ',', "-12,05"}, std::tuple{"3", ',', "3"},
                                              std::tuple{"1234567.891", '.', "1234567.891"}}) {
        // The same string is reused on each pass, so leftovers of a longer text or a missing
        // terminating cut would show up in the comparison.
        A(amount).toPlainString(kept, point);
        EXPECT_EQ(kept, text);
    }
}

TEST(Amount, ArithmeticRoundsOnceAtTheEnd)
{
    EXPECT_EQ((A("0.3333") * A("3")).toPlainString(), "0.9999");
    EXPECT_EQ((A("1.00005") * A("1")).units(), 10000);   // parse already rounded to 1.0000
    // In units this is 1 * 5000 / 10000 = 0.5, a tie that goes to 0; the next line gives 3 * 5000
    // / 10000 = 1.5, a tie that goes to 2.
    EXPECT_EQ((A("0.0001") * A("0.5")).units(), 0);      // 0.00005: half to even
    EXPECT_EQ((A("0.0003") * A("0.5")).units(), 2);      // 0.00015
    EXPECT_EQ((A("10") / A("3")).toPlainString(), "3.3333");
    EXPECT_EQ((A("2") / A("3")).toPlainString(), "0.6667");
    // Division by zero yields zero instead of trapping, so callers get no signal that the divisor
    // was zero.
    EXPECT_EQ((A("5") / A("0")).units(), 0);
}

TEST(Amount, WholeNumbersBeyondTheRangeSaturate)
{
    // 922337203685477 * 10000 still fits in int64_t; one whole more would exceed the maximum and
    // is held there.
    EXPECT_EQ(Amount::fromInt(922337203685477).units(), 9223372036854770000);
    EXPECT_EQ(Amount::fromInt(922337203685478).units(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Amount::fromInt(std::numeric_limits<int64_t>::min()).units(), std::numeric_limits<int64_t>::min());
}

TEST(Amount, FromDoubleKeepsTheDecimalItWasWrittenAs)
{
    EXPECT_EQ(Amount::fromDouble(1.005).toPlainString(), "1.005");
    // The sum is the double 0.30000000000000004, whose excess vanishes when rounded to four
    // decimals.
    EXPECT_EQ(Amount::fromDouble(0.1 + 0.2).toPlainString(), "0.3");
    EXPECT_EQ(Amount::fromDouble(0.12345).units(), 1234);
    EXPECT_EQ(Amount::fromDouble(-2.5).toInt(), -2);
    EXPECT_EQ(Amount::fromDouble(1e300).units(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Amount::fromDouble(std::numeric_limits<double>::quiet_NaN()).units(), 0);
}

// Whatever shortcut the conversion takes, it rounds as the double's shortest decimal text does,
// halfway points included (values with five decimals, and products and quotients of them).
TEST(Amount, FromDoubleRoundsAsTheShortestDecimalTextOfTheDouble)
{
    // The constant seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937_64 rnd(7);
    std::uniform_int_distribution<int64_t> units(-100000000000, 100000000000);
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // and the fixed format keeps exponents out of the text. The result is dereferenced unchecked,
    // which holds because the values made below stay far inside the range.
    auto decimal = [](double x) {
        char buf[512];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
        return Amount::parse(std::string_view(buf, static_cast<size_t>(end - buf)))->units();
    };
    for (int i = 0; i < 200000; ++i) {
        const double a = static_cast<double>(units(rnd)) / 100000;   // five decimals: many halfway points
        const double b = static_cast<double>(units(rnd) % 100000) / 1000;
        // b is zero whenever the drawn number is a multiple of 100000; a then stands in, as the
        // quotient would be infinite or NaN.
        for (double x : {a, a * b, b != 0 ? a / b : a, a * 21 / 100, a / 60 * 90})
            ASSERT_EQ(Amount::fromDouble(x).units(), decimal(x)) << x;
    }
}

} // namespace
