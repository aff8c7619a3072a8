// The alias table of a grid's SELECT and the expansion of column lists through it.
#include "dbgrid/AliasTable.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// The Insert window's statement with two business units.
const std::string kInsert =
    "SELECT IdArticulo,DescripcionArticulo,Presentacion,Marca,Costo,Precio,MupAnterior,PrecioOferta,MupActual  , "
    "Cantidad1 as [001 - Casa Central] , Cantidad2 as [  2 - Sucursal Norte]  from V_MV_VOLANDA where finalizado=0 "
    "and idinsert =5  ";

// Only Cantidad1 and Cantidad2 carry an "as", so the nine plain columns leave no pair. Blanks
// inside a bracketed title are kept.
TEST(AliasTable, EachNamedItemGivesOnePairAndTheTableEndsEmpty)
{
    AliasTable t;
    t.ArmarEquivalencias(kInsert);
    const std::vector<ParAlias> expected = {
        {"[Cantidad1]", "[001 - Casa Central]"}, {"[Cantidad2]", "[  2 - Sucursal Norte]"}, {"", ""}};
    EXPECT_EQ(t.items(), expected);
}

// Bare names gain brackets while [Mi Col] keeps its own, and an expression loses its parentheses:
// SUM(Precio) becomes [SUMPrecio]. The word AS matches in either case, and the last statement has
// no FROM.
TEST(AliasTable, ExpressionsAndNamesAsWritten)
{
    struct Case { const char* sql; ParAlias first; };
    const Case cases[] = {
        {"SELECT a AS Uno, b FROM T ", {"[a]", "[Uno]"}},
        {"SELECT x,a as Uno,b FROM T ", {"[a]", "[Uno]"}},
        {"SELECT [Mi Col] as [Otra Col] FROM T ", {"[Mi Col]", "[Otra Col]"}},
        {"SELECT SUM(Precio) as Total FROM T ", {"[SUMPrecio]", "[Total]"}},
        {"SELECT a as Uno", {"[a]", "[Uno]"}},
    };
    for (const Case& c : cases) {
        AliasTable t;
        t.ArmarEquivalencias(c.sql);
        // The closing empty pair counts too, so one alias already gives two items; stopping here
        // also keeps front() off an empty list.
        ASSERT_GE(t.items().size(), 2u) << c.sql;
        EXPECT_EQ(t.items().front(), c.first) << c.sql;
    }
}

TEST(AliasTable, BlanksTheItemDoesNotRepeatEndTheSearch)
{
    // Two blanks before " as ": the pair's own text is not in the statement; reading goes on.
    AliasTable t;
    t.ArmarEquivalencias("SELECT a  as Uno, b as Dos FROM T ");
    const std::vector<ParAlias> expected = {{"[a]", "[Uno]"}, {"[b]", "[Dos]"}, {"", ""}};
    EXPECT_EQ(t.items(), expected);
}

TEST(AliasTable, EquiCampoLooksBothWaysIgnoringCase)
{
    AliasTable t;
    t.ArmarEquivalencias(kInsert);
    // With false a title gives its expression, with true an expression gives its title. [Costo]
    // has no alias and comes back unchanged both ways.
    EXPECT_EQ(t.EquiCampo("[001 - casa central]", false), "[Cantidad1]");
    EXPECT_EQ(t.EquiCampo("[CANTIDAD2]", true), "[  2 - Sucursal Norte]");
    EXPECT_EQ(t.EquiCampo("[Costo]", false), "[Costo]");
    EXPECT_EQ(t.EquiCampo("[Costo]", true), "[Costo]");
}

TEST(AliasTable, ExpandirAliasNamesTheExpressionOfEachTitle)
{
    AliasTable t;
    t.ArmarEquivalencias(kInsert);
    // Only titles found in the table gain their expression and "as"; [IdArticulo] and the
    // unbracketed ID pass through.
    EXPECT_EQ(t.ExpandirAlias("[IdArticulo], [Costo], [001 - Casa Central], [  2 - Sucursal Norte], ID"),
              "[IdArticulo], [Costo], [Cantidad1] as [001 - Casa Central], [Cantidad2] as [  2 - Sucursal Norte], ID");
    // [Fecha] has no pair in this table, so an item that already carries its own AS stays whole,
    // leading blank included.
    EXPECT_EQ(t.ExpandirAlias(" CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], ID"),
              " CONVERT(NVARCHAR,[Fecha],103) AS [Fecha], ID");
    EXPECT_EQ(t.ExpandirAlias(""), "");
}

} // namespace
} // namespace kvo
