#pragma once

struct sqlite3;

namespace kvo::ado::sqlite {

// Registers on a connection what T-SQL texts need of it: the CI_AI collation, LIKE under the same
// rules, and the functions SQL Server has and SQLite lacks (getdate, len, charindex, replicate,
// space) or that the statement adaptation calls (kvo_convert, kvo_plus, kvo_date, kvo_divisor,
// kvo_dateadd, kvo_datediff). Returns an SQLite code.
int registerFunctions(sqlite3* db);

} // namespace kvo::ado::sqlite
