// T-SQL expressions on the embedded engine take the types SQL Server gives them: the decimals a
// conversion to text writes, the kind a computed column reads as, the decimals a column stores, and
// how text, bit and date columns meet literals of another type.
#include "AdoTestDb.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/sqlite/SqliteFunctions.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

// Runs T-SQL texts through the ADO layer on small databases built for the test and compares what
// comes back as plain strings. The table kTexts feeds one parameterized test, which builds the
// tables of kSchema, runs a case's text and compares either its own rows, those of a follow-up
// query, or the message of the exception it raises. The plain tests after it look at what a string
// of rows can't show: the type, size and precision a field reports, and the raw bytes that upper
// and lower return. That last test goes past the ADO layer and calls SQLite directly.
KVO_TESTS_WITHOUT_QT;

using namespace kvo;

namespace {

// The expected results are worked out from these rows, so changing a value or adding a row moves
// many of them: AVG(Tasa) is 4.25 / 3 = 1.416667, and SUM(DISTINCT Importe) is 12.5 + 3 + 0.75 =
// 16.25. Nota and Fecha hold the same day together only in row 2, since row 1 has no Nota and row
// 3 no Fecha. Codigo holds '1' and ' 1', which both equal the number 1. T_SALDOS starts empty
// because several cases insert their own IDs from 1 up, and a row left there would break its
// primary key.
const char* const kSchema =
    "CREATE TABLE T_VALORES (ID INT NOT NULL PRIMARY KEY, Importe MONEY, Tasa NUMERIC(10,2), Peso NUMERIC(10,3), "
    "Grande NUMERIC(18,0), Cant INT, Codigo VARCHAR(10), Activo BIT, Fecha DATETIME, Nota VARCHAR(20))\n"
    "INSERT INTO T_VALORES VALUES (1, 12.5, 2.75, 0.1, 12345678901234567, 1, '1', 1, '31/12/2024', NULL)\n"
    "INSERT INTO T_VALORES VALUES (2, 3, 1.5, 1.25, 0, 3, ' 1', 0, '15/01/2025', '15/01/2025')\n"
    "INSERT INTO T_VALORES VALUES (3, 0.75, 0, 0, 0, 2, '2', 1, NULL, '31/12/2024')\n"
    "CREATE TABLE T_SALDOS (ID INT NOT NULL PRIMARY KEY, Saldo MONEY, Tasa NUMERIC(10,2))\n"
    "CREATE TABLE T_CODIGOS (Codigo VARCHAR(10))\n"
    "INSERT INTO T_CODIGOS VALUES ('1.5'), ('2')";

struct Text {
    // Also becomes the test's name, with each character that is not a letter or digit turned into
    // an underscore, so two names must still differ after that.
    const char* name;
    // May hold several statements, one per line; they go to a single Execute when check is given.
    const char* tsql;
    // Must be an empty string and not null when unused, as its first character is read to decide.
    const char* check;    // the query whose rows are compared after the text ran (empty: the text itself)
    // Columns are parted by "|" and rows by a line break, and a null is written NULL.
    const char* result;   // SQL Server's rows as test::rowsOf writes them, or "error: " and what it says
};

// Expected decimals follow from declared precision and scale, not from the value. In 1.0 / Tasa
// the scales and precision give 1 + 10 + 1 = 12 decimals, hence 0.363636363636. The product of two
// NUMERIC(38,10) would need 77 digits with 20 decimals; cut to 38 digits it keeps 6, hence
// 3.000000. For stored values the rounding comes before the sum: 10.0 / 3 and twice '1.23456' are
// kept in Saldo as 3.3333 + 1.2346 + 1.2346 = 5.8025.
const Text kTexts[] = {
    // The decimals of a result: SQL Server's precision and scale of each operation.
    {"quotients keep six decimals or more",
     "SELECT CONVERT(varchar, 1.0 / 3), CONVERT(varchar, Cant / 2.0), CONVERT(varchar, 1.00000 / 0.5) FROM T_VALORES "
     "WHERE ID = 1",
     "", "0.333333|0.500000|2.0000000"},
    {"a quotient by a numeric column takes the column's precision",
     "SELECT CONVERT(varchar(40), 1.0 / Tasa) FROM T_VALORES WHERE ID = 1", "", "0.363636363636"},
    {"sums keep the larger scale",
     "SELECT CONVERT(varchar, 1.5 + 2.25), CONVERT(varchar, 1.5 + 1), CONVERT(varchar, Tasa + Peso) FROM T_VALORES "
     "WHERE ID = 1",
     "", "3.75|2.5|2.850"},
    {"the scale gives way past 38 digits",
     "SELECT CONVERT(varchar(40), CAST(2 AS NUMERIC(19,10)) * CAST(3 AS NUMERIC(19,10))), "
     "CONVERT(varchar(40), CAST(1.5 AS NUMERIC(38,10)) * CAST(2 AS NUMERIC(38,10))), "
     "CONVERT(varchar(40), CAST(1 AS NUMERIC(30,10)) / CAST(4 AS NUMERIC(5,2)))",
     "", "6.0000000000000000000|3.000000|0.2500000000000000"},
    {"a float makes the result a float", "SELECT CONVERT(varchar, 1E0 / 4 + 0.5), CONVERT(varchar, 2.5E0 / 4)", "",
     "0.75|0.625"},
    {"money beside integers stays money",
     "SELECT CONVERT(varchar, Importe + 1), CONVERT(varchar, Importe * 2), CONVERT(varchar, Importe * -1), "
     "CONVERT(varchar, -Importe), CONVERT(varchar, (Importe + 1) * 2), CONVERT(varchar, Importe * Importe) "
     "FROM T_VALORES WHERE ID = 1",
     "", "13.50|25.00|-12.50|-12.50|27.00|156.25"},
    {"stored columns as text", "SELECT CONVERT(varchar, Importe), CONVERT(varchar, Grande) FROM T_VALORES ORDER BY ID",
     "", "12.50|12345678901234567\n3.00|0\n0.75|0"},
    {"a case's null result takes the others' type",
     "SELECT CONVERT(varchar, CASE WHEN ID = 1 THEN Importe ELSE NULL END), "
     "CONVERT(varchar, CASE WHEN ID <> 1 THEN NULL ELSE Importe END) FROM T_VALORES WHERE ID = 1",
     "", "12.50|12.50"},
    {"a case inside a case's result",
     "SELECT CONVERT(varchar, CASE WHEN ID = 1 THEN CASE WHEN Cant = 1 THEN Tasa ELSE Peso END ELSE 0 END) "
     "FROM T_VALORES WHERE ID = 1",
     "", "2.750"},
    {"aggregates",
     "SELECT CONVERT(varchar, COUNT(*) / 2.0), CONVERT(varchar, SUM(DISTINCT Importe)), CONVERT(varchar, AVG(Tasa)), "
     "CONVERT(varchar, SUM(CAST(1 AS NUMERIC(10,8))) / 2), CONVERT(varchar, SUM(DISTINCT Peso)), "
     "CONVERT(varchar, MAX(DISTINCT Importe)) FROM T_VALORES",
     "", "1.500000|16.25|1.416667|1.50000000|1.350|12.50"},
    {"functions of one value",
     "SELECT CONVERT(varchar, FLOOR(Tasa)), CONVERT(varchar, ISNULL(Importe, 0)), CONVERT(varchar, ROUND(Importe, 0)) "
     "FROM T_VALORES WHERE ID = 1",
     "", "2|12.50|13.00"},
    {"a whole numeric too long for a float's text",
     "SELECT CONVERT(varchar, FLOOR(CAST(1000000000000000 AS NUMERIC(18,0)) * 2.5))", "", "2500000000000000"},
    {"styles of money and numerics",
     "SELECT CONVERT(varchar, Importe, 126), CONVERT(varchar, Importe, 2), CONVERT(varchar, CAST(123456.5 AS MONEY), 1), "
     "CONVERT(varchar, CAST(1234.5 AS NUMERIC(10,2)), 1), CONVERT(varchar, CAST(2.5 AS SMALLMONEY)), "
     "CONVERT(varchar, CAST(2.5 AS DECIMAL)), CONVERT(varchar, CAST(-0.001 AS MONEY)) FROM T_VALORES WHERE ID = 1",
     "", "12.5000|12.5000|123,456.50|1234.50|2.50|3|0.00"},
    {"money as other text types", "SELECT CAST(Importe AS NVARCHAR(20)), CAST(Importe AS CHAR(5)) FROM T_VALORES WHERE ID = 1",
     "", "12.50|12.50"},
    {"dates in ISO styles", "SELECT CONVERT(varchar, Fecha, 126), CONVERT(varchar, Fecha, 127) FROM T_VALORES WHERE ID = 1",
     "", "2024-12-31T00:00:00|2024-12-31T00:00:00"},
    {"a date style given by an expression", "SELECT CONVERT(varchar, Fecha, 100 + 3) FROM T_VALORES WHERE ID = 1", "",
     "31/12/2024"},
    {"a date style not written, given by an expression",
     "SELECT CONVERT(varchar, Fecha, 99 + 1) FROM T_VALORES WHERE ID = 1", "", "error: CONVERT with the date style 100."},
    // Dates as numbers: days since 1900-01-01, an integer type rounding to the nearest day.
    {"dates as numbers",
     "SELECT CONVERT(INT, CAST('02/01/1900 18:00' AS DATETIME)), CONVERT(FLOAT, CAST('02/01/1900 18:00' AS DATETIME)), "
     "CAST(CAST('02/01/1900 18:00' AS DATETIME) AS FLOAT), CAST(CAST('02/01/1900 06:00' AS DATETIME) AS INT), "
     "CONVERT(INT, CASE WHEN ID = 1 THEN 5 ELSE Fecha END) FROM T_VALORES WHERE ID = 1",
     "", "2|1.75|1.75|1|5"},
    {"date minus a null date", "SELECT GETDATE() - Fecha FROM T_VALORES WHERE ID = 3", "", "NULL"},
    // Arithmetic.
    {"a product divided", "SELECT Cant * Importe / 2 FROM T_VALORES WHERE ID = 2", "", "4.5"},
    {"the average of distinct integers", "SELECT AVG(DISTINCT Cant) FROM T_VALORES WHERE ID <> 2", "", "1"},
    {"rounding",
     "SELECT ROUND(2.345, 2), ROUND(2.345, 2, 1), ROUND(1.995, 2), ROUND(9.995, 2), ROUND(15, -1) / 3, "
     "ROUND(Importe, NULL) FROM T_VALORES WHERE ID = 1",
     "", "2.35|2.34|2|10|6|NULL"},
    {"rounding what is no number", "SELECT ROUND('x', 1)", "", "error: 'x'"},
    {"upper, lower and replace",
     "SELECT UPPER('a÷ÿłź'), LOWER('ÞŸŐŁŹ'), UPPER(Nota), REPLACE('abc', 'b', NULL), REPLACE('abc', '', 'x') "
     "FROM T_VALORES WHERE ID = 1",
     "", "A÷ŸŁŹ|þÿőłź|NULL|NULL|abc"},
    // Comparisons ignore trailing blanks; REPLACE and CHARINDEX look for every blank of the text sought.
    {"replace and charindex of a text ending in a blank",
     "SELECT REPLACE('ab c', 'B ', 'x'), REPLACE('abc', 'b ', 'x'), CHARINDEX('b ', 'abc ab c'), CHARINDEX('c ', 'abc')",
     "", "axc|abc|6|0"},
    // Values stored keep their column's decimals, rounded as SQL Server rounds them.
    {"values stored with the column's decimals",
     "INSERT INTO T_SALDOS (ID, Saldo, Tasa) VALUES (1, 10.0 / 3, 1.235)\n"
     "INSERT INTO T_SALDOS (ID, Saldo, Tasa) VALUES (2, '1.23456', CAST(1.2345 AS MONEY))\n"
     "INSERT INTO T_SALDOS (ID, Saldo) VALUES (3, '1.23456')",
     "SELECT SUM(Saldo), SUM(Tasa) FROM T_SALDOS", "5.8025|2.47"},
    {"the exact value of a whole number rounded left of the point",
     "SELECT kvo_exact(1234E0, -2), kvo_exact(-1250E0, -2), kvo_exact(1234.5E0, -2)", "", "1200|-1300|1200"},
    {"whole values stored with the column's decimals",
     "INSERT INTO T_SALDOS (ID, Saldo, Tasa) VALUES (1, 2E0, -3E0)\n"
     "INSERT INTO T_SALDOS (ID, Saldo, Tasa) VALUES (2, -0E0, 0E0)\n"
     "INSERT INTO T_SALDOS (ID, Saldo, Tasa) VALUES (3, 900000000000000E0, 2.000000)\n"
     "INSERT INTO T_SALDOS (ID, Saldo, Tasa) VALUES (4, -2.5E0, 1.005E0)",
     "SELECT Saldo, Tasa, CONVERT(varchar, Saldo), CONVERT(varchar, -Saldo) FROM T_SALDOS ORDER BY ID",
     "2|-3|2.00|-2.00\n0|0|0.00|0.00\n900000000000000|2|900000000000000.00|-900000000000000.00\n-2.5|1.01|-2.50|2.50"},
    // Text and bit columns meet numbers and texts as SQL Server converts them.
    {"a text column beside a number",
     "SELECT (SELECT COUNT(*) FROM T_VALORES WHERE Codigo = 1), (SELECT COUNT(*) FROM T_VALORES WHERE 1 = Codigo), "
     "(SELECT COUNT(*) FROM T_VALORES v WHERE v.Codigo = 1), (SELECT COUNT(*) FROM T_CODIGOS WHERE Codigo = 1.5), "
     "(SELECT COUNT(*) FROM T_CODIGOS WHERE Codigo = 1 + 0.5)",
     "", "2|2|2|1|1"},
    {"a bit column beside a text",
     "SELECT (SELECT COUNT(*) FROM T_VALORES WHERE Activo = 'False'), (SELECT COUNT(*) FROM T_VALORES WHERE 'True' = Activo), "
     "(SELECT COUNT(*) FROM T_VALORES WHERE Activo = '2')",
     "", "1|2|2"},
    {"texts converted to bit", "SELECT CAST(' False ' AS BIT), CONVERT(BIT, 'TRUE'), CAST('0' AS BIT), CAST('7' AS BIT)", "",
     "0|1|0|1"},
    // Literals and texts meet dates where the other side is a date.
    {"a literal result of a case giving dates",
     "SELECT MAX(CASE WHEN Fecha IS NULL THEN '30/06/2024' ELSE Fecha END), "
     "(SELECT COUNT(*) FROM T_VALORES WHERE CASE WHEN Fecha IS NULL THEN NULL ELSE Fecha END >= '01/01/2025') "
     "FROM T_VALORES",
     "", "2025-01-15|1"},
    {"a literal column of a union with dates",
     "SELECT CONVERT(varchar(10), MAX(F), 103) FROM (SELECT DISTINCT '30/06/2024' AS F UNION SELECT Fecha FROM T_VALORES) x",
     "", "15/01/2025"},
    {"a literal column of an except", 
     "SELECT COUNT(*) FROM (SELECT Fecha FROM T_VALORES WHERE Fecha IS NOT NULL EXCEPT SELECT '31/12/2024') x", "", "1"},
    {"a union's column read as dates",
     "SELECT Cant, '31/12/2024' FROM T_VALORES WHERE ID = 1 UNION ALL SELECT Cant, Fecha FROM T_VALORES WHERE ID = 2", "",
     "1|2024-12-31\n3|2025-01-15"},
    {"texts compared with dates",
     "SELECT (SELECT COUNT(*) FROM T_VALORES WHERE CONVERT(varchar(10), Fecha, 103) = Fecha), "
     "(SELECT ID FROM T_VALORES WHERE Nota = Fecha), (SELECT ID FROM T_VALORES WHERE Fecha = CAST(Nota AS VARCHAR(20)))",
     "", "2|2|2"},
    {"an update with a subquery", "UPDATE T_VALORES SET Cant = 0 WHERE ID IN (SELECT ID FROM T_VALORES WHERE Cant = 1)",
     "SELECT Cant FROM T_VALORES ORDER BY ID", "0\n3\n2"},
};

// Carries no state; it only hands each case to the test. The parameterized cases run under the
// suite name Texts/TsqlType, which is why the plain tests below can use the name TsqlType without
// mixing two fixtures in one suite.
class TsqlType : public testing::TestWithParam<Text> {};

// A case passes by its rows or by its error, never by both. If a text expected to fail gives rows
// instead, those rows are compared with the "error: " string and the test fails; if one expected
// to give rows throws, the exception's description becomes the failure message.
TEST_P(TsqlType, GivesSqlServersRows)
{
    const Text& c = GetParam();
    // Built outside the try, so that an exception while the tables are made is not taken for the
    // error a case expects. Each case has its own object, and the cases that insert or update
    // count on starting from the rows of kSchema.
    test::AdoTestDb db("tipos.db", kSchema);
    const std::string expected = c.result;
    try {
        // With a check query the text is run here for its effect alone. Without one it is not run
        // here, so it executes only once, inside rowsOf.
        if (c.check[0])
            db.cn.Execute(c.tsql);
        // All rows are compared as one string, so their order counts as well as their values.
        EXPECT_EQ(test::rowsOf(db.cn, c.check[0] ? c.check : c.tsql), expected);
    } catch (const ado::DbException& e) {
        // The prefix "error: " is seven characters long, which is what substr(7) cuts off. The
        // rest need only appear somewhere in the description: for ROUND('x', 1) it is 'x' with its
        // quotes.
        if (!expected.starts_with("error: "))
            ADD_FAILURE() << e.Description();
        else
            EXPECT_NE(e.Description().find(expected.substr(7)), std::string::npos) << e.Description();
    }
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name and wants each one
// unique, so the readable names are rewritten: "a case's null result" starts as
// a_case_s_null_result.
INSTANTIATE_TEST_SUITE_P(Texts, TsqlType, testing::ValuesIn(kTexts), [](const auto& info) {
    std::string n = info.param.name;
    // The cast to unsigned char matters because isalnum is undefined for a negative char, which a
    // byte outside ASCII can be.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
});

// Puts a field's type, size and precision in one comparable string, such as money(8,19). A type
// with no name here is written as its number, so an unexpected one still shows up in the failure
// message.
std::string typeName(const ado::Field& f)
{
    std::string name;
    switch (f.Type()) {
    case ado::adCurrency: name = "money"; break;
    case ado::adDBTimeStamp: name = "datetime"; break;
    case ado::adDouble: name = "float"; break;
    case ado::adInteger: name = "int"; break;
    case ado::adVarChar: name = "varchar"; break;
    default: name = std::to_string(f.Type()); break;
    }
    return name + "(" + std::to_string(f.DefinedSize()) + "," + std::to_string(f.Precision()) + ")";
}

// A computed column reads as its type: what the grid and the readers of amounts and dates take.
TEST(TsqlType, ComputedColumnsReadAsTheirType)
{
    struct Case {
        const char* sql;
        const char* fields;   // type(size,precision) and value of the first row's columns
        // Counted from the left. The last case gives 2 although its query returns three columns:
        // the two behind the star are compared and the added money is not.
        long columns;         // how many of them
    };
    // The first value is 12.5 / 3 cut to four decimals, 4.1666, not rounded to 4.1667. The
    // declared scale picks the type even if the value is shorter: Tasa * Peso is 0.275, but 2 + 3
    // makes five decimals, so it reads as a float. The expected GETDATE() - 1 holds only while
    // GETDATE() answers a fixed moment.
    const Case cases[] = {
        {"SELECT Importe / 3, GETDATE() - 1, 1.5 * 2, 1.0 / 3 FROM T_VALORES WHERE ID = 1",
         "money(8,19) 4.1666|datetime(16,23) 2026-12-14 09:30:00|money(8,19) 3|float(8,15) 0.3333333333333333", 4},
        // Four decimals still fit an amount; five do not.
        {"SELECT Tasa * Tasa, Tasa * Peso FROM T_VALORES WHERE ID = 1", "money(8,19) 7.5625|float(8,15) 0.275", 2},
        // The columns a star stands for keep their own types.
        {"SELECT *, CAST(2 AS MONEY) FROM (SELECT 1 AS A, 0.12345 AS B) x", "int(4,10) 1|float(8,15) 0.12345", 2},
    };
    // One database serves all the cases, since they only read.
    test::AdoTestDb db("tipos2.db", kSchema);
    for (const Case& c : cases) {
        auto rs = db.cn.Execute(c.sql);
        // Stops the test before Fields is read from a missing recordset or one without a current
        // row.
        ASSERT_TRUE(rs && !rs->Eof()) << c.sql;
        std::string fields;
        for (long k = 0; k < c.columns; ++k)
            fields += (k ? "|" : "") + typeName(rs->Fields(k)) + " " + rs->Fields(k).Value().toText();
        EXPECT_EQ(fields, c.fields) << c.sql;
    }
}

// UPPER and LOWER leave a character cut short at the end of a text as it is.
TEST(TsqlType, CaseChangeKeepsACutCharacter)
{
    // Made without tables; it is needed for its file, which is opened a second time below through
    // SQLite's own interface.
    test::AdoTestDb db("tipos3.db");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(programFile(db.name).c_str(), &raw), SQLITE_OK);
    // SQLite keeps added functions per connection and looks names up when a statement is prepared,
    // so this must come after the open and before the prepare.
    ASSERT_EQ(kvo::ado::sqlite::registerFunctions(raw), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // C3 opens a two-byte UTF-8 character whose second byte is absent here. Writing the text as a
    // blob cast to TEXT lets the lone byte in, and hex shows the result byte by byte. In the first
    // column 61 ("a") becomes 41 ("A") and C3 stays; the second goes the other way.
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT hex(upper(CAST(X'61C3' AS TEXT))), hex(lower(CAST(X'41C3' AS TEXT)))", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to SQLite and lasts only until the statement is stepped or finalized, so it
    // is copied into a string at once.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), "41C3");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), "61C3");
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    // Both are released before db is destroyed at the end of the test.
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

} // namespace
