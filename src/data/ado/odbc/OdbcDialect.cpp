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

std::string OdbcDialect::identityQuery() const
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

} // namespace kvo::ado::odbc
