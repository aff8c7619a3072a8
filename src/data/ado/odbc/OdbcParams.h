#pragma once
#include "data/ado/odbc/OdbcBackend.h"
#include "platform/Variant.h"
#include <sql.h>
#include <span>
#include <string>
#include <vector>

namespace kvo::ado::odbc {

// The values bound to a statement's "?" markers, kept alive until the statement has run.
class OdbcParams {
public:
    void bind(SQLHSTMT stmt, std::span<const Variant> values, OdbcBackend backend);

private:
    struct Slot {
        std::string text;
        long long integer = 0;
        double number = 0;
        unsigned char bit = 0;
        SQL_TIMESTAMP_STRUCT timestamp{};
        SQLLEN indicator = 0;
    };
    std::vector<Slot> slots_;
};

} // namespace kvo::ado::odbc
