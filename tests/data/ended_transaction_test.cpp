// A transaction ended under the caller who holds it open: nothing commits on its own afterwards,
// the caller is told at once and at every statement until it rolls back, and no other connection
// ever sees what it did.
#include "AdoTestDb.h"
#include "data/ado/DbException.h"
#include "data/ado/EngineSession.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>

KVO_TESTS_WITHOUT_QT;

using namespace kvo;
using namespace kvo::ado;

namespace {

const char* const kSchema = "CREATE TABLE T (N INT NOT NULL PRIMARY KEY, Texto TEXT NULL)\n"
                            "INSERT INTO T (N) VALUES (0)";
// A write that runs until it is stopped.
const char* const kEndlessUpdate =
    "UPDATE T SET N = N + (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT COUNT(*) FROM n)";

sqlite3* handleOf(Connection& cn)
{
    return dynamic_cast<sqlite::SqliteSession&>(cn.session()).handle();
}

std::vector<Error> errorsOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DbException& e) {
        return e.errors();
    }
    return {};
}

bool saysRolledBack(const std::vector<Error>& errors)
{
    return !errors.empty() && errors.back().NativeError == 3930
           && errors.back().Description.find("The transaction was rolled back") != std::string::npos;
}

// The rows of T as another connection sees them.
std::string seenByAnother(const test::AdoTestDb& db)
{
    Connection other;
    other.OpenForSetup(db.text());
    std::string rows;
    for (auto rs = other.Execute("SELECT N FROM T ORDER BY N"); rs && !rs->Eof(); rs->MoveNext())
        rows += rs->Fields(0L).Value().toText() + ";";
    return rows;
}

// DESHACE(): rolls the transaction back from inside a statement that then ends well, as a statement
// whose failure its text handles after the engine rolled back on its own.
void undoesTheTransaction(Connection& cn)
{
    sqlite3_create_function(
        handleOf(cn), "DESHACE", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value**) {
            sqlite3_exec(sqlite3_context_db_handle(ctx), "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_result_int(ctx, 0);
        },
        nullptr, nullptr);
}

struct Ending {
    const char* name;
    // Ends the caller's transaction under it; the errors the caller got (none when it was told nothing yet).
    std::function<std::vector<Error>(Connection&)> end;
    const char* cause;   // in the first error's description
};

TEST(EndedTransaction, NothingCommitsOnItsOwnAndTheCallerIsToldUntilItRollsBack)
{
    const Ending endings[] = {
        {"command timeout",
         [](Connection& cn) {
             cn.setCommandTimeout(1);
             return errorsOf([&] { cn.Execute(kEndlessUpdate); });
         },
         "Query timeout expired"},
        {"full disk",
         [](Connection& cn) {
             sqlite3* h = handleOf(cn);
             sqlite3_stmt* st = nullptr;
             sqlite3_prepare_v2(h, "PRAGMA page_count", -1, &st, nullptr);
             sqlite3_step(st);
             const int pages = sqlite3_column_int(st, 0);
             sqlite3_finalize(st);
             sqlite3_exec(h, ("PRAGMA max_page_count = " + std::to_string(pages + 2)).c_str(), nullptr, nullptr,
                          nullptr);
             const Variant big(std::string(200000, 'x'));
             return errorsOf([&] { cn.executeResult("INSERT INTO T (N, Texto) VALUES (2, ?)", {&big, 1}); });
         },
         "full"},
        {"interrupt",
         [](Connection& cn) {
             sqlite3_create_function(
                 handleOf(cn), "INTERRUMPE", 0, SQLITE_UTF8, nullptr,
                 [](sqlite3_context* ctx, int, sqlite3_value**) {
                     sqlite3_interrupt(sqlite3_context_db_handle(ctx));
                     sqlite3_result_int(ctx, 0);
                 },
                 nullptr, nullptr);
             return errorsOf([&] { cn.Execute("UPDATE T SET Texto = 'a' WHERE N + INTERRUMPE() >= 0"); });
         },
         "Query timeout expired"},
        {"a failing text that opened a transaction inside it",
         [](Connection& cn) {
             return errorsOf([&] {
                 cn.Execute("BEGIN TRANSACTION \r\r\rINSERT INTO T (N) VALUES (5)\rINSERT INTO T (N) VALUES (0)\r"
                            "COMMIT TRANSACTION");
             });
         },
         "Violation of PRIMARY KEY"},
        {"a text that succeeded after the database rolled back",
         [](Connection& cn) {
             // As a statement caught by its text's own error handling after an interrupt: the text
             // ends well, the transaction is gone.
             undoesTheTransaction(cn);
             return errorsOf([&] { cn.Execute("SELECT DESHACE()"); });
         },
         "rolled back by the database"},
        {"a COMMIT that cannot write (a full file system)",
         [](Connection& cn) {
             // The files may grow no more: the commit's write fails and SQLite undoes the transaction.
             const auto previous = std::signal(SIGXFSZ, SIG_IGN);
             struct rlimit before {};
             ::getrlimit(RLIMIT_FSIZE, &before);
             struct rlimit full = before;
             full.rlim_cur = 1;
             ::setrlimit(RLIMIT_FSIZE, &full);
             std::vector<Error> told = errorsOf([&] { cn.CommitTrans(); });
             ::setrlimit(RLIMIT_FSIZE, &before);
             std::signal(SIGXFSZ, previous);
             return told;
         },
         "I/O"},
        {"a ROLLBACK inside it",
         [](Connection& cn) {
             EXPECT_EQ(cn.BeginTrans(), 2);
             cn.Execute("INSERT INTO T (N) VALUES (5)");
             cn.RollbackTrans();
             return std::vector<Error>();
         },
         nullptr},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        test::AdoTestDb db("ended.db", kSchema);
        EXPECT_EQ(db.cn.BeginTrans(), 1);
        db.cn.Execute("INSERT INTO T (N) VALUES (1)");

        const std::vector<Error> told = e.end(db.cn);
        if (e.cause) {
            ASSERT_TRUE(saysRolledBack(told));
            EXPECT_NE(told.front().Description.find(e.cause), std::string::npos) << told.front().Description;
        }
        EXPECT_EQ(db.cn.session().transactionLevel(), 1);   // the caller still holds it

        // Nothing runs on its own: every statement, BEGIN and COMMIT says why.
        for (auto call : std::initializer_list<std::function<void()>>{
                 [&] { db.cn.Execute("INSERT INTO T (N) VALUES (2)"); },
                 [&] { db.cn.Execute("SELECT N FROM T"); },
                 [&] { db.cn.BeginTrans(); },
                 [&] { db.cn.CommitTrans(); }}) {
            const std::vector<Error> refused = errorsOf(call);
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_TRUE(saysRolledBack(refused));
            EXPECT_EQ(db.cn.Errors().Count(), 1);
        }
        EXPECT_EQ(seenByAnother(db), "0;");

        db.cn.RollbackTrans();
        EXPECT_EQ(db.cn.session().transactionLevel(), 0);
        db.cn.Execute("INSERT INTO T (N) VALUES (3)");
        EXPECT_EQ(seenByAnother(db), "0;3;");
    }
}

// The first call to meet a transaction the database ended between two calls (BEGIN, COMMIT or a
// statement) is refused alone, saying what to do, and writes nothing; the caller's ROLLBACK ends it.
TEST(EndedTransaction, TheFirstCallAfterTheEndIsRefused)
{
    const std::pair<const char*, std::function<void(Connection&)>> calls[] = {
        {"BEGIN", [](Connection& cn) { cn.BeginTrans(); }},
        {"COMMIT", [](Connection& cn) { cn.CommitTrans(); }},
        {"a statement", [](Connection& cn) { cn.Execute("INSERT INTO T (N) VALUES (2)"); }},
    };
    for (const auto& [name, callOf] : calls) {
        SCOPED_TRACE(name);
        const std::function<void(Connection&)>& call = callOf;
        test::AdoTestDb db("ended3.db", kSchema);
        db.cn.BeginTrans();
        db.cn.Execute("INSERT INTO T (N) VALUES (1)");
        sqlite3_exec(handleOf(db.cn), "ROLLBACK", nullptr, nullptr, nullptr);   // as the engine ends it on its own
        const std::vector<Error> refused = errorsOf([&] { call(db.cn); });
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_TRUE(saysRolledBack(refused));
        EXPECT_EQ(refused[0].Description, "The transaction was rolled back by the database; nothing done in it was "
                                          "stored. Roll it back before running anything else.");
        EXPECT_EQ(seenByAnother(db), "0;");
        db.cn.RollbackTrans();
        EXPECT_EQ(db.cn.session().transactionLevel(), 0);
        db.cn.Execute("INSERT INTO T (N) VALUES (3)");
        EXPECT_EQ(seenByAnother(db), "0;3;");
    }
}

// A text whose own transaction the database ends under it runs none of its later statements, and
// leaves nothing behind: the next text runs as usual.
TEST(EndedTransaction, ATextsOwnTransactionEndedUnderItStopsTheText)
{
    test::AdoTestDb db("ended4.db", kSchema);
    undoesTheTransaction(db.cn);
    const std::vector<Error> errors = errorsOf([&] {
        db.cn.Execute("BEGIN TRANSACTION\nINSERT INTO T (N) VALUES (1)\nSELECT DESHACE()\nINSERT INTO T (N) VALUES (2)\n"
                      "COMMIT TRANSACTION");
    });
    EXPECT_TRUE(saysRolledBack(errors));
    EXPECT_EQ(db.cn.session().transactionLevel(), 0);
    EXPECT_EQ(seenByAnother(db), "0;");
    db.cn.Execute("INSERT INTO T (N) VALUES (3)");
    EXPECT_EQ(seenByAnother(db), "0;3;");
}

// ROLLBACK at any level ends the whole transaction, as on SQL Server, also one ended under it.
TEST(EndedTransaction, OneRollbackEndsANestedTransactionEndedUnderIt)
{
    test::AdoTestDb db("ended5.db", kSchema);
    undoesTheTransaction(db.cn);
    db.cn.BeginTrans();
    EXPECT_EQ(db.cn.BeginTrans(), 2);
    db.cn.Execute("INSERT INTO T (N) VALUES (1)");
    EXPECT_TRUE(saysRolledBack(errorsOf([&] { db.cn.Execute("SELECT DESHACE()"); })));
    db.cn.RollbackTrans();
    EXPECT_EQ(db.cn.session().transactionLevel(), 0);
    db.cn.Execute("INSERT INTO T (N) VALUES (3)");
    EXPECT_EQ(seenByAnother(db), "0;3;");
}

// A BEGIN or COMMIT that SQLite refuses says SQLite's reason; a refused COMMIT leaves the
// transaction to the caller's ROLLBACK. After either, the next transactions begin and commit as usual.
TEST(EndedTransaction, ARefusedBeginOrCommitLeavesTheNextTransactionsToRun)
{
    test::AdoTestDb db("refused.db", "CREATE TABLE P (ID INT NOT NULL PRIMARY KEY)\n"
                                     "CREATE TABLE H (P INT NULL REFERENCES P (ID))");
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        // A transaction opened on the handle behind the session's back: SQLite refuses the BEGIN.
        ASSERT_EQ(sqlite3_exec(handleOf(db.cn), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        const std::vector<Error> begun = errorsOf([&] { db.cn.BeginTrans(); });
        ASSERT_FALSE(begun.empty());
        EXPECT_NE(begun.front().Description.find("cannot start a transaction within a transaction"), std::string::npos)
            << begun.front().Description;
        EXPECT_EQ(db.cn.session().transactionLevel(), 0);
        sqlite3_exec(handleOf(db.cn), "ROLLBACK", nullptr, nullptr, nullptr);

        // A row naming a parent that is not there, the check put off to the COMMIT.
        EXPECT_EQ(db.cn.BeginTrans(), 1);
        ASSERT_EQ(sqlite3_exec(handleOf(db.cn), "PRAGMA defer_foreign_keys = ON", nullptr, nullptr, nullptr), SQLITE_OK);
        db.cn.Execute("INSERT INTO H (P) VALUES (" + std::to_string(vuelta + 1) + ")");
        const std::vector<Error> committed = errorsOf([&] { db.cn.CommitTrans(); });
        ASSERT_FALSE(committed.empty());
        EXPECT_NE(committed.front().Description.find("FOREIGN KEY"), std::string::npos) << committed.front().Description;
        EXPECT_FALSE(saysRolledBack(committed));
        EXPECT_EQ(db.cn.session().transactionLevel(), 1);   // left to the caller
        db.cn.RollbackTrans();

        EXPECT_EQ(db.cn.BeginTrans(), 1);
        db.cn.Execute("INSERT INTO P (ID) VALUES (" + std::to_string(vuelta + 1) + ")");
        db.cn.Execute("INSERT INTO H (P) VALUES (" + std::to_string(vuelta + 1) + ")");
        db.cn.CommitTrans();
        EXPECT_EQ(db.cn.session().transactionLevel(), 0);
    }
    {
        Connection other;
        other.OpenForSetup(db.text());
        EXPECT_EQ(test::rowsOf(other, "SELECT P FROM H ORDER BY P"), "1\n2");
    }
    // Closed, the last connection lets the file go: its log is written into it and removed.
    db.cn.Close();
    EXPECT_FALSE(std::filesystem::exists(kvo::programFile(db.name + "-wal")));
}

// A statement that only reads and is stopped leaves the transaction as it was, as on SQL Server.
TEST(EndedTransaction, AStoppedReadLeavesTheTransactionToTheCaller)
{
    test::AdoTestDb db("ended2.db", kSchema);
    db.cn.BeginTrans();
    db.cn.Execute("INSERT INTO T (N) VALUES (1)");
    db.cn.setCommandTimeout(1);
    const std::vector<Error> errors = errorsOf(
        [&] { db.cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT COUNT(*) FROM n"); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Description, "Query timeout expired");
    db.cn.Execute("INSERT INTO T (N) VALUES (2)");
    EXPECT_EQ(seenByAnother(db), "0;");
    db.cn.CommitTrans();
    EXPECT_EQ(seenByAnother(db), "0;1;2;");
}

} // namespace
