#pragma once
#include <string>
#include <string_view>

namespace kvo::ado {

// The SQL differences that callers building statements must know about, one implementation per
// engine (statement texts otherwise stay T-SQL: the SQLite engine adapts them itself).
class Dialect {
public:
    virtual ~Dialect() = default;
    // "sqlite", "sqlserver", "oracle" ...
    virtual std::string_view name() const = 0;
    // A page of a SELECT: the rows offset+1 .. offset+count in the order given. `select` has no
    // ORDER BY of its own; `orderBy` is the list without the words ORDER BY.
    virtual std::string pageStatement(std::string_view select, std::string_view orderBy, long offset,
                                      long count) const = 0;
    // A name quoted as the engine expects ([name] for T-SQL engines).
    virtual std::string quoteIdentifier(std::string_view name) const = 0;
    // The query that, run in the same text right after an INSERT, gives (as its column ID) the
    // identity that this very insert received; empty for an engine without identities.
    virtual std::string identityQuery() const { return "SELECT SCOPE_IDENTITY() AS ID"; }
};

} // namespace kvo::ado
