// Text literals of SQL: quoted and read back; a part of a statement's text found in any case.
#include "data/SqlText.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

TEST(SqlText, ALiteralReadsBackAsTheTextItQuotes)
{
    struct Case {
        const char* literal;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"'abc'", "abc"},       {"N'peña'", "peña"}, {"'O''Neil'", "O'Neil"}, {"''", ""},
        {"'a''", std::nullopt}, {"NULL", std::nullopt}, {"12", std::nullopt},  {"'", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sqltext::unquoted(c.literal), c.text) << c.literal;
    EXPECT_EQ(sqltext::unquoted(sqltext::quoted("D'Angelo '' x")), "D'Angelo '' x");
}

// Apostrophes at either end, side by side or none: each is doubled once, and read back as one.
TEST(SqlText, EveryApostropheIsDoubledOnceWhereverItStands)
{
    const struct {
        const char* text;
        const char* literal;
    } cases[] = {
        {"", "''"},           {"abc", "'abc'"},         {"'", "''''"},
        {"''", "''''''"},     {"'a", "'''a'"},          {"a'", "'a'''"},
        {"a'b'c", "'a''b''c'"}, {"a''b", "'a''''b'"},   {"peña's", "'peña''s'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sqltext::quoted(c.text), c.literal) << c.text;
        EXPECT_EQ("'" + sqltext::doubled(c.text, '\'') + "'", c.literal) << c.text;
        EXPECT_EQ(sqltext::unquoted(c.literal), c.text) << c.literal;
    }
    EXPECT_EQ(sqltext::doubled("a\"b\"", '"'), "a\"\"b\"\"");
}

// A part is found in any case, wherever it starts, and never past the text's end.
TEST(SqlText, APartIsFoundInAnyCaseAndOnlyWhereItIsWhole)
{
    const struct {
        const char* text;
        const char* part;
        bool found;
    } cases[] = {
        {"DROP TABLE x", "DROP", true},
        {"if 1=1 drop view v", "DROP", true},
        {"Id, IdDeposito, dRoP", "drop", true},   // many first letters before the match
        {"ddddrop", "DROP", true},
        {"IdComprobante, IdDeposito", "DROP", false},
        {"DRO", "DROP", false},                   // cut at the end
        {"xDROx", "DROP", false},
        {"", "DROP", false},
        {"abc", "", true},
        {"SELECT * FROM @admin_T", "@Admin_", true},
        {"SELECT * FROM @Admi", "@Admin_", false},
        {"a1b2", "1B2", true},
        {"12", "2", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqltext::containsNoCase(c.text, c.part), c.found) << c.text << " / " << c.part;
}

} // namespace
} // namespace kvo
