/*
 * Gives access to one column of a Recordset: a Field holds the Recordset and an index and asks it
 * on each call, so values and column details come from there.
 */
#include "data/ado/Field.h"
#include "data/ado/Recordset.h"

namespace kvo::ado {

const ColumnInfo& Field::info() const
{
    return rs_->columns()[static_cast<size_t>(index_)];
}

const std::string& Field::Name() const { return info().name; }
const Variant& Field::Value() const { return rs_->value(index_); }
Variant Field::take() { return rs_->take(index_); }
void Field::setValue(Variant value) { rs_->assign(index_, std::move(value)); }
int Field::Type() const { return info().type; }
long Field::DefinedSize() const { return info().definedSize; }
int Field::Precision() const { return info().precision; }
int Field::NumericScale() const { return info().numericScale; }

// Null and Empty give 0 and text its length in bytes, so "ABC" gives 3; other values report the
// column's defined size.
long Field::ActualSize() const
{
    const Variant& v = Value();
    if (v.isNull() || v.isEmpty())
        return 0;
    if (const std::string* s = v.textPtr())
        return static_cast<long>(s->size());
    return info().definedSize;
}

} // namespace kvo::ado
