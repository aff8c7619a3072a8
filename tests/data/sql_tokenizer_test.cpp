/*
 * Pins how SQL text is cut into tokens by SqlTokenizer and into editable pieces by SqlScan. The
 * tokenizer rows go through cut(), which flattens the token list into one string to compare with
 * the expected one. The SqlScan tests then show where its pieces are finer than the tokens, that
 * joining them restores the text, and how an unclosed piece reports itself.
 */
#include "data/SqlScan.h"
#include "data/SqlTokenizer.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

using K = SqlToken::Kind;

// The tokens as "kind:text" lines, so that a table row reads as the cut it expects.
std::string cut(std::string_view text)
{
    // Indexed by the numeric value of SqlToken::Kind, so the order must follow that enumeration. A
    // kind inserted there without a name here would shift the labels or read past the array.
    static const char* names[] = {"space", "comment", "word", "name", "string", "number", "param", "symbol"};
    std::string out;
    for (const SqlToken& t : SqlTokenizer::tokenize(text)) {
        out += names[static_cast<int>(t.kind)];
        out += ':';
        out.append(t.text);
        if (t.unclosed)
            out += "(unclosed)";
        // The bar ends a token and is not part of it, so the operator || shows up as "symbol:|||".
        out += '|';
    }
    return out;
}

struct CutCase {
    const char* text;
    const char* tokens;
};

class Tokens : public testing::TestWithParam<CutCase> {};

TEST_P(Tokens, CutWhereTsqlCutsThem)
{
    EXPECT_EQ(cut(GetParam().text), GetParam().tokens) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    SqlTokenizer, Tokens,
    testing::Values(
        CutCase{"SELECT a FROM t", "word:SELECT|space: |word:a|space: |word:FROM|space: |word:t|"},
        CutCase{"'D''Angelo'", "string:'D''Angelo'|"},
        CutCase{"N'año'+n'x'", "string:N'año'|symbol:+|string:n'x'|"},
        CutCase{"xN'a'", "word:xN|string:'a'|"},
        CutCase{"[Mi ]]tabla].\"co\"\"l\"", "name:[Mi ]]tabla]|symbol:.|name:\"co\"\"l\"|"},
        CutCase{"a--x\r\nb", "word:a|comment:--x|space:\r\n|word:b|"},
        CutCase{"a--x\rb", "word:a|comment:--x|space:\r|word:b|"},
        CutCase{"/* a /* b */ c */d", "comment:/* a /* b */ c */|word:d|"},
        CutCase{"12 1.5 .5 1e-3 2x", "number:12|space: |number:1.5|space: |number:.5|space: |number:1e-3|space: |number:2|word:x|"},
        CutCase{"@Admin_MA #t $x", "word:@Admin_MA|space: |word:#t|space: |word:$x|"},
        CutCase{"a<=b<>c!=d=e", "word:a|symbol:<=|word:b|symbol:<>|word:c|symbol:!=|word:d|symbol:=|word:e|"},
        CutCase{"x=?", "word:x|symbol:=|param:?|"},
        CutCase{"a>=b!<c!>d||e==f", "word:a|symbol:>=|word:b|symbol:!<|word:c|symbol:!>|word:d|symbol:|||word:e|symbol:==|word:f|"},
        CutCase{"a-b/c.d*e;", "word:a|symbol:-|word:b|symbol:/|word:c|symbol:.|word:d|symbol:*|word:e|symbol:;|"},
        CutCase{"a\f\vb\t", "word:a|space:\f\v|word:b|space:\t|"},
        CutCase{"ñu_1 n N", "word:ñu_1|space: |word:n|space: |word:N|"},
        CutCase{"1E+5 3.", "number:1E+5|space: |number:3.|"},
        CutCase{"x-", "word:x|symbol:-|"},
        CutCase{"x!=", "word:x|symbol:!=|"},
        CutCase{"'abc", "string:'abc(unclosed)|"},
        CutCase{"[abc", "name:[abc(unclosed)|"},
        CutCase{"/* a /* b */", "comment:/* a /* b */(unclosed)|"},
        CutCase{"''''", "string:''''|"},
        CutCase{"'a''''b' 'c'", "string:'a''''b'|space: |string:'c'|"},
        CutCase{"'',''", "string:''|symbol:,|string:''|"},
        CutCase{"'ab''", "string:'ab''(unclosed)|"},
        CutCase{"'ab'''", "string:'ab'''|"},
        CutCase{"[a]]]]b]x", "name:[a]]]]b]|word:x|"},
        CutCase{"", ""}));

TEST(SqlTokenizer, TellsLineBreaksInBlanksAndBlockComments)
{
    // The tokens are a, blank, b, blank, comment, blank, c, blank, comment, blank. Index 1 is the
    // blank holding the lone \r, and index 9 is the final \n that the -- comment leaves out.
    auto t = SqlTokenizer::tokenize("a \r b /*\n*/ c -- d\n");
    // Stops the test here on a different cut, since the indexes below reach 9.
    ASSERT_EQ(t.size(), 10u);
    EXPECT_TRUE(t[1].lineBreak);
    EXPECT_FALSE(t[3].lineBreak);
    EXPECT_TRUE(t[4].lineBreak);
    EXPECT_FALSE(t[8].lineBreak);   // the -- comment stops before its line's end
    EXPECT_TRUE(t[9].lineBreak);
}

TEST(SqlTokenizer, WordsCompareWithoutCase)
{
    // Index 1 is the blank, so index 2 is the bracketed [select], which is a name and never
    // matches as a word.
    auto t = SqlTokenizer::tokenize("select [select]");
    EXPECT_TRUE(t[0].isWord("SELECT"));
    EXPECT_TRUE(t[0].isWord("Select"));
    EXPECT_FALSE(t[0].isWord("SELEC"));
    EXPECT_FALSE(t[2].isWord("SELECT"));
}

// The editable pieces keep their older cut where the rewrites look at single characters.
TEST(SqlScan, PiecesSplitWhatTheRewritesReadCharacterByCharacter)
{
    std::string kinds;
    // The tokenizer would give N'a' as one string, <= as one symbol, 1.5 as a number and ? as a
    // parameter. Here the N is a word apart, each operator character is its own piece, and 1.5
    // counts as a word.
    for (const auto& p : SqlScan::scan("N'a'<=1.5?[b]\"c\"")) {
        kinds += p.kind == SqlScan::Kind::Word ? "W" : p.kind == SqlScan::Kind::Literal ? "L"
               : p.kind == SqlScan::Kind::Punct ? "P" : p.kind == SqlScan::Kind::BracketName ? "B"
               : p.kind == SqlScan::Kind::QuotedName ? "Q" : "?";
        kinds += p.text + " ";
    }
    EXPECT_EQ(kinds, "WN L'a' P< P= W1.5 P? B[b] Q\"c\" ");
}

TEST(SqlScan, JoinedPiecesGiveBackTheText)
{
    // Unclosed pieces, comments and both \r and \r\n breaks are included because a rewrite that
    // scans and joins must not alter what it did not touch.
    for (std::string_view text : {"SELECT 'a''b' -- c\r\nFROM [t]]x] /* d /* e */ f */ WHERE x<>N'y'", "'open", "/* open",
                                  "\"open", "a\r-- x\rb"})
        EXPECT_EQ(SqlScan::join(SqlScan::scan(text)), text);
}

TEST(SqlScan, UnclosedPiecesSaySo)
{
    auto ps = SqlScan::scan("x = 'abc");
    ASSERT_FALSE(ps.empty());
    EXPECT_TRUE(ps.back().unclosed);
    // inner() drops just the opening quote when there is no closing one; in a closed literal it
    // also turns each doubled quote back into one.
    EXPECT_EQ(ps.back().inner(), "abc");
    EXPECT_FALSE(SqlScan::scan("'a''b'")[0].unclosed);
    EXPECT_EQ(SqlScan::scan("'a''b'")[0].inner(), "a'b");
}

} // namespace
} // namespace kvo
