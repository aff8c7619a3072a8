#pragma once
#include "dbgrid/OleColor.h"
#include <cstdint>
#include <string>

namespace kvo {

struct StatusPanels;
class GridModel;
class Pestanas;

// What a voucher window shows of its entry grids: the control totals per visible tab, the detail
// of the current row in the status bar, and row or column colours.

namespace colorcontrol {
constexpr OleColor Resumen = 0xC0FFFF;    // light yellow: a tab's summary row
constexpr OleColor Apertura = 0xC0E0FF;   // light orange: a breakdown row
constexpr OleColor Cierre = 0xFF0000;     // blue: the row after the last summary
constexpr OleColor Marca = 0x00FFFF;      // yellow: the painting default
} // namespace colorcontrol

// Cuts the totals grid to two rows and writes one summary row per visible tab (tasks, articles,
// other concepts), titled with the tab's caption; for articles, with AbiertoPorRubro or
// AbiertoPorTipo, one row per group code in gTotalesPorGrupo follows. The row after the last is
// painted blue. Errors go to the standard error dialog under "TotalizadorControl".
void TotalizadorControl(const GridModel* MSFlexGrid1, const GridModel* MSFlexGrid2, const GridModel* MSFlexGrid3,
                        GridModel& MSFlexGrid4, const Pestanas& SSTab1, bool AbiertoPorRubro, bool AbiertoPorTipo);

// The hours of the used task rows, totalled in minutes and shown as hours, ":" and two-digit
// minutes ("3:15").
std::string horasTareas(const GridModel* MSFlexGrid1);

// Panel `Columna` gets the text; an index outside the bar throws.
void MuestraDetalle(const std::string& Detalle, StatusPanels& StatB, int32_t Columna);
// Code and description of the current task row into panel 4.
void MuestraDetalleTareas(const GridModel& MSFlexGrid1, StatusPanels& StatB);
// Code and description of the current article row into panel `Columna`, and its available stock
// into the panel keyed "Stock" (any case) when there is one. Errors are passed over.
void MuestraDetalleArticulos(const GridModel& MSFlexGrid2, StatusPanels& StatB, int32_t Columna);
// The detail of the current other-concepts row into panel 4.
void MuestraDetalleOtrosConceptos(const GridModel& MSFlexGrid3, StatusPanels& StatB);

// Paints every cell of row `Fila`; the current column stays, the current row ends at `Fila`.
void PintarFila(int32_t Fila, GridModel& MsFlexGrid, OleColor Color);
// Paints column `Columna` from FilaDesde (-1: row 0) to FilaHasta (-1: the last row); the current
// row stays, the current column ends at `Columna`. Cells outside the grid are passed over.
void PintarColuma(int32_t Columna, GridModel& MsFlexGrid, int32_t FilaDesde, int32_t FilaHasta, OleColor Color);

} // namespace kvo
