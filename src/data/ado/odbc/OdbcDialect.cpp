#include "data/ado/odbc/OdbcDialect.h"
#include "data/SqlText.h"
#include "data/ado/sqlite/SqliteDialect.h"
#include <string>

namespace kvo::ado::odbc {

std::string_view OdbcDialect::name() const
{
    switch (backend_) {
    case OdbcBackend::SqlServer:
        return "sqlserver";
    case OdbcBackend::Oracle:
        return "oracle";
    case OdbcBackend::Sqlite:
        return "sqlite";
    default:
        return "odbc";
    }
}

std::string OdbcDialect::pageStatement(std::string_view select, std::string_view orderBy, long offset, long count) const
{
    if (backend_ == OdbcBackend::Sqlite || backend_ == OdbcBackend::Other)
        return sqlite::SqliteDialect().pageStatement(select, orderBy, offset, count);
    // SQL Server 2012 and Oracle 12c page the same way; both need an order.
    std::string s(select);
    s += " ORDER BY " + (orderBy.empty() ? std::string(backend_ == OdbcBackend::Oracle ? "1" : "(SELECT NULL)")
                                         : std::string(orderBy));
    s += " OFFSET " + std::to_string(offset < 0 ? 0 : offset) + " ROWS FETCH NEXT "
         + std::to_string(count < 0 ? 0 : count) + " ROWS ONLY";
    return s;
}

std::string OdbcDialect::quoteIdentifier(std::string_view name) const
{
    if (backend_ == OdbcBackend::Oracle)
        return "\"" + sqltext::doubled(name, '"') + "\"";
    return "[" + sqltext::doubled(name, ']') + "]";
}

std::string_view OdbcDialect::identityQuery() const
{
    switch (backend_) {
    case OdbcBackend::SqlServer:
        return Dialect::identityQuery();
    case OdbcBackend::Sqlite:
        return "SELECT last_insert_rowid() AS ID";
    default:
        return {};
    }
}

// SQL Server: an application lock owned by the session. sp_getapplock answers 0 or 1 granted, -1
// not granted in the time given (none: held by another session), and below that a failure.
// Oracle: a user lock of DBMS_LOCK, kept past commits. Its handle is allocated in an autonomous
// transaction: the plain allocation commits whatever the session has open, and a lock may be
// asked for inside a transaction of the caller's. REQUEST answers 0 granted, 4 ours
// already, 1 not granted in the time given; the block turns a held lock into -20861 and any other
// answer into -20862, since a block gives no row.
namespace {

constexpr long kOracleHeld = 20861;

std::string oracleHandle(std::string_view name)
{
    return "DECLARE h VARCHAR2(128); r INTEGER; BEGIN DBMS_LOCK.ALLOCATE_UNIQUE_AUTONOMOUS(" + sqltext::quoted(name)
         + ", h); ";
}

} // namespace

std::string OdbcDialect::sessionLockTake(std::string_view name) const
{
    switch (backend_) {
    case OdbcBackend::SqlServer:
        return "SET NOCOUNT ON; DECLARE @r INT; EXEC @r = sp_getapplock @Resource = N" + sqltext::quoted(name)
             + ", @LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 0; SELECT @r AS Resultado";
    case OdbcBackend::Oracle:
        return oracleHandle(name)
             + "r := DBMS_LOCK.REQUEST(h, DBMS_LOCK.X_MODE, 0, FALSE); IF r = 1 THEN RAISE_APPLICATION_ERROR(-"
             + std::to_string(kOracleHeld)
             + ", 'held'); ELSIF r NOT IN (0, 4) THEN RAISE_APPLICATION_ERROR(-20862, "
               "'DBMS_LOCK.REQUEST: ' || r); END IF; END;";
    default:
        return {};
    }
}

std::string OdbcDialect::sessionLockRelease(std::string_view name) const
{
    switch (backend_) {
    case OdbcBackend::SqlServer:
        return "EXEC sp_releaseapplock @Resource = N" + sqltext::quoted(name) + ", @LockOwner = 'Session'";
    case OdbcBackend::Oracle:
        return oracleHandle(name) + "r := DBMS_LOCK.RELEASE(h); END;";
    default:
        return {};
    }
}

LockAnswer OdbcDialect::sessionLockGiven(const Variant& cell) const
{
    if (backend_ == OdbcBackend::Oracle)
        return LockAnswer::Taken;   // every other answer raised
    if (backend_ != OdbcBackend::SqlServer || !cell.isNumeric())
        return LockAnswer::Unusable;
    const int64_t r = cell.toInt();
    return r >= 0 ? LockAnswer::Taken : r == -1 ? LockAnswer::Held : LockAnswer::Unusable;
}

LockAnswer OdbcDialect::sessionLockRefused(const std::vector<Error>& errors) const
{
    if (errors.empty())
        return LockAnswer::Unusable;
    const long n = errors.front().NativeError;
    switch (backend_) {
    case OdbcBackend::SqlServer:
        // 2812: no such procedure; 229: no right to run it.
        return n == 2812 || n == 229 ? LockAnswer::NotOffered : LockAnswer::Unusable;
    case OdbcBackend::Oracle:
        // 6550: the block does not compile for this login (DBMS_LOCK not granted, or too old a
        // server); 1031: insufficient privileges.
        if (n == kOracleHeld)
            return LockAnswer::Held;
        return n == 6550 || n == 1031 ? LockAnswer::NotOffered : LockAnswer::Unusable;
    default:
        return LockAnswer::Unusable;
    }
}

} // namespace kvo::ado::odbc
