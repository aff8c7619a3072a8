#pragma once
#include <string_view>

namespace kvo::ado::odbc {

// The database behind an ODBC connection, as far as the engine must treat it differently.
enum class OdbcBackend {
    SqlServer,   // T-SQL batches go to the server whole; transactions are the server's own
    Oracle,      // statements arrive one by one, already in Oracle's form
    Sqlite,      // one statement per call; errors read as the embedded engine reports them
    Other,       // one statement per call
};

// From the driver's DBMS name (SQL_DBMS_NAME).
OdbcBackend backendOf(std::string_view dbmsName);

} // namespace kvo::ado::odbc
