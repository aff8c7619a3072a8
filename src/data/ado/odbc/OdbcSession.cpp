/*
 * Runs SQL texts and catalogue queries over one ODBC connection and keeps track of its
 * transactions. execute cuts a text into pieces, checks the number of values, then sends plain SQL
 * through run and hands transaction pieces to the begin, commit and rollback methods. run uses a
 * new statement handle each time and walks through all its results, keeping the first set of rows
 * and adding up the row counts. The backend found in the constructor decides how texts are cut and
 * whether the server or level_ counts transactions. Table lookups first resolve the name to the
 * catalogue's own spelling.
 */
#include "data/ado/odbc/OdbcSession.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/odbc/OdbcBatch.h"
#include "data/ado/odbc/OdbcDiagnostics.h"
#include "data/ado/odbc/OdbcParams.h"
#include "data/ado/odbc/OdbcResult.h"
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include "data/SqlTokenizer.h"
#include <cstdint>
#include <sqlext.h>

namespace kvo::ado::odbc {
namespace {

// Driver answers that mean "this driver cannot do that", not a failure of the database.
bool unsupported(const std::vector<OdbcDiagnostic>& records)
{
    // A refusal without any record counts as unsupported, so the callers let it pass.
    if (records.empty())
        return true;
    // One state outside this list makes the whole answer a real failure, even beside a record such
    // as HYC00.
    for (const OdbcDiagnostic& d : records)
        if (d.sqlState != "HYC00" && d.sqlState != "HY024" && d.sqlState != "HY092" && d.sqlState != "HY011"
            && d.sqlState != "S1C00" && d.sqlState != "IM001" && d.sqlState != "01S02")
            return false;
    return true;
}

// 3902 and 3903, which the callers pass, are SQL Server's own error numbers for a COMMIT or
// ROLLBACK without a BEGIN, so other databases report this mistake in the same way.
[[noreturn]] void noTransaction(const char* what, long native)
{
    Error e;
    e.Number = DB_E_ERRORSINCOMMAND;
    e.Description = std::string("The ") + what + " TRANSACTION request has no corresponding BEGIN TRANSACTION.";
    e.Source = "kvo.odbc";
    e.SQLState = "25000";
    e.NativeError = native;
    throw DbException(std::vector<Error>{e});
}

// A null and a failed read both give empty text, so callers can't tell them apart.
std::string getText(SQLHSTMT stmt, SQLUSMALLINT column)
{
    char buf[1024] = {};
    SQLLEN ind = 0;
    if (!SQL_SUCCEEDED(SQLGetData(stmt, column, SQL_C_CHAR, buf, sizeof buf, &ind)) || ind == SQL_NULL_DATA)
        return {};
    return buf;
}

// A null gives 0, as with the scale of a text column in the catalogue.
long getNumber(SQLHSTMT stmt, SQLUSMALLINT column)
{
    SQLBIGINT v = 0;
    SQLLEN ind = 0;
    if (!SQL_SUCCEEDED(SQLGetData(stmt, column, SQL_C_SBIGINT, &v, 0, &ind)) || ind == SQL_NULL_DATA)
        return 0;
    return static_cast<long>(v);
}

// "dbo.[Tabla]" -> "Tabla"
std::string bareName(std::string_view name)
{
    // Each name overwrites the one before, so owner and database prefixes fall away. A text
    // without names leaves this empty, which catalogueName answers with "not found".
    std::string last;
    for (const auto& p : SqlScan::scan(name))
        if (p.isName())
            last = p.name();
    return last;
}

} // namespace

// The catalogue's object types that count as tables: Oracle reaches many tables by synonym.
const char* OdbcSession::tableTypes() const
{
    return backend_ == OdbcBackend::Oracle ? "TABLE,VIEW,SYNONYM" : "TABLE,VIEW";
}

// The connection must already be open, because the driver is asked for the database's name here.
// Without an answer the backend stays Other.
OdbcSession::OdbcSession(std::shared_ptr<OdbcHandle> environment, OdbcHandle connection, long commandTimeout)
    : environment_(std::move(environment)), connection_(std::move(connection)), commandTimeout_(commandTimeout)
{
    char name[256] = {};
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(connection_.get(), SQL_DBMS_NAME, name, sizeof name, &length))) {
        dbmsName_ = name;
        backend_ = backendOf(name);
    }
    // The dialect was built for Other and has to be replaced once the backend is known.
    dialect_ = OdbcDialect(backend_);
}

// Open work is rolled back first, since ODBC refuses to disconnect in the middle of a transaction.
// On SQL Server level_ stays 0 and only the disconnect is done. The members then go in reverse
// order of declaration, the connection before its environment.
OdbcSession::~OdbcSession()
{
    if (level_ > 0)
        SQLEndTran(SQL_HANDLE_DBC, connection_.get(), SQL_ROLLBACK);
    SQLDisconnect(connection_.get());
}

OdbcHandle OdbcSession::newStatement() const
{
    OdbcHandle st(SQL_HANDLE_STMT, connection_.get());
    // There is no statement handle to ask when the allocation fails, so the error is read from the
    // connection.
    if (!st.valid())
        check(SQL_ERROR, SQL_HANDLE_DBC, connection_.get(), backend_, "SQLAllocHandle");
    // The result is not checked, so a driver without query timeouts can still run the statement. A
    // changed timeout takes effect from the next statement made here.
    SQLSetStmtAttr(st.get(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(commandTimeout_)),
                   SQL_IS_UINTEGER);
    return st;
}

void OdbcSession::run(std::string_view sql, std::span<const Variant> params, StatementResult& out, bool& haveRows) const
{
    OdbcHandle st = newStatement();
    // The driver reads the bound values during SQLExecDirect, so this object must live past that
    // call.
    OdbcParams bound;
    if (!params.empty())
        bound.bind(st.get(), params, backend_);
    std::string text(sql);
    SQLRETURN rc = SQLExecDirect(st.get(), reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
    check(rc, SQL_HANDLE_STMT, st.get(), backend_, "SQLExecDirect");
    if (rc == SQL_NO_DATA) {
        // a searched UPDATE or DELETE that found no row
        out.recordsAffected = out.recordsAffected < 0 ? 0 : out.recordsAffected;
        return;
    }
    for (;;) {
        SQLSMALLINT columns = 0;
        check(SQLNumResultCols(st.get(), &columns), SQL_HANDLE_STMT, st.get(), backend_, "SQLNumResultCols");
        if (columns > 0) {
            // Only the first result with columns is kept, and since execute passes the same flag
            // for every piece, that holds across the whole text. SQLMoreResults discards the rows
            // of the later ones.
            if (!haveRows) {
                readResult(st.get(), describeResult(st.get(), backend_), out, backend_);
                haveRows = true;
            }
        } else {
            SQLLEN n = -1;
            // Counts add up: from -1, an UPDATE of 3 rows gives 3 and a DELETE of 2 more gives 5.
            // A driver that has no count reports -1 and is passed over.
            if (SQL_SUCCEEDED(SQLRowCount(st.get(), &n)) && n >= 0)
                out.recordsAffected = (out.recordsAffected < 0 ? 0 : out.recordsAffected) + static_cast<long>(n);
        }
        // Errors of later statements in a batch come up only here, so the results are walked to
        // the end even when the rows are already read.
        rc = SQLMoreResults(st.get());
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, st.get(), backend_, "SQLMoreResults");
    }
}

StatementResult OdbcSession::execute(std::string_view sql, std::span<const Variant> params)
{
    // The pieces the text is sent as, and the values of each by its markers: a text given another
    // number of values than it has markers is refused before any of it is sent.
    std::vector<OdbcStatement> pieces;
    if (backend_ == OdbcBackend::SqlServer)
        pieces = splitBatches(sql);
    else if (backend_ == OdbcBackend::Oracle) {
        // An Oracle text goes as a single piece, semicolons included; a blank one gives no piece
        // and nothing is sent.
        if (!SqlScan::trim(sql).empty())
            pieces.push_back({OdbcStatement::Kind::Sql, std::string(sql)});
    } else
        pieces = splitStatements(sql);
    std::vector<size_t> markers(pieces.size());
    size_t total = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
        total += markers[i] = SqlTokenizer::markers(pieces[i].text);
    if (total != params.size())
        throw DbException::valueCount(total, params.size(), "kvo.odbc");

    StatementResult out;
    bool haveRows = false;
    size_t used = 0;
    // A piece that throws stops the rest, but the earlier ones have already run and are not undone
    // here.
    for (size_t i = 0; i < pieces.size(); ++i) {
        switch (pieces[i].kind) {
        case OdbcStatement::Kind::Begin:
            beginTransaction();
            break;
        case OdbcStatement::Kind::Commit:
            commitTransaction();
            break;
        case OdbcStatement::Kind::Rollback:
            rollbackTransaction();
            break;
        case OdbcStatement::Kind::NoOp:
            break;
        case OdbcStatement::Kind::Sql:
            // Each piece takes its own share of the values in order. With "INSERT INTO t VALUES
            // (?, ?); DELETE FROM t WHERE a = ?" cut in two, the first gets values 0 and 1 and the
            // second gets value 2.
            run(pieces[i].text, params.subspan(used, markers[i]), out, haveRows);
            used += markers[i];
            break;
        }
    }
    return out;
}

// Gives the first cell of the first row, or 0 when the query returns no row.
long OdbcSession::scalar(std::string_view sql) const
{
    StatementResult r;
    bool rows = false;
    run(sql, {}, r, rows);
    return r.cells.empty() ? 0 : static_cast<long>(r.cells.front().toInt());
}

// The value travels inside the pointer argument itself. Turning auto-commit on commits whatever is
// still open, so callers must end the transaction first.
void OdbcSession::setAutoCommit(bool on)
{
    check(SQLSetConnectAttr(connection_.get(), SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                            SQL_IS_UINTEGER),
          SQL_HANDLE_DBC, connection_.get(), backend_, "SQL_ATTR_AUTOCOMMIT");
}

long OdbcSession::beginTransaction()
{
    if (backend_ == OdbcBackend::SqlServer) {
        StatementResult r;
        bool rows = false;
        run("BEGIN TRANSACTION", {}, r, rows);
        return transactionLevel();
    }
    // Only the outermost begin switches auto-commit off; the driver then opens the transaction
    // with the next statement. The level rises after the switch, so an exception there leaves it
    // at 0.
    if (level_ == 0)
        setAutoCommit(false);
    return ++level_;
}

void OdbcSession::commitTransaction()
{
    if (backend_ == OdbcBackend::SqlServer) {
        StatementResult r;
        bool rows = false;
        run("COMMIT TRANSACTION", {}, r, rows);
        return;
    }
    if (level_ == 0)
        noTransaction("COMMIT", 3902);
    // An inner commit only lowers the level. Begin, begin, commit, commit gives 1, 2, 1, 0, and
    // the work reaches the database at the last step.
    if (--level_ > 0)
        return;
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, connection_.get(), SQL_COMMIT);
    if (!SQL_SUCCEEDED(rc)) {
        // A refused commit leaves the work undone, and nothing open.
        const auto records = readDiagnostics(SQL_HANDLE_DBC, connection_.get());
        SQLEndTran(SQL_HANDLE_DBC, connection_.get(), SQL_ROLLBACK);
        setAutoCommit(true);
        throw DbException(toErrors(records, backend_));
    }
    setAutoCommit(true);
}

void OdbcSession::rollbackTransaction()
{
    if (backend_ == OdbcBackend::SqlServer) {
        StatementResult r;
        bool rows = false;
        run("ROLLBACK TRANSACTION", {}, r, rows);
        return;
    }
    if (level_ == 0)
        noTransaction("ROLLBACK", 3903);
    // A rollback ends all nested levels at once, as on SQL Server: level 3 goes straight to 0, and
    // a further commit finds nothing open.
    level_ = 0;
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, connection_.get(), SQL_ROLLBACK);
    setAutoCommit(true);
    check(rc, SQL_HANDLE_DBC, connection_.get(), backend_, "SQLEndTran");
}

long OdbcSession::transactionLevel() const
{
    // This asks the server on each call, so it also counts transactions begun inside a text that
    // the caller sent.
    if (backend_ == OdbcBackend::SqlServer)
        return scalar("SELECT @@TRANCOUNT");
    return level_;
}

std::optional<std::string> OdbcSession::catalogueName(std::string_view tableOrView)
{
    const std::string name = bareName(tableOrView);
    if (name.empty())
        return std::nullopt;
    // The name is tried as written and then in upper case, which is how Oracle stores unquoted
    // names: "dbo.Clientes" looks for "Clientes", then "CLIENTES".
    for (const std::string& pattern : {name, sqltext::upper(name)}) {
        OdbcHandle st = newStatement();
        std::string p = pattern;
        check(SQLTables(st.get(), nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(p.data()), SQL_NTS,
                        reinterpret_cast<SQLCHAR*>(const_cast<char*>(tableTypes())), SQL_NTS),
              SQL_HANDLE_STMT, st.get(), backend_, "SQLTables");
        // The pattern's "_" stands for any character: the names that came back are compared whole.
        while (SQL_SUCCEEDED(SQLFetch(st.get()))) {
            std::string found = getText(st.get(), 3);
            // The catalogue's spelling is returned, not the caller's, because columns compares
            // names exactly.
            if (sqltext::equalsNoCase(found, name))
                return found;
        }
        // A name already in upper case would give the same pattern twice, so the second search is
        // skipped.
        if (pattern == sqltext::upper(name))
            break;
    }
    return std::nullopt;
}

bool OdbcSession::tableExists(std::string_view tableOrView)
{
    return catalogueName(tableOrView).has_value();
}

// Names come without their owner, so a table present under two owners is listed twice.
std::vector<std::string> OdbcSession::tableNames()
{
    OdbcHandle st = newStatement();
    std::string all = "%";
    check(SQLTables(st.get(), nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(all.data()), SQL_NTS,
                    reinterpret_cast<SQLCHAR*>(const_cast<char*>(tableTypes())), SQL_NTS),
          SQL_HANDLE_STMT, st.get(), backend_, "SQLTables");
    std::vector<std::string> out;
    while (SQL_SUCCEEDED(SQLFetch(st.get())))
        out.push_back(getText(st.get(), 3));
    return out;
}

std::vector<ColumnInfo> OdbcSession::columns(std::string_view table)
{
    const auto actual = catalogueName(table);
    // An unknown table gives an empty list, not an error.
    if (!actual)
        return {};
    std::string name = *actual;
    std::vector<ColumnInfo> out;
    std::string schema;
    bool first = true;
    {
        OdbcHandle st = newStatement();
        std::string all = "%";
        check(SQLColumns(st.get(), nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(name.data()), SQL_NTS,
                         reinterpret_cast<SQLCHAR*>(all.data()), SQL_NTS),
              SQL_HANDLE_STMT, st.get(), backend_, "SQLColumns");
        while (SQL_SUCCEEDED(SQLFetch(st.get()))) {
            // The owner is read before the name to keep SQLGetData in rising column order, as are
            // the fields below.
            const std::string owner = getText(st.get(), 2);
            if (getText(st.get(), 3) != name)
                continue;   // another table that the pattern matched
            // The first matching row fixes the owner, so columns of two tables with the same name
            // are not mixed, and the key query below uses that same owner.
            if (first) {
                schema = owner;
                first = false;
            } else if (owner != schema) {
                continue;   // the same name under another owner
            }
            ColumnInfo c;
            c.name = getText(st.get(), 4);
            const auto sqlType = static_cast<SQLSMALLINT>(getNumber(st.get(), 5));
            const std::string typeName = getText(st.get(), 6);
            const long size = getNumber(st.get(), 7);
            c.type = adoTypeOf(sqlType, typeName);
            c.definedSize = definedSizeOf(c.type, size);
            c.numericScale = static_cast<int>(getNumber(st.get(), 9));
            c.precision = (c.type == adNumeric || c.type == adDecimal || c.type == adCurrency) ? static_cast<int>(size) : 0;
            c.nullable = getNumber(st.get(), 11) != SQL_NO_NULLS;
            // SQL Server's driver tells identity columns by their type name, for example "int
            // identity".
            c.autoIncrement = sqltext::containsNoCase(typeName, "identity");
            c.baseTable = name;
            c.baseColumn = c.name;
            c.declaredType = typeName;
            out.push_back(std::move(c));
        }
    }
    OdbcHandle st = newStatement();
    // Without an owner a null pointer is passed, which leaves the search open. Keys are optional
    // here: if the call fails, the columns are returned with none marked.
    const SQLRETURN rc = SQLPrimaryKeys(st.get(), nullptr, 0,
                                        schema.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(schema.data()),
                                        schema.empty() ? 0 : SQL_NTS, reinterpret_cast<SQLCHAR*>(name.data()), SQL_NTS);
    if (SQL_SUCCEEDED(rc)) {
        while (SQL_SUCCEEDED(SQLFetch(st.get()))) {
            const std::string key = getText(st.get(), 4);
            for (ColumnInfo& c : out)
                if (sqltext::equalsNoCase(c.name, key))
                    c.key = true;
        }
    }
    // SQLite: a lone INTEGER primary key is the row id, given by the table.
    if (backend_ == OdbcBackend::Sqlite) {
        // The keys are counted first because a column of a composite key is not the row id. The
        // declared type must be "INTEGER" itself; "INT" does not qualify.
        int keys = 0;
        for (const ColumnInfo& c : out)
            keys += c.key ? 1 : 0;
        for (ColumnInfo& c : out)
            if (keys == 1 && c.key && sqltext::equalsNoCase(c.declaredType, "INTEGER"))
                c.autoIncrement = true;
    }
    return out;
}

int64_t OdbcSession::lastIdentity() const
{
    switch (backend_) {
    case OdbcBackend::SqlServer:
        // @@IDENTITY covers the whole connection, so an insert made by a trigger can change it.
        return scalar("SELECT @@IDENTITY");
    case OdbcBackend::Sqlite:
        return scalar("SELECT last_insert_rowid()");
    default:
        return 0;
    }
}

void OdbcSession::setIsolationLevel(long adoLevel)
{
    SQLUINTEGER level = 0;
    switch (adoLevel) {
    case adXactReadUncommitted:
        level = SQL_TXN_READ_UNCOMMITTED;
        break;
    case adXactReadCommitted:
        level = SQL_TXN_READ_COMMITTED;
        break;
    case adXactRepeatableRead:
        level = SQL_TXN_REPEATABLE_READ;
        break;
    case adXactSerializable:
        level = SQL_TXN_SERIALIZABLE;
        break;
    // An unknown level leaves the connection as it is, without an error.
    default:
        return;
    }
    const SQLRETURN rc = SQLSetConnectAttr(connection_.get(), SQL_ATTR_TXN_ISOLATION,
                                           reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(level)), SQL_IS_UINTEGER);
    if (SQL_SUCCEEDED(rc))
        return;
    // A database that has only some levels (SQLite, Oracle) keeps its own.
    const auto records = readDiagnostics(SQL_HANDLE_DBC, connection_.get());
    if (!unsupported(records))
        throw DbException(toErrors(records, backend_));
}

std::string OdbcSession::defaultDatabase() const
{
    char buf[512] = {};
    SQLINTEGER length = 0;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(connection_.get(), SQL_ATTR_CURRENT_CATALOG, buf, sizeof buf, &length)))
        return {};
    return buf;
}

void OdbcSession::setDefaultDatabase(std::string_view name)
{
    // SQL_NTS needs text ending in a null byte, which a string_view does not promise, hence the
    // copy.
    std::string text(name);
    const SQLRETURN rc = SQLSetConnectAttr(connection_.get(), SQL_ATTR_CURRENT_CATALOG,
                                           reinterpret_cast<SQLPOINTER>(text.data()), SQL_NTS);
    if (SQL_SUCCEEDED(rc))
        return;
    const auto records = readDiagnostics(SQL_HANDLE_DBC, connection_.get());
    // A driver that can't change the catalogue is passed over in silence and the connection stays
    // where it was; other refusals, such as an unknown database, are thrown.
    if (!unsupported(records))
        throw DbException(toErrors(records, backend_));
}

} // namespace kvo::ado::odbc
