#pragma once
#include "data/ado/Recordset.h"
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace kvo::ado {

// A reader's fixed set of field names, read by place: the places are found by name once for each
// column description (every open of one kept statement shares it), so a reader that opens the same
// statement for every article of a run compares no names after the first. The description is held
// while its places are kept, so that another made at its address is never taken for it.
template <size_t N>
class FieldsByPlace {
public:
    explicit FieldsByPlace(const std::array<const char*, N>& names) : names_(names) { places_.fill(-1); }

    // Field `i` of the names, as Fields(name) gives it: 3704 when the recordset is closed, 3265
    // when its result has no such field.
    Field operator()(Recordset& rs, size_t i)
    {
        if (rs.description() != columns_) {
            columns_ = rs.description();
            for (size_t k = 0; k < N; ++k)
                places_[k] = rs.fieldIndex(names_[k]);
        }
        return rs.Fields(places_[i]);
    }

private:
    std::array<const char*, N> names_;
    std::shared_ptr<const std::vector<ColumnInfo>> columns_;
    std::array<long, N> places_;
};

} // namespace kvo::ado
