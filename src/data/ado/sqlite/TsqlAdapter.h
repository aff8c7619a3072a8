#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kvo::ado::sqlite {

// One statement of a T-SQL text, rewritten for SQLite.
struct AdaptedStatement {
    enum class Kind {
        Sql,        // run `text`
        Begin,      // BEGIN TRANSACTION
        Commit,     // COMMIT TRANSACTION
        Rollback,   // ROLLBACK TRANSACTION
        NoOp,       // a SET option or PRINT: nothing to run here
        IfExists,   // run `text` only when `condition` (a SELECT giving 1 or 0) gives 1
    };
    Kind kind = Kind::Sql;
    std::string text;
    std::string condition;

    bool operator==(const AdaptedStatement&) const = default;
};

// Rewrites T-SQL as the program writes it into SQLite statements, token by token (quotes,
// brackets, parentheses and comments are respected): table hints such as with(nolock) dropped;
// TOP n / TOP (n) made LIMIT n at the end of the same query level (TOP 100 PERCENT dropped);
// ISNULL( -> IFNULL(; "dbo." dropped; DELETE t WHERE given its FROM; CONVERT(type, x[, style])
// and CAST(x AS date/money/bit/numeric) made calls of kvo_convert; N'..' made '..'; day-first
// date literals made ISO; + chains made kvo_plus() calls (text joins, numbers add); a string
// literal compared with = < > etc. gets COLLATE CI_AI; @@IDENTITY and SCOPE_IDENTITY() ->
// last_insert_rowid(); IF [NOT] EXISTS (q) stmt; text columns of CREATE TABLE / ALTER TABLE ADD
// get COLLATE CI_AI and, with a length, a named length check. Statements separated by ";", by a
// GO line, or only by a line break before the next statement's first word come out one by one.
// Functions that SQLite lacks (getdate, len, charindex ...) are registered on the connection
// instead of rewritten.
std::vector<AdaptedStatement> adaptTsql(std::string_view tsql);

} // namespace kvo::ado::sqlite
