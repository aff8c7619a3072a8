#include "platform/NumberText.h"
#include "platform/Locale.h"
#include "support/LocaleScope.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

KVO_TESTS_WITHOUT_QT;

using kvo::NumberText;

namespace {

struct LeadingCase { std::string text; double value; int64_t units; };

class LeadingNumber : public testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumber, ReadsTheNumberAtTheStart)
{
    const LeadingCase& c = GetParam();
    const NumberText n = NumberText::leading(c.text);
    EXPECT_DOUBLE_EQ(n.toDouble(), c.value) << '"' << c.text << '"';
    EXPECT_EQ(n.toAmountSaturated().units(), c.units) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, LeadingNumber, testing::Values(
    LeadingCase{"12.5", 12.5, 125000},
    LeadingCase{"  1 2\t3\n.5 x", 123.5, 1235000},   // blanks, tabs and line feeds anywhere
    LeadingCase{"-7", -7, -70000},
    LeadingCase{" - 7", -7, -70000},
    LeadingCase{"+.25", 0.25, 2500},
    LeadingCase{"3.14.15", 3.14, 31400},             // a second point stops the reading
    LeadingCase{"1,5", 1, 10000},                    // a comma is no decimal point here
    LeadingCase{"1e3", 1, 10000},
    LeadingCase{"12abc", 12, 120000},
    LeadingCase{"abc", 0, 0},
    LeadingCase{"", 0, 0},
    LeadingCase{".", 0, 0},
    LeadingCase{"-", 0, 0},
    LeadingCase{"--5", 0, 0},
    LeadingCase{"\r5", 0, 0},                        // a carriage return is no blank for this rule
    LeadingCase{"0.00005", 0.00005, 0},
    LeadingCase{"0.00015", 0.00015, 2}));

TEST(LeadingNumber, HugeDigitStringsSaturateInsteadOfOverflowing)
{
    const std::string huge(5000, '9');
    EXPECT_EQ(NumberText::leading(huge).toAmountSaturated().units(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(NumberText::leading("-" + huge).toAmountSaturated().units(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(NumberText::leading(huge).toIntSaturated(), std::numeric_limits<int64_t>::max());
    EXPECT_FALSE(NumberText::leading(huge).toAmount().has_value());
    EXPECT_EQ(NumberText::leading(huge).toDouble(), HUGE_VAL);
    EXPECT_EQ(NumberText::leading("0." + std::string(5000, '0') + "1").toDouble(), 0.0);
}

TEST(LeadingNumber, WholeNumbersRoundHalfToEven)
{
    EXPECT_EQ(NumberText::leading("2.5").toIntSaturated(), 2);
    EXPECT_EQ(NumberText::leading("3.5").toIntSaturated(), 4);
    EXPECT_EQ(NumberText::leading("-2.5").toIntSaturated(), -2);
    EXPECT_EQ(NumberText::leading("2.50001").toIntSaturated(), 3);
    EXPECT_EQ(NumberText::leading("9223372036854775807").toIntSaturated(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(NumberText::leading("-9223372036854775808").toIntSaturated(), std::numeric_limits<int64_t>::min());
}

TEST(LeadingNumber, RegionalFormSkipsGroupingAndTakesItsDecimalSeparator)
{
    EXPECT_EQ(NumberText::leadingRegional("1.234,56", ',', '.').toAmountSaturated().units(), 12345600);
    EXPECT_EQ(NumberText::leadingRegional("1,234.56", '.', ',').toAmountSaturated().units(), 12345600);
    EXPECT_EQ(NumberText::leadingRegional("1,5.3", ',', '.').toAmountSaturated().units(), 15000);
    EXPECT_EQ(NumberText::leadingRegional("1.5", ',', 0).toAmountSaturated().units(), 10000);
}

// A window takes a typed amount only when the whole text is one, within the money type's range:
// anything else is refused (no amount), never read as 0 or as its leading number.
TEST(NumberReaders, AnAmountTypedInABoxIsTakenWholeOrRefused)
{
    kvo::test::LocaleScope argentina(kvo::argentineLocale());
    struct Case { const char* text; std::optional<int64_t> units; };
    for (const Case& c : {
             Case{"12,50", 125000}, Case{"1.234,5", 12345000}, Case{"\xC2\xA0" "-3", -30000}, Case{"0", 0},
             Case{"abc", std::nullopt}, Case{"12,5 kg", std::nullopt}, Case{"", std::nullopt},
             Case{"99999999999999999999", std::nullopt},
         }) {
        const std::optional<kvo::Amount> a = kvo::typedAmountIfValid(c.text);
        EXPECT_EQ(a ? std::optional<int64_t>(a->units()) : std::nullopt, c.units) << c.text;
    }
}

// A cell left empty or blank reads 0 wherever a typed number is read leniently, as the ones beside
// it that hold a number read theirs, whatever the workstation's marks.
TEST(NumberReaders, AnEmptyOrBlankCellReadsZeroBesideTypedNumbers)
{
    for (const kvo::LocaleSettings& region : {kvo::argentineLocale(), kvo::LocaleSettings{}}) {
        kvo::test::LocaleScope scope(region);
        for (const char* text : {"", " ", "   "}) {
            EXPECT_EQ(kvo::typedAmount(text).units(), 0) << '"' << text << '"';
            EXPECT_EQ(kvo::typedNumber(text), 0.0) << '"' << text << '"';
            EXPECT_EQ(kvo::typedInteger(text), 0) << '"' << text << '"';
        }
        EXPECT_EQ(kvo::typedAmount("-2").units(), -20000);
        EXPECT_EQ(kvo::typedNumber(" 7 "), 7.0);
    }
}

} // namespace
