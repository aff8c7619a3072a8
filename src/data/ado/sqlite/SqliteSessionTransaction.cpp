// Transactions nest as SQL Server's do: only the outermost BEGIN and COMMIT reach SQLite, and a
// ROLLBACK at any level undoes everything.
//
// A transaction can end under the caller who holds it open: SQLite rolls it back on its own after
// some errors (an interrupt or the command timeout, a full disk, an I/O error, no memory), and a
// text that opened a transaction inside the caller's and failed, or a ROLLBACK inside it, undoes
// the caller's work too. From then on nothing runs on its own: every statement, BEGIN and COMMIT
// fails saying the transaction was rolled back, until the caller's ROLLBACK ends it.
#include "data/ado/sqlite/SqliteSession.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/sqlite/SqliteErrors.h"
#include <sqlite3.h>
#include <utility>

namespace kvo::ado::sqlite {
namespace {

constexpr long nativeTransactionRolledBack = 3930;

Error rolledBackError(const std::string& how, bool refusing)
{
    return engineError(DB_E_ERRORSINCOMMAND, nativeTransactionRolledBack, "25000",
                       "The transaction was rolled back " + how + "; nothing done in it was stored."
                           + (refusing ? " Roll it back before running anything else." : ""));
}

} // namespace

const std::vector<Error>& SqliteSession::noCause()
{
    static const std::vector<Error> none;
    return none;
}

bool SqliteSession::noteEnded(const std::vector<Error>& cause)
{
    if (level_ == 0 || !rolledBack_.empty() || !sqlite3_get_autocommit(db_))
        return false;
    rolledBack_ = cause.empty() ? "by the database" : "after the error: " + cause.front().Description;
    return true;
}

// After a failing text: one that opened a transaction leaves none open, what it did undone, and
// inside the caller's transaction the caller's work with it, as SQL Server's ROLLBACK would.
// True when the caller's transaction was ended by it.
bool SqliteSession::endFailedText(long levelBefore, const std::vector<Error>& cause)
{
    if (level_ > levelBefore) {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        level_ = levelBefore;
        if (level_ == 0)
            rolledBack_.clear();   // the text's own transaction: nobody else holds it
    }
    return noteEnded(cause);
}

// The cause's errors and, last, the one saying the transaction was rolled back; with no cause,
// the refusal of a statement that comes after.
void SqliteSession::throwEnded(std::vector<Error> cause) const
{
    const bool refusing = cause.empty();
    cause.push_back(rolledBackError(rolledBack_, refusing));
    throw DbException(std::move(cause));
}

int SqliteSession::runKept(sqlite3_stmt*& kept, const char* sql)
{
    if (!kept) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &kept, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(kept);
            kept = nullptr;
            return rc;
        }
    }
    const int rc = sqlite3_step(kept);
    // A failed step's reset gives its error again, so the connection's message stays the step's.
    sqlite3_reset(kept);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

long SqliteSession::beginTransaction()
{
    noteEnded();
    if (!rolledBack_.empty())
        throwEnded();
    WaitEnd waitEnd(*this);
    if (level_ == 0) {
        // Only a file already known gone refuses here: the COMMIT looks at the name before anything
        // of the transaction is kept, and a look at both ends cost a second stat.
        if (!fileGone_.empty())
            refuseWrite();
        if (const int rc = runKept(begin_, "BEGIN IMMEDIATE"); rc != SQLITE_OK)
            fail(rc);
    }
    return ++level_;
}

void SqliteSession::commitTransaction()
{
    noteEnded();
    if (!rolledBack_.empty())
        throwEnded();
    if (level_ == 0)
        throw DbException({engineError(DB_E_ERRORSINCOMMAND, 3902, "25000",
                                       "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.")});
    if (level_ == 1) {
        WaitEnd waitEnd(*this);
        const int rc = runKept(commit_, "COMMIT");
        if (rc != SQLITE_OK && std::exchange(goneAtCommit_, false))
            refuseWrite();   // the look refused it, and SQLite rolled it back: the caller's ROLLBACK ends it
        if (rc != SQLITE_OK) {
            // Refused while the transaction stays open (another reader holds the file), or undone.
            std::vector<Error> errors = errorsOf(rc);
            if (noteEnded(errors))
                throwEnded(std::move(errors));
            throw DbException(std::move(errors));
        }
        afterOwnCommit();
    }
    --level_;
}

void SqliteSession::rollbackTransaction()
{
    if (level_ == 0)
        throw DbException({engineError(DB_E_ERRORSINCOMMAND, 3903, "25000",
                                       "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.")});
    const long outside = rolledBack_.empty() ? level_ - 1 : 0;
    level_ = 0;
    rolledBack_.clear();
    if (!sqlite3_get_autocommit(db_))
        exec("ROLLBACK");
    if (outside > 0) {
        level_ = outside;
        rolledBack_ = "by a ROLLBACK TRANSACTION inside it";
    }
}

} // namespace kvo::ado::sqlite
