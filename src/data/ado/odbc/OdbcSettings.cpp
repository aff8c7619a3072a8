/*
 * Builds the ODBC settings by passing each built-in default through one lookup that falls back to
 * it last.
 */
#include "data/ado/odbc/OdbcSettings.h"
#include "platform/ClsArchivoIni.h"
#include <cstdlib>

namespace kvo::ado::odbc {
namespace {

std::string setting(const char* variable, const char* key, const std::string& fallback)
{
    // A variable that is set but empty counts as unset, so it can't blank out a value from the ini
    // file.
    if (const char* v = std::getenv(variable); v && *v)
        return v;
    return ClsArchivoIni().LeeIni("insertos.ini", "ODBC", key, fallback);
}

} // namespace

OdbcSettings OdbcSettings::load()
{
    OdbcSettings s;
    s.driverSqlServer = setting("KVO_ODBC_DRIVER_SQLSERVER", "DriverSqlServer", s.driverSqlServer);
    s.versionTds = setting("KVO_ODBC_TDS_VERSION", "VersionTDS", s.versionTds);
    s.driverOracle = setting("KVO_ODBC_DRIVER_ORACLE", "DriverOracle", s.driverOracle);
    return s;
}

} // namespace kvo::ado::odbc
