#include "AdoTestDb.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include <gtest/gtest.h>

using namespace kvo;
using kvo::ado::sqlite::AdaptedStatement;
using kvo::ado::sqlite::adaptTsql;

namespace {

// The adapted statements written one per line: plain SQL as it is, the others as "BEGIN",
// "COMMIT", "ROLLBACK", "NOOP" and "IF <condition> THEN <statement>".
std::string describe(const std::vector<AdaptedStatement>& list)
{
    std::string out;
    for (const AdaptedStatement& s : list) {
        if (!out.empty())
            out += "\n";
        switch (s.kind) {
        case AdaptedStatement::Kind::Sql: out += s.text; break;
        case AdaptedStatement::Kind::Begin: out += "BEGIN"; break;
        case AdaptedStatement::Kind::Commit: out += "COMMIT"; break;
        case AdaptedStatement::Kind::Rollback: out += "ROLLBACK"; break;
        case AdaptedStatement::Kind::NoOp: out += "NOOP"; break;
        case AdaptedStatement::Kind::IfExists: out += "IF " + s.condition + " THEN " + s.text; break;
        }
    }
    return out;
}

struct Rule {
    const char* name;
    const char* tsql;
    const char* adapted;
    const char* check;    // the query whose first cell is compared after the text ran (empty: the text itself)
    const char* result;
};

const char* kSchema =
    "CREATE TABLE V_MA_ARTICULOS (IDARTICULO VARCHAR(25) NOT NULL PRIMARY KEY, Descripcion VARCHAR(50), "
    "Costo MONEY, UMCB2 VARCHAR(4), IDUNIDAD VARCHAR(4), FechaAlta DATETIME)\n"
    "CREATE TABLE AUX_LOG (ID INTEGER PRIMARY KEY AUTOINCREMENT, Texto VARCHAR(20))\n"
    "INSERT INTO V_MA_ARTICULOS VALUES ('A1', 'Tornillo', 12.5, NULL, 'UN', '2024-12-31')\n"
    "INSERT INTO V_MA_ARTICULOS VALUES ('B2', 'Tuerca', 3, 'CJ', 'UN', '2024-12-31 10:30:00')\n"
    "INSERT INTO V_MA_ARTICULOS VALUES ('C3', 'Arandela', 0.75, NULL, 'KG', '2025-01-15')";

const Rule kRules[] = {
    {"nolock", "SELECT Descripcion FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = 'a1'",
     "SELECT Descripcion FROM V_MA_ARTICULOS  WHERE IDARTICULO = 'a1' COLLATE CI_AI", "", "Tornillo"},
    {"nolock spaced", "SELECT COUNT(*) FROM V_MA_ARTICULOS  with (nolock)  WHERE 1=1",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS     WHERE 1=1", "", "3"},
    {"nolock upper, hints list", "SELECT COUNT(*) FROM V_MA_ARTICULOS WITH(NOLOCK, ROWLOCK) a",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS   a", "", "3"},
    {"old hint", "SELECT COUNT(*) FROM V_MA_ARTICULOS (NOLOCK)", "SELECT COUNT(*) FROM V_MA_ARTICULOS", "", "3"},
    {"top", "SELECT TOP 1 IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO DESC",
     "SELECT   IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO DESC LIMIT 1", "", "C3"},
    {"top in subquery",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO IN (SELECT TOP 2 IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO) AND 1=1",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO IN (SELECT   IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO LIMIT 2) AND 1=1",
     "", "2"},
    {"top in parentheses, distinct", "SELECT DISTINCT TOP (1) IDUNIDAD FROM V_MA_ARTICULOS ORDER BY IDUNIDAD",
     "SELECT DISTINCT   IDUNIDAD FROM V_MA_ARTICULOS ORDER BY IDUNIDAD LIMIT (1)", "", "KG"},
    {"top 100 percent", "SELECT TOP 100 PERCENT COUNT(*) FROM V_MA_ARTICULOS", "SELECT    COUNT(*) FROM V_MA_ARTICULOS",
     "", "3"},
    {"top before a trailing comment", "SELECT TOP 1 IDARTICULO FROM V_MA_ARTICULOS ORDER BY 1 -- first",
     "SELECT   IDARTICULO FROM V_MA_ARTICULOS ORDER BY 1 LIMIT 1 -- first", "", "A1"},
    {"isnull", "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB2,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'",
     "SELECT *,IDUNIDAD AS UDBASE , IFNULL(UMCB2,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1' COLLATE CI_AI",
     "SELECT ISNULL(UMCB2,IDUNIDAD) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'", "UN"},
    {"dbo", "SELECT COUNT(*) FROM dbo.V_MA_ARTICULOS, [dbo].[AUX_LOG]", "SELECT COUNT(*) FROM V_MA_ARTICULOS, [AUX_LOG]",
     "", "0"},
    {"delete without from", "DELETE V_MA_ARTICULOS WHERE IDARTICULO = 'C3'",
     "DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'C3' COLLATE CI_AI", "SELECT COUNT(*) FROM V_MA_ARTICULOS", "2"},
    {"convert date to text 103", "SELECT CONVERT(NVARCHAR,[FechaAlta],103) AS [FechaAlta] FROM V_MA_ARTICULOS WHERE IDARTICULO='B2'",
     "SELECT kvo_convert('NVARCHAR',[FechaAlta],103) AS [FechaAlta] FROM V_MA_ARTICULOS WHERE IDARTICULO='B2' COLLATE CI_AI",
     "", "31/12/2024"},
    {"convert date styles", "SELECT CONVERT(varchar(10), FechaAlta, 112) + ' ' + CONVERT(varchar, FechaAlta, 108) FROM V_MA_ARTICULOS WHERE IDARTICULO='B2'",
     "SELECT kvo_plus(kvo_plus(kvo_convert('varchar(10)', FechaAlta, 112) , ' ') , kvo_convert('varchar', FechaAlta, 108)) FROM V_MA_ARTICULOS WHERE IDARTICULO='B2' COLLATE CI_AI",
     "", "20241231 10:30:00"},
    {"convert to int", "SELECT MAX(CONVERT(INT, '0041')) + 1", "SELECT kvo_plus(MAX(kvo_convert('INT', '0041')) , 1)", "", "42"},
    {"convert to numeric and money", "SELECT CONVERT(numeric(10,2), '12.345') + CONVERT(money, 0.00004)",
     "SELECT kvo_plus(kvo_convert('numeric(10,2)', '12.345') , kvo_convert('money', 0.00004))", "", "12.35"},
    {"convert text to date", "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta >= CONVERT(datetime, '01/01/2025', 103)",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta >= kvo_convert('datetime', '2025-01-01', 103)", "", "1"},
    {"cast to date", "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta < CAST('2025-01-01' AS DATETIME)",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta < kvo_convert('DATETIME','2025-01-01'  )", "", "2"},
    {"getdate", "select getDate() as fecha", "select getDate() as fecha", "SELECT LEN(getdate())", "23"},
    {"len and charindex", "SELECT LEN('abc  ') + CHARINDEX('Ñ', 'peña')", "SELECT kvo_plus(LEN('abc  ') , CHARINDEX('Ñ', 'peña'))",
     "", "6"},
    {"replicate bounded", "SELECT LEN(REPLICATE('abcd', 4611686018427387904))",
     "SELECT LEN(REPLICATE('abcd', 4611686018427387904))", "", "8000"},
    {"text joined with +", "SELECT IDARTICULO + ' - ' + Descripcion FROM V_MA_ARTICULOS WHERE IDARTICULO='A1'",
     "SELECT kvo_plus(kvo_plus(IDARTICULO , ' - ') , Descripcion) FROM V_MA_ARTICULOS WHERE IDARTICULO='A1' COLLATE CI_AI",
     "", "A1 - Tornillo"},
    {"numbers added with +", "SELECT Costo + 1 * 2 FROM V_MA_ARTICULOS WHERE IDARTICULO='A1'",
     "SELECT Costo + 1 * 2 FROM V_MA_ARTICULOS WHERE IDARTICULO='A1' COLLATE CI_AI", "", "14.5"},
    {"day-first date literal", "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta = '31/12/2024'",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta = '2024-12-31' COLLATE CI_AI", "", "1"},
    {"day-first date and time", "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta = '31/12/2024 10:30'",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta = '2024-12-31 10:30:00' COLLATE CI_AI", "", "1"},
    {"not a date", "SELECT '1/2/3', '31/02/2024'", "SELECT '1/2/3', '31/02/2024'", "", "1/2/3"},
    {"brackets kept", "SELECT [Descripcion] FROM [V_MA_ARTICULOS] WHERE [IDARTICULO] = N'B2'",
     "SELECT [Descripcion] FROM [V_MA_ARTICULOS] WHERE [IDARTICULO] = 'B2' COLLATE CI_AI", "", "Tuerca"},
    {"quotes and comments untouched", "SELECT 'with(nolock) TOP 5 ISNULL(dbo.x' /* TOP 3 */ -- ISNULL(\n",
     "SELECT 'with(nolock) TOP 5 ISNULL(dbo.x' /* TOP 3 */ -- ISNULL(", "", "with(nolock) TOP 5 ISNULL(dbo.x"},
    {"statements on separate lines",
     "INSERT INTO AUX_LOG (Texto) VALUES ('uno')\r\nUPDATE AUX_LOG SET Texto = 'dos'\r\n  WHERE Texto = 'uno'\r\nINSERT INTO AUX_LOG (Texto)\r\nSELECT Texto FROM AUX_LOG",
     "INSERT INTO AUX_LOG (Texto) VALUES ('uno')\nUPDATE AUX_LOG SET Texto = 'dos' COLLATE CI_AI\r\n  WHERE Texto = 'uno' COLLATE CI_AI\nINSERT INTO AUX_LOG (Texto)\r\nSELECT Texto FROM AUX_LOG",
     "SELECT COUNT(*) FROM AUX_LOG WHERE Texto = 'dos'", "2"},
    {"go lines", "INSERT INTO AUX_LOG (Texto) VALUES ('a')\nGO\nINSERT INTO AUX_LOG (Texto) VALUES ('b');\ngo",
     "INSERT INTO AUX_LOG (Texto) VALUES ('a')\nINSERT INTO AUX_LOG (Texto) VALUES ('b')", "SELECT COUNT(*) FROM AUX_LOG", "2"},
    {"identity", "INSERT INTO AUX_LOG (Texto) VALUES ('x')\nSELECT @@IDENTITY", "INSERT INTO AUX_LOG (Texto) VALUES ('x')\nSELECT last_insert_rowid()",
     "", "1"},
    {"scope identity", "INSERT INTO AUX_LOG (Texto) VALUES ('x'); SELECT SCOPE_IDENTITY() AS id",
     "INSERT INTO AUX_LOG (Texto) VALUES ('x')\nSELECT last_insert_rowid() AS id", "", "1"},
    {"transaction batch",
     "BEGIN TRANSACTION \r\r\rINSERT INTO AUX_LOG (Texto) VALUES ('t')\rCOMMIT TRANSACTION",
     "BEGIN\nINSERT INTO AUX_LOG (Texto) VALUES ('t')\nCOMMIT", "SELECT COUNT(*) FROM AUX_LOG", "1"},
    {"rollback", "BEGIN TRAN\nINSERT INTO AUX_LOG (Texto) VALUES ('t')\nROLLBACK TRANSACTION", "BEGIN\nINSERT INTO AUX_LOG (Texto) VALUES ('t')\nROLLBACK",
     "SELECT COUNT(*) FROM AUX_LOG", "0"},
    {"if exists",
     "if exists(select * from V_MA_ARTICULOS  with(nolock)  where IDARTICULO='A1' and UMCB2 is null)  UPDATE V_MA_ARTICULOS set UMCB2='CJ' where IDARTICULO='A1'",
     "IF SELECT EXISTS(select * from V_MA_ARTICULOS    where IDARTICULO='A1' COLLATE CI_AI and UMCB2 is null) THEN UPDATE V_MA_ARTICULOS set UMCB2='CJ' COLLATE CI_AI where IDARTICULO='A1' COLLATE CI_AI",
     "SELECT UMCB2 FROM V_MA_ARTICULOS WHERE IDARTICULO='A1'", "CJ"},
    {"if not exists", "IF NOT EXISTS (SELECT 1 FROM AUX_LOG) INSERT INTO AUX_LOG (Texto) VALUES ('vacio')",
     "IF SELECT NOT EXISTS(SELECT 1 FROM AUX_LOG) THEN INSERT INTO AUX_LOG (Texto) VALUES ('vacio')",
     "SELECT Texto FROM AUX_LOG", "vacio"},
    {"set options", "SET NOCOUNT ON\nSELECT 1", "NOOP\nSELECT 1", "", "1"},
    {"create table text columns",
     "CREATE TABLE T_NUEVA (Codigo VARCHAR(4) NOT NULL PRIMARY KEY, Nombre NVARCHAR(max), Nota TEXT, Otra CHAR(2) COLLATE NOCASE, N INT)",
     "CREATE TABLE T_NUEVA (Codigo VARCHAR(4) COLLATE CI_AI CONSTRAINT \"kvo_len_Codigo\" CHECK (length(Codigo) <= 4) NOT NULL PRIMARY KEY, "
     "Nombre NTEXT COLLATE CI_AI, Nota TEXT COLLATE CI_AI, Otra CHAR(2) COLLATE NOCASE, N INT)",
     "SELECT COUNT(*) FROM T_NUEVA WHERE Codigo = 'x'", "0"},
    {"alter table add", "ALTER TABLE dbo.AUX_LOG ADD Usuario VARCHAR(10) Null",
     "ALTER TABLE AUX_LOG ADD Usuario VARCHAR(10) COLLATE CI_AI CONSTRAINT \"kvo_len_Usuario\" CHECK (length(Usuario) <= 10) Null",
     "SELECT COUNT(Usuario) FROM AUX_LOG", "0"},
};

class AdaptationRule : public testing::TestWithParam<Rule> {};

TEST_P(AdaptationRule, RewritesAndRunsOnSqlite)
{
    const Rule& r = GetParam();
    EXPECT_EQ(describe(adaptTsql(r.tsql)), r.adapted);
    test::AdoTestDb db("adapter.db", kSchema);
    std::string check = r.check[0] ? r.check : r.tsql;
    if (r.check[0])
        db.cn.Execute(r.tsql);
    EXPECT_EQ(db.scalar(check), r.result);
}

INSTANTIATE_TEST_SUITE_P(Rules, AdaptationRule, testing::ValuesIn(kRules), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
});

TEST(Adaptation, RepeatedTextIsAdaptedOnce)
{
    // The cache hands back the same statements; a text differing only in a value is its own entry.
    test::AdoTestDb db("adapter2.db", kSchema);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(db.scalar("SELECT TOP 1 Descripcion FROM V_MA_ARTICULOS with(nolock) ORDER BY IDARTICULO"), "Tornillo");
    EXPECT_EQ(db.scalar("SELECT TOP 1 Descripcion FROM V_MA_ARTICULOS with(nolock) ORDER BY IDARTICULO DESC"), "Arandela");
}

} // namespace
