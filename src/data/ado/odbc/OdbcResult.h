#pragma once
#include "data/ado/ColumnInfo.h"
#include "data/ado/StatementResult.h"
#include "data/ado/odbc/OdbcBackend.h"
#include <sql.h>
#include <string_view>
#include <vector>

namespace kvo::ado::odbc {

// A column of a result as the driver describes it, with the ADO view of it.
struct OdbcColumn {
    ColumnInfo info;
    SQLSMALLINT sqlType = 0;
};

// The ADO type code for an ODBC SQL type (the type name tells money from other decimals).
int adoTypeOf(SQLSMALLINT sqlType, std::string_view typeName);
// ADO's DefinedSize: characters for text, bytes for the rest.
long definedSizeOf(int adoType, long columnSize);

// The columns of the statement's current result.
std::vector<OdbcColumn> describeResult(SQLHSTMT stmt, OdbcBackend backend);
// Reads every row of the current result into `out` (whose columns are set from `columns`).
void readResult(SQLHSTMT stmt, const std::vector<OdbcColumn>& columns, StatementResult& out, OdbcBackend backend);

} // namespace kvo::ado::odbc
