// The statements of the paged grid, as text: page statements for SQL Server, Oracle and the
// LIMIT/OFFSET dialect, the WHERE part, the key order, the count and the field query.
#include "data/ado/sqlite/SqliteDialect.h"
#include "dbgrid/PageSql.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

// Compares the SQL text built from a PageRequest character by character, with no database behind
// it, so blanks, brackets and letter case count. A page is what follows the size * (page - 1) rows
// before it: the SQL Server and Oracle forms leave those out by key with NOT IN, the dialect form
// with an offset. Both rest on one order, the chosen columns and then the key, and the builders of
// that order, of the WHERE part, the count and the field query are also checked alone.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

const std::string kInsert = "SELECT IdArticulo,Descripcion  from V_MV_VOLANDA where finalizado=0 and idinsert =5";
const std::string kLista = "[IdArticulo], [Descripcion], ID";

// Pages hold 2000 rows keyed by ID, so page 3 skips 2000 * (3 - 1) = 4000 keys. With find left at
// 2, a filter limits the inner query as well as the skipped keys.
PageRequest request(long pagina, std::string orderBy = {}, std::string filtro = {}, int find = 2)
{
    return PageRequest{kInsert, "ID", 2000, pagina, std::move(orderBy), std::move(filtro), find};
}

TEST(PageSql, SqlServerPageSkipsTheKeysOfEarlierPagesInTheChosenOrderThenTheKey)
{
    // The skipped keys and the rows kept must be cut by the same order, or a row could fall on two
    // pages or on none. The outermost Order by is needed too, since a derived table promises no
    // order to the query that reads it.
    EXPECT_EQ(PageSql::pageStatement(kLista, request(2), PageEngine::SqlServer),
              "SELECT  [IdArticulo], [Descripcion], ID  FROM (SELECT TOP 2000 *  FROM V_MV_VOLANDA WHERE ID NOT IN "
              "(SELECT TOP 2000 ID FROM V_MV_VOLANDA where finalizado=0 and idinsert =5  Order by ID)  and "
              "(finalizado=0 and idinsert =5)  Order by ID) AS Paginacion where finalizado=0 and idinsert =5  Order by Paginacion.ID");
    // Page 1 skips none.
    EXPECT_EQ(PageSql::ArmarFromPaginado(request(1), PageEngine::SqlServer),
              " FROM (SELECT TOP 2000 *  FROM V_MV_VOLANDA WHERE ID NOT IN (SELECT TOP 0 ID FROM V_MV_VOLANDA where "
              "finalizado=0 and idinsert =5  Order by ID)  and (finalizado=0 and idinsert =5)  Order by ID) AS "
              "Paginacion ");
}

TEST(PageSql, SqlServerSortedSearchedPage)
{
    // The condition starts with a blank of its own, which is why two blanks follow AND and "and"
    // in the expected texts.
    const std::string f = " CONVERT(NVARCHAR,[Descripcion]) LIKE '%caf%'";
    EXPECT_EQ(PageSql::ArmarFromPaginado(request(3, " Order by [Descripcion] Desc ", f), PageEngine::SqlServer),
              " FROM (SELECT TOP 2000 *  FROM V_MV_VOLANDA WHERE ID NOT IN (SELECT TOP 4000 ID FROM V_MV_VOLANDA "
              "where (finalizado=0 and idinsert =5) AND  CONVERT(NVARCHAR,[Descripcion]) LIKE '%caf%'  Order by "
              "[Descripcion] Desc, ID)  and  CONVERT(NVARCHAR,[Descripcion]) LIKE '%caf%' and (finalizado=0 and "
              "idinsert =5)  Order by [Descripcion] Desc, ID) AS Paginacion ");
    // In page-search mode the inner query leaves the condition out.
    EXPECT_EQ(PageSql::ArmarFromPaginado(request(1, {}, f, 1), PageEngine::SqlServer),
              " FROM (SELECT TOP 2000 *  FROM V_MV_VOLANDA WHERE ID NOT IN (SELECT TOP 0 ID FROM V_MV_VOLANDA where "
              "(finalizado=0 and idinsert =5) AND  CONVERT(NVARCHAR,[Descripcion]) LIKE '%caf%'  Order by ID)  and "
              "(finalizado=0 and idinsert =5)  Order by ID) AS Paginacion ");
}

TEST(PageSql, SqlServerWithoutWhereAndWithEmptyKey)
{
    // An empty key falls back to ID. Page 2 of 50 skips 50 * (2 - 1) = 50 keys, and without a
    // WHERE part only its surrounding blanks remain.
    PageRequest r{"SELECT Codigo, Nombre FROM TA_PAISES ", "", 50, 2, {}, {}, 2};
    EXPECT_EQ(PageSql::ArmarFromPaginado(r, PageEngine::SqlServer),
              " FROM (SELECT TOP 50 *  FROM TA_PAISES WHERE ID NOT IN (SELECT TOP 50 ID FROM TA_PAISES   Order by "
              "ID)   Order by ID) AS Paginacion ");
}

TEST(PageSql, OracleOrdersBeforeEachRowLimit)
{
    // Oracle numbers rows with ROWNUM before it sorts them, so each ordered query is wrapped and
    // the limit set outside it; a limit beside the Order by would take arbitrary rows and sort
    // those. The alias has no AS, which Oracle refuses before a table alias.
    EXPECT_EQ(PageSql::ArmarFromPaginado(request(2, " Order by [Descripcion] Asc "), PageEngine::Oracle),
              " FROM (SELECT * FROM (SELECT *  FROM V_MV_VOLANDA WHERE ID NOT IN (SELECT ID FROM (SELECT ID FROM "
              "V_MV_VOLANDA where finalizado=0 and idinsert =5  Order by [Descripcion] Asc, ID) WHERE ROWNUM<=2000)  "
              "and (finalizado=0 and idinsert =5)  Order by [Descripcion] Asc, ID) WHERE ROWNUM<=2000)  Paginacion ");
    // On page 1 the limit ROWNUM<=0 yields no keys, and NOT IN over an empty list lets every row
    // through.
    EXPECT_EQ(PageSql::pageStatement(kLista, request(1), PageEngine::Oracle),
              "SELECT  [IdArticulo], [Descripcion], ID  FROM (SELECT * FROM (SELECT *  FROM V_MV_VOLANDA WHERE ID NOT "
              "IN (SELECT ID FROM (SELECT ID FROM V_MV_VOLANDA where finalizado=0 and idinsert =5  Order by ID) WHERE "
              "ROWNUM<=0)  and (finalizado=0 and idinsert =5)  Order by ID) WHERE ROWNUM<=2000)  Paginacion where "
              "finalizado=0 and idinsert =5  Order by Paginacion.ID");
}

TEST(PageSql, DialectPagesWithLimitAndOffsetInTheOrderThenTheKey)
{
    ado::sqlite::SqliteDialect sqlite;
    // OFFSET is 2000 * (3 - 1) = 4000. The order names the table's columns through V_MV_VOLANDA,
    // so a select list that gives a column's name to converted text does not change the sort.
    EXPECT_EQ(PageSql::pageStatement(kLista, request(3, " Order by [Descripcion] Asc "), PageEngine::Dialect, &sqlite),
              "SELECT  [IdArticulo], [Descripcion], ID FROM V_MV_VOLANDA where finalizado=0 and idinsert =5 ORDER BY "
              "V_MV_VOLANDA.[Descripcion] Asc, V_MV_VOLANDA.ID LIMIT 2000 OFFSET 4000");
    PageRequest r{"SELECT * FROM T", "NRO", 10, 1, {}, {}, 2};
    EXPECT_EQ(PageSql::pageStatement("[A], NRO", r, PageEngine::Dialect, &sqlite),
              "SELECT  [A], NRO FROM T ORDER BY T.NRO LIMIT 10 OFFSET 0");
}

TEST(PageSql, AProcedureRunsUnpaged)
{
    // Page 2 of 10 is asked for, yet the statement comes back untouched down to its last blank,
    // and the field query adds no TOP 0 to it.
    PageRequest r{"exec sp_lista 3 ", "ID", 10, 2, {}, {}, 2};
    EXPECT_EQ(PageSql::pageStatement("[A], ID", r, PageEngine::SqlServer), "exec sp_lista 3 ");
    EXPECT_EQ(PageSql::fieldQuery(r.sql), "exec sp_lista 3 ");
}

TEST(PageSql, KeyOrderEndsEveryOrderWithTheKeyOnce)
{
    struct Case { const char* orderBy; const char* clave; const char* expected; };
    // The key is found as a whole column in either case, with or without brackets, and whatever
    // its direction; the clause then stays as it is, because SQL Server refuses a column listed
    // twice in ORDER BY. Inside CONVERT(NVARCHAR, ID) it does not count, since sorting by that
    // text is not sorting by the key, so ", ID" is added.
    const Case cases[] = {
        {"", "ID", " Order by ID"},
        {"   ", "", " Order by ID"},
        {" Order by [A] Asc ", "ID", " Order by [A] Asc, ID"},
        {" Order by [A] Asc , [B] Desc ", "ID", " Order by [A] Asc , [B] Desc, ID"},
        {" Order by ID Desc ", "ID", " Order by ID Desc "},
        {" ORDER BY [id] ", "ID", " ORDER BY [id] "},
        {" Order by Fecha, Nro ", "NRO", " Order by Fecha, Nro "},
        {" Order by CONVERT(NVARCHAR, ID) ", "ID", " Order by CONVERT(NVARCHAR, ID), ID"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageSql::keyOrder(c.orderBy, c.clave), c.expected) << c.orderBy;
}

// The outer order names the table's columns: a date shown as text under its own name still sorts
// as a date. Expressions and positions stay as they are.
TEST(PageSql, QualifiedOrderNamesTheColumnsThemselves)
{
    struct Case { const char* orderBy; const char* expected; };
    // Only commas outside parentheses part the list: the third-row expression keeps its inner
    // comma and its ID unqualified, the position 2 stays bare, and [A] becomes P.[A].
    const Case cases[] = {
        {"", ""},
        {" Order by [Fecha] Desc , ID", " Order by P.[Fecha] Desc, P.ID"},
        {" ORDER BY fecha_hora asc", " Order by P.fecha_hora asc"},
        {" Order by CONVERT(NVARCHAR, ID), 2, [A] ", " Order by CONVERT(NVARCHAR, ID), 2, P.[A]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageSql::qualifiedOrder(c.orderBy, "P"), c.expected) << c.orderBy;
}

TEST(PageSql, ArmarWhereJoinsTheOwnConditionAndTheSearch)
{
    struct Case { const char* sql; const char* filtro; const char* expected; };
    // AND binds tighter than OR, so without the parentheses "a=1 or b=2 AND x" would let rows with
    // a=1 past the search. The statement's own Order by is cut off, and with neither condition nor
    // search the result is empty.
    const Case cases[] = {
        {"SELECT * FROM T where a=1 ", "", "where a=1 "},
        {"SELECT * FROM T WHERE a=1 or b=2 Order by c", "", "WHERE a=1 or b=2 "},
        {"SELECT * FROM T WHERE a=1 or b=2 Order by c", " x LIKE '%1%'", "WHERE (a=1 or b=2) AND  x LIKE '%1%'"},
        {"SELECT * FROM T ", " x LIKE '%1%'", " where  x LIKE '%1%'"},
        {"SELECT * FROM T Order by c", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageSql::ArmarWhere(c.sql, c.filtro), c.expected) << c.sql;
}

TEST(PageSql, TheCountCountsTheRowsThePagesGoThrough)
{
    // The statement's order is dropped: it has no use in a count, and SQL Server refuses to sort
    // an aggregate by a plain column.
    EXPECT_EQ(PageSql::countStatement(kInsert + " Order by Descripcion ", ""),
              "SELECT COUNT(*) FROM V_MV_VOLANDA where finalizado=0 and idinsert =5 ");
    EXPECT_EQ(PageSql::countStatement("SELECT a as [Uno], b FROM TA_X  Order by a", " (CONVERT(NVARCHAR,[a]) LIKE '%z%') "),
              "SELECT COUNT(*) FROM TA_X  where  (CONVERT(NVARCHAR,[a]) LIKE '%z%') ");
}

TEST(PageSql, TheFieldQueryReturnsNoRow)
{
    struct Case { const char* sql; const char* expected; };
    // TOP 0 still describes the columns while fetching nothing. It goes after DISTINCT, as the
    // syntax demands, takes the place of a row count already there, and touches the outer SELECT
    // alone, not the one inside IN.
    const Case cases[] = {
        {"SELECT a, b FROM T", "SELECT TOP 0 a, b FROM T"},
        {"select a FROM T where x=1 Order By a", "select TOP 0 a FROM T where x=1 Order By a"},
        {"SELECT DISTINCT a FROM T", "SELECT DISTINCT TOP 0 a FROM T"},
        {"SELECT TOP 10 a FROM T", "SELECT TOP 0 a FROM T"},
        {"SELECT TOP (10) a FROM T", "SELECT TOP (0) a FROM T"},
        {"SELECT a FROM T WHERE b IN (SELECT c FROM U)", "SELECT TOP 0 a FROM T WHERE b IN (SELECT c FROM U)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageSql::fieldQuery(c.sql), c.expected) << c.sql;
}

TEST(PageSql, JoinsAndGroupingsAreRefused)
{
    const std::string join = "El objeto KvoDbGrid no admite la palabra reservada ''JOIN'' dentro de la sentencia SQL "
                             "de selección.\nDe persistir el inconveniente comuníquese con el administrador del sistema.";
    const std::string group = "El objeto KvoDbGrid no admite la palabra reservada ''GROUP BY'' dentro de la sentencia "
                              "SQL de selección.\nDe persistir el inconveniente comuníquese con el administrador del "
                              "sistema.";
    EXPECT_EQ(PageSql::refusal("SELECT * FROM A inner JOIN B on a=b"), join);
    EXPECT_EQ(PageSql::refusal("SELECT a FROM A Group By a"), group);
    // With both present, JOIN is the one reported.
    EXPECT_EQ(PageSql::refusal("SELECT a FROM A join B on 1=1 group by a"), join);
    // Whole words are matched, so column names that merely begin like the reserved ones pass; an
    // accepted statement gives a result that tests false.
    EXPECT_FALSE(PageSql::refusal("SELECT joined, grouped FROM A"));
    EXPECT_FALSE(PageSql::refusal("SELECT a FROM A order by a"));
}

TEST(PageSql, TheTableIsTheWordAfterFrom)
{
    EXPECT_EQ(PageSql::tableName(kInsert), "V_MV_VOLANDA");
    // Extra blanks before the name are skipped, and a line break ends it as a blank does.
    EXPECT_EQ(PageSql::tableName("SELECT * FROM  T\nWHERE a=1"), "T");
    EXPECT_EQ(PageSql::tableName("SELECT a FROM T", " FROM "), "T");
    // A statement with no FROM gives an empty name.
    EXPECT_EQ(PageSql::tableName("SELECT 1"), "");
}

} // namespace
} // namespace kvo
