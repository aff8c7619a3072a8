#pragma once
#include "data/ado/Error.h"
#include "platform/Variant.h"
#include <string>
#include <string_view>
#include <vector>

namespace kvo::ado {

// The server's answer to a request for a session lock.
enum class LockAnswer {
    Taken,        // this session holds it now
    Held,         // another session holds it
    Unusable,     // the server has such locks but this one could not be had: nobody can tell
    NotOffered,   // the server gives this login no such lock (none in the engine, no right to it)
};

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
    // identity that this very insert received; empty for an engine without identities. A text of
    // the program's own, never made: a bulk add asks it for every line.
    virtual std::string_view identityQuery() const { return "SELECT SCOPE_IDENTITY() AS ID"; }

    // A lock on `name` that the server keeps for this session alone until it is let go or the
    // session ends, however its program ends; the take answers at once, never waiting for a holder.
    // Empty texts where the engine has none. The texts go to the session as they are.
    virtual std::string sessionLockTake(std::string_view) const { return {}; }
    virtual std::string sessionLockRelease(std::string_view) const { return {}; }
    // What the take meant when it ran: `cell` is the first cell of the row it gave (Empty for none).
    virtual LockAnswer sessionLockGiven(const Variant&) const { return LockAnswer::Unusable; }
    // What it meant when the server refused it with these errors.
    virtual LockAnswer sessionLockRefused(const std::vector<Error>&) const { return LockAnswer::Unusable; }
};

} // namespace kvo::ado
