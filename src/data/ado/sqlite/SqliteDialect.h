/*
 * The SQLite side of Dialect: it keeps no state, pages with LIMIT and OFFSET and wraps identifiers
 * in square brackets.
 */
#pragma once
#include "data/ado/Dialect.h"

namespace kvo::ado::sqlite {

class SqliteDialect : public Dialect {
public:
    std::string_view name() const override { return "sqlite"; }
    std::string pageStatement(std::string_view select, std::string_view orderBy, long offset, long count) const override;
    std::string quoteIdentifier(std::string_view name) const override;
};

} // namespace kvo::ado::sqlite
