/*
 * Words SQL by the backend fixed at construction, the only state it holds. A session lock takes
 * two steps: the text of sessionLockTake is run, then sessionLockGiven reads its answer or
 * sessionLockRefused its errors.
 */
#pragma once
#include "data/ado/Dialect.h"
#include "data/ado/odbc/OdbcBackend.h"

namespace kvo::ado::odbc {

// Paging, name quoting and session locks of the database behind an ODBC connection.
class OdbcDialect : public Dialect {
public:
    explicit OdbcDialect(OdbcBackend backend) : backend_(backend) {}
    std::string_view name() const override;
    std::string pageStatement(std::string_view select, std::string_view orderBy, long offset, long count) const override;
    std::string quoteIdentifier(std::string_view name) const override;
    std::string_view identityQuery() const override;
    std::string sessionLockTake(std::string_view name) const override;
    std::string sessionLockRelease(std::string_view name) const override;
    LockAnswer sessionLockGiven(const Variant& cell) const override;
    LockAnswer sessionLockRefused(const std::vector<Error>& errors) const override;

private:
    OdbcBackend backend_;
};

} // namespace kvo::ado::odbc
