/*
 * Checks how SinonimosSS::adapta rewrites the table names of a statement for the session that will
 * run it. An administrator keeps the base tables, while a restricted session has certain names
 * replaced by their SS_ views, depending also on its confidentiality flag and on the running
 * program. Expected results are compared as exact text, so spacing, line breaks and untouched
 * names count as much as the replaced ones. The tests share no state: each hands adapta a Sesion
 * built for the purpose.
 */
#include "data/SinonimosSS.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

struct Caso {
    const char* sql;
    const char* esperado;
};

// The first value is the administrator flag, false for each session made here. The defaults are
// confidentiality off and a program without exemptions, so a test passes only what it varies.
SinonimosSS::Sesion restringido(bool confidencialidad = false, std::string ejecutable = "insertos")
{
    return {false, confidencialidad, std::move(ejecutable)};
}

TEST(SinonimosSS, AdministratorKeepsEveryTableAndLosesOnlyThePlaceholder)
{
    const SinonimosSS::Sesion admin{true, false, "insertos"};
    // The marker is dropped in any case and takes nothing else with it: @admin_v_ma_Precios comes
    // back as v_ma_Precios, its own letter case intact.
    const Caso casos[] = {
        {"SELECT * FROM MA_CUENTAS WHERE X=1", "SELECT * FROM MA_CUENTAS WHERE X=1"},
        {"UPDATE @admin_v_ma_Precios SET P=1", "UPDATE v_ma_Precios SET P=1"},
        {"SELECT * FROM @ADMIN_MA_CUENTAS", "SELECT * FROM MA_CUENTAS"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SinonimosSS::adapta(c.sql, admin), c.esperado) << c.sql;
}

TEST(SinonimosSS, RestrictedUserReadsConfidentialTablesThroughTheirViews)
{
    // Putting SS_ in front is not the whole rule: AC_CUENTASDIARIO_CCOSTO becomes
    // SS_AC_CUENTAS_DIARIO_CCOSTO, with one more underscore. A replaced name also takes the view's
    // capitals, even when it was typed in lower case.
    const Caso casos[] = {
        // the historical contexts
        {"SELECT * FROM MA_CUENTAS WHERE X=1", "SELECT * FROM SS_MA_CUENTAS WHERE X=1"},
        {"SELECT * FROM (MA_CUENTAS )", "SELECT * FROM (SS_MA_CUENTAS )"},
        {"SELECT MA_CUENTAS.CODIGO FROM ma_cuentas WHERE 1=1", "SELECT SS_MA_CUENTAS.CODIGO FROM SS_MA_CUENTAS WHERE 1=1"},
        {"SELECT X FROM T,V_TA_CAJAS.Y", "SELECT X FROM T,SS_V_TA_CAJAS.Y"},
        {"{MA_CUENTAS.CODIGO} = '1'", "{SS_MA_CUENTAS.CODIGO} = '1'"},
        // names as whole tokens
        {"SELECT * FROM MA_CUENTAS", "SELECT * FROM SS_MA_CUENTAS"},
        {"SELECT * FROM MA_CUENTAS, V_TA_FAMILIAS", "SELECT * FROM SS_MA_CUENTAS, SS_V_TA_FAMILIAS"},
        {"SELECT *\nFROM\tMA_CUENTAS\nWHERE 1=1", "SELECT *\nFROM\tSS_MA_CUENTAS\nWHERE 1=1"},
        {"SELECT * FROM [MA_CUENTAS]", "SELECT * FROM [SS_MA_CUENTAS]"},
        {"SELECT * FROM dbo.MA_CUENTAS", "SELECT * FROM dbo.SS_MA_CUENTAS"},
        {"SELECT * FROM [dbo].[AC_CUENTASDIARIO] with(nolock)", "SELECT * FROM [dbo].[SS_AC_CUENTASDIARIO] with(nolock)"},
        // each table becomes only its own view
        {"SELECT * FROM MA_CUENTASADIC", "SELECT * FROM MA_CUENTASADIC"},
        {"SELECT * FROM AC_CUENTASDIARIO_CCOSTO", "SELECT * FROM SS_AC_CUENTAS_DIARIO_CCOSTO"},
        {"SELECT * FROM AC_CUENTASDIARIO ", "SELECT * FROM SS_AC_CUENTASDIARIO "},
        {"SELECT * FROM V_TA_DEPOSITO", "SELECT * FROM SS_V_TA_DEPOSITO"},
        // not a table in those places
        {"SELECT * FROM X.MA_CUENTAS", "SELECT * FROM X.MA_CUENTAS"},
        {"SELECT * FROM #MA_CUENTAS", "SELECT * FROM #MA_CUENTAS"},
        {"{V_TA_CAJAS.CODIGO}", "{V_TA_CAJAS.CODIGO}"},
        // quoted values and comments are data, not names
        {"SELECT * FROM MA_CUENTAS WHERE OBS = 'ver MA_CUENTAS '",
         "SELECT * FROM SS_MA_CUENTAS WHERE OBS = 'ver MA_CUENTAS '"},
        {"SELECT 1 -- MA_CUENTAS \n", "SELECT 1 -- MA_CUENTAS \n"},
        // at either end of the text, in any case
        {"MA_CUENTAS", "SS_MA_CUENTAS"},
        {"select * from v_ta_cajas", "select * from SS_V_TA_CAJAS"},
        {"mv_asientos", "mv_asientos"},
        // other names with underscores go as they came
        {"SELECT A_B, _X, C__D FROM V_MA_ARTICULOS WHERE X_ = '_' /* MA_ */", "SELECT A_B, _X, C__D FROM V_MA_ARTICULOS WHERE X_ = '_' /* MA_ */"},
        {"SELECT * FROM XMA_CUENTAS, MA_CUENTAS_", "SELECT * FROM XMA_CUENTAS, MA_CUENTAS_"},
        // the placeholder reaches the base table
        {"UPDATE @Admin_MA_CUENTAS SET A=1", "UPDATE MA_CUENTAS SET A=1"},
        {"DELETE FROM @admin_", "DELETE FROM "},
        {"SELECT * FROM T WHERE OBS = '@Admin_x'", "SELECT * FROM T WHERE OBS = '@Admin_x'"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SinonimosSS::adapta(c.sql, restringido()), c.esperado) << c.sql;
}

TEST(SinonimosSS, AccountingEntriesShowEveryTableUnlessConfidentialityIsOn)
{
    // MV_ASIENTOS decides for the whole statement: with confidentiality off, MA_CUENTAS keeps its
    // base name too, though without MV_ASIENTOS beside it the same session would read
    // SS_MA_CUENTAS.
    const std::string sql = "SELECT * FROM MV_ASIENTOS A JOIN MA_CUENTAS C ON A.C=C.C";
    EXPECT_EQ(SinonimosSS::adapta(sql, restringido(false)), sql);
    EXPECT_EQ(SinonimosSS::adapta(sql, restringido(true)),
              "SELECT * FROM SS_MV_ASIENTOS A JOIN SS_MA_CUENTAS C ON A.C=C.C");
    // The marker does not hide MV_ASIENTOS from that rule: it is removed, and the unmarked
    // MA_CUENTAS still stays a base table.
    EXPECT_EQ(SinonimosSS::adapta("SELECT * FROM @Admin_MV_ASIENTOS, MA_CUENTAS", restringido(false)),
              "SELECT * FROM MV_ASIENTOS, MA_CUENTAS");
}

TEST(SinonimosSS, StockInquiryProgramsReadEveryWarehouse)
{
    // The second table shows that the exemption covers V_TA_DEPOSITO alone: V_TA_CAJAS goes to its
    // view under each of the three programs.
    const std::string sql = "SELECT * FROM V_TA_DEPOSITO, V_TA_CAJAS";
    EXPECT_EQ(SinonimosSS::adapta(sql, restringido(false, "kvofichastock")),
              "SELECT * FROM V_TA_DEPOSITO, SS_V_TA_CAJAS");
    EXPECT_EQ(SinonimosSS::adapta(sql, restringido(false, "KvoInformeStock")),
              "SELECT * FROM V_TA_DEPOSITO, SS_V_TA_CAJAS");
    // The contrast that gives the two checks above their meaning: under another program the same
    // text loses both base tables.
    EXPECT_EQ(SinonimosSS::adapta(sql, restringido(false, "insertos")),
              "SELECT * FROM SS_V_TA_DEPOSITO, SS_V_TA_CAJAS");
}

TEST(SinonimosSS, UnclosedQuotesAreKeptAsTheyCame)
{
    // The open literal runs to the end of the text; the table before it is still replaced, and no
    // closing quote is added.
    const std::string sql = "SELECT * FROM MA_CUENTAS WHERE A = 'abc";
    EXPECT_EQ(SinonimosSS::adapta(sql, restringido()), "SELECT * FROM SS_MA_CUENTAS WHERE A = 'abc");
    EXPECT_EQ(SinonimosSS::adapta("", restringido()), "");
}

} // namespace
} // namespace kvo
