/*
 * Builds SQLite's form of paged queries and quoted names as plain text, without running anything.
 */
#include "data/ado/sqlite/SqliteDialect.h"
#include "data/SqlText.h"

namespace kvo::ado::sqlite {

std::string SqliteDialect::pageStatement(std::string_view select, std::string_view orderBy, long offset,
                                         long count) const
{
    std::string s(select);
    if (!orderBy.empty())
        s += " ORDER BY " + std::string(orderBy);
    // SQLite takes a negative LIMIT as no limit, so a negative count becomes 0 and gives no rows.
    s += " LIMIT " + std::to_string(count < 0 ? 0 : count) + " OFFSET " + std::to_string(offset < 0 ? 0 : offset);
    return s;
}

std::string SqliteDialect::quoteIdentifier(std::string_view name) const
{
    return "[" + sqltext::doubled(name, ']') + "]";
}

} // namespace kvo::ado::sqlite
