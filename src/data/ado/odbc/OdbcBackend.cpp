/*
 * Sorts a driver's DBMS name into a backend by the first known part it contains, ignoring case; a
 * name matching none gives Other.
 */
#include "data/ado/odbc/OdbcBackend.h"
#include "data/SqlText.h"

namespace kvo::ado::odbc {

OdbcBackend backendOf(std::string_view dbmsName)
{
    auto has = [&](std::string_view part) { return sqltext::containsNoCase(dbmsName, part); };
    if (has("sql server"))
        return OdbcBackend::SqlServer;
    if (has("oracle"))
        return OdbcBackend::Oracle;
    if (has("sqlite"))
        return OdbcBackend::Sqlite;
    return OdbcBackend::Other;
}

} // namespace kvo::ado::odbc
