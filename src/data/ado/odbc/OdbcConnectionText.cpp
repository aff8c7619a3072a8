/*
 * Builds the text handed to the ODBC driver from the connection parameters and the engine's
 * settings. A text that names a driver or DSN keeps its own properties and has only its login
 * written anew; otherwise the provider picks the SQL Server or the Oracle form, and any other
 * provider ends in an exception. Values are quoted in one place, by add through odbcValue, while
 * driver names go through driverValue. The list of installed drivers is asked for only when Oracle
 * has no driver set.
 */
#include "data/ado/odbc/OdbcConnectionText.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/SqlText.h"

namespace kvo::ado::odbc {
namespace {

// SQL state IM002 is the driver manager's own for a data source or driver that is not found. Being
// noreturn, it lets the default branch of the switch end without a return.
[[noreturn]] void noDriver(std::string description)
{
    Error e;
    e.Number = adErrProviderNotFound;
    e.Description = std::move(description);
    e.Source = "kvo.odbc";
    e.SQLState = "IM002";
    throw DbException(std::move(e), true);
}

void add(std::string& text, std::string_view key, std::string_view value)
{
    text += std::string(key) + "=" + odbcValue(value) + ";";
}

// In braces, a "}" inside doubled.
std::string braced(std::string_view value)
{
    return "{" + sqltext::doubled(value, '}') + "}";
}

// A name that already starts with a brace is taken as quoted; bracing it again would turn
// {FreeTDS} into {{FreeTDS}}}.
std::string driverValue(std::string_view driver)
{
    // A driver name always in braces (names hold blanks: "ODBC Driver 18 for SQL Server").
    if (!driver.empty() && driver.front() == '{')
        return std::string(driver);
    return braced(driver);
}

} // namespace

std::string odbcValue(std::string_view value)
{
    // Example: p;1 is written {p;1} and a}b is written {a}}b}. The test for empty comes first
    // because front() and back() need at least one character.
    const bool plain = value.find_first_of(";{}") == std::string_view::npos
        && (value.empty() || (value.front() != ' ' && value.back() != ' '));
    return plain ? std::string(value) : braced(value);
}

std::string odbcConnectionText(const ConnectionParams& params, const OdbcSettings& settings,
                               const std::function<std::vector<std::string>()>& installedDrivers)
{
    std::string text;
    if (!params.property("driver").empty() || !params.property("dsn").empty()) {
        // Already an ODBC text: its own properties, the login given to the open winning.
        for (const auto& [key, value] : params.properties()) {
            // The login keys are dropped here and written again below from user() and password(),
            // so that no driver sees two of them.
            if (key == "provider" || key == "uid" || key == "pwd" || key == "user id" || key == "password")
                continue;
            if (key == "driver")
                text += "DRIVER=" + driverValue(value) + ";";
            else
                add(text, key, value);
        }
        // An empty user or password writes no pair, which leaves a DSN free to supply its own.
        if (!params.user().empty())
            add(text, "UID", params.user());
        if (!params.password().empty())
            add(text, "PWD", params.password());
        return text;
    }

    switch (params.provider()) {
    case ConnectionParams::Provider::SqlServer: {
        text = "DRIVER=" + driverValue(settings.driverSqlServer) + ";";
        std::string server = params.server();
        // "host,port" as SQL Server clients write it
        if (const size_t comma = server.find(','); comma != std::string::npos) {
            // Example: "host, 1433" gives SERVER=host;PORT=1433; with both halves trimmed, since
            // an edge blank would put the value in braces.
            add(text, "SERVER", sqltext::trim(server.substr(0, comma)));
            add(text, "PORT", sqltext::trim(server.substr(comma + 1)));
        } else {
            add(text, "SERVER", server);
        }
        if (!params.database().empty())
            add(text, "DATABASE", params.database());
        add(text, "UID", params.user());
        add(text, "PWD", params.password());
        if (!settings.versionTds.empty())
            add(text, "TDS_Version", settings.versionTds);
        add(text, "ClientCharset", "UTF-8");
        return text;
    }
    case ConnectionParams::Provider::Oracle: {
        std::string driver = settings.driverOracle;
        // A driver from the settings wins; otherwise the first installed name that holds "oracle"
        // is taken. An empty function is allowed and counts as nothing installed.
        if (driver.empty() && installedDrivers)
            for (const std::string& d : installedDrivers())
                if (sqltext::containsNoCase(d, "oracle")) {
                    driver = d;
                    break;
                }
        if (driver.empty())
            noDriver("No hay un controlador ODBC de Oracle instalado (indíquelo en DriverOracle de la sección "
                     "[ODBC] de insertos.ini o en KVO_ODBC_DRIVER_ORACLE).");
        text = "DRIVER=" + driverValue(driver) + ";";
        add(text, "DBQ", params.database());
        add(text, "UID", params.user());
        add(text, "PWD", params.password());
        return text;
    }
    default:
        noDriver("Provider cannot be found. It may not be properly installed. (" + params.providerName() + ")");
    }
}

} // namespace kvo::ado::odbc
