// The texts of the engine's last trial on the demo database, each with the rows SQL Server gives (at
// the tests' fixed clock) or refused by name where SQL Server's answer is not certain.
#include "AdoTestDb.h"
#include "data/ado/DbException.h"
#include "support/DemoDatabase.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

using namespace kvo;

namespace {

struct DemoText {
    const char* name;
    const char* tsql;
    const char* check;    // the query whose rows are compared after the text ran (empty: the text itself)
    const char* result;   // SQL Server's rows as test::rowsOf writes them (an amount without trailing
                          // zeros, a date at midnight without its time), or "error: " and what the
                          // error says
};

const DemoText kTexts[] = {
    // Day-first literals meet the dates of a CASE, an aggregate, a text CONVERT and a UNION.
    {"literal beside a case giving a date",
     "SELECT COUNT(*) FROM V_MA_PRECIOS WHERE PRECIO5 IS NOT NULL AND CASE WHEN FHOFERTAHASTA IS NULL THEN "
     "'31/12/2099' ELSE FHOFERTAHASTA END >= '02/03/2024'",
     "", "15"},
    {"literal beside max in having",
     "SELECT MAX(FHOFERTAHASTA) FROM V_MA_PRECIOS HAVING MAX(FHOFERTAHASTA) >= '01/12/2026'", "", ""},
    {"literal beside max by group",
     "SELECT IDLISTA, MAX(FHOFERTAHASTA) FROM V_MA_PRECIOS GROUP BY IDLISTA HAVING MAX(FHOFERTAHASTA) < '01/01/2025'",
     "", "0001|2024-03-01"},
    {"max and min of dates are dates", "SELECT MIN(FHOFERTADESDE), MAX(FHOFERTAHASTA) FROM V_MA_PRECIOS", "",
     "2024-01-15|2026-11-30"},
    {"text convert beside a date",
     "SELECT COUNT(*) FROM V_MA_PRECIOS WHERE FHOFERTADESDE >= CONVERT(varchar(10), DATEADD(day,-2000,GETDATE()), 103)",
     "", "16"},
    {"literal in a union with dates",
     "SELECT TOP 3 F FROM (SELECT FHOFERTADESDE AS F FROM V_MA_PRECIOS WHERE FHOFERTADESDE IS NOT NULL UNION "
     "SELECT '01/01/2030') x ORDER BY F DESC",
     "", "2030-01-01\n2026-11-01\n2024-02-01"},
    // Date minus date: the time between them from 1900-01-01 (the clock: 15/12/2026 09:30).
    {"date minus date",
     "SELECT GETDATE() - FHOFERTADESDE FROM V_MA_PRECIOS WHERE IDLISTA = '0001' AND IDARTICULO='100002'", "",
     "1902-11-15 09:30:00"},
    {"date minus date as an integer", "SELECT CONVERT(INT, GETDATE() - GETDATE()), GETDATE()-GETDATE()", "",
     "0|1900-01-01"},
    // MONEY keeps four decimals, in results and in what a MONEY column stores.
    {"money divided and multiplied",
     "SELECT PRECIO1 / COSTO, (PRECIO1 / COSTO - 1) * 100 FROM V_MA_ARTICULOS WHERE IDARTICULO='100044'", "",
     "1.45|45"},
    {"money of literals", "SELECT CAST(1 AS MONEY)/CAST(3 AS MONEY), CAST(10.3333 AS MONEY)*CAST(3.3333 AS MONEY)",
     "", "0.3333|34.444"},
    {"money quotient cut to four decimals",
     "SELECT CAST(100 AS MONEY) / CAST(339 AS MONEY) * 10000, CAST(2 AS MONEY) / 3", "", "2949|0.6666"},
    {"money column stores four decimals",
     "UPDATE V_MA_PRECIOS SET PRECIO6 = 10.0 / 3 WHERE IDLISTA = '0001' AND IDARTICULO = '100002'",
     "SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDARTICULO = '100002' AND PRECIO6 = 3.3333", "1"},
    // CONVERT to text writes the scale of MONEY and NUMERIC.
    {"sum of money as text",
     "SELECT 'Total ' + CONVERT(varchar, SUM(PrecioOferta*Cantidad1)) FROM V_MV_VOLANDA WHERE IDInsert=2", "",
     "Total 442945.80"},
    {"money and numeric literals as text",
     "SELECT CONVERT(varchar(20), CAST(1234.5 AS MONEY), 1), CONVERT(varchar, 2.50), "
     "CONVERT(varchar, CAST(0.1 AS NUMERIC(10,3)))",
     "", "1,234.50|2.50|0.100"},
    // Date styles: written as SQL Server writes them; those with month names (0/100, 106, 113 ...)
    // follow the server login's language ("Ene" or "Jan"), so SQL Server's text is not certain here.
    {"date style 126", "SELECT CONVERT(varchar, FHOFERTADESDE, 126) FROM V_MA_PRECIOS WHERE IDLISTA = '0001' AND IDARTICULO = '100002'",
     "", "2024-02-01T00:00:00"},
    {"date style 100", "SELECT CONVERT(varchar, FHOFERTADESDE, 100) FROM V_MA_PRECIOS", "",
     "error: CONVERT with the date style 100."},
    {"date style 0", "SELECT CONVERT(varchar, GETDATE(), 0)", "", "error: CONVERT with the date style 0."},
    {"date style 106", "SELECT CONVERT(varchar(11), FHOFERTADESDE, 106) FROM V_MA_PRECIOS", "",
     "error: CONVERT with the date style 106."},
    {"date style 113", "SELECT CONVERT(varchar, FHOFERTADESDE, 113) FROM V_MA_PRECIOS", "",
     "error: CONVERT with the date style 113."},
    // The smaller differences.
    {"upper of accented letters", "SELECT UPPER(DESCRIPCION) FROM V_MA_ARTICULOS WHERE IDARTICULO = '100062'", "",
     "AZÚCAR COMÚN TIPO A TRES ARROYOS 1 KG"},
    {"replace under the column's collation",
     "SELECT REPLACE(DESCRIPCION,'azucar','AZ') FROM V_MA_ARTICULOS WHERE IDARTICULO = '100062'", "",
     "AZ común tipo A Tres Arroyos 1 kg"},
    {"average of integers converted", "SELECT AVG(CAST(COSTO AS INT)) FROM V_MA_ARTICULOS WHERE PRESENTACION = '170 g'",
     "", "1617"},
    {"round to hundreds", "SELECT ROUND(1234.5678, -2), CONVERT(varchar, ROUND(1234.5678, -2))", "",
     "1200|1200.0000"},
    {"text column beside a number", "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO < 100000", "",
     "error: Conversion failed when converting the varchar value 'MAD-0001' to data type int."},
    {"number text plus an integer", "SELECT '1.5'+1", "",
     "error: Conversion failed when converting the varchar value '1.5' to data type int."},
    {"bit column beside True", "SELECT COUNT(*) FROM V_MV_VOLANDA WHERE Finalizado = 'True'", "", "3"},
    {"integer column beside True", "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 'True'", "",
     "error: Conversion failed when converting the varchar value 'True' to data type int."},
    {"double-quoted name", "SELECT \"no_such_column\" FROM V_MA_ARTICULOS", "",
     "error: Invalid column name 'no_such_column'."},
    {"update from a join",
     "UPDATE P SET P.PRECIO6 = A.PRECIO1 FROM V_MA_PRECIOS P INNER JOIN V_MA_ARTICULOS A ON A.IDARTICULO = "
     "P.IDARTICULO WHERE P.IDLISTA = '0001'",
     "", "error: UPDATE ... FROM."},
    {"two statements on one line",
     "UPDATE V_MA_PRECIOS SET PRECIO6 = 1 WHERE IDARTICULO = '100002' UPDATE V_MA_PRECIOS SET PRECIO7 = 2 WHERE "
     "IDARTICULO = '100002'",
     "SELECT PRECIO6, PRECIO7 FROM V_MA_PRECIOS WHERE IDLISTA = '0001' AND IDARTICULO = '100002'", "1|2"},
};

class DemoAdaptation : public testing::TestWithParam<DemoText> {};

TEST_P(DemoAdaptation, GivesSqlServersRows)
{
    const DemoText& c = GetParam();
    const std::string file = test::demoDatabaseCopy("adapter_demo.db");
    ado::Connection cn;
    cn.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file + ";");
    const std::string expected = c.result;
    try {
        if (c.check[0])
            cn.Execute(c.tsql);
        EXPECT_EQ(test::rowsOf(cn, c.check[0] ? c.check : c.tsql), expected);
    } catch (const ado::DbException& e) {
        if (!expected.starts_with("error: "))
            ADD_FAILURE() << e.Description();
        else
            EXPECT_NE(e.Description().find(expected.substr(7)), std::string::npos) << e.Description();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, DemoAdaptation, testing::ValuesIn(kTexts), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
});

} // namespace
