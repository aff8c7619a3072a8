// A value typed or pasted is read without the blanks around it, of whatever kind a pasted text
// brings; every other character, a Unicode one included, is part of the value.
#include "platform/Trim.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace {

// Only the blanks asked for go, from either end, one blank as several; inner ones stay.
TEST(Trimmed, TakesTheBlanksAskedForAtEitherEnd)
{
    struct Case {
        const char* text;
        const char* blanks;
        const char* value;
    };
    const Case cases[] = {
        {"", " ", ""},
        {"   ", " ", ""},
        {"a", " ", "a"},
        {"  a b  ", " ", "a b"},
        {"\t a \t", " ", "\t a \t"},
        {" \ta\t ", " ", "\ta\t"},
        {"xxaxx", "x", "a"},
        {"xax ", "x", "ax "},
        {" \t\r\na b\n\r\t ", " \t\r\n", "a b"},
        {"\t\t", " \t\r\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kvo::trimmed(c.text, c.blanks), c.value) << '"' << c.text << '"';
    EXPECT_EQ(kvo::trimmed(" \ta\n "), "a");
}

TEST(TrimmedBlanks, TakesEveryKindOfBlankAtEitherEndAndNothingElse)
{
    struct Case {
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n\v\f12\f\v\n\r\t ", "12"},
        {"\xC2\xA0" "12" "\xC2\xA0", "12"},                       // no-break space
        {"\xE2\x80\x80" "12" "\xE2\x80\x80", "12"},               // en quad, the first of the general spaces
        {"\xE2\x80\x8A" "12" "\xE2\x80\x8A", "12"},               // hair space, the last of them
        {"\xE2\x80\xAF" "12" "\xE2\x80\xAF", "12"},               // narrow no-break space
        {"\xE2\x81\x9F" "12" "\xE2\x81\x9F", "12"},               // medium mathematical space
        {"\xE3\x80\x80" "12" "\xE3\x80\x80", "12"},               // ideographic space
        {"\xEF\xBB\xBF" "12" "\xEF\xBB\xBF", "12"},               // byte order mark
        {" \xC2\xA0\xE2\x80\xAF 1 2\xE3\x80\x80 \xC2\xA0", "1 2"},  // several, mixed; inner blanks stay
        {"\xC2\xA0", ""},
        {"\xE2\x80\xAF", ""},
        // Characters that are no blanks stay, at the start as at the end.
        {"\xE2\x80\x8B" "12" "\xE2\x80\x8B", "\xE2\x80\x8B" "12" "\xE2\x80\x8B"},   // zero-width space
        {"\xE2\x80\x90" "12" "\xE2\x80\x90", "\xE2\x80\x90" "12" "\xE2\x80\x90"},   // hyphen
        {"\xE2\x80\xB0" "12" "\xE2\x80\xB0", "\xE2\x80\xB0" "12" "\xE2\x80\xB0"},   // per mille
        {"\xE2\x81\xA0" "12", "\xE2\x81\xA0" "12"},                                // word joiner
        {"\xE3\x80\x81" "12", "\xE3\x80\x81" "12"},                                // ideographic comma
        {"\xEF\xBB\xBE" "12", "\xEF\xBB\xBE" "12"},
        {"\xC2\xA1" "12" "\xC2\xA1", "\xC2\xA1" "12" "\xC2\xA1"},                   // inverted exclamation
        {"12\xC3\xA0", "12\xC3\xA0"},                                              // a letter ending in 0xA0
        {"\xE2\x80", "\xE2\x80"},                                                  // a cut sequence
        {"\xC2", "\xC2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kvo::trimmedBlanks(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
