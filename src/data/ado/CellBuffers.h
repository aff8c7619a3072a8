#pragma once
#include "platform/Variant.h"
#include <cstddef>
#include <string>
#include <vector>

namespace kvo::ado {

// Row storage handed back by closed recordsets for the next result read. A row of a few dozen
// cells is past the allocator's per-thread cache, and a lookup opens one at every call. A buffer
// is owned by one result at a time: it comes back only when the recordset that held it closes or
// goes, emptied.

// An empty buffer for a result of about `cells` cells: a kept one when one is large enough.
std::vector<Variant> takeCellBuffer(size_t cells);
// Empties `cells` and keeps its storage when there is room; frees it otherwise.
void keepCellBuffer(std::vector<Variant>&& cells) noexcept;
// The same, asked where it is called: a recordset closed or moved from has no storage (half the
// calls), and the call alone cost more than that question.
inline void giveBackCellBuffer(std::vector<Variant>&& cells) noexcept
{
    if (cells.capacity() != 0)
        keepCellBuffer(std::move(cells));
}

// The same for a recordset's source text (every open keeps its text, most longer than a string
// holds without the heap): `text` takes the storage of a kept one with room for `chars` when there
// is one, and its own is kept in its place.
void roomForText(std::string& text, size_t chars) noexcept;
// Keeps the storage of `text` when it is worth keeping and there is room; `text` is left to be freed.
void giveBackText(std::string& text) noexcept;

} // namespace kvo::ado
