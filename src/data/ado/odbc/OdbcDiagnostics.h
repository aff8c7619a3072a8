#pragma once
#include "data/ado/Error.h"
#include "data/ado/odbc/OdbcBackend.h"
#include <sql.h>
#include <string>
#include <string_view>
#include <vector>

namespace kvo::ado::odbc {

// One diagnostic record as the driver gave it.
struct OdbcDiagnostic {
    std::string sqlState;
    long native = 0;
    std::string message;
};

// The diagnostic records of a handle, in order.
std::vector<OdbcDiagnostic> readDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

// The records as the entries of a connection's Errors: SQL state, message and the native number,
// with ADO's number chosen from the SQL state. Oracle's and SQLite's own numbers for the failures
// the program tells apart (a duplicate key, a constraint, an unknown column or table, a value
// too long, a refused login) are given as SQL Server's, which the callers compare with; the
// message keeps the database's own text.
std::vector<Error> toErrors(const std::vector<OdbcDiagnostic>& records, OdbcBackend backend);

// The message without the "[vendor][driver]" prefixes drivers put in front of it.
std::string plainMessage(std::string_view message);

// Throws DbException with the handle's records (or one general failure when there are none)
// unless `rc` is a success.
void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, OdbcBackend backend, const char* what);

} // namespace kvo::ado::odbc
