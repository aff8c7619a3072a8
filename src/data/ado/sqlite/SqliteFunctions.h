#pragma once

struct sqlite3;

namespace kvo::ado::sqlite {

// Registers on a connection what T-SQL texts need of it: the CI_AI collation, LIKE under the same
// rules, and the functions SQL Server has and SQLite lacks (getdate, getutcdate, len, charindex, replicate,
// space) or that the statement adaptation calls (kvo_convert, kvo_plus, kvo_date, kvo_divisor,
// kvo_dateadd, kvo_datediff). Returns an SQLite code.
int registerFunctions(sqlite3* db);

// While one lives, GETDATE(), GETUTCDATE() and CURRENT_TIMESTAMP give one time, the clock as
// first read under it, as SQL Server reads the clock once for a statement: one lives while a
// statement runs.
class StatementClock {
public:
    StatementClock();
    ~StatementClock();
    StatementClock(const StatementClock&) = delete;
    StatementClock& operator=(const StatementClock&) = delete;
};

} // namespace kvo::ado::sqlite
