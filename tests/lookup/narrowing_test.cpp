// The narrowing statements of a new search (F5), word for word, and what they give on the demo
// database: typed text is a value, never SQL.
#include "LookupFixture.h"
#include "lookup/NarrowingStatement.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

// NarrowingStatement turns a statement, a column and typed text into a narrower statement. The
// first two tests compare the result as text, blanks included, and feed one result into the next
// search; the last runs the statements on articles reworded for the purpose. The tests pass the
// same statement as both first arguments.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// It has both a WHERE and an ORDER BY, so a new condition has to join with "and" and land between
// them.
const std::string kArticulos =
    "SELECT IDARTICULO, DESCRIPCION, MARCA FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY Descripcion ";

TEST(NarrowingStatement, ListSearchAddsOneConditionBeforeTheTail)
{
    struct Case {
        const char* name;
        std::string sql;
        std::string field;
        std::string text;
        bool contains;
        std::string expected;
    };
    // The condition brings its own blank at each end, hence the two blanks before "and" or
    // "where". GROUP BY belongs to the tail, just as ORDER BY does. A typed * becomes % in a
    // begins-with search but stays a plain star in a contains search. Typed %, _ and [ get a
    // backslash, and the ESCAPE clause appears only when one of them was typed. For the two
    // article tables the column is qualified with the table name, so IDARTICULO becomes
    // v_ma_articulos.IDARTICULO.
    const Case cases[] = {
        {"begins with", kArticulos, "Marca", "SAM", false,
         "SELECT IDARTICULO, DESCRIPCION, MARCA FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0  and Marca like 'SAM%' "
         "ORDER BY Descripcion "},
        {"contains", kArticulos, "Marca", "SAM", true,
         "SELECT IDARTICULO, DESCRIPCION, MARCA FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0  and Marca like '%SAM%' "
         "ORDER BY Descripcion "},
        {"no where", "SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS ", "DESCRIPCION", "Beb", false,
         "SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS  where DESCRIPCION like 'Beb%' "},
        {"group by kept", "SELECT MARCA, COUNT(*) AS N FROM VT_MA_ARTICULOS GROUP BY MARCA ORDER BY MARCA ", "MARCA",
         "C", false,
         "SELECT MARCA, COUNT(*) AS N FROM VT_MA_ARTICULOS  where MARCA like 'C%' GROUP BY MARCA ORDER BY MARCA "},
        {"star is a wildcard", kArticulos, "DESCRIPCION", "A*Z", false,
         "SELECT IDARTICULO, DESCRIPCION, MARCA FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0  and DESCRIPCION like "
         "'A%Z%' ORDER BY Descripcion "},
        {"star is plain when contained", kArticulos, "DESCRIPCION", "A*Z", true,
         "SELECT IDARTICULO, DESCRIPCION, MARCA FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0  and DESCRIPCION like "
         "'%A*Z%' ORDER BY Descripcion "},
        {"article prefix", "SELECT v_ma_articulos.IDARTICULO FROM v_ma_articulos ", "IDARTICULO", "10", false,
         "SELECT v_ma_articulos.IDARTICULO FROM v_ma_articulos  where v_ma_articulos.IDARTICULO like '10%' "},
        {"stock article prefix", "SELECT stk_ma_articulos.IDARTICULO FROM stk_ma_articulos ", "IDARTICULO", "10",
         false, "SELECT stk_ma_articulos.IDARTICULO FROM stk_ma_articulos  where stk_ma_articulos.IDARTICULO like '10%' "},
        {"apostrophes doubled", kArticulos, "DESCRIPCION", "O'Higgins", false,
         "SELECT IDARTICULO, DESCRIPCION, MARCA FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0  and DESCRIPCION like "
         "'O''Higgins%' ORDER BY Descripcion "},
        {"wildcards match themselves", kArticulos, "DESCRIPCION", "50%_[x", true,
         "SELECT IDARTICULO, DESCRIPCION, MARCA FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0  and DESCRIPCION like "
         "'%50\\%\\_\\[x%' ESCAPE '\\' ORDER BY Descripcion "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NarrowingStatement::list(c.sql, c.sql, c.field, c.text, c.contains).sql, c.expected) << c.name;
}

TEST(NarrowingStatement, SearchesNarrowCumulatively)
{
    const std::string first = "SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS ";
    const auto one = NarrowingStatement::list(first, first, "DESCRIPCION", "B", false);
    // The second search starts from the first one's result, which by now has a where, so its
    // condition joins with "and".
    const auto two = NarrowingStatement::list(one.sql, one.sql, "IDRUBRO", "2", false);
    EXPECT_EQ(two.sql, "SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS  where DESCRIPCION like 'B%'  and IDRUBRO like '2%' ");
    // With no GROUP BY or ORDER BY there is nothing to keep behind the conditions.
    EXPECT_EQ(two.tail, "");

    const std::string tree = "SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES ORDER BY IDPOSICION";
    const auto x = NarrowingStatement::tree(tree, tree, "pasillo");
    // The tree search takes no column: it looks in Descripcion for text that contains what was
    // typed. Both conditions must stand before the ORDER BY, in the order they were typed.
    const auto y = NarrowingStatement::tree(x.sql, x.sql, "estant");
    EXPECT_EQ(y.sql, "SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES  where Descripcion like '%pasillo%'  and "
                     "Descripcion like '%estant%' ORDER BY IDPOSICION");
}

class NarrowingOnTheDatabase : public test::LookupFixture {};

TEST_F(NarrowingOnTheDatabase, TypedTextFindsWhatItSaysAndNothingMore)
{
    struct Case {
        const char* text;
        bool contains;
        std::vector<std::string> codes;
    };
    // The first two texts differ in one character, "%" against "0". Were a typed % or _ a
    // wildcard, "Yerba 50%" and "Yerba 50_" would each find both articles.
    exec("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Yerba 50% palo' WHERE IDARTICULO = '100001'");
    exec("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Yerba 500 palo' WHERE IDARTICULO = '100002'");
    // The doubled apostrophe is SQL notation; the stored text has one.
    exec("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Galletas D''Angelo' WHERE IDARTICULO = '100003'");
    // The star is still a wildcard, so "Yerba 50*palo" finds both. The last text would list every
    // article if its apostrophe could close the literal; as a value it matches nothing.
    const Case cases[] = {
        {"Yerba 50%", false, {"100001"}},       // "%" is a character
        {"Yerba 50_", false, {}},                // so is "_"
        {"Yerba 50*palo", false, {"100001", "100002"}},
        {"D'Angelo", true, {"100003"}},
        {"x' OR '1'='1", true, {}},
    };
    // The codes are compared as an ordered list, so the statement has to fix the order.
    const std::string sql = "SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO";
    for (const Case& c : cases) {
        const auto r = NarrowingStatement::list(sql, sql, "DESCRIPCION", c.text, c.contains);
        const test::Filas f = test::ejecuta(r.sql);
        // Checked apart from the rows, because two of the cases expect none and a failed statement
        // must not pass for an empty result.
        EXPECT_TRUE(f.abierta) << r.sql;
        EXPECT_EQ(f.columna("IDARTICULO"), c.codes) << c.text;
    }
}

} // namespace
} // namespace kvo
