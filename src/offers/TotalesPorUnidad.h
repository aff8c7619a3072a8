#pragma once
#include "platform/Amount.h"
#include <string>
#include <vector>

namespace kvo {

class GridModel;

// The offer value and the margin of the quantities of one business unit.
struct TotalUnidad {
    Amount total;          // offer price x quantity
    Amount rentabilidad;   // (offer price - cost) x quantity
};

// The totals of business units 1 to `cantidadUNegocios` (at most ten) over every stored line of the
// Insert whose number `numeroInsert` holds (the text of the header's number box), lines without an
// article code left out. Exact amount sums.
std::vector<TotalUnidad> TotalesPorUnidad(const std::string& numeroInsert, int cantidadUNegocios);

// Writes the totals into rows 1 (TOTALES) and 2 (RENTABILIDAD) of the totals grid, unit i in column
// i, with the configured decimals; columns the grid lacks are left out.
void EscribeTotales(GridModel& GridTotales, const std::vector<TotalUnidad>& totales);

} // namespace kvo
