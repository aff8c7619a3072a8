#pragma once
#include "data/ado/sqlite/DeclaredType.h"
#include <string>
#include <string_view>
#include <vector>

namespace kvo::ado::sqlite {

// One statement of a T-SQL text, rewritten for SQLite.
struct AdaptedStatement {
    enum class Kind {
        Sql,           // run `text`
        Begin,         // BEGIN TRANSACTION
        Commit,        // COMMIT TRANSACTION
        Rollback,      // ROLLBACK TRANSACTION
        NoOp,          // a SET option or PRINT: nothing to run here
        If,            // `condition` (a SELECT giving 1 or 0) chooses `then` or `otherwise`
        Unsupported,   // a construct that cannot be run faithfully here; `text` names it
    };
    Kind kind = Kind::Sql;
    std::string text;
    std::string condition;
    std::vector<AdaptedStatement> then;
    std::vector<AdaptedStatement> otherwise;
    // For a statement of the text's top level: where it ends in the text, so that what follows
    // can be adapted again once a CREATE or ALTER has changed the tables; 0 elsewhere.
    size_t sourceEnd = 0;
    // How the result columns that SQLite gives no declared type read, by their position: Date or
    // Amount where the expression is a date or a MONEY (NUMERIC) one, Dynamic where not known.
    // Empty when no column is known.
    std::vector<DeclaredType::Value> resultKinds = {};

    bool operator==(const AdaptedStatement&) const = default;
};

// A column as the adaptation needs to know it.
struct CatalogColumn {
    // How the column's numbers divide and average: SQLite keeps a MONEY 3 as the integer 3.
    enum class Number { None, Integer, Decimal };
    std::string name;
    bool date = false;   // declared DATE, DATETIME, SMALLDATETIME or DATETIME2
    Number number = Number::None;
    int textDecimals = -1;   // MONEY 2, NUMERIC/DECIMAL their scale: what CONVERT to text writes
    bool money = false;      // MONEY or SMALLMONEY: four decimals
    int precision = 0;       // NUMERIC/DECIMAL
    bool text = false;       // CHAR, VARCHAR, TEXT ...
    bool bit = false;
};

// The column as a declared type ("MONEY", "NUMERIC(10,3)", "DATETIME" ...) makes it.
CatalogColumn catalogColumn(std::string name, std::string_view declaredType);

// The database's tables as far as the adaptation asks: which columns hold dates and exact
// numbers. Without one, no literal is taken for a date.
class SchemaCatalog {
public:
    virtual ~SchemaCatalog() = default;
    // The table's (or view's) columns in their order; empty for an unknown name. "dbo." and
    // brackets may come with the name.
    virtual const std::vector<CatalogColumn>& columnsOf(std::string_view table) = 0;
};

// Rewrites T-SQL as the program writes it into SQLite statements, token by token (quotes,
// brackets, parentheses and comments are respected): table hints such as with(nolock) dropped;
// TOP n / TOP (n) made LIMIT n at the end of the same query (an arm of a UNION made a subquery);
// ISNULL( -> IFNULL(; "dbo." dropped; DELETE t WHERE given its FROM; CONVERT(type, x[, style])
// and CAST(x AS date/money/bit/numeric) made calls of kvo_convert; N'..' made '..'; + chains
// made kvo_plus() calls (text joins, numbers add, dates move by days) and a date minus days made
// one too; a string literal compared with = < > etc. gets COLLATE CI_AI, or the date collation
// where it meets a date column, into which it goes as a stored date; @@IDENTITY ->
// last_insert_rowid(), SCOPE_IDENTITY() -> the row id of this text's last INSERT; IF cond stmt
// [ELSE stmt], each branch one statement or a BEGIN ... END block; text columns of CREATE TABLE /
// ALTER TABLE ADD get COLLATE CI_AI and, with a length, a named length check. Statements
// separated by ";", by a GO line, or only by a line break before the next statement's first word
// come out one by one. Constructs that cannot be run faithfully (variables, loops, procedures,
// TRY blocks ...) come out as Unsupported, never as something else.
// Functions that SQLite lacks (getdate, len, charindex ...) are registered on the connection
// instead of rewritten.
std::vector<AdaptedStatement> adaptTsql(std::string_view tsql, SchemaCatalog* catalog = nullptr);

// How the rules find the tokens they start at: through an index (the program), or by walking every
// token (the plain form the tests and the fuzzer hold the index to: both give the same text).
enum class TokenWalk { Indexed, EveryToken };
std::vector<AdaptedStatement> adaptTsql(std::string_view tsql, SchemaCatalog* catalog, TokenWalk walk);

// The first construct of the statements (branches included) that cannot run here, or nullptr.
const AdaptedStatement* firstUnsupported(const std::vector<AdaptedStatement>& statements);

} // namespace kvo::ado::sqlite
