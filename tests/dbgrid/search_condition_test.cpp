// Search conditions over all pages and the painting of matches on the page shown.
#include "dbgrid/AliasTable.h"
#include "dbgrid/GridModel.h"
#include "dbgrid/SearchCondition.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

// Compares the SQL text built for a search over all pages, then the cells painted by a search on
// the page shown. Terms are built per column, joined with "or" for all columns, and narrowed with
// "and" by later searches. The alias table supplies the expression behind a title, and the engine
// decides which characters need escaping. The page search runs no SQL: it reads and paints a
// GridModel filled by the fixture.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

AliasTable insertAliases()
{
    AliasTable t;
    t.ArmarEquivalencias("SELECT Codigo, Nombre, Cantidad1 as [001 - Central], Alta FROM T ");
    return t;
}

// The list of date columns counts from 0 and the column number from 1, because grid column 0 holds
// no field. So "|3|" means column 4, Alta, and column 3 is still searched as text.
TEST(SearchCondition, OneColumnTextIsLikeAnywhere)
{
    const AliasTable alias = insertAliases();
    EXPECT_EQ(SearchCondition::forField("Nombre", 2, "caf", "|3|", alias, PageEngine::SqlServer),
              " CONVERT(NVARCHAR,[Nombre]) LIKE '%caf%'");
    // A title given with " as " is searched through its expression.
    EXPECT_EQ(SearchCondition::forField("001 - Central", 3, "12", "|3|", alias, PageEngine::SqlServer),
              " CONVERT(NVARCHAR,[Cantidad1]) LIKE '%12%'");
}

TEST(SearchCondition, TypedTextStaysText)
{
    struct Case { const char* texto; PageEngine engine; const char* expected; };
    // A quote is doubled, and wildcards get a backslash. The ESCAPE clause is added just when
    // something was escaped. An opening bracket is a wildcard in SQL Server but not in Oracle,
    // where it stays as typed; a typed backslash is itself escaped.
    const Case cases[] = {
        {"D'Angelo", PageEngine::SqlServer, " CONVERT(NVARCHAR,[Nombre]) LIKE '%D''Angelo%'"},
        {"50%", PageEngine::SqlServer, " CONVERT(NVARCHAR,[Nombre]) LIKE '%50\\%%' ESCAPE '\\'"},
        {"a_b", PageEngine::Dialect, " CONVERT(NVARCHAR,[Nombre]) LIKE '%a\\_b%' ESCAPE '\\'"},
        {"[x]", PageEngine::SqlServer, " CONVERT(NVARCHAR,[Nombre]) LIKE '%\\[x]%' ESCAPE '\\'"},
        {"[x]", PageEngine::Oracle, " CONVERT(NVARCHAR,[Nombre]) LIKE '%[x]%'"},
        {"c:\\tmp", PageEngine::Oracle, " CONVERT(NVARCHAR,[Nombre]) LIKE '%c:\\\\tmp%' ESCAPE '\\'"},
        {"x' OR 1=1 --", PageEngine::SqlServer, " CONVERT(NVARCHAR,[Nombre]) LIKE '%x'' OR 1=1 --%'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchCondition::likeTerm("[Nombre]", c.texto, c.engine), c.expected) << c.texto;
}

// A date column is compared with "=" on the date rewritten as dd/mm/yyyy, so 15/1/30 becomes
// 15/01/2030. The no-break space is a separate literal because a hex escape would otherwise
// swallow the digits that follow it.
TEST(SearchCondition, ADateColumnNeedsADate)
{
    const AliasTable alias = insertAliases();
    EXPECT_EQ(SearchCondition::forField("Alta", 4, "15/01/2024", "|3|", alias, PageEngine::SqlServer),
              " [Alta] = '15/01/2024'");
    // Typed as every date box takes it: a two-digit year around this one, never ISO.
    EXPECT_EQ(SearchCondition::forField("Alta", 4, "15/1/30", "|3|", alias, PageEngine::SqlServer),
              " [Alta] = '15/01/2030'");
    // Pasted with blanks of other kinds around it (a no-break space, a tab).
    EXPECT_EQ(SearchCondition::forField("Alta", 4, "\xC2\xA0" "15/01/2024\t", "|3|", alias, PageEngine::SqlServer),
              " [Alta] = '15/01/2024'");
    // Text that is no calendar date gives no condition at all, which differs from an empty one.
    for (const char* noDate : {"31/02/2024", "enero", "15/13/2024", "", "2024-01-15"})
        EXPECT_FALSE(SearchCondition::forField("Alta", 4, noDate, "|3|", alias, PageEngine::SqlServer)) << noDate;
}

TEST(SearchCondition, AllColumnsLeaveDateColumnsOutUnlessTheTextIsADate)
{
    const AliasTable alias = insertAliases();
    const std::vector<std::string> titulos = {"Codigo", "Nombre", "001 - Central", "Alta", "ID"};
    EXPECT_EQ(SearchCondition::forAll(titulos, "ab", "|3|", alias, PageEngine::SqlServer),
              " ( CONVERT(NVARCHAR,[Codigo]) LIKE '%ab%' or  CONVERT(NVARCHAR,[Nombre]) LIKE '%ab%' or  "
              "CONVERT(NVARCHAR,[Cantidad1]) LIKE '%ab%' or  CONVERT(NVARCHAR,[ID]) LIKE '%ab%') ");
    // The date column takes the equality and the others still take LIKE with the same text. In
    // this list Alta comes first, hence "|0|".
    EXPECT_EQ(SearchCondition::forAll({"Alta", "ID"}, "15/01/2024", "|0|", alias, PageEngine::SqlServer),
              " ( [Alta] = '15/01/2024' or  CONVERT(NVARCHAR,[ID]) LIKE '%15/01/2024%') ");
    // When the one column is a date and the text is not, no term is left, and the brackets are
    // dropped too.
    EXPECT_EQ(SearchCondition::forAll({"Alta"}, "zz", "|0|", alias, PageEngine::SqlServer), "");
}

TEST(SearchCondition, SearchesNarrowWithAnd)
{
    EXPECT_EQ(SearchCondition::join("", " a"), " a");
    EXPECT_EQ(SearchCondition::join("  ", " a"), " a");
    // The parts are joined without brackets of their own; the "or" list of forAll brings its own,
    // which keeps "and" from splitting it.
    EXPECT_EQ(SearchCondition::join(" a", " b"), " a and  b");
    EXPECT_EQ(SearchCondition::join(" a", ""), " a");
}

// A page of three rows, with the titles in row 0 and the row numbers in column 0.
class PageSearch : public testing::Test {
protected:
    void SetUp() override
    {
        grid.setRows(4);
        grid.setCols(3);
        const char* cells[4][3] = {{"", "Codigo", "Nombre"}, {"1", "A1", "Café"}, {"2", "B2", "Té"}, {"3", "CA", "Mate"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setTextMatrix(r, c, cells[r][c]);
    }
    std::vector<std::pair<int, int>> painted() const
    {
        std::vector<std::pair<int, int>> out;
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                if (grid.hasCellBackColor(r, c) && grid.CellBackColor(r, c) == SearchCondition::kColorCoincidencia)
                    out.emplace_back(r, c);
        return out;
    }
    GridModel grid;
};

TEST_F(PageSearch, AllColumnsPaintEveryMatchAndEndOnTheLast)
{
    EXPECT_TRUE(SearchCondition::marcarPagina(grid, "Todos", "a"));
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {3, 1}, {3, 2}};
    EXPECT_EQ(painted(), expected);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
}

TEST_F(PageSearch, OneColumnIgnoresCaseAndAccentsStay)
{
    // Both the title and the text match in another case, and É is folded to é as well.
    EXPECT_TRUE(SearchCondition::marcarPagina(grid, "nombre", "CAFÉ"));
    const std::vector<std::pair<int, int>> expected = {{1, 2}};
    EXPECT_EQ(painted(), expected);
}

TEST_F(PageSearch, AColumnNotOnTheGridPaintsNothing)
{
    // The letter does occur in other columns, but an unknown title does not fall back to searching
    // them.
    EXPECT_FALSE(SearchCondition::marcarPagina(grid, "Precio", "a"));
    EXPECT_TRUE(painted().empty());
}

} // namespace
} // namespace kvo
