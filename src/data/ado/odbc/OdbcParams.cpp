/*
 * Binds a list of values to a statement's parameters in order. Each value is copied into a Slot of
 * its own and the driver is given the addresses inside that slot, which it reads when the
 * statement is executed, not when it is bound. The OdbcParams object must therefore live until the
 * execution is over, and bind must not be called again before then.
 */
#include "data/ado/odbc/OdbcParams.h"
#include "data/ado/odbc/OdbcDiagnostics.h"
#include <sqlext.h>

namespace kvo::ado::odbc {

void OdbcParams::bind(SQLHSTMT stmt, std::span<const Variant> values, OdbcBackend backend)
{
    // Makes all slots before the first bind; growing the vector inside the loop could move slots
    // whose addresses the driver already holds.
    slots_.assign(values.size(), Slot{});
    for (size_t i = 0; i < values.size(); ++i) {
        const Variant& v = values[i];
        Slot& s = slots_[i];
        // ODBC numbers parameters from 1.
        const auto n = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN rc = SQL_SUCCESS;
        switch (v.kind()) {
        case Variant::Kind::Empty:
        case Variant::Kind::Null:
            // The indicator alone says null, so there is no data pointer; the type and the size of
            // 1 only fill in the declaration.
            s.indicator = SQL_NULL_DATA;
            rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &s.indicator);
            break;
        case Variant::Kind::Boolean:
            s.bit = v.toBool() ? 1 : 0;
            rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &s.bit, 0, &s.indicator);
            break;
        case Variant::Kind::Integer:
            s.integer = v.toInt();
            rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &s.integer, 0,
                                  &s.indicator);
            break;
        case Variant::Kind::Double:
            s.number = v.toDouble();
            rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &s.number, 0,
                                  &s.indicator);
            break;
        case Variant::Kind::Amount:
            // Exact: the four decimals go as text into a DECIMAL(19,4).
            s.text = v.toAmount().toString();
            s.indicator = static_cast<SQLLEN>(s.text.size());
            rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL, 19, 4, s.text.data(),
                                  static_cast<SQLLEN>(s.text.size()), &s.indicator);
            break;
        case Variant::Kind::Date: {
            const DateTime d = v.toDate();
            s.timestamp.year = static_cast<SQLSMALLINT>(d.year());
            s.timestamp.month = static_cast<SQLUSMALLINT>(d.month());
            s.timestamp.day = static_cast<SQLUSMALLINT>(d.day());
            s.timestamp.hour = static_cast<SQLUSMALLINT>(d.hour());
            s.timestamp.minute = static_cast<SQLUSMALLINT>(d.minute());
            s.timestamp.second = static_cast<SQLUSMALLINT>(d.second());
            // The fraction counts billionths of a second: 250 milliseconds become 250000000. The
            // size 23 below is the length of a text such as 2024-01-31 10:20:30.250, with 3
            // decimals.
            s.timestamp.fraction = static_cast<SQLUINTEGER>(d.millisecond()) * 1000000u;
            rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3,
                                  &s.timestamp, sizeof s.timestamp, &s.indicator);
            break;
        }
        case Variant::Kind::Text:
            s.text = v.toText();
            s.indicator = static_cast<SQLLEN>(s.text.size());
            // An empty text is declared with size 1, since a VARCHAR of size 0 can be refused; the
            // indicator stays 0, so the value arrives as an empty text and not as null.
            rc = SQLBindParameter(stmt, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                  s.text.empty() ? 1 : s.text.size(), 0, s.text.data(),
                                  static_cast<SQLLEN>(s.text.size()), &s.indicator);
            break;
        }
        check(rc, SQL_HANDLE_STMT, stmt, backend, "SQLBindParameter");
    }
}

} // namespace kvo::ado::odbc
