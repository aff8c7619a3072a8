/*
 * Opens connections through the ODBC driver manager and lists the installed drivers. The
 * constructor allocates one environment handle, the parent of the connections, and each session
 * receives it as a shared pointer. To open, the engine builds the connection text, connects,
 * overwrites the text and moves the live handle into an OdbcSession. Only then is the database
 * that answered known, and it is compared with the one the provider stands for.
 */
#include "data/ado/odbc/OdbcEngine.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/odbc/OdbcBackend.h"
#include "data/ado/odbc/OdbcConnectionText.h"
#include "data/ado/odbc/OdbcDiagnostics.h"
#include "data/ado/odbc/OdbcSession.h"
#include "data/ado/odbc/OdbcSettings.h"
#include <algorithm>
#include <cstdint>
#include <sqlext.h>

namespace kvo::ado::odbc {
namespace {

// The password is in the text only while the driver reads it.
void wipe(std::string& text)
{
    // Written through a volatile pointer, since plain writes to a string about to be cleared could
    // be dropped as having no effect.
    volatile char* p = text.data();
    for (size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}

// Other means no expectation: the open then accepts whichever database answers.
OdbcBackend expectedBackend(const ConnectionParams& params)
{
    switch (params.provider()) {
    case ConnectionParams::Provider::SqlServer:
        return OdbcBackend::SqlServer;
    case ConnectionParams::Provider::Oracle:
        return OdbcBackend::Oracle;
    default:
        return OdbcBackend::Other;
    }
}

} // namespace

OdbcEngine::OdbcEngine() : environment_(std::make_shared<OdbcHandle>(SQL_HANDLE_ENV, nullptr))
{
    // The version must be set before a connection handle is allocated, or the driver manager
    // refuses the allocation as out of sequence. A failed environment is not reported here; open
    // throws for it and installedDrivers returns an empty list.
    if (environment_->valid())
        SQLSetEnvAttr(environment_->get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
}

std::vector<std::string> OdbcEngine::installedDrivers() const
{
    std::vector<std::string> out;
    if (!environment_->valid())
        return out;
    // Asking for the first entry restarts the driver manager's list, so a call does not depend on
    // where an earlier one stopped.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        char name[256] = {};
        char attributes[1024] = {};
        SQLSMALLINT nameLength = 0, attributesLength = 0;
        const SQLRETURN rc = SQLDrivers(environment_->get(), direction, reinterpret_cast<SQLCHAR*>(name), sizeof name,
                                        &nameLength, reinterpret_cast<SQLCHAR*>(attributes), sizeof attributes,
                                        &attributesLength);
        // The end of the list and a failure are treated alike: the names gathered so far are
        // returned.
        if (!SQL_SUCCEEDED(rc))
            break;
        out.emplace_back(name);
        direction = SQL_FETCH_NEXT;
    }
    return out;
}

std::unique_ptr<EngineSession> OdbcEngine::open(const ConnectionParams& params, const OpenOptions& options)
{
    const OdbcBackend backend = expectedBackend(params);
    if (!environment_->valid())
        throw DbException(Error{E_FAIL, "No se pudo iniciar el administrador de controladores ODBC.", "kvo.odbc",
                                "HY000", 0},
                          true);
    // Held by a local object, so a throw before the move into the session still frees the handle.
    OdbcHandle connection(SQL_HANDLE_DBC, environment_->get());
    // There is no connection handle to ask, so the records are read from its parent, the
    // environment. Passing SQL_ERROR makes check throw.
    if (!connection.valid())
        check(SQL_ERROR, SQL_HANDLE_ENV, environment_->get(), backend, "SQLAllocHandle");
    // Has to come before the connect to apply to it. A negative timeout becomes 0, which ODBC
    // takes as no limit; the number itself travels in the pointer argument.
    SQLSetConnectAttr(connection.get(), SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(std::max<long>(options.connectionTimeout, 0))),
                      SQL_IS_UINTEGER);

    std::string text = odbcConnectionText(params, OdbcSettings::load(), [this] { return installedDrivers(); });
    const SQLRETURN rc = SQLDriverConnect(connection.get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                          static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr,
                                          SQL_DRIVER_NOPROMPT);
    // Done before the result is looked at, so the failure branch also leaves with the text
    // overwritten.
    wipe(text);
    if (!SQL_SUCCEEDED(rc)) {
        std::vector<Error> errors = toErrors(readDiagnostics(SQL_HANDLE_DBC, connection.get()), backend);
        // Either sign of a refused login, the native number or state 28000, is enough to set both.
        // Example: Oracle's 1017 arrives as nativeLoginFailed from toErrors and leaves with state
        // 28000 whatever state the driver gave.
        for (Error& e : errors)
            if (e.NativeError == nativeLoginFailed || e.SQLState == "28000") {
                e.Number = DB_SEC_E_AUTH_FAILED;
                e.SQLState = "28000";
                e.NativeError = nativeLoginFailed;
            }
        if (errors.empty())
            errors.push_back(Error{E_FAIL, "No se pudo conectar por ODBC.", "kvo.odbc", "08001", 0});
        throw DbException(std::move(errors));
    }
    // From here the session owns the connection, so the refusal below lets go of both together.
    auto session = std::make_unique<OdbcSession>(environment_, std::move(connection), options.commandTimeout);
    // A driver of another database named for the server (the settings' mistake) would be sent
    // statements it cannot read, each failing on its own: the open is refused instead.
    if (backend != OdbcBackend::Other && session->backend() != backend) {
        const std::string server = backend == OdbcBackend::SqlServer ? "SQL Server" : "Oracle";
        const std::string setting = backend == OdbcBackend::SqlServer ? "DriverSqlServer" : "DriverOracle";
        throw DbException(
            Error{E_FAIL,
                  "La conexión a " + server + " llegó por su controlador ODBC a otra base de datos ("
                      + (session->dbmsName().empty() ? std::string("sin nombre") : session->dbmsName())
                      + "), que no habla el dialecto de " + server + ": revise el controlador (" + setting
                      + " en la sección [ODBC] de insertos.ini, o la variable KVO_ODBC_DRIVER_"
                      + (backend == OdbcBackend::SqlServer ? "SQLSERVER" : "ORACLE") + ").",
                  "kvo.odbc", "08001", 0},
            true);
    }
    return session;
}

void registerOdbcEngine()
{
    // The function builds a new engine at each call, with an environment handle of its own.
    Engine::registerEngine("odbc", [] { return std::make_unique<OdbcEngine>(); });
}

} // namespace kvo::ado::odbc
