#pragma once
#include "data/ado/ColumnInfo.h"
#include "platform/Variant.h"
#include <memory>
#include <vector>

namespace kvo::ado {

// The outcome of one executed text: its result rows read whole (row-major cells) when it returned
// rows, and the rows it changed.
struct StatementResult {
    // Null when the text returned no result set. Shared (the engine keeps one per cached statement).
    std::shared_ptr<const std::vector<ColumnInfo>> columns;
    std::vector<Variant> cells;        // rowCount() * columnCount() values
    long recordsAffected = -1;         // -1 for texts that change no rows (SELECT, DDL)

    bool hasRows() const { return columns != nullptr; }
    size_t columnCount() const { return columns ? columns->size() : 0; }
    size_t rowCount() const { return columnCount() == 0 ? 0 : cells.size() / columnCount(); }
};

} // namespace kvo::ado
