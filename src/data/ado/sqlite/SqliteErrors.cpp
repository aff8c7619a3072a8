#include "data/ado/sqlite/SqliteErrors.h"
#include "data/ado/Constants.h"
#include <sqlite3.h>
#include <string>

namespace kvo::ado::sqlite {
namespace {

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The text after `prefix` up to the end (or a blank/parenthesis), for "no such table: X".
std::string after(std::string_view msg, std::string_view prefix)
{
    size_t p = msg.find(prefix);
    if (p == std::string_view::npos)
        return {};
    std::string_view rest = msg.substr(p + prefix.size());
    size_t e = rest.find_first_of(" )\r\n");
    return std::string(rest.substr(0, e));
}

} // namespace

Error engineError(long number, long native, std::string state, std::string description)
{
    Error e;
    e.Number = number;
    e.NativeError = native;
    e.SQLState = std::move(state);
    e.Description = std::move(description);
    e.Source = "kvo.sqlite";
    return e;
}

std::vector<Error> sqliteErrors(sqlite3* db, int resultCode)
{
    return sqliteErrors(sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : resultCode,
                        db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
}

std::vector<Error> sqliteErrors(int rc, std::string_view msg)
{
    std::string m(msg);
    Error terminated = engineError(DB_E_INTEGRITYVIOLATION, nativeStatementTerminated, "01000",
                                   "The statement has been terminated.");
    auto ending = [&](Error e) {
        terminated.Number = e.Number;
        return std::vector<Error>{std::move(e), terminated};
    };
    switch (rc) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return ending(engineError(DB_E_INTEGRITYVIOLATION, nativeDuplicateKey, "23000",
                                  "Violation of PRIMARY KEY or UNIQUE KEY constraint. Cannot insert duplicate key. (" + m + ")"));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return ending(engineError(DB_E_INTEGRITYVIOLATION, nativeConstraint, "23000",
                                  "The statement conflicted with a FOREIGN KEY constraint. (" + m + ")"));
    case SQLITE_CONSTRAINT_CHECK:
        if (m.find("kvo_len_") != std::string::npos)
            return ending(engineError(DB_E_DATAOVERFLOW, nativeTruncated, "22001",
                                      "String or binary data would be truncated. (" + m + ")"));
        return ending(engineError(DB_E_INTEGRITYVIOLATION, nativeConstraint, "23000",
                                  "The statement conflicted with a CHECK constraint. (" + m + ")"));
    case SQLITE_CONSTRAINT_NOTNULL:
        return ending(engineError(DB_E_INTEGRITYVIOLATION, 515, "23000",
                                  "Cannot insert the value NULL into column '" + after(m, "failed: ")
                                      + "'; column does not allow nulls."));
    case SQLITE_BUSY:
    case SQLITE_BUSY_SNAPSHOT:
    case SQLITE_BUSY_RECOVERY:
    case SQLITE_LOCKED:
    case SQLITE_LOCKED_SHAREDCACHE:
        return {engineError(DB_E_ABORTLIMITREACHED, 1222, "HYT00", "Lock request time out period exceeded. (" + m + ")")};
    case SQLITE_INTERRUPT:
        return {engineError(DB_E_ABORTLIMITREACHED, 0, "HYT00", "Query timeout expired")};
    case SQLITE_READONLY:
        return {engineError(E_FAIL, 3906, "HY000", "Failed to update database because the database is read-only.")};
    default:
        break;
    }
    if ((rc & 0xFF) == SQLITE_CONSTRAINT)
        return ending(engineError(DB_E_INTEGRITYVIOLATION, nativeConstraint, "23000",
                                  "The statement conflicted with a constraint. (" + m + ")"));
    if ((rc & 0xFF) == SQLITE_ERROR) {
        if (startsWith(m, "no such table: "))
            return {engineError(DB_E_NOTABLE, nativeInvalidObject, "42S02",
                                "Invalid object name '" + after(m, "no such table: ") + "'.")};
        if (startsWith(m, "no such column: "))
            return {engineError(DB_E_ERRORSINCOMMAND, nativeInvalidColumn, "42S22",
                                "Invalid column name '" + after(m, "no such column: ") + "'.")};
        if (startsWith(m, "ambiguous column name: "))
            return {engineError(DB_E_ERRORSINCOMMAND, 209, "42000",
                                "Ambiguous column name '" + after(m, "ambiguous column name: ") + "'.")};
        if (startsWith(m, "no such function: "))
            return {engineError(DB_E_ERRORSINCOMMAND, 195, "42000",
                                "'" + after(m, "no such function: ") + "' is not a recognized built-in function name.")};
        if (m.find("already exists") != std::string::npos)
            return {engineError(DB_E_ERRORSINCOMMAND, 2714, "42S01", "There is already an object of that name in the database. (" + m + ")")};
        if (startsWith(m, "Divide by zero"))
            return {engineError(DB_E_ERRORSINCOMMAND, 8134, "22012", m)};
        if (startsWith(m, "Conversion failed") || startsWith(m, "Error converting"))
            return {engineError(DB_E_CANTCONVERTVALUE, startsWith(m, "Error converting") ? 8114 : nativeConversionFailed,
                                "22018", m)};
        if (m.find("syntax error") != std::string::npos || m.find("incomplete input") != std::string::npos
            || startsWith(m, "near "))
            return {engineError(DB_E_ERRORSINCOMMAND, nativeSyntax, "42000", "Incorrect syntax. (" + m + ")")};
        if (m.find("has no column named") != std::string::npos)
            return {engineError(DB_E_ERRORSINCOMMAND, nativeInvalidColumn, "42S22", "Invalid column name. (" + m + ")")};
        return {engineError(DB_E_ERRORSINCOMMAND, rc, "42000", m)};
    }
    if ((rc & 0xFF) == SQLITE_CANTOPEN)
        return {engineError(E_FAIL, nativeCannotOpenDatabase, "42000", "Cannot open database. (" + m + ")")};
    return {engineError(E_FAIL, rc, "HY000", m)};
}

} // namespace kvo::ado::sqlite
