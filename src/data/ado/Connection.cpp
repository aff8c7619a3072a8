/*
 * Passes each operation of a connection to one engine session, whose presence is the open state.
 * Opening parses the text, finds an engine by name and keeps the session it returns. Statements
 * and transactions first ask requireOpen for the session and then run inside reporting, which
 * refills the error collection; the schema questions go straight to the session. Timeouts and the
 * isolation level are kept here as well, so they can be set while closed and take effect at the
 * next opening.
 */
#include "data/ado/Connection.h"
#include "data/ado/DbException.h"
#include "data/ado/Engine.h"
#include "data/ado/EngineSession.h"
#include "data/ado/Recordset.h"

namespace kvo::ado {
namespace {

// Runs an engine call; provider errors it raises are left in the collection before they go on.
template <class F>
auto reporting(ado::Errors& errors, F&& call)
{
    // Clearing first means the collection holds the errors of this call alone. Only provider
    // errors are copied into it; an error raised by this layer itself reaches the caller just as
    // the exception.
    errors.Clear();
    try {
        return call();
    } catch (const DbException& e) {
        if (e.fromProvider())
            for (const Error& err : e.errors())
                errors.Append(err);
        throw;
    }
}

} // namespace

Connection::Connection() = default;

// session_ is the first member declared and would be destroyed last; the explicit reset ends it
// while the other members still exist.
Connection::~Connection()
{
    session_.reset();   // the session's destructor rolls back and closes without throwing
}

void Connection::Open(std::string_view connectionString, std::string_view userId, std::string_view password,
                      long options)
{
    openWith(connectionString, userId, password, false);
}

void Connection::OpenForSetup(std::string_view connectionString)
{
    openWith(connectionString, {}, {}, true);
}

void Connection::openWith(std::string_view text, std::string_view user, std::string_view password, bool setup)
{
    // Checked before the errors are cleared, so a refused second opening disturbs neither the
    // session nor the collection.
    if (session_)
        throw DbException::ado(adErrObjectOpen);
    errors_.Clear();
    std::string full;
    // With "Server=a;Pwd=x" kept, ConnectionString() reports "Server=a;Pwd=********". Opening with
    // that reported text matches here and takes the kept one; otherwise the asterisks would be
    // sent as the password.
    if (text.empty() || (!connectionString_.empty() && text == ConnectionParams::masked(connectionString_)))
        full = connectionString_;   // the connection's own text: the password stays the one kept here
    else
        full = std::string(text);

    // User and password arguments change only the parsed parameters, not `full`. They are not part
    // of the text kept below, so a later reopening from that text needs them passed again.
    ConnectionParams params = ConnectionParams::parse(full);
    if (!user.empty())
        params.setUser(std::string(user));
    if (!password.empty())
        params.setPassword(std::string(password));

    Engine* engine = Engine::find(params.engineName());
    if (!engine) {
        Error e;
        e.Number = adErrProviderNotFound;
        e.Description = "Provider cannot be found. It may not be properly installed. (No engine serves the server '"
                        + params.server() + "'; use the server name sqlite for an embedded database.)";
        e.Source = "kvo.ado";
        e.SQLState = "IM002";
        // The collection gets its copy before the error is moved into the exception.
        errors_.Append(e);
        throw DbException(std::move(e), true);
    }
    OpenOptions o;
    o.connectionTimeout = connectionTimeout_;
    o.commandTimeout = commandTimeout_;
    o.setupMode = setup;
    try {
        // The session is already stored when the isolation level is set. If that step raises a
        // DbException, the handler drops the session, so the connection does not stay open at the
        // wrong level.
        session_ = engine->open(params, o);
        session_->setIsolationLevel(isolationLevel_);
    } catch (const DbException& e) {
        session_.reset();
        if (e.fromProvider())
            for (const Error& err : e.errors())
                errors_.Append(err);
        throw;
    }
    // Kept only once the opening has succeeded; a failed attempt leaves the earlier text for the
    // next one.
    connectionString_ = std::move(full);
}

void Connection::Close()
{
    if (!session_)
        throw DbException::ado(adErrObjectClosed);
    session_.reset();
}

long Connection::State() const
{
    return session_ ? adStateOpen : adStateClosed;
}

EngineSession& Connection::requireOpen() const
{
    if (!session_)
        throw DbException::ado(adErrInvalidConnection);
    return *session_;
}

// Gives no value on a closed connection instead of raising, unlike the calls that go through
// requireOpen.
std::optional<DateTime> Connection::ownClock() const
{
    return session_ ? session_->ownClock() : std::nullopt;
}

EngineSession& Connection::session()
{
    return requireOpen();
}

const Dialect& Connection::dialect() const
{
    return requireOpen().dialect();
}

std::unique_ptr<Recordset> Connection::Execute(std::string_view commandText, long* recordsAffected, long options,
                                               std::span<const Variant> params)
{
    EngineSession& s = requireOpen();
    StatementResult result = reporting(errors_, [&] { return s.execute(commandText, params); });
    // Written only after the statement succeeded, rows or not; a negative count from the engine
    // becomes 0.
    if (recordsAffected)
        *recordsAffected = result.recordsAffected < 0 ? 0 : result.recordsAffected;
    if (!result.hasRows())
        return nullptr;
    auto rs = std::make_unique<Recordset>();
    rs->openResult(std::move(result), this, commandText);
    return rs;
}

StatementResult Connection::executeResult(std::string_view commandText, std::span<const Variant> params)
{
    EngineSession& s = requireOpen();
    return reporting(errors_, [&] { return s.execute(commandText, params); });
}

std::optional<bool> Connection::hasRow(std::string_view commandText, std::span<const Variant> params)
{
    EngineSession& s = requireOpen();
    return reporting(errors_, [&] { return s.hasRow(commandText, params); });
}

void Connection::setCommandTimeout(long seconds)
{
    // A negative time becomes 0. The value is kept even while closed, and openWith hands it to the
    // engine.
    commandTimeout_ = seconds < 0 ? 0 : seconds;
    if (session_)
        session_->setCommandTimeout(commandTimeout_);
}

void Connection::setIsolationLevel(long level)
{
    isolationLevel_ = level;
    if (session_)
        session_->setIsolationLevel(level);
}

std::string Connection::DefaultDatabase() const
{
    return session_ ? session_->defaultDatabase() : std::string();
}

void Connection::setDefaultDatabase(std::string_view name)
{
    EngineSession& s = requireOpen();
    reporting(errors_, [&] { s.setDefaultDatabase(name); });
}

std::string Connection::ConnectionString() const
{
    return ConnectionParams::masked(connectionString_);
}

void Connection::setConnectionString(std::string_view text)
{
    if (session_)
        throw DbException::ado(adErrObjectOpen);
    connectionString_ = std::string(text);
}

long Connection::BeginTrans()
{
    EngineSession& s = requireOpen();
    return reporting(errors_, [&] { return s.beginTransaction(); });
}

void Connection::CommitTrans()
{
    EngineSession& s = requireOpen();
    reporting(errors_, [&] { return s.commitTransaction(); });
}

void Connection::RollbackTrans()
{
    EngineSession& s = requireOpen();
    reporting(errors_, [&] { return s.rollbackTransaction(); });
}

bool Connection::TableExists(std::string_view tableOrView)
{
    return requireOpen().tableExists(tableOrView);
}

std::vector<std::string> Connection::TableNames()
{
    return requireOpen().tableNames();
}

std::vector<ColumnInfo> Connection::TableColumns(std::string_view table)
{
    return requireOpen().columns(table);
}

} // namespace kvo::ado
