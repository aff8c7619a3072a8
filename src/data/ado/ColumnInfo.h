#pragma once
#include <string>

namespace kvo::ado {

// What the engine tells about one result or table column.
struct ColumnInfo {
    std::string name;
    int type = 0;               // ADO DataTypeEnum code (Constants.h)
    long definedSize = 0;       // characters for text, bytes for the others (ADO's DefinedSize)
    int precision = 0;          // numeric and decimal columns
    int numericScale = 0;
    bool nullable = true;
    bool key = false;           // part of the table's primary key
    bool autoIncrement = false; // an identity column
    std::string baseTable;      // the table a result column comes from (empty for expressions)
    std::string baseColumn;
    std::string declaredType;   // as the schema declares it ("VARCHAR(25)", "MONEY")
};

} // namespace kvo::ado
