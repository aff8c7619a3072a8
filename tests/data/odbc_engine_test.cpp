// The ODBC engine end to end, against the SQLite ODBC driver: statements, recordsets, values,
// transactions, schema questions and the Errors entries, as the embedded engine gives them.
#include "OdbcSqlite.h"
#include "AdoError.h"
#include "data/ado/DbException.h"
#include "data/ado/EngineSession.h"
#include "data/ado/Recordset.h"
#include "support/WithoutQt.h"
#include "support/VectorUnit.h"
#include <gtest/gtest.h>
#include <functional>

KVO_TESTS_WITHOUT_QT;

using namespace kvo;
using namespace kvo::ado;

namespace {

using test::adoError;

// GoogleTest builds a new fixture object for each test, so SetUp creates the table and its three
// rows again every time. Tests may therefore delete or change rows freely, but the figures they
// expect (three rows, stocks of 10, 0 and 5) depend on this data.
class OdbcEngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The declared types matter although SQLite itself would store nearly anything in a
        // column: the type and size checks below, such as adVarChar with 25 for IDARTICULO, read
        // them back through the driver.
        db.cn.Execute("CREATE TABLE V_MA_ARTICULOS (IDARTICULO VARCHAR(25) NOT NULL PRIMARY KEY, "
                      "Descripcion VARCHAR(60), Stock INTEGER, Alta DATETIME, Peso DOUBLE, Nota TEXT)");
        // The first two statements are parted by a line break alone and the last two by ";" and a
        // line break, so loading the data already needs the engine to split both forms. The NULLs
        // in B2 and C3 and the stock of 0 are there for the tests on missing values and on
        // changed-row counts.
        db.cn.Execute("INSERT INTO V_MA_ARTICULOS VALUES ('A1', 'Tornillo', 10, '2024-12-31 10:30:00', 0.25, 'ñandú')\n"
                      "INSERT INTO V_MA_ARTICULOS VALUES ('B2', 'Tuerca', 0, '2025-01-15 00:00:00', NULL, NULL);\n"
                      "INSERT INTO V_MA_ARTICULOS VALUES ('C3', 'Arandela', 5, NULL, 1.5, 'x')");
    }

    // Being a member, it is constructed before SetUp runs, which needs db.cn ready to take
    // statements.
    test::OdbcSqliteDb db{"odbc_engine.db"};
};

TEST_F(OdbcEngineTest, OpensThroughTheDriverAndServesTheEngineName)
{
    // Nothing in this test opens the connection; the state checked is the one the fixture's
    // database object left.
    EXPECT_EQ(db.cn.State(), adStateOpen);
    EXPECT_EQ(db.cn.dialect().name(), "sqlite");
    // the text the connection reports has no password in it
    EXPECT_EQ(db.cn.ConnectionString().find("Pwd=x"), std::string::npos);
}

// A driver of another database named as the SQL Server driver: the open is refused, saying so,
// before any statement is sent in a dialect that database does not read. (The Oracle text's data
// source is no key the SQLite driver reads: named as the Oracle driver, it fails to connect.)
TEST_F(OdbcEngineTest, ADriverOfAnotherDatabaseNamedForTheServerIsRefusedAtTheOpen)
{
    ::setenv("KVO_ODBC_DRIVER_SQLSERVER", test::sqliteOdbcDriver().c_str(), 1);
    // A connection of its own, so that the refusal and its error entry do not touch the fixture's
    // open one.
    Connection cn;
    try {
        // The text names the fixture's real file, so the SQLite driver is able to connect. The
        // refusal then comes from finding out which database answered, as the expected description
        // shows by naming SQLite, and not from a failed connection.
        cn.Open("PROVIDER=SQLOLEDB;Server=SRV01;Database =" + db.file + ";UId=USR1;Pwd=x;");
        ADD_FAILURE() << "opened";
    } catch (const DbException&) {
        ASSERT_EQ(cn.Errors().Count(), 1);
        EXPECT_EQ(cn.Errors().Item(0).Description,
                  "La conexión a SQL Server llegó por su controlador ODBC a otra base de datos (SQLite), que no habla el "
                  "dialecto de SQL Server: revise el controlador (DriverSqlServer en la sección [ODBC] de insertos.ini, "
                  "o la variable KVO_ODBC_DRIVER_SQLSERVER).");
    }
    ::unsetenv("KVO_ODBC_DRIVER_SQLSERVER");
    // The refused open leaves the connection closed, even though the driver had reached a
    // database, while its error entry could still be read above.
    EXPECT_EQ(cn.State(), adStateClosed);
}

TEST_F(OdbcEngineTest, WalksTheRowsWithBofEofAndPositions)
{
    Recordset rs;
    rs.Open("SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO", db.cn);
    // The count is known before any row has been walked.
    EXPECT_EQ(rs.RecordCount(), 3);
    std::string seen;
    // When the loop ends the recordset stands past the last row, which the next two checks rely
    // on.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        seen += rs.Fields("idarticulo").Value().toText();
    EXPECT_EQ(seen, "A1B2C3");
    // Moving on from Eof is an error and not a silent no-op.
    EXPECT_EQ(adoError([&] { rs.MoveNext(); }), adErrNoCurrentRecord);
    // MoveLast works from past the end too, so the failed MoveNext has not left the recordset
    // unusable.
    rs.MoveLast();
    // The suffix makes the argument a long from the start; a plain 0 is an int that could also
    // convert to a null pointer where an overload takes text.
    EXPECT_EQ(rs.Fields(0L).Value().toText(), "C3");

    Recordset empty;
    empty.Open("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE 1 = 0", db.cn);
    // With no rows Bof and Eof are true together, which is how a caller tells an empty result from
    // one standing at either end.
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.RecordCount(), 0);
}

// The rows are read with the upper halves of the vector registers cleared, whatever code ran before
// left them in: left in use, they make every SSE move of the reading slower.
TEST_F(OdbcEngineTest, RowsAreReadWithTheVectorRegistersCleared)
{
    if (!test::canSeeUpperHalves())
        GTEST_SKIP() << "the processor does not report its registers' state";
    Recordset rs;
    // This comes directly before Open so that no other call can clear the registers in between and
    // let the test pass by accident.
    test::leaveUpperHalvesInUse();
    rs.Open("SELECT IDARTICULO, Descripcion FROM V_MA_ARTICULOS ORDER BY IDARTICULO", db.cn);
    // Checked before anything else is called on the recordset, since later code could change the
    // registers' state.
    EXPECT_FALSE(test::upperHalvesInUse());
    EXPECT_EQ(rs.RecordCount(), 3);
}

TEST_F(OdbcEngineTest, FieldsCarryTypesSizesAndValues)
{
    Recordset rs;
    rs.Open("SELECT IDARTICULO, Descripcion, Stock, Alta, Peso, Nota FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'", db.cn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields("IDARTICULO").Type(), adVarChar);
    // The size is the 25 of VARCHAR(25), not the two characters of the value 'A1'.
    EXPECT_EQ(rs.Fields("IDARTICULO").DefinedSize(), 25);
    EXPECT_EQ(rs.Fields("Stock").Type(), adInteger);
    EXPECT_EQ(rs.Fields("Stock").Value(), Variant(10));
    EXPECT_EQ(rs.Fields("Alta").Type(), adDBTimeStamp);
    // fromParts gives a result that has to be dereferenced; the seconds are left out here and
    // match the stored 10:30:00.
    EXPECT_EQ(rs.Fields("Alta").Value(), Variant(*DateTime::fromParts(2024, 12, 31, 10, 30)));
    EXPECT_EQ(rs.Fields("Peso").Value(), Variant(0.25));
    // Letters outside ASCII must come back from the driver as the same bytes this source file
    // holds.
    EXPECT_EQ(rs.Fields("Nota").Value().toText(), "ñandú");

    rs.Close();
    // The same object is opened again on another select, so the fields of the first result must
    // not linger: Peso is now column 0.
    rs.Open("SELECT Peso, Nota, Alta FROM V_MA_ARTICULOS WHERE IDARTICULO = 'B2'", db.cn);
    EXPECT_TRUE(rs.Fields("Peso").Value().isNull());
    EXPECT_TRUE(rs.Fields("Nota").Value().isNull());
    // A stored time of 00:00:00 equals a date built without a time.
    EXPECT_EQ(rs.Fields("Alta").Value(), Variant(*DateTime::fromParts(2025, 1, 15)));
}

TEST_F(OdbcEngineTest, ExecuteCountsChangedRowsOverStatementsJoinedByLineBreaks)
{
    // No statement gives a negative count, so a variable left unwritten would show.
    long n = -5;
    // A statement without rows returns a null pointer instead of an empty recordset.
    EXPECT_EQ(db.cn.Execute("UPDATE V_MA_ARTICULOS SET Stock = Stock + 1 WHERE Stock > 0", &n), nullptr);
    // A1 with 10 and C3 with 5 qualify; B2 has a stock of 0.
    EXPECT_EQ(n, 2);
    db.cn.Execute("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ZZ'", &n);
    // No match writes 0 over the 2 left by the statement before.
    EXPECT_EQ(n, 0);
    db.cn.Execute("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'C3'\r\n"
                  "INSERT INTO V_MA_ARTICULOS (IDARTICULO, Descripcion) VALUES ('C3', 'Arandela plana')",
                  &n);
    // The count is the sum over the text: one row deleted plus one inserted.
    EXPECT_EQ(n, 2);
    auto rs = db.cn.Execute("SELECT Descripcion FROM V_MA_ARTICULOS WHERE IDARTICULO = 'C3'");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields(0L).Value().toText(), "Arandela plana");
}

TEST_F(OdbcEngineTest, BindsValuesToMarkers)
{
    // The values stand in marker order. The apostrophe in D'Angelo is not doubled, because a bound
    // value is never part of the SQL text, and the last value checks that a null can be bound.
    const std::vector<Variant> values{Variant("D4"), Variant("D'Angelo"), Variant(7),
                                      Variant(*DateTime::fromParts(2024, 2, 29, 8, 15)), Variant::null()};
    StatementResult r = db.cn.executeResult(
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, Descripcion, Stock, Alta, Peso) VALUES (?, ?, ?, ?, ?)", values);
    EXPECT_EQ(r.recordsAffected, 1);
    const std::vector<Variant> key{Variant("D4")};
    r = db.cn.executeResult("SELECT Descripcion, Stock, Alta, Peso FROM V_MA_ARTICULOS WHERE IDARTICULO = ?", key);
    ASSERT_EQ(r.rowCount(), 1u);
    // The cells of the single row come in the order of the select list, not of the table's
    // columns.
    EXPECT_EQ(r.cells[0].toText(), "D'Angelo");
    EXPECT_EQ(r.cells[1], Variant(7));
    EXPECT_EQ(r.cells[2], Variant(*DateTime::fromParts(2024, 2, 29, 8, 15)));
    EXPECT_TRUE(r.cells[3].isNull());
}

// A text given another number of values than it has markers (a "?" in a quoted value is none) is
// refused before any of its statements is sent. (This driver takes a "?" in a comment for a
// marker, as no server does: the stand-in server's tests have that case.)
TEST_F(OdbcEngineTest, AnotherCountOfValuesIsRefusedBeforeAnythingIsSent)
{
    // The text has three markers, one in the first statement and two in the second; the quoted '?'
    // is not counted.
    const std::string texto = "UPDATE V_MA_ARTICULOS SET Stock = ? WHERE IDARTICULO = 'A1'\n"
                              "UPDATE V_MA_ARTICULOS SET Nota = ? WHERE IDARTICULO = ? AND \"Nota\" <> '?'";
    // The fourth value is a surplus one, used only when n is 4.
    const std::vector<Variant> values{Variant(99), Variant("n?"), Variant("C3"), Variant("B2")};
    // The right count, 3, comes last because it is the one that changes the data. With 2 values
    // the first statement could have been filled, so a stock still at 10 shows that the whole text
    // is counted before its first statement is sent.
    for (size_t n : {2u, 4u, 0u, 3u}) {
        // Stays 0 when nothing is thrown, which is what the count of 3 expects.
        long number = 0;
        try {
            db.cn.executeResult(texto, std::span<const Variant>(values.data(), n));
        } catch (const DbException& e) {
            number = e.Number();
            EXPECT_EQ(e.error().NativeError, nativeValueCount);
            EXPECT_EQ(e.error().SQLState, "07002");
        }
        EXPECT_EQ(number, n == 3 ? 0 : DB_E_ERRORSINCOMMAND) << n << " value(s)";
        // Errors is read before the select below, because a new operation empties it.
        EXPECT_EQ(db.cn.Errors().Count(), n == 3 ? 0 : 1) << n << " value(s)";
        auto rs = db.cn.Execute("SELECT Stock FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'");
        EXPECT_EQ(rs->Fields(0L).Value().toInt(), n == 3 ? 99 : 10) << n << " value(s)";
    }
    auto rs = db.cn.Execute("SELECT Nota FROM V_MA_ARTICULOS WHERE IDARTICULO = 'C3'");
    // The row was reached because its old Nota, 'x', differs from '?'; the question mark inside
    // the bound value is stored as plain text.
    EXPECT_EQ(rs->Fields(0L).Value().toText(), "n?");
}

TEST_F(OdbcEngineTest, TransactionsRollBackAndNest)
{
    db.cn.BeginTrans();
    // BeginTrans returns the depth it reached, so a second one inside the first gives 2.
    EXPECT_EQ(db.cn.BeginTrans(), 2);
    db.cn.Execute("DELETE FROM V_MA_ARTICULOS");
    db.cn.CommitTrans();   // the inner one stores nothing yet
    // This ends the outer transaction and brings back the rows whose deletion the inner commit
    // seemed to store.
    db.cn.RollbackTrans();
    auto rs = db.cn.Execute("SELECT COUNT(*) FROM V_MA_ARTICULOS");
    EXPECT_EQ(rs->Fields(0L).Value().toInt(), 3);

    // the batch words in a text go the same way
    db.cn.Execute("BEGIN TRANSACTION \r\r\rDELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'\r");
    // The transaction begun inside the previous text is still open here: it belongs to the
    // connection, not to one Execute call.
    db.cn.Execute("ROLLBACK TRANSACTION");
    db.cn.Execute("BEGIN TRANSACTION \r\r\rDELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'B2'\r");
    db.cn.Execute("COMMIT TRANSACTION");
    rs = db.cn.Execute("SELECT COUNT(*) FROM V_MA_ARTICULOS");
    // A1's deletion was rolled back and B2's committed, so A1 and C3 remain.
    EXPECT_EQ(rs->Fields(0L).Value().toInt(), 2);
    EXPECT_EQ(db.cn.session().transactionLevel(), 0);
}

TEST_F(OdbcEngineTest, EditableRecordsetAddsAndUpdatesRows)
{
    Recordset rs;
    // The lock type asks for a recordset that can be edited, and the sort makes A1 the first row.
    rs.Open("SELECT IDARTICULO, Descripcion, Stock FROM V_MA_ARTICULOS ORDER BY IDARTICULO", db.cn, adOpenDynamic,
            adLockOptimistic);
    // An opened recordset already stands on its first row, so this edits A1 without a MoveFirst.
    rs.Fields("Stock") = Variant(99);
    rs.MoveNext();   // stores the change
    rs.AddNew();
    rs.Fields("IDARTICULO") = Variant("E5");
    rs.Fields("Descripcion") = Variant("Clavo");
    // Unlike the edit above, the new row is stored by an explicit call, made before the recordset
    // is closed.
    rs.Update();
    rs.Close();
    // The results are read with new selects, so the test sees what reached the database and not
    // what the recordset holds in memory.
    auto check = db.cn.Execute("SELECT Stock FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'");
    EXPECT_EQ(check->Fields(0L).Value().toInt(), 99);
    check = db.cn.Execute("SELECT Descripcion FROM V_MA_ARTICULOS WHERE IDARTICULO = 'E5'");
    ASSERT_TRUE(check && !check->Eof());
    EXPECT_EQ(check->Fields(0L).Value().toText(), "Clavo");
}

TEST_F(OdbcEngineTest, SchemaQuestionsUseTheCatalogue)
{
    // This name would match MA_CUENTAS if "_" stood for any character, as it does in a LIKE
    // pattern; the check below relies on it being there.
    db.cn.Execute("CREATE TABLE MAXCUENTAS (C INTEGER)");
    db.cn.Execute("CREATE VIEW VT_ARTICULOS AS SELECT IDARTICULO FROM V_MA_ARTICULOS");
    EXPECT_TRUE(db.cn.TableExists("v_ma_articulos"));
    // An owner prefix, brackets and another letter case are accepted around the name, and a view
    // counts as a table.
    EXPECT_TRUE(db.cn.TableExists("dbo.V_MA_ARTICULOS"));
    EXPECT_TRUE(db.cn.TableExists("[VT_ARTICULOS]"));
    EXPECT_FALSE(db.cn.TableExists("MA_CUENTAS"));   // "_" is no wildcard here
    const auto names = db.cn.TableNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "VT_ARTICULOS"), names.end());

    const auto cols = db.cn.TableColumns("V_MA_ARTICULOS");
    // The columns come in the order of the CREATE TABLE, which the indexes below depend on.
    ASSERT_EQ(cols.size(), 6u);
    EXPECT_EQ(cols[0].name, "IDARTICULO");
    EXPECT_TRUE(cols[0].key);
    EXPECT_FALSE(cols[0].nullable);
    EXPECT_EQ(cols[0].type, adVarChar);
    EXPECT_EQ(cols[0].definedSize, 25);
    EXPECT_FALSE(cols[1].key);
    EXPECT_EQ(cols[2].type, adInteger);
    // An unknown table gives an empty list, not an exception.
    EXPECT_TRUE(db.cn.TableColumns("NO_EXISTE").empty());
}

TEST_F(OdbcEngineTest, IsolationAndTimeoutReachTheDriver)
{
    db.cn.setIsolationLevel(adXactReadUncommitted);
    db.cn.setCommandTimeout(5);
    EXPECT_EQ(db.cn.IsolationLevel(), adXactReadUncommitted);
    // A statement must still run with both settings in place, not merely have them read back.
    auto rs = db.cn.Execute("SELECT COUNT(*) FROM V_MA_ARTICULOS");
    EXPECT_EQ(rs->Fields(0L).Value().toInt(), 3);
}

// One failing statement and the three numbers its first error entry must carry. The name becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct ErrorCase {
    const char* name;
    const char* sql;
    long number;
    const char* state;
    long native;
};

// Deriving from the fixture gives each case its own freshly filled table, so no case sees what
// another one did.
class OdbcErrors : public OdbcEngineTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(OdbcErrors, LeavesTheServerNumbersInErrors)
{
    const ErrorCase& c = GetParam();
    // The number is checked twice: here as the caller catches it, and below as the connection
    // keeps it in Errors.
    EXPECT_EQ(adoError([&] { db.cn.Execute(c.sql); }), c.number);
    // An assertion that stops the test, because Item(0) is read next.
    ASSERT_GE(db.cn.Errors().Count(), 1);
    const Error& e = db.cn.Errors().Item(0);
    EXPECT_EQ(e.Number, c.number);
    EXPECT_EQ(e.SQLState, c.state);
    EXPECT_EQ(e.NativeError, c.native);
    EXPECT_FALSE(e.Description.empty());
}

// The duplicate case gives only the key: the other columns accept NULL, so the primary key is the
// one rule it can break.
INSTANTIATE_TEST_SUITE_P(
    Casos, OdbcErrors,
    testing::Values(ErrorCase{"duplicado", "INSERT INTO V_MA_ARTICULOS (IDARTICULO) VALUES ('A1')", DB_E_INTEGRITYVIOLATION,
                              "23000", nativeDuplicateKey},
                    ErrorCase{"sintaxis", "SELEC * FROM V_MA_ARTICULOS", DB_E_ERRORSINCOMMAND, "42000", nativeSyntax},
                    ErrorCase{"tabla", "SELECT * FROM NO_EXISTE", DB_E_NOTABLE, "42S02", nativeInvalidObject},
                    ErrorCase{"columna", "SELECT NOPE FROM V_MA_ARTICULOS", DB_E_ERRORSINCOMMAND, "42S22",
                              nativeInvalidColumn}),
    [](const testing::TestParamInfo<ErrorCase>& i) { return std::string(i.param.name); });

TEST_F(OdbcEngineTest, AFailingStatementStopsTheText)
{
    // The statements succeed, fail and would succeed, in that order; the last one would empty the
    // table if it were sent.
    EXPECT_NE(adoError([&] {
                  db.cn.Execute("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'C3'\n"
                                "INSERT INTO V_MA_ARTICULOS (IDARTICULO) VALUES ('A1')\n"
                                "DELETE FROM V_MA_ARTICULOS");
              }),
              0);
    auto rs = db.cn.Execute("SELECT COUNT(*) FROM V_MA_ARTICULOS");
    // C3 is gone while A1 and B2 remain: the third statement never ran, and without a transaction
    // the first one is not undone.
    EXPECT_EQ(rs->Fields(0L).Value().toInt(), 2);
    EXPECT_EQ(db.cn.Errors().Count(), 0);   // the next operation starts clean
}

} // namespace
