#pragma once
#include "posting/AsientoStockLineas.h"
#include <cstdint>
#include <vector>

namespace kvo {

class GridModel;

// The article side of a stock entry: the inventory account (cuentacontableC) of each article of the
// grid, with quantity (column 7) times unit cost (`columnaCosto`) summed per account, the accounts
// in the order the database groups them. `SoloRegistro` 0 takes every row, n only row n. A cost
// of 0 in column 38 means the article master's cost for what one unit of the line holds, as the
// stock movement takes it. Articles without an account, and codes that are no article, are left
// out. Database errors reach the caller.
std::vector<CuentaAsiento> cuentasAsientoStock(const GridModel& Grid, int32_t SoloRegistro, int columnaCosto);

} // namespace kvo
