/*
 * Checks what a failing statement leaves behind: the numbers and states in the connection's Errors
 * collection, the transaction level and the rows. The run helper executes a text, swallows the
 * DbException after comparing it with the collection, and returns a copy of the errors, so the
 * tests read results and not exceptions. A table of statements covers the error numbers; the other
 * tests cover clearing between operations, rollback, the command time-out and errors raised by the
 * connection layer itself.
 */
#include "AdoTestDb.h"
#include "data/ado/DbException.h"
#include "data/ado/EngineSession.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

using namespace kvo;
using namespace kvo::ado;

namespace {

class StatementErrors : public testing::Test {
protected:
    // MA_FAMILIAS starts with the single row F1. The later counts of "1" and the division by
    // COUNT(*) - 1 depend on that, so another row here would break them.
    test::AdoTestDb db{"errors.db",
                       "CREATE TABLE MA_FAMILIAS (Codigo VARCHAR(4) NOT NULL PRIMARY KEY, Descripcion VARCHAR(10))\n"
                       "CREATE TABLE MA_ARTICULOS (Codigo VARCHAR(25) NOT NULL PRIMARY KEY, "
                       "Familia VARCHAR(4) REFERENCES MA_FAMILIAS(Codigo), Cantidad INT)\n"
                       "INSERT INTO MA_FAMILIAS VALUES ('F1', 'Uno')"};

    // Runs the text and returns the connection's errors afterwards.
    std::vector<Error> run(const std::string& sql)
    {
        // A text that succeeds is no failure here; it gives an empty vector. Callers must check
        // the size before they index the result.
        try {
            db.cn.Execute(sql);
        } catch (const DbException& e) {
            EXPECT_TRUE(e.fromProvider());
            EXPECT_EQ(e.Number(), db.cn.Errors().Item(0).Number);
        }
        return {db.cn.Errors().begin(), db.cn.Errors().end()};
    }
};

// A statement with the first error expected from it. When closingMessage is true, a second error
// must follow it in the collection.
struct ErrorCase {
    const char* sql;
    long native;
    long number;
    const char* state;
    bool closingMessage;   // the server's "statement has been terminated" follows
};

class ErrorTable : public StatementErrors, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorTable, LeavesTheServerNumbersInErrors)
{
    const ErrorCase& c = GetParam();
    std::vector<Error> errors = run(c.sql);
    // The exact count is asserted before indexing, so errors[0], and errors[1] where a closing
    // message is due, are there to read.
    ASSERT_EQ(errors.size(), c.closingMessage ? 2u : 1u) << c.sql;
    EXPECT_EQ(errors[0].NativeError, c.native);
    EXPECT_EQ(errors[0].Number, c.number);
    EXPECT_EQ(errors[0].SQLState, c.state);
    EXPECT_FALSE(errors[0].Description.empty());
    if (c.closingMessage) {
        EXPECT_EQ(errors[1].NativeError, nativeStatementTerminated);
    }
}

// The data makes each failure certain: 'f1 ' equals the key F1 under the collation, ZZ is not a
// family, and 'Demasiado largo' has 15 characters for a VARCHAR(10). With one family stored,
// COUNT(*) - 1 is 0, so the last case divides by zero with a value known only when the query runs.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorTable,
    testing::Values(ErrorCase{"INSERT INTO MA_FAMILIAS VALUES ('f1 ', 'Otra')", 2627, DB_E_INTEGRITYVIOLATION, "23000", true},
                    ErrorCase{"INSERT INTO MA_ARTICULOS VALUES ('A1', 'ZZ', 1)", 547, DB_E_INTEGRITYVIOLATION, "23000", true},
                    ErrorCase{"INSERT INTO MA_FAMILIAS VALUES ('F2', 'Demasiado largo')", 8152, DB_E_DATAOVERFLOW, "22001", true},
                    ErrorCase{"SELECT * FROM NO_EXISTE", 208, DB_E_NOTABLE, "42S02", false},
                    ErrorCase{"SELECT Nada FROM MA_FAMILIAS", 207, DB_E_ERRORSINCOMMAND, "42S22", false},
                    ErrorCase{"SELEC * FROM MA_FAMILIAS", 102, DB_E_ERRORSINCOMMAND, "42000", false},
                    ErrorCase{"SELECT CONVERT(INT, 'abc')", 245, DB_E_CANTCONVERTVALUE, "22018", false},
                    ErrorCase{"SELECT 1/0", 8134, DB_E_ERRORSINCOMMAND, "22012", false},
                    ErrorCase{"SELECT COUNT(*) % (COUNT(*) - 1) FROM MA_FAMILIAS", 8134, DB_E_ERRORSINCOMMAND, "22012", false}));

TEST_F(StatementErrors, NextOperationStartsWithAnEmptyCollection)
{
    // The first run must leave an error, or the empty result of the second would prove nothing.
    EXPECT_FALSE(run("SELECT * FROM NO_EXISTE").empty());
    EXPECT_TRUE(run("SELECT * FROM MA_FAMILIAS").empty());
}

// The transaction the text opened is not left open (holding the write lock) after its error.
TEST_F(StatementErrors, AFailingStatementStopsTheTextAndRollsBackTheTransactionItOpened)
{
    // The statements are parted by bare carriage returns. F2 goes in, the repeated F1 fails, F3 is
    // never reached, and the rollback takes F2 out again, which leaves the count at 1.
    std::vector<Error> errors = run("BEGIN TRANSACTION \r\r\rINSERT INTO MA_FAMILIAS VALUES ('F2','Dos')\r"
                                    "INSERT INTO MA_FAMILIAS VALUES ('F1','Repetida')\r"
                                    "INSERT INTO MA_FAMILIAS VALUES ('F3','Tres')\r");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].NativeError, 2627);
    EXPECT_EQ(db.cn.session().transactionLevel(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MA_FAMILIAS"), "1");
}

// Inside a transaction the caller opened, a failing text leaves that transaction to the caller.
TEST_F(StatementErrors, AFailingTextInTheCallersTransactionLeavesItToTheCaller)
{
    db.cn.BeginTrans();
    std::vector<Error> errors = run("INSERT INTO MA_FAMILIAS VALUES ('F2','Dos')\r"
                                    "INSERT INTO MA_FAMILIAS VALUES ('F1','Repetida')");
    ASSERT_EQ(errors.size(), 2u);
    // The level is still 1, so the RollbackTrans below has a transaction to end; it is what
    // removes F2.
    EXPECT_EQ(db.cn.session().transactionLevel(), 1);
    db.cn.RollbackTrans();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MA_FAMILIAS"), "1");
}

// A statement past the command time-out is stopped. Each text has the whole time-out to itself,
// whatever the texts before it did: a long one well within it runs to its end, also after a text
// it stopped; a time-out of 0 stops nothing. (One test: the stop waits the time-out's second.)
TEST_F(StatementErrors, AStatementPastTheCommandTimeoutIsStoppedAndEachTextHasTheWholeTimeout)
{
    // Counts up to 20000 by recursion: enough work to take measurable time, yet it ends by itself.
    const std::string larga =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) SELECT COUNT(*) FROM n";
    db.cn.setCommandTimeout(30);
    EXPECT_EQ(db.scalar(larga), "20000");
    db.cn.setCommandTimeout(1);
    // This recursion has no WHERE to end it, so only the time-out can stop it.
    std::vector<Error> errors = run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT COUNT(*) FROM n");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Number, DB_E_ABORTLIMITREACHED);
    EXPECT_EQ(errors[0].SQLState, "HYT00");
    // Runs on the same connection straight after the stop, so a stop signal or a used-up time left
    // over from the previous text would make it fail.
    db.cn.setCommandTimeout(30);
    EXPECT_EQ(db.scalar(larga), "20000");
    db.cn.setCommandTimeout(0);
    EXPECT_EQ(db.scalar(larga), "20000");
}

TEST_F(StatementErrors, LayerErrorsAreRaisedButNotCollected)
{
    // Gives the number of the DbException the call throws, or 0 if it throws none, which matches
    // none of the expected errors.
    auto adoNumber = [](auto&& f) {
        try {
            f();
        } catch (const DbException& e) {
            EXPECT_FALSE(e.fromProvider());
            return e.Number();
        }
        return 0L;
    };
    // The order matters: Open is refused because the connection is still open, and the second
    // Close and the Execute are refused because it has been closed in between.
    EXPECT_EQ(adoNumber([&] { db.cn.Open(db.text()); }), adErrObjectOpen);
    db.cn.Close();
    EXPECT_EQ(adoNumber([&] { db.cn.Close(); }), adErrObjectClosed);
    EXPECT_EQ(adoNumber([&] { db.cn.Execute("SELECT 1"); }), adErrInvalidConnection);
    EXPECT_EQ(db.cn.Errors().Count(), 0);
}

} // namespace
