#pragma once
#include "data/ado/ColumnInfo.h"
#include "data/ado/Dialect.h"
#include "data/ado/StatementResult.h"
#include "platform/DateTime.h"
#include "platform/Variant.h"
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvo::ado {

// One open connection of an engine. Every failure throws DbException carrying the provider's
// errors as ADO Error entries (SQL Server native numbers, ADO numbers); the Connection copies
// them into its Errors collection.
class EngineSession {
public:
    virtual ~EngineSession() = default;

    virtual const Dialect& dialect() const = 0;

    // Runs a T-SQL text: one statement, or several joined by line breaks or GO lines, run one by one
    // (a failing one stops the rest; a transaction opened before the text stays open, unless the
    // engine ended it: then the caller's next statements fail saying so until it rolls back).
    // `params` bind the "?" markers of the text in order. The result set returned is the first one
    // the text produced; recordsAffected adds up the changed rows of all its statements.
    virtual StatementResult execute(std::string_view sql, std::span<const Variant> params = {}) = 0;
    // Whether the text's first result set has a row (none when it gave no result set), with the
    // same failures as execute: an engine may answer it without reading the row's cells.
    virtual std::optional<bool> hasRow(std::string_view sql, std::span<const Variant> params = {})
    {
        const StatementResult r = execute(sql, params);
        return r.hasRows() ? std::optional<bool>(r.rowCount() > 0) : std::nullopt;
    }

    // Transactions; nesting counts like SQL Server's @@TRANCOUNT (only the outermost commit stores,
    // a rollback undoes everything). The T-SQL statements BEGIN/COMMIT/ROLLBACK TRANSACTION in a
    // text go the same way. Returns the new nesting level.
    virtual long beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;
    virtual long transactionLevel() const = 0;

    // Schema questions. Names are compared without regard to case; an "owner." prefix is ignored.
    virtual bool tableExists(std::string_view tableOrView) = 0;
    virtual std::vector<std::string> tableNames() = 0;          // tables and views
    virtual std::vector<ColumnInfo> columns(std::string_view table) = 0;   // empty when no such table

    // The identity of the row last inserted on this session (@@IDENTITY); 0 when none.
    virtual int64_t lastIdentity() const = 0;

    // Connection properties as they reach the engine.
    virtual void setCommandTimeout(long seconds) = 0;   // 0: wait without limit
    virtual void setIsolationLevel(long adoLevel) = 0;
    virtual std::string defaultDatabase() const = 0;
    virtual void setDefaultDatabase(std::string_view name) = 0;

    // The file an embedded database was opened from, as the system resolved its name (no link,
    // no ".."); empty for a server's database.
    virtual std::string databaseFile() const { return {}; }

    // The database's own clock when it is read without a statement: an embedded database's is the
    // workstation's, as its GETDATE() gives it. None from a server, whose clock only a statement reads.
    virtual std::optional<DateTime> ownClock() const { return std::nullopt; }
};

} // namespace kvo::ado
