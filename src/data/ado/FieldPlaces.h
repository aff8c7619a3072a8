#pragma once
#include "data/ado/ColumnInfo.h"
#include <memory>
#include <string_view>
#include <vector>

namespace kvo::ado {

// The place of the column called `name` in `columns` (case ignored, the first of equal names
// wins); -1 when there is none or no columns. The opens of one prepared statement share their
// column description, so the places asked of the last few descriptions are kept: a reader that
// finds its fields by name at every open scans the columns once for each name.
long fieldPlace(const std::shared_ptr<const std::vector<ColumnInfo>>& columns, std::string_view name);

} // namespace kvo::ado
