#pragma once
#include "platform/Variant.h"
#include <cstddef>
#include <vector>

namespace kvo::ado {

// Row storage handed back by closed recordsets for the next result read. A row of a few dozen
// cells is past the allocator's per-thread cache, and a lookup opens one at every call. A buffer
// is owned by one result at a time: it comes back only when the recordset that held it closes or
// goes, emptied.

// An empty buffer for a result of about `cells` cells: a kept one when one is large enough.
std::vector<Variant> takeCellBuffer(size_t cells);
// Empties `cells` and keeps its storage when there is room; frees it otherwise.
void giveBackCellBuffer(std::vector<Variant>&& cells) noexcept;

} // namespace kvo::ado
