/*
 * Turns the driver's diagnostic records into the Error entries that a DbException carries. After
 * an ODBC call, check lets success pass; on failure readDiagnostics collects the handle's records,
 * toErrors translates them for the backend, and the result is thrown. SQLite records with a
 * positive native number go through sqliteErrors; the others get ADO's number from the SQL state,
 * and Oracle's native numbers are exchanged for SQL Server's where there is a match. The records
 * belong to the handle's latest call, so they must be read before another call is made on it.
 */
#include "data/ado/odbc/OdbcDiagnostics.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/sqlite/SqliteErrors.h"
#include <sqlext.h>

namespace kvo::ado::odbc {
namespace {

long adoNumber(std::string_view state)
{
    if (state.starts_with("23"))
        return DB_E_INTEGRITYVIOLATION;
    // Asked before the prefix tests below: 42S02 also starts with 42 and S0002 with S00, so later
    // on a missing table would count as a plain command error.
    if (state == "42S02" || state == "S0002")
        return DB_E_NOTABLE;
    if (state.starts_with("42") || state == "37000" || state.starts_with("S00"))
        return DB_E_ERRORSINCOMMAND;
    if (state == "22001")
        return DB_E_DATAOVERFLOW;
    if (state == "22018" || state == "22007" || state == "22008" || state == "22003" || state == "22005")
        return DB_E_CANTCONVERTVALUE;
    if (state == "HYT00" || state == "HYT01" || state == "S1T00")
        return DB_E_ABORTLIMITREACHED;
    if (state == "28000")
        return DB_SEC_E_AUTH_FAILED;
    return E_FAIL;
}

// Oracle's error numbers that have a SQL Server counterpart the program tests.
long sqlServerNative(long oracle)
{
    switch (oracle) {
    case 1:      // unique constraint violated
        return nativeDuplicateKey;
    case 2291:   // parent key not found
    case 2292:   // child record found
    case 2290:   // check constraint violated
        return nativeConstraint;
    case 904:    // invalid identifier
        return nativeInvalidColumn;
    case 942:    // table or view does not exist
        return nativeInvalidObject;
    case 12899:  // value too large for column
    case 1401:
        return nativeTruncated;
    case 1722:   // invalid number
        return nativeConversionFailed;
    case 1017:   // invalid username/password
        return nativeLoginFailed;
    // Other numbers pass unchanged. OdbcDialect::sessionLockRefused compares with Oracle's own
    // 20861, 6550 and 1031, so a case for one of these here would break its answer.
    default:
        return oracle;
    }
}

// "[SQLite]UNIQUE constraint failed: T.A (19)" -> "UNIQUE constraint failed: T.A"
std::string sqliteMessage(std::string_view message, long code)
{
    std::string m = plainMessage(message);
    // The ending is cut only when its number equals the native code; a message that ends in some
    // other number keeps it.
    const std::string suffix = " (" + std::to_string(code) + ")";
    if (m.size() >= suffix.size() && m.compare(m.size() - suffix.size(), suffix.size(), suffix) == 0)
        m.erase(m.size() - suffix.size());
    return m;
}

// The SQLite ODBC driver gives SQLite's primary code; the message tells which constraint failed.
int extendedSqliteCode(long code, std::string_view message)
{
    constexpr long kConstraint = 19;
    if (code != kConstraint)
        return static_cast<int>(code);
    struct Kind {
        std::string_view start;
        int code;
    };
    // An extended code holds the primary code in its low byte: 2067 is 8 * 256 + 19, 1299 is 5 *
    // 256 + 19, 787 is 3 * 256 + 19 and 275 is 256 + 19.
    static constexpr Kind kinds[] = {{"UNIQUE constraint failed", 2067},
                                     {"NOT NULL constraint failed", 1299},
                                     {"FOREIGN KEY constraint failed", 787},
                                     {"CHECK constraint failed", 275}};
    for (const Kind& k : kinds)
        if (message.starts_with(k.start))
            return k.code;
    // A constraint whose message is not listed stays at the plain 19. The texts are compared from
    // the first character, so the driver's prefixes must be gone by now.
    return static_cast<int>(code);
}

} // namespace

std::string plainMessage(std::string_view message)
{
    while (!message.empty() && message.front() == '[') {
        const size_t close = message.find(']');
        // A bracket that is never closed ends the loop, and the message keeps what is left.
        if (close == std::string_view::npos)
            break;
        message.remove_prefix(close + 1);
    }
    return std::string(message);
}

std::vector<OdbcDiagnostic> readDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::vector<OdbcDiagnostic> out;
    if (handle == nullptr)
        return out;
    // Records are numbered from 1; the loop stops at the first number for which the driver has
    // none.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        std::string message(512, '\0');
        SQLRETURN rc = SQLGetDiagRec(handleType, handle, i, state, &native, reinterpret_cast<SQLCHAR*>(message.data()),
                                     static_cast<SQLSMALLINT>(message.size()), &length);
        // The length leaves out the closing zero, so 512 or more means the buffer cut the text.
        // Example: a length of 700 gives a buffer of 701 and a second read of the same record,
        // which reading does not use up.
        if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
            message.assign(static_cast<size_t>(length) + 1, '\0');
            rc = SQLGetDiagRec(handleType, handle, i, state, &native, reinterpret_cast<SQLCHAR*>(message.data()),
                               static_cast<SQLSMALLINT>(message.size()), &length);
        }
        if (!SQL_SUCCEEDED(rc))
            break;
        // Drops the zeros that filled the buffer. The length is held between 0 and the buffer
        // size, so a negative one gives an empty message.
        message.resize(std::min<size_t>(static_cast<size_t>(length < 0 ? 0 : length), message.size()));
        out.push_back(OdbcDiagnostic{reinterpret_cast<const char*>(state), static_cast<long>(native), message});
    }
    return out;
}

std::vector<Error> toErrors(const std::vector<OdbcDiagnostic>& records, OdbcBackend backend)
{
    std::vector<Error> out;
    for (const OdbcDiagnostic& d : records) {
        // A native number of 0 or less is no SQLite failure code, so such a record is judged by
        // its SQL state below.
        if (backend == OdbcBackend::Sqlite && d.native > 0) {
            // The embedded engine's own reading of SQLite's failures, so both engines report alike.
            const std::string message = sqliteMessage(d.message, d.native);
            for (Error e : sqlite::sqliteErrors(extendedSqliteCode(d.native, message), message)) {
                e.Source = "kvo.odbc";
                out.push_back(std::move(e));
            }
            continue;
        }
        Error e;
        e.Number = adoNumber(d.sqlState);
        e.Description = plainMessage(d.message);
        e.Source = "kvo.odbc";
        e.SQLState = d.sqlState;
        e.NativeError = backend == OdbcBackend::Oracle ? sqlServerNative(d.native) : d.native;
        // A duplicate key is told by its number: Oracle's 1 gets the integrity number even when
        // the state, say HY000, gave E_FAIL.
        if (backend == OdbcBackend::Oracle && e.NativeError == nativeDuplicateKey)
            e.Number = DB_E_INTEGRITYVIOLATION;
        out.push_back(std::move(e));
    }
    return out;
}

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, OdbcBackend backend, const char* what)
{
    // SQL_NO_DATA passes too, as the normal answer of a fetch past the last row; a caller that
    // must tell it apart looks at its own return code.
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return;
    std::vector<Error> errors = toErrors(readDiagnostics(handleType, handle), backend);
    // A call can fail without leaving a record, as with an invalid handle. This entry keeps the
    // exception from going out empty and names the operation.
    if (errors.empty()) {
        Error e;
        e.Number = E_FAIL;
        e.Description = std::string("El controlador ODBC no pudo completar la operación (") + what + ").";
        e.Source = "kvo.odbc";
        e.SQLState = "HY000";
        errors.push_back(std::move(e));
    }
    throw DbException(std::move(errors));
}

} // namespace kvo::ado::odbc
