#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kvo::ado::odbc {

// One piece of a T-SQL text as the ODBC engine runs it.
struct OdbcStatement {
    enum class Kind { Sql, Begin, Commit, Rollback, NoOp };
    Kind kind = Kind::Sql;
    std::string text;

    bool operator==(const OdbcStatement&) const = default;
};

// The batches of a text for a server that runs T-SQL batches (SQL Server): cut only at GO lines,
// each batch sent as it is written.
std::vector<OdbcStatement> splitBatches(std::string_view text);

// The statements of a text for a database that takes one statement per call: cut at ";", at GO
// lines, and at a line break before the first word of a new statement (INSERT ... SELECT and
// UNION SELECT carry on). BEGIN/COMMIT/ROLLBACK TRANSACTION become transaction steps and SET
// NOCOUNT does nothing. Quoted values, comments and parentheses are never cut.
std::vector<OdbcStatement> splitStatements(std::string_view text);

} // namespace kvo::ado::odbc
