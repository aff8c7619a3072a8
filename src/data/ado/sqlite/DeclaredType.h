#pragma once
#include <string_view>

namespace kvo::ado::sqlite {

// How a declared column type reads back: the ADO type code and size the caller sees, and the kind
// of value the engine builds from what SQLite stored.
struct DeclaredType {
    enum class Value { Dynamic, Integer, Boolean, Double, Amount, Text, Date, Blob };
    Value value = Value::Dynamic;   // Dynamic: an expression column, typed by what it holds
    int adoType = 0;
    long definedSize = 0;
    int precision = 0;
    int numericScale = 0;
};

// "VARCHAR(25)" -> adVarChar 200, 25; "MONEY" -> adCurrency 6; "INT" -> adInteger 3; "BIT" ->
// adBoolean 11; "DATETIME" -> adDBTimeStamp 135 ... An empty declaration gives Dynamic.
DeclaredType declaredType(std::string_view declaration);

} // namespace kvo::ado::sqlite
