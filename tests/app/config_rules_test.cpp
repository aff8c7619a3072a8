/*
 * Pins down how ConfigRules turns configuration text into flags, numbers, amounts, colours and
 * trimmed text. Blank text is a valid input throughout and gives a plain default, while a number
 * too large for its type gives nullopt, so callers can tell the two apart. The tables run each
 * text through the functions directly, with no database or stored configuration behind them.
 */
#include "app/ConfigRules.h"
#include "platform/Locale.h"
#include "support/LocaleScope.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

struct FlagCase {
    const char* text;
    // Expected results, one per function. Only si minds outer blanks, so "Si " fails it and passes
    // siTrim. The last two differ on blank text alone: notNo gives true there, blankOrNo false.
    bool si, siTrim, notNo, blankOrNo;
};

TEST(ConfigRules, Flags)
{
    // " " is what Cfg gives for a missing key.
    for (const FlagCase& c : {
             FlagCase{"SI", true, true, true, true},
             FlagCase{"si", true, true, true, true},
             FlagCase{"Si ", false, true, true, true},
             FlagCase{"NO", false, false, false, false},
             FlagCase{"no", false, false, false, false},
             FlagCase{"NO ", false, false, false, false},
             FlagCase{" NO", false, false, false, false},
             FlagCase{"", false, false, true, false},
             FlagCase{" ", false, false, true, false},
             FlagCase{"X", false, false, true, true},
         }) {
        EXPECT_EQ(ConfigRules::si(c.text), c.si) << '"' << c.text << '"';
        EXPECT_EQ(ConfigRules::siTrim(c.text), c.siTrim) << '"' << c.text << '"';
        EXPECT_EQ(ConfigRules::notNo(c.text), c.notNo) << '"' << c.text << '"';
        EXPECT_EQ(ConfigRules::blankOrNo(c.text), c.blankOrNo) << '"' << c.text << '"';
    }
}

TEST(ConfigRules, Numbers)
{
    // Reads the leading number and rounds halves to the even neighbour, so 2.5 gives 2 and 3.5
    // gives 4. 40000 is past the int16_t limit of 32767.
    struct Case { const char* text; std::optional<int16_t> want; };
    for (const Case& c : {Case{"2024", 2024}, Case{" 12 meses", 12}, Case{"2.5", 2}, Case{"3.5", 4},
                          Case{"abc", 0}, Case{" ", 0}, Case{"-7", -7}, Case{"40000", std::nullopt}})
        EXPECT_EQ(ConfigRules::number(c.text), c.want) << c.text;
}

// Configuration values are stored text: the point is the decimal point whatever the
// workstation's settings; a value typed with a decimal comma reads with the comma.
TEST(ConfigRules, AmountsAndColoursAsStoredText)
{
    kvo::test::LocaleScope regional(argentineLocale());
    // An Amount counts ten-thousandths, so 10.5 is 105000 units.
    EXPECT_EQ(ConfigRules::amount("10.5"), Amount::fromUnits(105000));
    EXPECT_EQ(ConfigRules::amount(" 15,5 "), Amount::fromUnits(155000));
    EXPECT_EQ(ConfigRules::amount("99999999999999999999"), std::nullopt);
    EXPECT_EQ(ConfigRules::amount(" "), Amount());
    EXPECT_EQ(ConfigRules::colour("16776960"), 16776960);
    // Halves go to the even neighbour here too: 12,5 gives 12 but 13,5 gives 14.
    EXPECT_EQ(ConfigRules::colour("12,5"), 12);
    EXPECT_EQ(ConfigRules::colour("13,5"), 14);
    EXPECT_EQ(ConfigRules::colour(""), 0);
    EXPECT_EQ(ConfigRules::colour("99999999999"), std::nullopt);
}

TEST(ConfigRules, TrimKeepsInnerBlanks)
{
    EXPECT_EQ(ConfigRules::trim("  Clientes VIP "), "Clientes VIP");
    EXPECT_EQ(ConfigRules::trim(" "), "");
}

} // namespace
} // namespace kvo
