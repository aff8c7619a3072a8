/*
 * Checks the adapter that turns SQL Server texts into statements SQLite can run, both by the text
 * it produces and by the rows that text gives. Most cases sit in the kRules table, which one
 * parameterised test takes through adaptTsql with FixtureCatalog, then through a connection on a
 * new database made from kSchema. FixtureCatalog and kSchema describe the same tables separately
 * and must change together, because column types steer the rewriting. The later tests take what a
 * table of texts cannot show: refusals, transactions, a second connection, the clock, dates stored
 * in other forms, declared lengths and identities.
 */
#include "AdoTestDb.h"
#include "data/SqlText.h"
#include "data/ado/DbException.h"
#include "data/ado/sqlite/SqliteFunctions.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include "data/ado/sqlite/TsqlToken.h"
#include "platform/DateTime.h"
#include "support/WithoutQt.h"
#include "platform/ProgramFolder.h"
#include "data/ado/sqlite/SqliteSession.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <random>

KVO_TESTS_WITHOUT_QT;

using namespace kvo;
using kvo::ado::sqlite::AdaptedStatement;
using kvo::ado::sqlite::adaptTsql;

namespace {

// The adapted statements written one per line: plain SQL as it is, the others as "BEGIN",
// "COMMIT", "ROLLBACK", "NOOP", "UNSUPPORTED <what>" and "IF <condition> THEN {...} ELSE {...}".
std::string describe(const std::vector<AdaptedStatement>& list)
{
    // The result is compared exactly with Rule::adapted, so a change to the words or separators
    // written here means changing the table as well.
    std::string out;
    for (const AdaptedStatement& s : list) {
        // The separator goes before every statement but the first, also inside a branch: an ELSE
        // block with two inserts reads "ELSE {first\nsecond}" with no line break before the
        // closing brace.
        if (!out.empty())
            out += "\n";
        switch (s.kind) {
        case AdaptedStatement::Kind::Sql: out += s.text; break;
        case AdaptedStatement::Kind::Begin: out += "BEGIN"; break;
        case AdaptedStatement::Kind::Commit: out += "COMMIT"; break;
        case AdaptedStatement::Kind::Rollback: out += "ROLLBACK"; break;
        case AdaptedStatement::Kind::NoOp: out += "NOOP"; break;
        // For this kind `text` holds the name of the construct that was refused, not SQL to run.
        case AdaptedStatement::Kind::Unsupported: out += "UNSUPPORTED " + s.text; break;
        // `condition` is a whole SELECT giving 1 or 0, and the branches are statement lists of
        // their own, so describe() calls itself on them. An IF within an IF therefore shows as
        // nested braces, as the rule "nested if and a compared condition" expects.
        case AdaptedStatement::Kind::If:
            out += "IF " + s.condition + " THEN {" + describe(s.then) + "}";
            // An IF without ELSE leaves `otherwise` empty, and no "ELSE {}" is written for it.
            if (!s.otherwise.empty())
                out += " ELSE {" + describe(s.otherwise) + "}";
            break;
        }
    }
    return out;
}

// The date columns of the fixture's tables, as the engine's catalogue gives them.
class FixtureCatalog : public kvo::ado::sqlite::SchemaCatalog {
public:
    // Gives the adapter the column types it needs to tell a date literal from plain text:
    // '15/06/2024' is rewritten when assigned to FechaAlta and left alone when assigned to
    // Descripcion. The lists are function statics, so the returned references stay valid after the
    // call and after the catalogue itself is gone.
    const std::vector<kvo::ado::sqlite::CatalogColumn>& columnsOf(std::string_view table) override
    {
        using kvo::ado::sqlite::catalogColumn;
        // The order must be that of CREATE TABLE in kSchema, since an INSERT without a column list
        // is matched by position. In the rule "dates of an insert" the second and the sixth value
        // are both '01/02/2024'; only the sixth falls on FechaAlta and becomes 2024-02-01
        // 00:00:00.000.
        static const std::vector<kvo::ado::sqlite::CatalogColumn> articulos = {
            catalogColumn("IDARTICULO", "VARCHAR(25)"), catalogColumn("Descripcion", "VARCHAR(50)"),
            catalogColumn("Costo", "MONEY"),            catalogColumn("UMCB2", "VARCHAR(4)"),
            catalogColumn("IDUNIDAD", "VARCHAR(4)"),    catalogColumn("FechaAlta", "DATETIME")};
        static const std::vector<kvo::ado::sqlite::CatalogColumn> log = {catalogColumn("ID", "INTEGER"),
                                                                         catalogColumn("Texto", "VARCHAR(20)")};
        static const std::vector<kvo::ado::sqlite::CatalogColumn> nombres = {
            catalogColumn("ID", "INT"), catalogColumn("Nombre", "VARCHAR(20)"), catalogColumn("IdTipo", "VARCHAR(4)")};
        // Fecha, Cant and Costo give one date, one integer and one money column side by side,
        // which the arithmetic rules need: Costo / 2 is cut to four decimals while Cant / 2 stays
        // an integer division.
        static const std::vector<kvo::ado::sqlite::CatalogColumn> fechas = {
            catalogColumn("ID", "INT"), catalogColumn("Fecha", "DATETIME"), catalogColumn("Cant", "INT"),
            catalogColumn("Costo", "MONEY")};
        // Returned for a table that is not listed: an empty list means "types not known" and is no
        // error, so the adapter goes on without them.
        static const std::vector<kvo::ado::sqlite::CatalogColumn> none;
        // Names are matched without regard to case, as the texts may write a table in either.
        if (sqltext::equalsNoCase(table, "V_MA_ARTICULOS"))
            return articulos;
        if (sqltext::equalsNoCase(table, "AUX_LOG"))
            return log;
        if (sqltext::equalsNoCase(table, "T_NOMBRES"))
            return nombres;
        if (sqltext::equalsNoCase(table, "T_FECHAS"))
            return fechas;
        return none;
    }
};

// One case of the table: a text, what the adapter must make of it, and the rows that prove the
// rewritten form means the same. Both halves are needed, as a text can be rewritten as expected
// and still give other rows, or give the right rows through a form nobody meant.
struct Rule {
    // Becomes part of the test's name once every character that is not a letter or digit is turned
    // into "_", so two names must still differ after that: "top-1" and "top 1" would clash.
    const char* name;
    // One text may hold several statements with nothing between them but a line break, a semicolon
    // or a GO line; the adapter has to find where each one starts.
    const char* tsql;
    // Compared character by character in the form describe() writes. Blanks around removed words
    // stay: "SELECT TOP 1 IDARTICULO" keeps the three blanks that stood before TOP, after TOP and
    // after 1, and LIMIT 1 goes to the end of that select.
    const char* adapted;
    const char* check;    // the query whose rows are compared after the text ran (empty: the text itself)
    const char* result;   // the rows SQL Server gives: cells joined by "|", rows by "\n"
};

// Run through the layer, so the day-first dates of T_FECHAS are adapted on their way in. The rows
// are picked to tell near misses apart: A1 and B2 share a day but only B2 has a time, so equality
// with '31/12/2024' finds one row and the range up to 23:59 finds two. T_NOMBRES has accents,
// mixed case and a leading blank in ' 1', and row 4 of T_FECHAS has no date. Many expected results
// in kRules count these rows, so adding one changes them.
const char* kSchema =
    "CREATE TABLE V_MA_ARTICULOS (IDARTICULO VARCHAR(25) NOT NULL PRIMARY KEY, Descripcion VARCHAR(50), "
    "Costo MONEY, UMCB2 VARCHAR(4), IDUNIDAD VARCHAR(4), FechaAlta DATETIME)\n"
    "CREATE TABLE AUX_LOG (ID INTEGER PRIMARY KEY AUTOINCREMENT, Texto VARCHAR(20))\n"
    "INSERT INTO V_MA_ARTICULOS VALUES ('A1', 'Tornillo', 12.5, NULL, 'UN', '2024-12-31')\n"
    "INSERT INTO V_MA_ARTICULOS VALUES ('B2', 'Tuerca', 3, 'CJ', 'UN', '2024-12-31 10:30:00')\n"
    "INSERT INTO V_MA_ARTICULOS VALUES ('C3', 'Arandela', 0.75, NULL, 'KG', '2025-01-15')\n"
    "CREATE TABLE T_NOMBRES (ID INT NOT NULL PRIMARY KEY, Nombre VARCHAR(20), IdTipo VARCHAR(4))\n"
    "INSERT INTO T_NOMBRES VALUES (1, 'peña', '1'), (2, 'zeta', '2'), (3, 'Árbol', ' 1'), (4, 'Ñandú', '3')\n"
    "CREATE TABLE T_FECHAS (ID INT NOT NULL PRIMARY KEY, Fecha DATETIME, Cant INT, Costo MONEY)\n"
    "INSERT INTO T_FECHAS VALUES (1, '31/12/2024', 1, 3), (2, '15/01/2025', 2, 4.5), (3, '01/02/2025 10:00', 2, 1), "
    "(4, NULL, 3, 2)";

const Rule kRules[] = {
    {"nolock", "SELECT Descripcion FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = 'a1'",
     "SELECT Descripcion FROM V_MA_ARTICULOS  WHERE IDARTICULO = 'a1' COLLATE CI_AI", "", "Tornillo"},
    {"nolock spaced", "SELECT COUNT(*) FROM V_MA_ARTICULOS  with (nolock)  WHERE 1=1",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS     WHERE 1=1", "", "3"},
    {"nolock upper, hints list", "SELECT COUNT(*) FROM V_MA_ARTICULOS WITH(NOLOCK, ROWLOCK) a",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS   a", "", "3"},
    {"old hint", "SELECT COUNT(*) FROM V_MA_ARTICULOS (NOLOCK)", "SELECT COUNT(*) FROM V_MA_ARTICULOS", "", "3"},
    {"blanks around the statement", "\r\n \tSELECT COUNT(*) FROM V_MA_ARTICULOS\t \r\n",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS", "", "3"},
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
     "SELECT *,IDUNIDAD AS UDBASE , IFNULL(UMCB2,IDUNIDAD) COLLATE CI_AI AS IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1' COLLATE CI_AI",
     "SELECT ISNULL(UMCB2,IDUNIDAD) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'", "UN"},
    {"a collation before a word written close to it",
     "SELECT ISNULL(UMCB2,IDUNIDAD)as u FROM V_MA_ARTICULOS WHERE IDARTICULO='a1'AND 1=1",
     "SELECT IFNULL(UMCB2,IDUNIDAD) COLLATE CI_AI as u FROM V_MA_ARTICULOS WHERE IDARTICULO='a1' COLLATE CI_AI AND 1=1",
     "", "UN"},
    {"dbo", "SELECT COUNT(*) FROM dbo.V_MA_ARTICULOS, [dbo].[AUX_LOG]", "SELECT COUNT(*) FROM V_MA_ARTICULOS, [AUX_LOG]",
     "", "0"},
    {"delete without from", "DELETE V_MA_ARTICULOS WHERE IDARTICULO = 'C3'",
     "DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'C3' COLLATE CI_AI", "SELECT COUNT(*) FROM V_MA_ARTICULOS", "2"},
    {"convert date to text 103", "SELECT CONVERT(NVARCHAR,[FechaAlta],103) AS [FechaAlta] FROM V_MA_ARTICULOS WHERE IDARTICULO='B2'",
     "SELECT kvo_convert('NVARCHAR',[FechaAlta],103) COLLATE CI_AI AS [FechaAlta] FROM V_MA_ARTICULOS WHERE IDARTICULO='B2' COLLATE CI_AI",
     "", "31/12/2024"},
    {"convert date styles", "SELECT CONVERT(varchar(10), FechaAlta, 112) + ' ' + CONVERT(varchar, FechaAlta, 108) FROM V_MA_ARTICULOS WHERE IDARTICULO='B2'",
     "SELECT kvo_plus(kvo_plus(kvo_convert('varchar(10)', FechaAlta, 112) COLLATE CI_AI , ' ') , kvo_convert('varchar', FechaAlta, 108) COLLATE CI_AI) FROM V_MA_ARTICULOS WHERE IDARTICULO='B2' COLLATE CI_AI",
     "", "20241231 10:30:00"},
    {"convert to int", "SELECT MAX(CONVERT(INT, '0041')) + 1", "SELECT kvo_plus(MAX(kvo_convert('INT', '0041')) , 1)", "", "42"},
    {"convert to numeric and money", "SELECT CONVERT(numeric(10,2), '12.345') + CONVERT(money, 0.00004)",
     "SELECT kvo_plus(kvo_convert('numeric(10,2)', '12.345') , kvo_convert('money', 0.00004))", "", "12.35"},
    {"convert text to date", "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta >= CONVERT(datetime, '01/01/2025', 103)",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta >= kvo_convert('datetime', '01/01/2025', 103)", "", "1"},
    {"cast to date", "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta < CAST('2025-01-01' AS DATETIME)",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta < kvo_convert('DATETIME','2025-01-01'  )", "", "2"},
    {"getdate", "select getDate() as fecha", "select getDate() as fecha", "SELECT LEN(getdate())", "23"},
    {"len and charindex", "SELECT LEN('abc  ') + CHARINDEX('Ñ', 'peña')", "SELECT kvo_plus(LEN('abc  ') , CHARINDEX('Ñ', 'peña'))",
     "", "6"},
    {"replicate bounded", "SELECT LEN(REPLICATE('abcd', 4611686018427387904))",
     "SELECT LEN(REPLICATE('abcd', 4611686018427387904) COLLATE CI_AI)", "", "8000"},
    {"text joined with +", "SELECT IDARTICULO + ' - ' + Descripcion FROM V_MA_ARTICULOS WHERE IDARTICULO='A1'",
     "SELECT kvo_plus(kvo_plus(IDARTICULO , ' - ') , Descripcion) FROM V_MA_ARTICULOS WHERE IDARTICULO='A1' COLLATE CI_AI",
     "", "A1 - Tornillo"},
    {"numbers added with +", "SELECT Costo + 1 * 2 FROM V_MA_ARTICULOS WHERE IDARTICULO='A1'",
     "SELECT Costo + 1 * 2 FROM V_MA_ARTICULOS WHERE IDARTICULO='A1' COLLATE CI_AI", "", "14.5"},
    {"day-first date literal", "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta = '31/12/2024'",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta = '2024-12-31 00:00:00.000' COLLATE KVO_DATE", "", "1"},
    {"day-first date and time", "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta = '31/12/2024 10:30'",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta = '2024-12-31 10:30:00.000' COLLATE KVO_DATE", "", "1"},
    {"not a date", "SELECT '1/2/3', '31/02/2024'", "SELECT '1/2/3', '31/02/2024'", "", "1/2/3|31/02/2024"},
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
     "INSERT INTO AUX_LOG (Texto) VALUES ('x')\nSELECT kvo_scope_identity() AS id", "", "1"},
    {"transaction batch",
     "BEGIN TRANSACTION \r\r\rINSERT INTO AUX_LOG (Texto) VALUES ('t')\rCOMMIT TRANSACTION",
     "BEGIN\nINSERT INTO AUX_LOG (Texto) VALUES ('t')\nCOMMIT", "SELECT COUNT(*) FROM AUX_LOG", "1"},
    {"rollback", "BEGIN TRAN\nINSERT INTO AUX_LOG (Texto) VALUES ('t')\nROLLBACK TRANSACTION", "BEGIN\nINSERT INTO AUX_LOG (Texto) VALUES ('t')\nROLLBACK",
     "SELECT COUNT(*) FROM AUX_LOG", "0"},
    {"if exists",
     "if exists(select * from V_MA_ARTICULOS  with(nolock)  where IDARTICULO='A1' and UMCB2 is null)  UPDATE V_MA_ARTICULOS set UMCB2='CJ' where IDARTICULO='A1'",
     "IF SELECT CASE WHEN exists(select * from V_MA_ARTICULOS    where IDARTICULO='A1' COLLATE CI_AI and UMCB2 is null) THEN 1 ELSE 0 END "
     "THEN {UPDATE V_MA_ARTICULOS set UMCB2='CJ' COLLATE CI_AI where IDARTICULO='A1' COLLATE CI_AI}",
     "SELECT UMCB2 FROM V_MA_ARTICULOS WHERE IDARTICULO='A1'", "CJ"},
    {"if not exists", "IF NOT EXISTS (SELECT 1 FROM AUX_LOG) INSERT INTO AUX_LOG (Texto) VALUES ('vacio')",
     "IF SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM AUX_LOG) THEN 1 ELSE 0 END THEN {INSERT INTO AUX_LOG (Texto) VALUES ('vacio')}",
     "SELECT Texto FROM AUX_LOG", "vacio"},
    {"top before a compared literal", "SELECT TOP 1 Descripcion FROM V_MA_ARTICULOS WHERE IDARTICULO = 'a1'",
     "SELECT   Descripcion FROM V_MA_ARTICULOS WHERE IDARTICULO = 'a1' COLLATE CI_AI LIMIT 1", "", "Tornillo"},
    {"top in both arms of a union",
     "SELECT COUNT(*) FROM (SELECT TOP 1 IDARTICULO FROM V_MA_ARTICULOS WHERE IDUNIDAD = 'un' UNION ALL "
     "SELECT TOP 1 IDARTICULO FROM V_MA_ARTICULOS WHERE IDUNIDAD = 'kg') x",
     "SELECT COUNT(*) FROM (SELECT * FROM (SELECT   IDARTICULO FROM V_MA_ARTICULOS WHERE IDUNIDAD = 'un' COLLATE CI_AI LIMIT 1) "
     "UNION ALL SELECT * FROM (SELECT   IDARTICULO FROM V_MA_ARTICULOS WHERE IDUNIDAD = 'kg' COLLATE CI_AI LIMIT 1)) x",
     "", "2"},
    {"top in union arms before the union's order",
     "SELECT TOP 1 IDARTICULO FROM V_MA_ARTICULOS WHERE IDUNIDAD = 'UN' UNION "
     "SELECT TOP 1 IDARTICULO FROM V_MA_ARTICULOS WHERE IDUNIDAD = 'KG' ORDER BY 1 DESC",
     "SELECT * FROM (SELECT   IDARTICULO FROM V_MA_ARTICULOS WHERE IDUNIDAD = 'UN' COLLATE CI_AI LIMIT 1) UNION "
     "SELECT * FROM (SELECT   IDARTICULO FROM V_MA_ARTICULOS WHERE IDUNIDAD = 'KG' COLLATE CI_AI LIMIT 1) ORDER BY 1 DESC",
     "", "C3\nA1"},
    {"day-first date into a date column", "UPDATE V_MA_ARTICULOS SET FechaAlta = '15/06/2024' WHERE IDARTICULO = 'A1'",
     "UPDATE V_MA_ARTICULOS SET FechaAlta = '2024-06-15 00:00:00.000' COLLATE KVO_DATE WHERE IDARTICULO = 'A1' COLLATE CI_AI",
     "SELECT IDARTICULO || ' ' || CAST(FechaAlta AS TEXT) FROM V_MA_ARTICULOS WHERE FechaAlta = '15/06/2024'",
     "A1 2024-06-15 00:00:00.000"},
    {"day-first text into a text column", "UPDATE V_MA_ARTICULOS SET Descripcion = '15/06/2024' WHERE IDARTICULO = 'A1'",
     "UPDATE V_MA_ARTICULOS SET Descripcion = '15/06/2024' COLLATE CI_AI WHERE IDARTICULO = 'A1' COLLATE CI_AI",
     "SELECT Descripcion FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'", "15/06/2024"},
    {"dates of an insert", "INSERT INTO V_MA_ARTICULOS VALUES ('D4', '01/02/2024', 1, NULL, 'UN', '01/02/2024')",
     "INSERT INTO V_MA_ARTICULOS VALUES ('D4', '01/02/2024', 1, NULL, 'UN', '2024-02-01 00:00:00.000')",
     "SELECT Descripcion || ' ' || CAST(FechaAlta AS TEXT) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'D4'",
     "01/02/2024 2024-02-01 00:00:00.000"},
    {"dates of an insert by column", "INSERT INTO V_MA_ARTICULOS (FechaAlta, IDARTICULO, Descripcion) VALUES ('2/3/24', 'E5', '2/3/24')",
     "INSERT INTO V_MA_ARTICULOS (FechaAlta, IDARTICULO, Descripcion) VALUES ('2024-03-02 00:00:00.000', 'E5', '2/3/24')",
     "SELECT Descripcion || ' ' || CAST(FechaAlta AS TEXT) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'E5'",
     "2/3/24 2024-03-02 00:00:00.000"},
    {"date range", "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta BETWEEN '31/12/2024' AND '31/12/2024 23:59'",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta BETWEEN '2024-12-31 00:00:00.000' COLLATE KVO_DATE AND "
     "'2024-12-31 23:59:00.000' COLLATE KVO_DATE",
     "", "2"},
    {"date list", "SELECT COUNT(*) FROM V_MA_ARTICULOS a WHERE a.FechaAlta NOT IN ('31/12/2024', '15/01/2025')",
     "SELECT COUNT(*) FROM V_MA_ARTICULOS a WHERE a.FechaAlta NOT IN ('2024-12-31 00:00:00.000', '2025-01-15 00:00:00.000')",
     "", "1"},
    {"if else takes the else branch",
     "IF EXISTS (SELECT 1 FROM AUX_LOG) INSERT INTO AUX_LOG (Texto) VALUES ('si') ELSE INSERT INTO AUX_LOG (Texto) VALUES ('no')",
     "IF SELECT CASE WHEN EXISTS (SELECT 1 FROM AUX_LOG) THEN 1 ELSE 0 END THEN {INSERT INTO AUX_LOG (Texto) VALUES ('si')} "
     "ELSE {INSERT INTO AUX_LOG (Texto) VALUES ('no')}",
     "SELECT GROUP_CONCAT(Texto, ',') FROM AUX_LOG", "no"},
    {"if else with blocks",
     "IF NOT EXISTS (SELECT 1 FROM V_MA_ARTICULOS WHERE IDARTICULO = 'a1')\nBEGIN\n  INSERT INTO AUX_LOG (Texto) VALUES ('falta')\nEND\n"
     "ELSE\nBEGIN\n  INSERT INTO AUX_LOG (Texto) VALUES ('uno')\n  INSERT INTO AUX_LOG (Texto) VALUES ('dos');\nEND\n"
     "INSERT INTO AUX_LOG (Texto) VALUES ('siempre')",
     "IF SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM V_MA_ARTICULOS WHERE IDARTICULO = 'a1' COLLATE CI_AI) THEN 1 ELSE 0 END "
     "THEN {INSERT INTO AUX_LOG (Texto) VALUES ('falta')} ELSE {INSERT INTO AUX_LOG (Texto) VALUES ('uno')\n"
     "INSERT INTO AUX_LOG (Texto) VALUES ('dos')}\nINSERT INTO AUX_LOG (Texto) VALUES ('siempre')",
     "SELECT GROUP_CONCAT(Texto, ',') FROM AUX_LOG", "uno,dos,siempre"},
    {"nested if and a compared condition",
     "IF (SELECT COUNT(*) FROM V_MA_ARTICULOS) > 2 IF EXISTS (SELECT 1 FROM AUX_LOG) INSERT INTO AUX_LOG (Texto) VALUES ('a') "
     "ELSE INSERT INTO AUX_LOG (Texto) VALUES ('b') ELSE INSERT INTO AUX_LOG (Texto) VALUES ('c')",
     "IF SELECT CASE WHEN (SELECT COUNT(*) FROM V_MA_ARTICULOS) > 2 THEN 1 ELSE 0 END THEN {IF SELECT CASE WHEN EXISTS (SELECT 1 FROM AUX_LOG) "
     "THEN 1 ELSE 0 END THEN {INSERT INTO AUX_LOG (Texto) VALUES ('a')} ELSE {INSERT INTO AUX_LOG (Texto) VALUES ('b')}} "
     "ELSE {INSERT INTO AUX_LOG (Texto) VALUES ('c')}",
     "SELECT GROUP_CONCAT(Texto, ',') FROM AUX_LOG", "b"},
    {"case inside a branch",
     "IF 1 = 1 UPDATE V_MA_ARTICULOS SET UMCB2 = CASE WHEN IDUNIDAD = 'UN' THEN 'U' ELSE 'K' END ELSE DELETE FROM V_MA_ARTICULOS",
     "IF SELECT CASE WHEN 1 = 1 THEN 1 ELSE 0 END THEN {UPDATE V_MA_ARTICULOS SET UMCB2 = CASE WHEN IDUNIDAD = 'UN' COLLATE CI_AI "
     "THEN 'U' ELSE 'K' END} ELSE {DELETE FROM V_MA_ARTICULOS}",
     "SELECT GROUP_CONCAT(UMCB2, ',') FROM V_MA_ARTICULOS", "U,U,K"},
    {"set options", "SET NOCOUNT ON\nSELECT 1", "NOOP\nSELECT 1", "", "1"},
    {"create table text columns",
     "CREATE TABLE T_NUEVA (Codigo VARCHAR(4) NOT NULL PRIMARY KEY, Nombre NVARCHAR(max), Nota TEXT, Otra CHAR(2) COLLATE NOCASE, N INT)",
     "CREATE TABLE T_NUEVA (Codigo VARCHAR(4) COLLATE CI_AI CONSTRAINT \"kvo_len_Codigo\" CHECK (length(rtrim(Codigo, ' ')) <= 4) NOT NULL PRIMARY KEY, "
     "Nombre NTEXT COLLATE CI_AI, Nota TEXT COLLATE CI_AI, Otra CHAR(2) CONSTRAINT \"kvo_len_Otra\" CHECK (length(rtrim(Otra, ' ')) <= 2) COLLATE NOCASE, N INT)",
     "SELECT COUNT(*) FROM T_NUEVA WHERE Codigo = 'x'", "0"},
    {"alter table add", "ALTER TABLE dbo.AUX_LOG ADD Usuario VARCHAR(10) Null",
     "ALTER TABLE AUX_LOG ADD Usuario VARCHAR(10) COLLATE CI_AI CONSTRAINT \"kvo_len_Usuario\" CHECK (length(rtrim(Usuario, ' ')) <= 10) Null",
     "SELECT COUNT(Usuario) FROM AUX_LOG", "0"},
    // Text results keep the case- and accent-blind comparison, as on SQL Server.
    {"cast to a text type compares as text", "SELECT COUNT(*) FROM T_NOMBRES WHERE 'PENA' = CAST(Nombre AS text)",
     "SELECT COUNT(*) FROM T_NOMBRES WHERE 'PENA' COLLATE CI_AI = CAST(Nombre AS text) COLLATE CI_AI", "", "1"},
    {"literals beside every comparison", "SELECT COUNT(*) FROM T_NOMBRES WHERE Nombre <> 'PENA' AND Nombre != 'ZETA' "
     "AND 'arbol' <= Nombre AND Nombre >= 'A' AND Nombre > 'A' AND 'Z' > Nombre AND Nombre < 'Z' AND 'a' == 'A'",
     "SELECT COUNT(*) FROM T_NOMBRES WHERE Nombre <> 'PENA' COLLATE CI_AI AND Nombre != 'ZETA' COLLATE CI_AI AND "
     "'arbol' COLLATE CI_AI <= Nombre AND Nombre >= 'A' COLLATE CI_AI AND Nombre > 'A' COLLATE CI_AI AND 'Z' COLLATE "
     "CI_AI > Nombre AND Nombre < 'Z' COLLATE CI_AI AND 'a' COLLATE CI_AI == 'A' COLLATE CI_AI", "", "2"},
    {"function result in a list", "SELECT COUNT(*) FROM T_NOMBRES WHERE ltrim(IdTipo) in ('1 ','2')", 
     "SELECT COUNT(*) FROM T_NOMBRES WHERE ltrim(IdTipo) COLLATE CI_AI in ('1 ','2')", "", "3"},
    {"function result in case", "SELECT CASE LTRIM(Nombre) WHEN 'PENA' THEN 'si' ELSE 'no' END FROM T_NOMBRES WHERE ID = 1",
     
     "SELECT CASE LTRIM(Nombre) COLLATE CI_AI WHEN 'PENA' THEN 'si' ELSE 'no' END FROM T_NOMBRES WHERE ID "
     "= 1", "", "si"},
    {"function result in order by", "SELECT Nombre FROM T_NOMBRES ORDER BY LTRIM(Nombre)", 
     "SELECT Nombre FROM T_NOMBRES ORDER BY LTRIM(Nombre) COLLATE CI_AI", "",
     "Árbol\nÑandú\npeña\nzeta"},
    {"function result in max", "SELECT MAX(LTRIM(Nombre)), MIN(UPPER(Nombre)) FROM T_NOMBRES", 
     "SELECT MAX(LTRIM(Nombre) COLLATE CI_AI), MIN(UPPER(Nombre) COLLATE CI_AI) FROM T_NOMBRES", "", "zeta|ÁRBOL"},
    {"literals of a union", "SELECT COUNT(*) FROM (SELECT 'a' AS x UNION SELECT 'A') u", 
     "SELECT COUNT(*) FROM (SELECT 'a' COLLATE CI_AI AS x UNION SELECT 'A' COLLATE CI_AI) u", "", "1"},
    // Literals meet dates beside any date expression.
    {"date literal beside convert", "SELECT COUNT(*) FROM T_FECHAS WHERE CONVERT(DATETIME,Fecha,103) >= '01/01/2025'",
     
     "SELECT COUNT(*) FROM T_FECHAS WHERE kvo_convert('DATETIME',Fecha,103) >= '2025-01-01 00:00:00.000' "
     "COLLATE KVO_DATE", "", "2"},
    {"date literal beside cast", "SELECT COUNT(*) FROM T_FECHAS WHERE CAST(Fecha AS DATE) = '31/12/2024'", 
     "SELECT COUNT(*) FROM T_FECHAS WHERE kvo_convert('DATE',Fecha  ) = '2024-12-31 00:00:00.000' COLLATE "
     "KVO_DATE", "", "1"},
    {"date literal beside a derived table", "SELECT COUNT(*) FROM (SELECT * FROM T_FECHAS) x WHERE x.Fecha > '01/01/2025'",
     
     "SELECT COUNT(*) FROM (SELECT * FROM T_FECHAS) x WHERE x.Fecha > '2025-01-01 00:00:00.000' COLLATE "
     "KVO_DATE", "", "2"},
    {"date literal beside a derived alias",
     "SELECT COUNT(*) FROM (SELECT ID, Fecha AS F FROM T_FECHAS) x WHERE F < '01/01/2025'", 
     "SELECT COUNT(*) FROM (SELECT ID, Fecha AS F FROM T_FECHAS) x WHERE F < '2025-01-01 00:00:00.000' "
     "COLLATE KVO_DATE", "", "1"},
    {"date literal beside isnull", "SELECT COUNT(*) FROM T_FECHAS WHERE ISNULL(Fecha,'01/01/1900') >= '01/01/2025'", 
     "SELECT COUNT(*) FROM T_FECHAS WHERE IFNULL(Fecha,'01/01/1900') >= '2025-01-01 00:00:00.000' COLLATE "
     "KVO_DATE",
     "", "2"},
    {"date literal beside a sum", "SELECT COUNT(*) FROM T_FECHAS WHERE Fecha + 1 > '31/12/2024'", 
     "SELECT COUNT(*) FROM T_FECHAS WHERE kvo_plus(Fecha , 1) > '2024-12-31 00:00:00.000' COLLATE KVO_DATE", "", "3"},
    {"date literal beside dateadd", "SELECT ID FROM T_FECHAS WHERE DATEADD(day, 1, Fecha) = '16/01/2025'", 
     "SELECT ID FROM T_FECHAS WHERE kvo_dateadd('day', 1, Fecha) = '2025-01-16 00:00:00.000' COLLATE "
     "KVO_DATE", "", "2"},
    // Dates written by INSERT ... SELECT and UPDATE take the stored form and sort as dates.
    {"insert select of a day-first date", "INSERT INTO T_FECHAS (ID, Fecha) SELECT 10, '15/06/2024'", 
     "INSERT INTO T_FECHAS (ID, Fecha) SELECT 10, '2024-06-15 00:00:00.000'",
     "SELECT ID FROM T_FECHAS ORDER BY Fecha", "4\n10\n1\n2\n3"},
    {"insert select of a date text", "INSERT INTO T_FECHAS (ID, Fecha) SELECT 11, CONVERT(varchar(10), FechaAlta, 103) "
     "FROM V_MA_ARTICULOS WHERE IDARTICULO = 'C3' UNION ALL SELECT 20, '2024-06-15T09:00:00'",
     "INSERT INTO T_FECHAS (ID, Fecha) SELECT 11, kvo_date(kvo_convert('varchar(10)', FechaAlta, 103) COLLATE CI_AI) "
     "FROM V_MA_ARTICULOS WHERE IDARTICULO = 'C3' COLLATE CI_AI UNION ALL SELECT 20, '2024-06-15 09:00:00.000' COLLATE CI_AI",
     "SELECT ID FROM T_FECHAS WHERE ID > 10 ORDER BY Fecha", "20\n11"},
    {"insert select of every column", "INSERT INTO T_FECHAS SELECT 10 + ID, Fecha, Cant, Costo FROM T_FECHAS WHERE ID = 1\n"
     "INSERT INTO T_FECHAS SELECT * FROM (SELECT 20, '2024-06-15', 0, 0) x",
     "INSERT INTO T_FECHAS SELECT kvo_plus(10 , ID), kvo_date(Fecha), Cant, Costo FROM T_FECHAS WHERE ID = 1\n"
     "INSERT INTO T_FECHAS SELECT * FROM (SELECT 20, '2024-06-15', 0, 0) x",
     "SELECT ID, CONVERT(varchar(10), Fecha, 103) FROM T_FECHAS WHERE ID > 10 ORDER BY ID", "11|31/12/2024\n20|15/06/2024"},
    {"update with a date expression", "UPDATE T_FECHAS SET Fecha = ISNULL(Fecha, '15/06/2024'), Cant = 0 WHERE ID = 4", 
     "UPDATE T_FECHAS SET Fecha = kvo_date(IFNULL(Fecha, '15/06/2024')), Cant = 0 WHERE ID = 4",
     "SELECT ID FROM T_FECHAS ORDER BY Fecha", "4\n1\n2\n3"},
    {"date text compared with a date", "SELECT ID FROM T_FECHAS WHERE Fecha = CONVERT(varchar(10), Fecha, 103) ORDER BY ID",
     "SELECT ID FROM T_FECHAS WHERE Fecha = kvo_convert('varchar(10)', Fecha, 103) COLLATE KVO_DATE ORDER BY ID", "",
     "1\n2"},
    {"money cast to text", "SELECT CAST(Costo AS VARCHAR(20)) FROM V_MA_ARTICULOS WHERE CAST(Costo AS VARCHAR(20)) = '12.50'",
     "SELECT kvo_convert('VARCHAR(20)',Costo  , NULL, 2) COLLATE CI_AI FROM V_MA_ARTICULOS WHERE "
     "kvo_convert('VARCHAR(20)',Costo  , NULL, 2) COLLATE CI_AI = '12.50' COLLATE CI_AI", "", "12.50"},
    {"current time", "SELECT LEN(CURRENT_TIMESTAMP), LEN(GETUTCDATE()), CASE WHEN CURRENT_TIMESTAMP > '01/01/2000' THEN 1 END",
     "SELECT LEN(getdate()), LEN(GETUTCDATE()), CASE WHEN getdate() > '2000-01-01 00:00:00.000' COLLATE KVO_DATE "
     "THEN 1 END", "", "23|23|1"},
    {"universal time beside a date literal", "SELECT CASE WHEN GETUTCDATE() > '31/12/1999' THEN 1 END",
     "SELECT CASE WHEN GETUTCDATE() > '1999-12-31 00:00:00.000' COLLATE KVO_DATE THEN 1 END", "", "1"},
    // Arithmetic as SQL Server's.
    {"money divided", "SELECT Costo / 2, Cant / 2, Costo % 2 FROM T_FECHAS WHERE ID = 1", 
     "SELECT kvo_cut(Costo / kvo_divisor(2, 1), 4), Cant / kvo_divisor(2, 0), Costo % kvo_divisor(2, 0) FROM T_FECHAS "
     "WHERE ID = 1", "", "1.5|0|1"},
    {"average of integers", "SELECT AVG(Cant), AVG(Costo) FROM T_FECHAS WHERE ID < 3", 
     "SELECT CAST(AVG(Cant) AS INTEGER), AVG(Costo) FROM T_FECHAS WHERE ID < 3", "", "1|3.75"},
    // DATEADD and DATEDIFF with their parts.
    {"dateadd", "SELECT CONVERT(varchar(10), DATEADD(month, 1, '31/01/2025'), 103), CONVERT(varchar, DATEADD(hh, -1, Fecha), 120), "
     "CONVERT(varchar(10), DATEADD(yyyy, 1, Fecha), 103) FROM T_FECHAS WHERE ID = 1", 
     "SELECT kvo_convert('varchar(10)', kvo_dateadd('month', 1, '31/01/2025'), 103) COLLATE CI_AI, "
     "kvo_convert('varchar', kvo_dateadd('hour', -1, Fecha), 120) COLLATE CI_AI, "
     "kvo_convert('varchar(10)', kvo_dateadd('year', 1, Fecha), 103) COLLATE CI_AI FROM T_FECHAS WHERE ID "
     "= 1", "",
     "28/02/2025|2024-12-30 23:00:00|31/12/2025"},
    {"datediff", "SELECT DATEDIFF(day, '31/12/2024', Fecha), DATEDIFF(month, Fecha, '01/02/2025'), DATEDIFF(year, Fecha, "
     "'01/01/2025'), DATEDIFF(week, '28/12/2024', '29/12/2024'), DATEDIFF(minute, Fecha, '01/02/2025 11:30') "
     "FROM T_FECHAS WHERE ID = 3", 
     "SELECT kvo_datediff('day', '31/12/2024', Fecha), kvo_datediff('month', Fecha, '01/02/2025'), "
     "kvo_datediff('year', Fecha, '01/01/2025'), kvo_datediff('week', '28/12/2024', '29/12/2024'), "
     "kvo_datediff('minute', Fecha, '01/02/2025 11:30') FROM T_FECHAS WHERE ID = 3", "", "32|0|0|1|90"},
};

// Needs no state of its own: the parameter is the rule, and the test builds its catalogue and
// database itself.
class AdaptationRule : public testing::TestWithParam<Rule> {};

// Checks the rewriting first and the rows second. The two are independent: the connection is
// handed the T-SQL text, not the adapted one, so it adapts the text again by itself without
// FixtureCatalog. A difference in the rows alone can thus come from the types the engine reads
// from its real tables.
TEST_P(AdaptationRule, RewritesAndRunsOnSqlite)
{
    const Rule& r = GetParam();
    FixtureCatalog catalog;
    // EXPECT and not ASSERT, so that when the text differs the rows are still compared and show
    // whether the new form at least means the same.
    EXPECT_EQ(describe(adaptTsql(r.tsql, &catalog)), r.adapted);
    // The constructor removes the file left by the previous rule and copies a database already
    // made from kSchema, so the same name serves every rule.
    test::AdoTestDb db("adapter.db", kSchema);
    std::string check = r.check[0] ? r.check : r.tsql;
    // With an empty check the text is run only once, by rowsOf below. Running it here as well
    // would change the answer of texts that write: the rule "identity" expects 1 from its insert,
    // and a second run would give 2.
    if (r.check[0])
        db.cn.Execute(r.tsql);
    EXPECT_EQ(test::rowsOf(db.cn, check), r.result);
}

// The lambda gives each case a readable name in place of a number, which also lets one rule be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Rules, AdaptationRule, testing::ValuesIn(kRules), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest takes only letters, digits and underscores here, so "nolock upper, hints list"
    // becomes "nolock_upper__hints_list". The cast is needed because isalnum is undefined for a
    // negative char.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
});

// A token whose edits come to nothing is gone from the statement (the rules skip it): an edit set
// to, or given, no text must read as empty.
TEST(TokenEdit, AnEditOfNoTextIsEmpty)
{
    using kvo::ado::sqlite::TokenEdit;
    // Four ways to arrive at no text: assigning an empty string, appending nothing, inserting
    // nothing, and emptying an edit that had text.
    TokenEdit set, added, inserted, removed;
    set = std::string();
    added += "";
    inserted.insert(0, "");
    // Text is set first and then taken away, so that an edit which merely remembers having been
    // touched would be caught.
    removed = std::string("x");
    removed = std::string();
    for (const TokenEdit* e : {&set, &added, &inserted, &removed}) {
        // All three views have to agree, as one rule may ask empty() while another joins the text.
        EXPECT_TRUE(e->empty());
        EXPECT_EQ(e->size(), 0u);
        EXPECT_EQ(std::string_view(*e), "");
    }
    // Built from the inside out, as a rule wraps a token: "x", then "(" put at position 0, then
    // ")" appended, which makes "(x)".
    TokenEdit wrapped;
    wrapped += "x";
    wrapped.insert(0, "(");
    wrapped += ")";
    EXPECT_FALSE(wrapped.empty());
    EXPECT_EQ(std::string_view(wrapped), "(x)");
    EXPECT_EQ(wrapped.size(), 3u);
    // An edit is joined to a literal and to a std::string on its left; these are separate
    // operators, so each has its own check.
    EXPECT_EQ("f" + wrapped, "f(x)");
    EXPECT_EQ(std::string("g") + wrapped, "g(x)");
}

// The rules find where they start through an index of the tokens: every text, made or random,
// comes out as the walk over every token gives it, with and without the tables known.
TEST(Adaptation, IndexedWalksGiveWhatEveryTokenWalkGives)
{
    using kvo::ado::sqlite::TokenWalk;
    // Fragments for random texts. Several are left open on purpose, such as "ISNULL(", "CASE WHEN"
    // or a lone ")", so most texts made from them are not valid SQL. That does no harm, as the
    // texts are only adapted and never run: what counts is that both walks agree on them, broken
    // ones included.
    static const char* const pieces[] = {
        "SELECT", "TOP 2", "TOP (1)", "DISTINCT", "*", "FROM", "V_MA_ARTICULOS", "T_FECHAS f", "dbo.", "[dbo].",
        "with(nolock)", "(NOLOCK)", "WHERE", "Fecha", "f.Fecha", "Costo", "Cant", "IDARTICULO", "=", "<", ">=", "<>",
        "'31/12/2024'", "N'ab'", "'a''b'", "'x'", "IN", "NOT", "(", ")", ",", "BETWEEN", "AND", "OR", "+", "-", "/",
        "%", "AVG(Costo)", "CONVERT(varchar(10), Fecha, 103)", "CONVERT(money, '1')", "CAST(Costo AS money)",
        "CAST(Fecha AS varchar(10))", "DATEADD(day, 1, Fecha)", "DATEDIFF(month, Fecha, GETDATE())", "ISNULL(",
        "UNION", "ALL", "CASE WHEN", "THEN", "ELSE", "END", "INSERT INTO T_FECHAS", "VALUES", "UPDATE T_FECHAS SET",
        "DELETE", "IF EXISTS", "BEGIN", "\nGO\n", ";", "\n", "-- c\n", "/* c */", "1", "2.5", "?", "@@IDENTITY",
        "SCOPE_IDENTITY()", "LIKE", "'a%'", "ORDER BY", "GROUP BY", "COLLATE", "AS", "x", "JOIN", "ON",
        "CREATE TABLE X (A VARCHAR(10), B MONEY)", "ALTER TABLE X ADD C NVARCHAR(MAX)", "CURRENT_TIMESTAMP"};
    // Whole statements in which several rules meet, which chance would seldom put together: date
    // lists beside number lists, TOP inside a union, and an IF with a different kind of statement
    // in each branch.
    static const char* const made[] = {
        "SELECT COUNT(*) FROM T_FECHAS WHERE Fecha IN ('31/12/2024', '15/01/2025', N'01/02/2025')",
        "SELECT ID FROM T_FECHAS WHERE Fecha NOT IN ('31/12/2024', '15/01/2025') AND ID IN (1, 2) UNION "
        "SELECT TOP 1 ID FROM T_FECHAS f WHERE f.Fecha BETWEEN '01/01/2025' AND '01/02/2025' ORDER BY 1",
        "SELECT Nombre FROM T_NOMBRES WHERE Nombre IN ('peña', 'zeta') OR IdTipo = '1' + '2'",
        "SELECT * FROM (SELECT Fecha AS F, 'x' AS T FROM T_FECHAS) d WHERE d.F > '01/01/2025' - 1",
        "INSERT INTO T_FECHAS (ID, Fecha, Cant, Costo) SELECT ID + 10, '01/03/2025', Cant, Costo / 3 FROM T_FECHAS",
        "UPDATE T_FECHAS SET Fecha = '02/03/2025', Costo = 10.0 / 3 WHERE ID IN (1, 2, 3)",
        "IF EXISTS (SELECT 1 FROM T_FECHAS WHERE Fecha < '01/01/2025') DELETE T_FECHAS WHERE ID = 1 ELSE "
        "SELECT TOP 3 Cant FROM T_FECHAS with(nolock)",
    };
    std::vector<std::string> texts(std::begin(made), std::end(made));
    // The table's texts go in too, so a new entry in kRules is also checked against the full walk
    // without further work.
    for (const Rule& r : kRules)
        texts.push_back(r.tsql);
    // A fixed seed makes the same random texts come back at the next run, and it is printed with
    // the failing text.
    const unsigned seed = 74;
    std::mt19937 random(seed);
    for (int n = 0; n < 1500; ++n) {
        std::string text;
        // From 3 to 32 pieces: the remainder is 0 to 29.
        const size_t count = 3 + random() % 30;
        // About one piece in four is not followed by a blank, so words can run together: "FROM"
        // and "V_MA_ARTICULOS" may give the single word "FROMV_MA_ARTICULOS". This puts token
        // boundaries where the rules do not expect them.
        for (size_t k = 0; k < count; ++k)
            text += std::string(pieces[random() % std::size(pieces)]) + (random() % 4 ? " " : "");
        texts.push_back(text);
    }
    // One catalogue serves all the texts; each text is adapted with it and then with a null
    // pointer, which stands for tables not known.
    FixtureCatalog catalog;
    for (const std::string& text : texts)
        for (kvo::ado::sqlite::SchemaCatalog* known : {static_cast<kvo::ado::sqlite::SchemaCatalog*>(&catalog),
                                                       static_cast<kvo::ado::sqlite::SchemaCatalog*>(nullptr)}) {
            // The full walk is the reference and the indexed one is the default being checked. A
            // rule that starts at a kind of token the index does not list would show up here as a
            // difference.
            const auto indexed = adaptTsql(text, known), every = adaptTsql(text, known, TokenWalk::EveryToken);
            // The statements themselves are compared, and describe() is used just for the message.
            // ASSERT stops at the first difference, which keeps one faulty rule from printing
            // hundreds of texts.
            ASSERT_TRUE(indexed == every) << "seed " << seed << ", text: " << text << "\nindexed: " << describe(indexed)
                                          << "\nevery token: " << describe(every);
        }
}

TEST(Adaptation, RepeatedTextIsAdaptedOnce)
{
    // The cache hands back the same statements; a text differing only in a value is its own entry.
    test::AdoTestDb db("adapter2.db", kSchema);
    // The first pass adapts the text and the next two may be served from the cache. Only the rows
    // can be seen from here, so this shows that a kept text still answers rightly, not that it was
    // in fact kept.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(db.scalar("SELECT TOP 1 Descripcion FROM V_MA_ARTICULOS with(nolock) ORDER BY IDARTICULO"), "Tornillo");
    // The same text but for DESC. If the cache mixed the two up, the answer would be Tornillo (A1)
    // again and not Arandela (C3).
    EXPECT_EQ(db.scalar("SELECT TOP 1 Descripcion FROM V_MA_ARTICULOS with(nolock) ORDER BY IDARTICULO DESC"), "Arandela");
}


// What cannot run faithfully fails whole, naming the construct: nothing of the text runs, not
// even the statements before it.
TEST(Adaptation, UntranslatableTextsFailWholeAndNameTheConstruct)
{
    // `named` must be the construct's complete name, because it is looked for between ": " and "."
    // in the error's description. For "SET @n = 1" the description has to contain ": SET @n."; a
    // longer or shorter name there would not match.
    struct Case { const char* text; const char* named; };
    // The constructs also appear where a simple look at the first word would miss them: in the
    // branch of an IF, in an assigned value, after a valid statement and inside a transaction. The
    // IF and BEGIN entries cover texts that end too early, which must be refused by name instead
    // of being run in part.
    const Case cases[] = {
        {"WHILE 1 = 0 INSERT INTO AUX_LOG (Texto) VALUES ('w')", "WHILE"},
        {"DECLARE @n INT", "DECLARE"},
        {"SET @n = 1", "SET @n"},
        {"SET ROWCOUNT 1", "SET ROWCOUNT"},
        {"UPDATE AUX_LOG SET Texto = @valor", "variable @valor"},
        {"SELECT @@ROWCOUNT", "@@ROWCOUNT"},
        {"EXEC sp_algo 1", "EXEC"},
        {"BEGIN TRY\n SELECT 1\nEND TRY", "BEGIN TRY"},
        {"ELSE INSERT INTO AUX_LOG (Texto) VALUES ('e')", "ELSE without IF"},
        {"IF EXISTS (SELECT 1 FROM AUX_LOG)", "IF without a statement"},
        {"IF 1 = 1\nBEGIN\n INSERT INTO AUX_LOG (Texto) VALUES ('b')", "BEGIN without END"},
        {"IF 1 = 1 INSERT INTO AUX_LOG (Texto) VALUES ('b') ELSE", "ELSE without a statement"},
        {"IF 1 = 1 WHILE 1 = 0 SELECT 1", "WHILE"},
        {"SELECT TOP 1 WITH TIES ID FROM T_FECHAS ORDER BY Cant DESC", "TOP ... WITH TIES"},
        {"BEGIN TRANSACTION\nDELETE FROM T_FECHAS\nSELECT TOP 10 PERCENT * FROM T_FECHAS\nCOMMIT TRANSACTION",
         "TOP ... PERCENT"},
        {"SET CONCAT_NULL_YIELDS_NULL OFF\nSELECT 'a' + NULL", "SET CONCAT_NULL_YIELDS_NULL OFF"},
        {"SET ANSI_NULLS OFF\nSELECT COUNT(*) FROM T_FECHAS WHERE Fecha = NULL", "SET ANSI_NULLS OFF"},
        {"SELECT DATEPART(day, Fecha) FROM T_FECHAS", "DATEPART"},
        {"UPDATE T_FECHAS SET Fecha = DATEADD(millisecond, 1, Fecha)", "DATEADD with the date part millisecond"},
        {"SAVE TRANSACTION s1\nUPDATE T_FECHAS SET Cant = 0", "SAVE"},
        {"SELECT CONVERT(varchar, Fecha, 100) FROM T_FECHAS", "CONVERT with the date style 100"},
        {"SELECT CONVERT(MONEY, Fecha) FROM T_FECHAS", "CONVERT of a date to MONEY"},
    };
    for (const Case& c : cases) {
        // A new database for each case, so the row counts below start from the schema's own: none
        // in AUX_LOG and four in T_FECHAS.
        test::AdoTestDb db("adapter3.db", kSchema);
        // A valid insert goes in front of every case. If the text were run statement by statement,
        // this row would be there by the time the refusal came, and the count of AUX_LOG would not
        // be 0.
        std::string text = std::string("INSERT INTO AUX_LOG (Texto) VALUES ('antes')\n") + c.text;
        for (int vez = 1; vez <= 3; ++vez) {   // adapted for the run, then kept, then found kept
            try {
                db.cn.Execute(text);
                ADD_FAILURE() << c.text << ": ran, time " << vez;
            } catch (const ado::DbException& e) {
                // The message must be the same on each of the three runs, so a refusal that is
                // remembered has to keep its name as well.
                EXPECT_NE(e.Description().find(std::string(": ") + c.named + "."), std::string::npos)
                    << c.text << " -> " << e.Description() << ", time " << vez;
            }
        }
        // Looked at after all three runs, so a row written by just one of them is enough to fail.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AUX_LOG"), "0") << c.text;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T_FECHAS"), "4") << c.text;
        // The case that begins with BEGIN TRANSACTION must not leave one open after being refused.
        EXPECT_EQ(db.cn.session().transactionLevel(), 0) << c.text;
    }
}

// A text whose statement SQLite cannot take runs none of its statements, whether the statement
// comes last or in a branch that would not run, as SQL Server compiles the whole text first.
TEST(Adaptation, ATextIsPreparedWholeBeforeAnyOfItRuns)
{
    // Three ways in which preparation fails after a valid UPDATE: a statement that breaks off, a
    // column that does not exist in a branch whose condition is false, and a missing table inside
    // a transaction.
    const char* const texts[] = {
        "UPDATE T_FECHAS SET Cant = 99 WHERE ID = 1\nSELECT * FROM T_FECHAS WHERE",
        "UPDATE T_FECHAS SET Cant = 99 WHERE ID = 1\nIF 1 = 0 SELECT Nada FROM T_FECHAS",
        "BEGIN TRANSACTION\nUPDATE T_FECHAS SET Cant = 99 WHERE ID = 1\nSELECT * FROM NO_EXISTE\nCOMMIT TRANSACTION",
    };
    for (const char* text : texts) {
        test::AdoTestDb db("adapter8.db", kSchema);
        EXPECT_THROW(db.cn.Execute(text), ado::DbException) << text;
        // Row 1 has Cant 1 in the schema, so 99 here would mean that the UPDATE ran before the
        // rest of the text was prepared.
        EXPECT_EQ(db.scalar("SELECT Cant FROM T_FECHAS WHERE ID = 1"), "1") << text;
        EXPECT_EQ(db.cn.session().transactionLevel(), 0) << text;
    }
    // A CREATE guarded by a condition, and what follows it, are prepared when reached.
    test::AdoTestDb db("adapter8.db", kSchema);
    // On the first pass T_NUEVA does not exist yet, so the INSERT cannot be prepared before the
    // CREATE has run; insisting on preparing everything first would refuse a valid text. On the
    // second pass the CREATE is skipped and the INSERT runs again, which leaves two rows.
    for (int i = 0; i < 2; ++i)
        db.cn.Execute("IF NOT EXISTS (SELECT 1 FROM sqlite_schema WHERE name = 'T_NUEVA') CREATE TABLE T_NUEVA (N INT)\n"
                      "INSERT INTO T_NUEVA VALUES (7)");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T_NUEVA WHERE N = 7"), "2");
}

// A statement that fails as it runs, in a text that opened a transaction, undoes the transaction:
// nothing of it stays and another connection can write at once.
TEST(Adaptation, AFailureAtRunTimeRollsBackTheTransactionTheTextOpened)
{
    test::AdoTestDb db("adapter9.db", kSchema);
    // The INSERT is well formed and passes preparation; it fails only as it runs, because ID 2 is
    // already taken in the primary key. By then the transaction is open and the UPDATE has been
    // done, which is the state that has to be undone.
    EXPECT_THROW(db.cn.Execute("BEGIN TRANSACTION\nUPDATE T_FECHAS SET Cant = 99 WHERE ID = 1\n"
                               "INSERT INTO T_FECHAS (ID) VALUES (2)\nCOMMIT TRANSACTION"),
                 ado::DbException);
    EXPECT_EQ(db.cn.session().transactionLevel(), 0);
    // Back to the schema's value: the UPDATE went with the transaction although it had succeeded
    // itself.
    EXPECT_EQ(db.scalar("SELECT Cant FROM T_FECHAS WHERE ID = 1"), "1");
    // A second connection to the same file. SQLite lets one connection write at a time, so this
    // UPDATE would be refused if the first one still held its transaction.
    ado::Connection other;
    other.OpenForSetup(db.text());
    other.Execute("UPDATE T_FECHAS SET Cant = 5 WHERE ID = 2");
    // Read through the first connection, which shows that it is not held to an older view of the
    // data either.
    EXPECT_EQ(db.scalar("SELECT Cant FROM T_FECHAS WHERE ID = 2"), "5");
}

// A date column compares as dates whatever text form a row holds (rows written before dates
// were stored in one form, or by other programs).
TEST(Adaptation, DatesCompareAsDatesWhateverTheirStoredForm)
{
    test::AdoTestDb db("adapter4.db", kSchema);
    {   // written past the layer, which would store them in the one form
        // Opened straight through SQLite by its full path, as the connection text only carries the
        // bare file name.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(programFile(db.name).c_str(), &raw), SQLITE_OK);
        // The adapted tables use collations such as CI_AI that SQLite does not have by itself, so
        // this handle needs the layer's registrations before it can write to them.
        kvo::ado::sqlite::registerFunctions(raw);
        // F1, F2 and F3 are the same midnight written in three forms, and F4 is the same day at
        // nine o'clock with a "T" in the middle. As plain text no two of them are equal, and
        // '15/06/2024' would sort before every date that starts with the year.
        EXPECT_EQ(sqlite3_exec(raw, "INSERT INTO V_MA_ARTICULOS (IDARTICULO, FechaAlta) VALUES ('F1', '2024-06-15 00:00:00'), "
                                    "('F2', '2024-06-15'), ('F3', '15/06/2024'), ('F4', '2024-06-15T09:00:00')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the checks, so the rows are read only through the layer's own connection.
        sqlite3_close(raw);
    }
    // F4 is left out because of its time; the row has to match in the full date and time, not just
    // the day.
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(IDARTICULO, ',') FROM V_MA_ARTICULOS WHERE FechaAlta = '15/06/2024'"),
              "F1,F2,F3");
    // Both bounds are exclusive: the three midnights equal the lower one and drop out, leaving F4
    // alone.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE FechaAlta > '15/06/2024' AND FechaAlta < '16/06/2024'"),
              "1");
    // The literal stands on the left and is already written year first, so neither its side nor
    // its form may matter.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE '2024-06-15' = FechaAlta"), "3");
}

// GETDATE() - 30 is thirty days earlier, as on SQL Server, also stored into a date column.
TEST(Adaptation, DateMinusDaysIsDateArithmetic)
{
    test::AdoTestDb db("adapter5.db", kSchema);
    // Taken from the same clock that GETDATE() reads and compared by day only, so the time of day
    // plays no part.
    const std::string expected = DateTime::now().addDays(-30).toDayFirst();
    EXPECT_EQ(db.scalar("SELECT CONVERT(varchar(10), GETDATE() - 30, 103)"), expected);
    // Here the result of the subtraction is stored and not just shown. Were it treated as text
    // minus number, the column would hold a plain number and the next query could not give the day
    // back.
    db.cn.Execute("UPDATE V_MA_ARTICULOS SET FechaAlta = GETDATE()-30 WHERE IDARTICULO = 'A1'");
    EXPECT_EQ(db.scalar("SELECT CONVERT(varchar(10), FechaAlta, 103) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'"),
              expected);
    // The column is reached through an alias, so its type has to be found by way of "a":
    // 15/01/2025 less one day.
    EXPECT_EQ(db.scalar("SELECT CONVERT(varchar(10), a.FechaAlta - 1, 103) FROM V_MA_ARTICULOS a WHERE IDARTICULO = 'C3'"),
              "14/01/2025");
}

// GETDATE(), GETUTCDATE() and CURRENT_TIMESTAMP are one time for the whole statement, as on SQL
// Server, however the clock moves while it runs (here AVANZA() moves it a millisecond); the next
// statement reads it anew.
TEST(Adaptation, TheClockIsReadOnceForAStatement)
{
    // Uses a clock that the test moves by itself, so that any second reading within a statement
    // shows as a difference of one millisecond. Both the clock and the time zone are shared by the
    // whole process and are put back at the end.
    test::AdoTestDb db("adapter8.db", kSchema);
    const DateTime at = *DateTime::fromParts(2026, 12, 15, 9, 30);
    // fixNow hands back what was in force before, which may be nothing; it is kept for the last
    // step of the test.
    const std::optional<DateTime> before = DateTime::fixNow(at);
    // The SQLite handle is needed to add a function to this very connection. The cast is to a
    // reference, so it throws if the session is of another kind.
    sqlite3* handle = dynamic_cast<ado::sqlite::SqliteSession&>(db.cn.session()).handle();
    // Registered without the deterministic flag, so SQLite may not take one call's result for all
    // rows: in a WHERE clause the clock moves for each row examined.
    sqlite3_create_function(
        handle, "AVANZA", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value**) {
            const DateTime now = DateTime::now();
            // The millisecond is raised without carrying into the seconds, so the clock must start
            // well below .999. Each case starts it at .000 and the widest one examines four rows,
            // which leaves it at .004.
            DateTime::fixNow(*DateTime::fromParts(now.year(), now.month(), now.day(), now.hour(), now.minute(),
                                                  now.second(), now.millisecond() + 1));
            // Gives 0 so that "AVANZA() = 0" holds for every row and the function can sit in a
            // WHERE clause without filtering.
            sqlite3_result_int(ctx, 0);
        },
        nullptr, nullptr);
    const std::string local = at.toIso() + ".000";
    // The workstation's zone three hours behind universal time, as in Argentina.
    const char* zone = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer getenv gave. An empty
    // optional means that the variable was not set at all, which the last lines must tell from a
    // variable set to nothing.
    const std::optional<std::string> zoneBefore = zone ? std::optional<std::string>(zone) : std::nullopt;
    // In this POSIX form the number is what must be added to local time to reach universal time,
    // so 3 means three hours behind. The call to tzset makes the C library take it up.
    setenv("TZ", "<-03>3", 1);
    ::tzset();
    // Minutes from universal to local time, 3 x 60 with the sign of a zone that is behind.
    const std::string offset = "-180";
    // Empty `rows` marks the case on universal time, whose expected text is built from its own
    // first cell below.
    struct Case {
        const char* sql;
        std::string rows;
    };
    // AVANZA() stands between two readings or is called once per row. In the COUNT(DISTINCT ...)
    // case the clock moves four times over the four rows of T_FECHAS and the count must still be
    // 1; the UPDATE must likewise store one single time in all four rows, which the SELECT after
    // it counts.
    const Case cases[] = {
        {"SELECT GETDATE() - GETDATE()", "1900-01-01"},
        {"SELECT CONVERT(varchar(23), CURRENT_TIMESTAMP, 121), AVANZA(), CONVERT(varchar(23), GETDATE(), 121)",
         local + "|0|" + local},
        {"SELECT CONVERT(varchar(23), GETUTCDATE(), 121), AVANZA(), CONVERT(varchar(23), GETUTCDATE(), 121), "
         "DATEDIFF(minute, GETUTCDATE(), GETDATE())",
         ""},
        {"SELECT COUNT(DISTINCT CONVERT(varchar(23), GETDATE(), 121)) FROM T_FECHAS WHERE AVANZA() = 0", "1"},
        {"UPDATE T_FECHAS SET Fecha = GETDATE() WHERE AVANZA() = 0\nSELECT COUNT(DISTINCT Fecha) FROM T_FECHAS", "1"},
    };
    for (const Case& c : cases) {
        // Set back before every case, because the one before has moved the clock.
        DateTime::fixNow(at);
        const std::string rows = test::rowsOf(db.cn, c.sql);
        if (!c.rows.empty()) {
            EXPECT_EQ(rows, c.rows) << c.sql;
            continue;
        }
        // Universal time: the same at both readings, the workstation's offset from the local one.
        const std::string utc = rows.substr(0, 23);
        // Style 121 writes 23 characters, up to the milliseconds, so the first 23 of the row are
        // the first reading. The second must repeat it exactly, and the last cell ties it to local
        // time: with 09:30 on the clock, -180 holds only if universal time is 12:30.
        EXPECT_EQ(rows, utc + "|0|" + utc + "|" + offset) << c.sql;
    }
    // Two statements, two readings.
    DateTime::fixNow(at);
    // The reading comes out at .000 although AVANZA() leaves the clock at .001; the next statement
    // must then show .001, so the time is held for one statement and no longer.
    EXPECT_EQ(test::rowsOf(db.cn, "SELECT CONVERT(varchar(23), GETDATE(), 121), AVANZA()"), local + "|0");
    EXPECT_EQ(db.scalar("SELECT CONVERT(varchar(23), GETDATE(), 121)"), at.toIso() + ".001");
    // Outside the session's statements (its handle used directly) each reading is the clock's own,
    // right after a statement too.
    std::string outside;
    // Runs a text directly on the handle, past the session, and leaves its cells in `outside`
    // joined by "|". It clears the text first and puts nothing between rows, so it suits queries
    // that give one row.
    auto read = [&](const char* sql) {
        outside.clear();
        // SQLite takes a plain function pointer, so the callback captures nothing and receives the
        // string through `to`. Returning 0 tells SQLite to go on with the next row.
        return sqlite3_exec(
            handle, sql,
            [](void* to, int n, char** values, char**) {
                for (int k = 0; k < n; ++k)
                    *static_cast<std::string*>(to) += (k ? "|" : "") + std::string(values[k] ? values[k] : "NULL");
                return 0;
            },
            &outside, nullptr);
    };
    DateTime::fixNow(at);
    ASSERT_EQ(read("SELECT getdate(), AVANZA(), getdate()"), SQLITE_OK);
    // Unlike in the session's statements, the two readings differ here: .000 before AVANZA() and
    // .001 after it.
    EXPECT_EQ(outside, local + "|0|" + at.toIso() + ".001");
    DateTime::fixNow(at);
    // A statement of the session runs first, so that a time it held and did not let go of would be
    // seen by the direct reading that follows.
    EXPECT_EQ(db.scalar("SELECT CONVERT(varchar(23), GETDATE(), 121)"), local);
    ASSERT_EQ(read("SELECT AVANZA(), getdate()"), SQLITE_OK);
    // A time left over from the statement above would show as .000 here.
    EXPECT_EQ(outside, "0|" + at.toIso() + ".001");
    // Tests that run later in the same process depend on both the clock and the zone, so each goes
    // back to what it was, and TZ is removed if it was not set.
    DateTime::fixNow(before);
    zoneBefore ? setenv("TZ", zoneBefore->c_str(), 1) : unsetenv("TZ");
    ::tzset();
}

// A text column's declared length holds whether or not the table gives it a collation; blanks
// past the length are no error, as on SQL Server.
TEST(Adaptation, DeclaredLengthsHoldWithACollation)
{
    test::AdoTestDb db("adapter6.db", kSchema);
    // The column brings its own COLLATE, so the adapter has no collation to add; the check on the
    // length must still be put in.
    db.cn.Execute("CREATE TABLE T_LARGO (Nombre VARCHAR(20) COLLATE CI_AI NOT NULL PRIMARY KEY)");
    // Twenty characters and five blanks. The check measures the text without its trailing blanks,
    // 20 <= 20, so the row goes in.
    db.cn.Execute("INSERT INTO T_LARGO (Nombre) VALUES ('12345678901234567890     ')");
    try {
        // With 47 characters that are not blanks there is nothing to trim, and the check fails.
        db.cn.Execute("INSERT INTO T_LARGO (Nombre) VALUES ('" + std::string(47, 'x') + "')");
        ADD_FAILURE() << "47 characters went into VARCHAR(20)";
    } catch (const ado::DbException& e) {
        // Calling code tells errors apart by number, so a failed check has to arrive as the
        // server's own truncation error and not as SQLite's constraint error.
        EXPECT_EQ(e.error().NativeError, 8152);
        EXPECT_NE(e.Description().find("String or binary data would be truncated."), std::string::npos);
    }
    // An UPDATE is held to the same limit: the added 'y' follows the twenty characters already
    // there, so the text passes 20 whether or not the blanks were kept.
    EXPECT_THROW(db.cn.Execute("UPDATE T_LARGO SET Nombre = Nombre + 'y'"), ado::DbException);
    // Neither failed statement added a row; only the first insert stands.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T_LARGO"), "1");
}

// SCOPE_IDENTITY() is the row this text inserted, never one inserted by an earlier text.
TEST(Adaptation, ScopeIdentityBelongsToTheText)
{
    test::AdoTestDb db("adapter7.db", kSchema);
    // Insert and question are in one text, so the identity is the new row's: 1, the first that
    // AUTOINCREMENT gives in an empty table.
    EXPECT_EQ(db.scalar("INSERT INTO AUX_LOG (Texto) VALUES ('a')\nSELECT SCOPE_IDENTITY()"), "1");
    // This text inserts nothing, so the answer is null even though the same connection inserted a
    // row just before.
    EXPECT_EQ(db.scalar("UPDATE AUX_LOG SET Texto = 'b'\nSELECT SCOPE_IDENTITY()"), "NULL");
    // @@IDENTITY is rewritten to last_insert_rowid(), which belongs to the connection, so it still
    // gives the row of the first text.
    EXPECT_EQ(db.scalar("SELECT @@IDENTITY"), "1");
}

} // namespace
