/*
 * Pins the offsets that SqlScan::findNoCase returns and the texts that replaceAllNoCase builds,
 * both ignoring the case of ASCII letters.
 */
#include "data/SqlScan.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

constexpr size_t npos = std::string_view::npos;

TEST(SqlScan, FindsWithoutRegardToCase)
{
    struct Caso {
        std::string_view text, part;
        size_t from, esperado;
    };
    // Offsets count bytes from the start of the text, not from the starting position: searching
    // from 2 still answers 10. In the last row Ñ and ú take two bytes each in UTF-8, so the second
    // word starts at 8.
    const Caso casos[] = {
        {"UPDATE @admin_T SET A=1", "@Admin_", 0, 7},
        {"@ADMIN_", "@Admin_", 0, 0},
        {"a@b @admin", "@Admin_", 0, npos},        // the text ends first
        {"x@Admin_ y@admin_", "@Admin_", 2, 10},
        {"x@Admin_", "@Admin_", 9, npos},           // past the end
        {"select * from v_ma_articulos", "V_MA_ARTICULOS", 0, 14},
        {"DROP TABLE X; CREATE", "create", 0, 14},
        {"ab", "abc", 0, npos},
        {"ab", "", 1, 1},
        {"ab", "", 3, npos},
        {"Ñandú ñandú", "ñandú", 0, 8},             // bytes beyond ASCII match only themselves
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SqlScan::findNoCase(c.text, c.part, c.from), c.esperado) << c.text << " / " << c.part;
}

TEST(SqlScan, ReplacesEveryOccurrenceWithoutRegardToCase)
{
    EXPECT_EQ(SqlScan::replaceAllNoCase("UPDATE @ADMIN_T SET A=(SELECT 1 FROM @admin_u)", "@Admin_", ""),
              "UPDATE T SET A=(SELECT 1 FROM u)");
    // Adjacent markers each give one x, so the search resumes right where the previous match
    // ended.
    EXPECT_EQ(SqlScan::replaceAllNoCase("@Admin_@Admin_", "@Admin_", "x"), "xx");
    EXPECT_EQ(SqlScan::replaceAllNoCase("sin marcas", "@Admin_", ""), "sin marcas");
}

} // namespace
} // namespace kvo
