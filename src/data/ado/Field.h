#pragma once
#include "platform/Variant.h"
#include <string>

namespace kvo::ado {

class Recordset;
struct ColumnInfo;

// One column of a recordset at its current row, as ADO's Field. A light handle: it reads the
// recordset each time, so it follows the moves. Value() on no current row (BOF/EOF) throws
// adErrNoCurrentRecord (3021).
class Field {
public:
    Field(Recordset& owner, long index) : rs_(&owner), index_(index) {}

    const std::string& Name() const;
    const Variant& Value() const;
    // The value moved out of a read-only recordset's current row, which then holds Empty there:
    // for a reader that reads each field of a row once and keeps it. 3251 on an editable one.
    Variant take();
    // Assigning starts an edit of the current row (or fills the row begun with AddNew); stored by
    // Update or when the recordset moves on. Read-only recordsets throw 3251.
    void setValue(Variant value);
    Field& operator=(Variant value) { setValue(std::move(value)); return *this; }

    int Type() const;            // ADO DataTypeEnum
    long DefinedSize() const;
    int Precision() const;
    int NumericScale() const;
    long ActualSize() const;     // text length in bytes, fixed size for the others, 0 for Null
    long index() const { return index_; }
    const ColumnInfo& info() const;

private:
    Recordset* rs_;
    long index_;
};

} // namespace kvo::ado
