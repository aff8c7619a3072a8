/*
 * Pins down what a Variant gives when it is read as another type than the one it holds. Texts are
 * read by the number they start with and cut to an integer, while doubles are rounded, so the same
 * digits can give different results. What cannot be read as a number or a date gives zero or a
 * default DateTime instead of an error.
 */
#include "platform/Variant.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

using kvo::Amount;
using kvo::Variant;

namespace {

TEST(Variant, EmptyAndNullReadAsNothing)
{
    for (const Variant& v : {Variant(), Variant::null()}) {
        EXPECT_EQ(v.toText(), "");
        EXPECT_EQ(v.toInt(), 0);
        EXPECT_EQ(v.toDouble(), 0.0);
        EXPECT_TRUE(v.toAmount().isZero());
        EXPECT_FALSE(v.toBool());
        EXPECT_EQ(v.toDate(), kvo::DateTime());
    }
    // The two read alike in every conversion above, yet they must not compare equal.
    EXPECT_NE(Variant(), Variant::null());
}

struct TextCase { const char* text; int64_t asInt; double asDouble; const char* asAmount; bool asBool; };

class VariantText : public testing::TestWithParam<TextCase> {};

TEST_P(VariantText, ReadsByTheLeadingNumberRule)
{
    const TextCase& c = GetParam();
    const Variant v(c.text);
    EXPECT_EQ(v.toInt(), c.asInt) << c.text;
    EXPECT_DOUBLE_EQ(v.toDouble(), c.asDouble) << c.text;
    EXPECT_EQ(v.toAmount().toPlainString(), c.asAmount) << c.text;
    EXPECT_EQ(v.toBool(), c.asBool) << c.text;
}

// In " 1 000 kg" blanks are skipped even between digits, and reading stops at the k, giving 1000.
// "SI" and "True" are true although their number is 0; "abc" and "no" are false.
INSTANTIATE_TEST_SUITE_P(Cases, VariantText, testing::Values(
    TextCase{"12.5", 12, 12.5, "12.5", true}, TextCase{" 1 000 kg", 1000, 1000, "1000", true},
    TextCase{"abc", 0, 0, "0", false}, TextCase{"-2.5", -2, -2.5, "-2.5", true},
    TextCase{"0.00", 0, 0, "0", false}, TextCase{"SI", 0, 0, "0", true}, TextCase{"True", 0, 0, "0", true},
    TextCase{"-1", -1, -1, "-1", true}, TextCase{"no", 0, 0, "0", false}));

TEST(Variant, NumbersConvertWithoutPassingThroughText)
{
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The text "-2.5" above is cut
    // to -2 instead.
    EXPECT_EQ(Variant(2.5).toInt(), 2);
    EXPECT_EQ(Variant(3.5).toInt(), 4);
    EXPECT_EQ(Variant(1.005).toAmount().toPlainString(), "1.005");
    // An Amount counts ten-thousandths, so 125000 units are 12.5.
    EXPECT_EQ(Variant(Amount::fromUnits(125000)).toText(), "12.5");
    EXPECT_EQ(Variant(0.1).toText(), "0.1");
    EXPECT_EQ(Variant(42).toText(), "42");
    EXPECT_EQ(Variant(true).toInt(), 1);
    // Scaled by 10000 this would overflow, so the amount stops at the largest int64_t; 1e300 below
    // does the same as an integer.
    EXPECT_EQ(Variant(static_cast<long long>(9223372036854775807LL)).toAmount().units(),
              std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Variant(1e300).toInt(), std::numeric_limits<int64_t>::max());
}

TEST(Variant, MakeTextKeepsATextAndTurnsAnyOtherValueIntoAnEmptyOne)
{
    // Each v is a copy because makeText changes it. The old value is dropped, not turned into
    // text: 42 gives "abc", not "42abc".
    for (Variant v : {Variant(), Variant::null(), Variant(42), Variant(Amount::fromUnits(125000)), Variant(true)}) {
        v.makeText() += "abc";
        EXPECT_EQ(v, Variant("abc"));
    }
    // Forty characters are too long for a string's internal buffer, so the pointer shows whether
    // the allocation survives the shorter text.
    Variant texto(std::string(40, 'x'));
    const char* room = texto.textPtr()->data();
    std::string& escrito = texto.makeText();
    EXPECT_EQ(escrito, std::string(40, 'x'));
    escrito.assign("corto");
    EXPECT_EQ(texto, Variant("corto"));
    EXPECT_EQ(texto.textPtr()->data(), room) << "the text's room is kept";
}

TEST(Variant, DatesFromTextAndBack)
{
    EXPECT_EQ(Variant("2024-05-06").toDate().toDayFirst(), "06/05/2024");
    EXPECT_EQ(Variant("06/05/2024 10:11").toDate().toIso(), "2024-05-06 10:11:00");
    EXPECT_EQ(Variant("mañana").toDate(), kvo::DateTime());
    // A date at midnight is written without its time; any other time is written in full.
    EXPECT_EQ(Variant(*kvo::DateTime::fromParts(2024, 5, 6)).toText(), "2024-05-06");
    EXPECT_EQ(Variant(*kvo::DateTime::fromParts(2024, 5, 6, 1, 2, 3)).toText(), "2024-05-06 01:02:03");
    EXPECT_EQ(Variant(42).toDate(), kvo::DateTime());
}

} // namespace
