#pragma once
#include "lookup/LookupRows.h"
#include "platform/Amount.h"
#include <string>

namespace kvo {

// The quantity keys of the list lookup, on the selected row's cell of the column captioned
// "**Cantidad**" (never the first column). Cells are read and written in the regional form.
class QuantityKeys {
public:
    static constexpr const char* Caption = "**Cantidad**";

    // The quantity column (from 1); 0 when the list has none.
    static int column(const LookupRows& rows);
    // The number a cell holds: its leading number, regional decimal separator; 0 when none.
    static Amount number(std::string_view cell);

    // Insert: the quantity plus one, written with one decimal; the row is ticked.
    static void add(LookupRows& rows, std::size_t row, int column);
    // Delete: the quantity minus one; at 0 or below the cell reads 0 with two decimals and the
    // row is unticked.
    static void subtract(LookupRows& rows, std::size_t row, int column);
    // Shift+Insert: asks for the quantity (the cell's text offered). A number above 0 is written
    // with two decimals and ticks the row; 0 or less writes 0 and unticks it; a cancelled prompt
    // changes nothing; a text that is no number is refused with a message and changes nothing.
    static void ask(LookupRows& rows, std::size_t row, int column);
};

} // namespace kvo
