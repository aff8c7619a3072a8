/*
 * Reads a column's declared type in two steps: it splits the text into an upper-case name and up
 * to two arguments in parentheses, then matches the name against the known types. The match fills
 * in the ADO code, size, precision and scale along with the kind of value to build. Names with no
 * exact match are tried by the pieces of text they contain, and what still fits nothing becomes
 * Dynamic. Nothing here reports an error: a malformed declaration yields whatever could be read.
 */
#include "data/ado/sqlite/DeclaredType.h"
#include "data/ado/Constants.h"
#include <cctype>
#include <string>

namespace kvo::ado::sqlite {

DeclaredType declaredType(std::string_view decl)
{
    using V = DeclaredType::Value;
    DeclaredType t;
    std::string name;
    size_t i = 0;
    while (i < decl.size() && decl[i] == ' ')
        ++i;
    // Blanks inside the name are kept so that "DOUBLE PRECISION" and "CHARACTER VARYING" match
    // whole; the ones before a parenthesis are trimmed afterwards.
    while (i < decl.size() && (std::isalnum(static_cast<unsigned char>(decl[i])) || decl[i] == '_' || decl[i] == ' ')
           && decl[i] != '(') {
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(decl[i])));
        ++i;
    }
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    // -1 marks an argument that was not given, which a scale of 0 must not be confused with.
    long args[2] = {-1, -1};
    bool isMax = false;
    if (i < decl.size() && decl[i] == '(') {
        int k = 0;
        ++i;
        // For "DECIMAL(10, 2)" the first turn reads 10 and steps over the comma, the second skips
        // the blank and reads 2.
        while (i < decl.size() && decl[i] != ')' && k < 2) {
            while (i < decl.size() && decl[i] == ' ')
                ++i;
            if (i < decl.size() && std::isdigit(static_cast<unsigned char>(decl[i]))) {
                long v = 0;
                // The limit is tested before each digit, so the value stays below 1000000000 and
                // fits a 32-bit long: "1234567890" gives 123456789, and the last digit is skipped
                // below.
                while (i < decl.size() && std::isdigit(static_cast<unsigned char>(decl[i])) && v < 100000000)
                    v = v * 10 + (decl[i++] - '0');
                args[k] = v;
            } else if (decl.substr(i, 3) == "MAX" || decl.substr(i, 3) == "max") {
                isMax = true;
                i += 3;
            }
            while (i < decl.size() && decl[i] != ',' && decl[i] != ')')
                ++i;
            if (i < decl.size() && decl[i] == ',')
                ++i;
            ++k;
        }
    }
    auto set = [&](V v, int type, long size, int precision = 0, int scale = 0) {
        t.value = v;
        t.adoType = type;
        t.definedSize = size;
        t.precision = precision;
        t.numericScale = scale;
    };
    constexpr long kLong = 2147483647;
    // A text type without a length, or with length 0, counts as one character long.
    long len = args[0] > 0 ? args[0] : 1;
    if (name.empty())
        return t;
    // Exact names must come before the searches by content: BIGINT also contains INT and would
    // otherwise come out as a four-byte adInteger. Among the searches the first to match wins, so
    // INT goes ahead of CHAR.
    if (name == "INT" || name == "INTEGER" || name == "MEDIUMINT")
        set(V::Integer, adInteger, 4, 10);
    else if (name == "BIGINT")
        set(V::Integer, adBigInt, 8, 19);
    else if (name == "SMALLINT")
        set(V::Integer, adSmallInt, 2, 5);
    else if (name == "TINYINT")
        set(V::Integer, adUnsignedTinyInt, 1, 3);
    else if (name == "BIT" || name == "BOOLEAN")
        set(V::Boolean, adBoolean, 2);
    else if (name == "MONEY")
        set(V::Amount, adCurrency, 8, 19, 4);
    else if (name == "SMALLMONEY")
        set(V::Amount, adCurrency, 4, 10, 4);
    else if (name == "FLOAT" || name == "DOUBLE" || name == "DOUBLE PRECISION")
        set(V::Double, adDouble, 8, 15);
    else if (name == "REAL")
        set(V::Double, adSingle, 4, 7);
    else if (name == "NUMERIC" || name == "DECIMAL") {
        // "NUMERIC" alone means 18 digits and scale 0. Up to four decimals fit an Amount, so
        // DECIMAL(10,2) gives one, while NUMERIC(12,6) is read as a Double.
        int precision = args[0] > 0 ? static_cast<int>(args[0]) : 18;
        int scale = args[1] >= 0 ? static_cast<int>(args[1]) : 0;
        set(scale <= 4 ? V::Amount : V::Double, adNumeric, 19, precision, scale);
    } else if (name == "DATETIME" || name == "SMALLDATETIME" || name == "DATETIME2" || name == "TIMESTAMP")
        set(V::Date, adDBTimeStamp, 16, 23, 3);
    else if (name == "DATE")
        set(V::Date, adDBDate, 6, 10);
    else if (name == "VARCHAR" || name == "CHARACTER VARYING")
        set(V::Text, isMax ? adLongVarChar : adVarChar, isMax ? kLong : len);
    else if (name == "NVARCHAR")
        set(V::Text, isMax ? adLongVarWChar : adVarWChar, isMax ? kLong : len);
    else if (name == "CHAR" || name == "CHARACTER")
        set(V::Text, adChar, len);
    else if (name == "NCHAR")
        set(V::Text, adWChar, len);
    else if (name == "TEXT" || name == "CLOB")
        set(V::Text, adLongVarChar, kLong);
    else if (name == "NTEXT")
        set(V::Text, adLongVarWChar, kLong);
    else if (name == "BLOB" || name == "IMAGE" || name == "VARBINARY")
        set(V::Blob, adLongVarBinary, kLong);
    else if (name.find("INT") != std::string::npos)   // SQLite's own affinity rules for the rest
        set(V::Integer, adInteger, 4, 10);
    else if (name.find("CHAR") != std::string::npos || name.find("TEXT") != std::string::npos)
        set(V::Text, adVarChar, len);
    else if (name.find("REAL") != std::string::npos || name.find("FLOA") != std::string::npos
             || name.find("DOUB") != std::string::npos)
        set(V::Double, adDouble, 8, 15);
    else
        set(V::Dynamic, 0, 0);
    return t;
}

} // namespace kvo::ado::sqlite
