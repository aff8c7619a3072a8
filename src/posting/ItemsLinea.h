#pragma once
#include "posting/MovimientoStock.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

class GridModel;

// What the item loop of a grid line needs to know of the pass that posts it.
struct PasadaItems {
    int signo = 1;                 // +1 goods come in, -1 they go out
    bool esTransferencia = false;  // a transfer: its incoming pass posts the outgoing pass's items
    std::string loteFijo;          // lot for incoming lines without one of their own (maybe automatic)
};

// One lot, serial or size item of a line: one movement (nroItem counts from 1 as the line counts
// them, so items given back leave gaps).
using ItemLinea = ItemMovimiento;

// The items of line `fila` of the articles grid, in order, each to become one movement. Items of
// quantity 0 are left out (they take no sequence number); the first item is always read, so a line
// without lists gives one item of its whole quantity. On an outgoing pass a blank size-code cell
// (column 61) is set to "0" in the grid.
//
// No item multiplies the line's quantity: on an incoming line of several items, an item whose
// quantity the lists do not give (every item of a line that asks neither size codes nor serials,
// or of a perishable line; a lot of a line that asks for serials but lists none) is one unit and
// the last one the rest, so the items add up to the line.
// The incoming pass of a transfer reads the line as its outgoing pass did (lot, serial and quantity
// from columns 21 and 22).
std::vector<ItemLinea> itemsDeLinea(GridModel& grilla, int fila, const PasadaItems& pasada);

// Whether the items' quantities add up to the line's quantity (column 7), to the fourth decimal. A
// line whose lists do not (lots left from another article, a quantity typed after the lots were
// chosen) would post a stock the voucher does not say.
// A single outgoing item in another unit moves the line's quantity whatever its list says.
bool itemsSumanLaLinea(const GridModel& grilla, int fila, const std::vector<ItemLinea>& items,
                       const PasadaItems& pasada);

// A size-code item as an outgoing line holds it: trimmed, without the one trailing character 255
// that the capture appends, at key width 25.
std::string loteTalleSalida(std::string_view item);

// The query of the greatest automatic lot: lots made only of digits (at most 18 of them).
std::string sentenciaLoteAutomatico();
// The next automatic lot: the greatest all-digit lot of any movement plus 1; "1" when there is
// none. Errors of the query reach the caller.
std::string ObtieneLoteAutomatico();

} // namespace kvo
