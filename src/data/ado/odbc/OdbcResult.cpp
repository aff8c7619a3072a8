/*
 * Turns the result of an executed ODBC statement into ADO column descriptions and Variant cells.
 * describeResult asks the driver about each column and maps its SQL type to an ADO type, and
 * readResult then fetches the rows, with that ADO type choosing the C type a cell is read as. The
 * columns given to readResult must describe the statement's current result, since cells are
 * matched to them by position alone. Cells form one flat list, row after row. Attributes the
 * driver won't give become empty text or zero, while fetches and reads go through check.
 */
#include "data/ado/odbc/OdbcResult.h"
#include "data/SqlText.h"
#include "data/ado/Constants.h"
#include "data/ado/odbc/OdbcDiagnostics.h"
#include "platform/Amount.h"
#include "platform/DateTime.h"
#include "platform/NumberText.h"
#include "platform/VectorState.h"
#include <sqlext.h>
#include <memory>
#include <string>

namespace kvo::ado::odbc {
namespace {

constexpr int adGUID = 72;

// A field the driver refuses gives empty text instead of an error, so one missing attribute does
// not stop describeResult.
std::string columnText(SQLHSTMT stmt, SQLUSMALLINT column, SQLUSMALLINT field)
{
    char buf[512] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLColAttribute(stmt, column, field, buf, sizeof buf, &length, nullptr)))
        return {};
    return buf;
}

SQLLEN columnNumber(SQLHSTMT stmt, SQLUSMALLINT column, SQLUSMALLINT field)
{
    SQLLEN value = 0;
    if (!SQL_SUCCEEDED(SQLColAttribute(stmt, column, field, nullptr, 0, nullptr, &value)))
        return 0;
    return value;
}

// Text and binary data read whole, in as many parts as the driver gives it.
bool readLong(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT cType, std::string& out, OdbcBackend backend)
{
    out.clear();
    char buf[4096];
    // The driver ends each character part with a null byte that takes room in buf but is not data,
    // so a full part carries 4095 bytes of text or 4096 of binary.
    const size_t terminator = cType == SQL_C_CHAR ? 1 : 0;
    for (;;) {
        SQLLEN ind = 0;
        SQLRETURN rc = SQLGetData(stmt, column, cType, buf, sizeof buf, &ind);
        if (rc == SQL_NO_DATA)
            return true;
        check(rc, SQL_HANDLE_STMT, stmt, backend, "SQLGetData");
        if (ind == SQL_NULL_DATA)
            return false;
        const size_t room = sizeof buf - terminator;
        // The indicator tells what was left before this call, not what was put in buf. A text of
        // 10000 bytes reports 10000, 5905 and 1810, and the parts taken are 4095, 4095 and 1810.
        // With SQL_NO_TOTAL the length is unknown and a full buffer is taken.
        const size_t got = (ind == SQL_NO_TOTAL || static_cast<size_t>(ind) > room) ? room : static_cast<size_t>(ind);
        out.append(buf, got);
        // A cut part comes back as SQL_SUCCESS_WITH_INFO and the loop goes on; plain SQL_SUCCESS
        // marks the last one.
        if (rc == SQL_SUCCESS)
            return true;
    }
}

Variant readValue(SQLHSTMT stmt, SQLUSMALLINT column, const OdbcColumn& c, OdbcBackend backend)
{
    SQLLEN ind = 0;
    switch (c.info.type) {
    case adSmallInt:
    case adInteger:
    case adTinyInt:
    case adUnsignedTinyInt:
    case adBigInt: {
        SQLBIGINT v = 0;
        check(SQLGetData(stmt, column, SQL_C_SBIGINT, &v, 0, &ind), SQL_HANDLE_STMT, stmt, backend, "SQLGetData");
        return ind == SQL_NULL_DATA ? Variant::null() : Variant(static_cast<long long>(v));
    }
    case adBoolean: {
        unsigned char v = 0;
        check(SQLGetData(stmt, column, SQL_C_BIT, &v, 0, &ind), SQL_HANDLE_STMT, stmt, backend, "SQLGetData");
        return ind == SQL_NULL_DATA ? Variant::null() : Variant(v != 0);
    }
    case adSingle:
    case adDouble: {
        double v = 0;
        check(SQLGetData(stmt, column, SQL_C_DOUBLE, &v, 0, &ind), SQL_HANDLE_STMT, stmt, backend, "SQLGetData");
        return ind == SQL_NULL_DATA ? Variant::null() : Variant(v);
    }
    case adCurrency:
    case adNumeric:
    case adDecimal: {
        // Read as text so that the decimal digits arrive without first passing through a double.
        std::string text;
        if (!readLong(stmt, column, SQL_C_CHAR, text, backend))
            return Variant::null();
        // Money and decimals of up to four places are amounts; wider ones are numbers.
        if (c.info.type == adCurrency || c.info.numericScale <= 4)
            if (auto a = Amount::parse(text))
                return Variant(*a);
        // Reached by wider scales and by text that Amount did not parse. If this fails too, the
        // driver's own text is returned, so the value is not lost.
        if (auto n = NumberText::exact(text))
            return Variant(n->toDouble());
        return Variant(text);
    }
    case adDBDate:
    case adDBTime:
    case adDBTimeStamp:
    case adDate: {
        SQL_TIMESTAMP_STRUCT ts{};
        check(SQLGetData(stmt, column, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &ind), SQL_HANDLE_STMT, stmt, backend,
              "SQLGetData");
        if (ind == SQL_NULL_DATA)
            return Variant::null();
        // The fraction is in nanoseconds and is cut to milliseconds: 123000000 becomes 123. Parts
        // that give no DateTime are returned as null.
        auto d = DateTime::fromParts(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second,
                                     static_cast<int>(ts.fraction / 1000000));
        return d ? Variant(*d) : Variant::null();
    }
    case adBinary:
    case adVarBinary:
    case adLongVarBinary: {
        std::string bytes;
        return readLong(stmt, column, SQL_C_BINARY, bytes, backend) ? Variant(bytes) : Variant::null();
    }
    // Character types land here, and so do GUIDs, which have no case of their own and are read in
    // their text form.
    default: {
        std::string text;
        return readLong(stmt, column, SQL_C_CHAR, text, backend) ? Variant(text) : Variant::null();
    }
    }
}

} // namespace

int adoTypeOf(SQLSMALLINT sqlType, std::string_view typeName)
{
    switch (sqlType) {
    case SQL_CHAR:
        return adChar;
    case SQL_VARCHAR:
        return adVarChar;
    case SQL_LONGVARCHAR:
        return adLongVarChar;
    case SQL_WCHAR:
        return adWChar;
    case SQL_WVARCHAR:
        return adVarWChar;
    case SQL_WLONGVARCHAR:
        return adLongVarWChar;
    case SQL_SMALLINT:
        return adSmallInt;
    case SQL_INTEGER:
        return adInteger;
    case SQL_TINYINT:
        return adUnsignedTinyInt;
    case SQL_BIGINT:
        return adBigInt;
    case SQL_REAL:
        return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return adDouble;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        // For example "smallmoney" gives adCurrency and "decimal" gives adNumeric; the type name
        // matters for these two SQL types only.
        return sqltext::containsNoCase(typeName, "MONEY") ? adCurrency : adNumeric;
    case SQL_BIT:
        return adBoolean;
    // Dates and times have two codes each, one from ODBC 3 and one from ODBC 2, and a driver may
    // report either.
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return adDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return adDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return adDBTimeStamp;
    case SQL_BINARY:
        return adBinary;
    case SQL_VARBINARY:
        return adVarBinary;
    case SQL_LONGVARBINARY:
        return adLongVarBinary;
    case SQL_GUID:
        return adGUID;
    default:
        return adVarChar;
    }
}

// Fixed-size types ignore columnSize because ODBC counts digits or display characters there: an
// INTEGER column reports 10 but takes 4 bytes.
long definedSizeOf(int adoType, long columnSize)
{
    switch (adoType) {
    case adSmallInt:
    case adBoolean:
        return 2;
    case adInteger:
    case adSingle:
        return 4;
    case adBigInt:
    case adDouble:
    case adCurrency:
        return 8;
    case adTinyInt:
    case adUnsignedTinyInt:
        return 1;
    case adNumeric:
    case adDecimal:
        return 19;
    case adDBDate:
        return 6;
    case adDBTime:
        return 6;
    case adDBTimeStamp:
        return 16;
    case adGUID:
        return 16;
    default:
        return columnSize;
    }
}

std::vector<OdbcColumn> describeResult(SQLHSTMT stmt, OdbcBackend backend)
{
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(stmt, &count), SQL_HANDLE_STMT, stmt, backend, "SQLNumResultCols");
    std::vector<OdbcColumn> out;
    // ODBC numbers columns from 1. A statement without a result set has a count of 0 and gives an
    // empty vector.
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
        char name[512] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = SQL_NULLABLE_UNKNOWN;
        SQLULEN size = 0;
        check(SQLDescribeCol(stmt, i, reinterpret_cast<SQLCHAR*>(name), sizeof name, &nameLength, &type, &size,
                             &digits, &nullable),
              SQL_HANDLE_STMT, stmt, backend, "SQLDescribeCol");
        OdbcColumn c;
        c.sqlType = type;
        c.info.name = name;
        c.info.declaredType = columnText(stmt, i, SQL_DESC_TYPE_NAME);
        c.info.type = adoTypeOf(type, c.info.declaredType);
        c.info.definedSize = definedSizeOf(c.info.type, static_cast<long>(size));
        // For decimals ODBC's column size is the number of digits; for other types the precision
        // is left at 0.
        c.info.precision = (c.info.type == adNumeric || c.info.type == adDecimal || c.info.type == adCurrency)
            ? static_cast<int>(size) : 0;
        c.info.numericScale = digits;
        c.info.nullable = nullable != SQL_NO_NULLS;
        c.info.autoIncrement = columnNumber(stmt, i, SQL_DESC_AUTO_UNIQUE_VALUE) == SQL_TRUE;
        c.info.baseTable = columnText(stmt, i, SQL_DESC_BASE_TABLE_NAME);
        c.info.baseColumn = columnText(stmt, i, SQL_DESC_BASE_COLUMN_NAME);
        // A base column name means nothing without its table, so the two are either given together
        // or the column is dropped.
        if (c.info.baseTable.empty())
            c.info.baseColumn.clear();
        out.push_back(std::move(c));
    }
    return out;
}

// Replaces the columns of `out` but appends to its cells. With three columns and cells empty at
// the start, row r (from 0) begins at cell 3 * r.
void readResult(SQLHSTMT stmt, const std::vector<OdbcColumn>& columns, StatementResult& out, OdbcBackend backend)
{
    auto infos = std::make_shared<std::vector<ColumnInfo>>();
    for (const OdbcColumn& c : columns)
        infos->push_back(c.info);
    out.columns = std::move(infos);
    clearUpperVectorState();   // the rows are read with SSE moves
    for (;;) {
        SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, stmt, backend, "SQLFetch");
        // Cells are read from left to right because many drivers allow SQLGetData only in rising
        // column order.
        for (size_t i = 0; i < columns.size(); ++i)
            out.cells.push_back(readValue(stmt, static_cast<SQLUSMALLINT>(i + 1), columns[i], backend));
    }
}

} // namespace kvo::ado::odbc
