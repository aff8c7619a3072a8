#pragma once
#include <string>

namespace kvo::ado::odbc {

// How the ODBC engine reaches the servers, settable per installation: each value from its
// environment variable, else from the section [ODBC] of "insertos.ini" in the program folder,
// else the default.
struct OdbcSettings {
    // KVO_ODBC_DRIVER_SQLSERVER / DriverSqlServer: the ODBC driver for SQL Server (a name from
    // odbcinst.ini or a path to the library).
    std::string driverSqlServer = "FreeTDS";
    // KVO_ODBC_TDS_VERSION / VersionTDS: the TDS protocol version FreeTDS speaks.
    std::string versionTds = "7.4";
    // KVO_ODBC_DRIVER_ORACLE / DriverOracle: the ODBC driver for Oracle; empty takes the first
    // installed driver whose name holds "Oracle".
    std::string driverOracle;

    static OdbcSettings load();
};

} // namespace kvo::ado::odbc
