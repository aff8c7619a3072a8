#pragma once
#include "platform/DateTime.h"
#include <optional>

struct sqlite3;

namespace kvo::ado::sqlite {

// Registers on a connection what T-SQL texts need of it: the CI_AI collation, LIKE under the same
// rules, and the functions SQL Server has and SQLite lacks (getdate, getutcdate, len, charindex, replicate,
// space) or that the statement adaptation calls (kvo_convert, kvo_plus, kvo_date, kvo_divisor,
// kvo_dateadd, kvo_datediff). Returns an SQLite code.
int registerFunctions(sqlite3* db);

// The clock as the running statement read it first (read when first asked: most statements never do).
struct StatementTime {
    bool running = false;
    std::optional<DateTime> at;
};
inline constinit thread_local StatementTime statementTime;

// While one lives, GETDATE(), GETUTCDATE() and CURRENT_TIMESTAMP give one time, the clock as
// first read under it, as SQL Server reads the clock once for a statement: one lives while a
// statement runs. Made where it is used: every statement makes one.
class StatementClock {
public:
    StatementClock() { statementTime = {true, std::nullopt}; }
    ~StatementClock() { statementTime = {}; }
    StatementClock(const StatementClock&) = delete;
    StatementClock& operator=(const StatementClock&) = delete;
};

// The clock as GETDATE() reads it on these connections: the workstation's, read once for the
// running statement.
DateTime nowOfStatement();

} // namespace kvo::ado::sqlite
