#include "data/ado/odbc/OdbcBackend.h"
#include <string>

namespace kvo::ado::odbc {

OdbcBackend backendOf(std::string_view dbmsName)
{
    auto has = [&](std::string_view part) {
        std::string lower;
        for (char c : dbmsName)
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return lower.find(part) != std::string::npos;
    };
    if (has("sql server"))
        return OdbcBackend::SqlServer;
    if (has("oracle"))
        return OdbcBackend::Oracle;
    if (has("sqlite"))
        return OdbcBackend::Sqlite;
    return OdbcBackend::Other;
}

} // namespace kvo::ado::odbc
