// Text literals of SQL: quoted and read back.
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

} // namespace
} // namespace kvo
