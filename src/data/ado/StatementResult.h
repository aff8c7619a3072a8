#pragma once
#include "data/ado/ColumnInfo.h"
#include "platform/Variant.h"
#include <vector>

namespace kvo::ado {

// The outcome of one executed text: its result rows read whole (row-major cells) when it returned
// rows, and the rows it changed.
struct StatementResult {
    std::vector<ColumnInfo> columns;   // empty when the text returned no result set
    std::vector<Variant> cells;        // rowCount() * columns.size() values
    long recordsAffected = -1;         // -1 for texts that change no rows (SELECT, DDL)

    bool hasRows() const { return !columns.empty(); }
    size_t rowCount() const { return columns.empty() ? 0 : cells.size() / columns.size(); }
};

} // namespace kvo::ado
