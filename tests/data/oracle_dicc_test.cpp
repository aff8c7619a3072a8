#include "data/OracleDicc.h"
#include "platform/Locale.h"
#include "support/LocaleScope.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

struct Caso {
    const char* sql;
    const char* esperado;
};

// Runs of blanks as one: the rewrites keep the blanks around the pieces they move.
std::string compacto(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

class OracleDiccTest : public testing::Test {
protected:
    void SetUp() override { regional_.emplace(argentineLocale()); }
    void TearDown() override { regional_.reset(); }   // the environment's settings again

    std::optional<test::LocaleScope> regional_;

    void verifica(const Caso* casos, size_t n, const OracleDicc::TipoDeColumna& tipo = {})
    {
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(compacto(OracleDicc::adapta(casos[i].sql, tipo)), casos[i].esperado) << casos[i].sql;
    }
};

TEST_F(OracleDiccTest, RecognisesAnOracleConnectionText)
{
    EXPECT_TRUE(OracleDicc::esOracle("Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=U;Password=********;"));
    EXPECT_FALSE(OracleDicc::esOracle("PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=U;Pwd=********;"));
    // The word in a database or server name is no Oracle provider.
    EXPECT_FALSE(OracleDicc::esOracle("PROVIDER=SQLOLEDB;Server=ORACLE01;Database =oracle_copia;UId=U;Pwd=x;"));
    EXPECT_TRUE(OracleDicc::esOracle("Driver={Oracle 21 ODBC driver};DBQ=EMPRESA;UID=U;PWD=x;"));
}

TEST_F(OracleDiccTest, SingleWords)
{
    EXPECT_EQ(OracleDicc::adapta("len"), "LENGTH");
    EXPECT_EQ(OracleDicc::adapta("LEN"), "LENGTH");
    EXPECT_EQ(OracleDicc::adapta("CODIGO"), "CODIGO");
    EXPECT_EQ(OracleDicc::adapta(""), "");
    EXPECT_EQ(OracleDicc::adapta("LEN x"), "LEN x");
}

TEST_F(OracleDiccTest, TopNSelectsBecomeRownumLimits)
{
    const Caso casos[] = {
        {"SELECT TOP 10 * FROM T", "SELECT * FROM T WHERE ROWNUM <= 10"},
        {"SELECT TOP 1 A FROM T ORDER BY A DESC", "SELECT A FROM T WHERE ROWNUM <= 1 ORDER BY A DESC"},
        {"SELECT TOP 5 A, COUNT(*) FROM T WHERE X=1 GROUP BY A ORDER BY A",
         "SELECT A, COUNT(*) FROM T WHERE X=1 AND ROWNUM <= 5 GROUP BY A ORDER BY A"},
        {"select top 2 A from T where B=1 order by A", "select A from T where B=1 AND ROWNUM <= 2 order by A"},
        // the limit applies to the whole condition
        {"SELECT TOP 3 * FROM T WHERE A=1 OR B=2", "SELECT * FROM T WHERE (A=1 OR B=2) AND ROWNUM <= 3"},
        // a top-n subquery is limited inside its own parentheses
        {"SELECT * FROM T WHERE X = (SELECT TOP 1 Y FROM U WHERE Z=1 ORDER BY Y)",
         "SELECT * FROM T WHERE X = (SELECT Y FROM U WHERE Z=1 AND ROWNUM <= 1 ORDER BY Y)"},
        {"SELECT TOP 100 PERCENT A FROM T ORDER BY A", "SELECT A FROM T ORDER BY A"},
        // "top" in a value or inside a longer word is no top clause
        {"SELECT 'laptop ' FROM T", "SELECT 'laptop ' FROM T"},
        {"SELECT DESKTOP FROM T", "SELECT DESKTOP FROM T"},
    };
    verifica(casos, std::size(casos));
}

TEST_F(OracleDiccTest, TopCountEndingTheTextIsRefused)
{
    EXPECT_THROW(OracleDicc::adapta("SELECT TOP 5"), std::invalid_argument);
    EXPECT_THROW(OracleDicc::adapta("SELECT TOP "), std::invalid_argument);
}

TEST_F(OracleDiccTest, FunctionNamesNamesAndConversions)
{
    const Caso casos[] = {
        {"SELECT LEN(A) FROM T", "SELECT LENGTH(A) FROM T"},
        {"SELECT LEN    (A) FROM T", "SELECT LENGTH(A) FROM T"},
        {"SELECT A FROM T WHERE (LEN(A) > 2)", "SELECT A FROM T WHERE (LENGTH(A) > 2)"},
        {"SELECT 'LEN(' FROM T", "SELECT 'LEN(' FROM T"},
        {"SELECT [Nombre Completo] FROM [T]", "SELECT \"Nombre Completo\" FROM \"T\""},
        {"SELECT A FROM T WHERE B = '[x]'", "SELECT A FROM T WHERE B = '[x]'"},
        {"SELECT Charindex('a', B) FROM T", "SELECT InStr('a', B) FROM T"},
        {"SELECT CONVERT(INT,A) FROM T", "SELECT TO_NUMBER(A) FROM T"},
        {"SELECT CONVERT(NVARCHAR,F,103) FROM T", "SELECT TO_CHAR(F,'DD/MM/YYYY') FROM T"},
        {"SELECT CONVERT(NVARCHAR,ISNULL(F,0),103) FROM T", "SELECT TO_CHAR(NVL(F,0),'DD/MM/YYYY') FROM T"},
        // 103 as the value ISNULL gives for a missing one stays a number
        {"SELECT ISNULL(CONVERT(NVARCHAR,F), 103) FROM T", "SELECT NVL(TO_CHAR(F), 103) FROM T"},
        {"SELECT 103 FROM T", "SELECT 103 FROM T"},
        {"SELECT SUBSTRING(A,1,2), ISNULL(B,0) FROM T", "SELECT SUBSTR(A,1,2), NVL(B,0) FROM T"},
        {"SELECT 'ISNULL(x)' FROM T", "SELECT 'ISNULL(x)' FROM T"},
    };
    verifica(casos, std::size(casos));
}

TEST_F(OracleDiccTest, DayFirstDateLiterals)
{
    const Caso casos[] = {
        {"SELECT A FROM T WHERE F = '31/12/2024'", "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')"},
        {"SELECT A FROM T WHERE F = '1/2/2024 10:30:00'", "SELECT A FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')"},
        {"SELECT A FROM T WHERE F BETWEEN '01/02/2024' AND '01/02/2024'",
         "SELECT A FROM T WHERE F BETWEEN TO_DATE('01/02/2024','DD/MM/YYYY') AND TO_DATE('01/02/2024','DD/MM/YYYY')"},
        {"SELECT A FROM T WHERE F = N'31/12/2024'", "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')"},
        {"SELECT A FROM T WHERE F = '2024-12-31'", "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')"},
        {"SELECT A FROM T WHERE B = 'hola' AND C = '31/13/2024'", "SELECT A FROM T WHERE B = 'hola' AND C = '31/13/2024'"},
    };
    verifica(casos, std::size(casos));
}

TEST_F(OracleDiccTest, ConvertedTextConvertsToItself)
{
    const char* textos[] = {
        "SELECT A FROM T WHERE F = '31/12/2024' OR G = '31/12/2024'",
        "SELECT TOP 3 CONVERT(NVARCHAR,F,103) FROM [T] WHERE F >= '01/02/2024' AND C = '' ORDER BY F",
    };
    for (const char* t : textos) {
        const std::string una = OracleDicc::adapta(t);
        EXPECT_EQ(OracleDicc::adapta(una), una) << t;
    }
}

TEST_F(OracleDiccTest, MonthFirstSettingsReadMonthFirstDates)
{
    LocaleSettings us;
    us.shortDateFormat = "M/d/yyyy";
    setLocale(us);
    EXPECT_EQ(OracleDicc::adapta("SELECT A FROM T WHERE F = '12/31/2024'"),
              "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')");
}

TEST_F(OracleDiccTest, DateLookingTextsBoundForTextColumnsStayTexts)
{
    const auto tipo = [](std::string_view columna) {
        return columna == "OBS" || columna == "Numero" ? OracleDicc::TipoColumna::Texto : OracleDicc::TipoColumna::Otro;
    };
    const Caso casos[] = {
        {"UPDATE T SET OBS = '01/02/2024', F = '01/02/2024' WHERE ID = 1",
         "UPDATE T SET OBS = '01/02/2024', F = TO_DATE('01/02/2024','DD/MM/YYYY') WHERE ID = 1"},
        {"INSERT INTO T (OBS, [F]) VALUES ('01/02/2024', '01/02/2024')",
         "INSERT INTO T (OBS, \"F\") VALUES ('01/02/2024', TO_DATE('01/02/2024','DD/MM/YYYY'))"},
        {"SELECT A FROM T WHERE T.Numero IN ('1.2.24', '3.4.24') AND '1/2/2024' = OBS",
         "SELECT A FROM T WHERE T.Numero IN ('1.2.24', '3.4.24') AND '1/2/2024' = OBS"},
        {"SELECT A FROM T WHERE OBS LIKE '1/2/2024'", "SELECT A FROM T WHERE OBS LIKE '1/2/2024'"},
    };
    verifica(casos, std::size(casos), tipo);
}

TEST_F(OracleDiccTest, UnclosedApostropheIsRefused)
{
    EXPECT_THROW(OracleDicc::adapta("SELECT A FROM T WHERE B = 'abc"), std::invalid_argument);
}

TEST_F(OracleDiccTest, EmptyTextComparisonsAfterWhere)
{
    const Caso casos[] = {
        {"UPDATE T SET A = '' WHERE B = '' AND C=''", "UPDATE T SET A = '' WHERE B IS NULL AND C IS NULL"},
        {"SELECT A FROM T WHERE B <= '' OR C >= '' OR D != ''",
         "SELECT A FROM T WHERE B IS NULL OR C IS NOT NULL OR D IS NOT NULL"},
        // inside a quoted value it is text, not a comparison
        {"SELECT A FROM T WHERE B = 'x = '''", "SELECT A FROM T WHERE B = 'x = '''"},
        {"SELECT A FROM T WHERE B <> ''", "SELECT A FROM T WHERE B <> ''"},
    };
    verifica(casos, std::size(casos));
}

TEST_F(OracleDiccTest, MainConnectionTopAndLen)
{
    EXPECT_EQ(OracleDicc::adaptaTopLen("SELECT TOP 1 * FROM TA_USUARIOS"), "SELECT  *  FROM TA_USUARIOS WHERE ROWNUM <=  1 ");
    EXPECT_EQ(OracleDicc::adaptaTopLen("len"), "LENGTH");
    EXPECT_EQ(OracleDicc::adaptaTopLen("SELECT A FROM T"), "SELECT A FROM T");
    // other forms take the general top-n rule
    EXPECT_EQ(compacto(OracleDicc::adaptaTopLen("SELECT TOP 1 A FROM T WHERE B=1")),
              "SELECT A FROM T WHERE B=1 AND ROWNUM <= 1");
}

TEST_F(OracleDiccTest, TablesAStatementNames)
{
    using Lista = std::vector<std::string>;
    EXPECT_EQ(OracleDicc::tablasNombradas("SELECT A FROM dbo.T1 X, [T2] INNER JOIN T3 ON X.A = T3.A WHERE B IN (SELECT C FROM T4)"),
              (Lista{"T1", "T2", "T3", "T4"}));
    EXPECT_EQ(OracleDicc::tablasNombradas("INSERT INTO T (A, B) VALUES (1, 2)"), (Lista{"T"}));
    EXPECT_EQ(OracleDicc::tablasNombradas("UPDATE T SET A = 1, B = 2 WHERE C = 'FROM X'"), (Lista{"T"}));
}

} // namespace
} // namespace kvo
