// The articles grid's column table and the moves of the current cell, without widgets.
#include "offers/EdicionArticulos.h"
#include "dbgrid/KeyCodes.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

using namespace edicion;

TEST(EdicionArticulos, EveryColumnCarriesItsFieldTagAndLength)
{
    struct Caso {
        int col;
        const char* campo;
        const char* tag;   // nullptr: the editor keeps its tag
        int largo;
    };
    // A quantity column names its field by column less 9: column 13 is CANTIDAD4 and column 19 is
    // CANTIDAD10. Columns -1 and 0 stand before the data and give no field, only the default
    // length of 25.
    const Caso casos[] = {
        {-1, "", nullptr, 25},
        {0, "", nullptr, 25},
        {1, "IDARTICULO", "v_ma_articulos", 25},
        {2, "Descripcion", "v_ma_articulos", 25},
        {3, "Presentacion", "v_ma_articulos", 50},
        {4, "Marca", "v_ma_articulos", 50},
        {5, "Costo", nullptr, 25},
        {6, "Precio", nullptr, 25},
        {7, "MupAnterior", nullptr, 25},
        {8, "PrecioOferta", nullptr, 25},
        {9, "MupActual", nullptr, 25},
        {10, "CANTIDAD1", "CANTIDAD", 25},
        {13, "CANTIDAD4", "CANTIDAD", 25},
        {19, "CANTIDAD10", "CANTIDAD", 25},
    };
    for (const Caso& c : casos) {
        const Propiedades p = propiedades(c.col);
        EXPECT_EQ(p.DataField, c.campo) << c.col;
        // An absent tag means that the editor keeps the one it has, which differs from an empty
        // tag; presence is therefore checked first, and the text only when there is one.
        EXPECT_EQ(p.Tag.has_value(), c.tag != nullptr) << c.col;
        if (c.tag && p.Tag)
            EXPECT_EQ(*p.Tag, c.tag) << c.col;
        EXPECT_EQ(p.MaxLength, c.largo) << c.col;
    }
}

TEST(EdicionArticulos, OnlyTheCodeOfANewLineTheOfferTheMarkupAndTheUnitsShownAreEditable)
{
    for (int unidades : {4, 10}) {
        // With 4 units there are 15 columns, 0 to 14, and the ID is the last. The loop runs from
        // -1 to 15, so it also asks about a column on either side of the grid.
        const int columnas = 10 + unidades + 1;   // ... quantities, ID
        for (int c = -1; c <= columnas; ++c) {
            // With 4 units this holds for columns 10 to 13; with 10 units, for 10 to 19.
            const bool cantidad = c >= 10 && c <= 9 + unidades;
            const bool esperado = c == 8 || c == 9 || cantidad;
            EXPECT_EQ(editable(c, columnas, unidades, false), esperado) << unidades << " units, column " << c;
            // The last argument marks a line that has no code yet. It opens column 1 and changes
            // nothing else, so a stored line's article cannot be replaced by typing.
            EXPECT_EQ(editable(c, columnas, unidades, true), esperado || c == 1) << unidades << " units, column " << c;
        }
    }
    // The ID column is never typed into, even when fewer columns came than units configured.
    EXPECT_FALSE(editable(12, 13, 4, true));
}

// Four units: quantities in columns 10 to 13, the ID in 14; the lines have their codes.
Celda celda(int row, int col, int rows, bool ultimaPagina = true, bool proximaFila = false, bool sinCodigo = false,
            bool siguienteSinCodigo = false)
{
    // The values are in the order of the fields of Celda, so a field added there must be added
    // here in its place. With rows = 6 the lines are rows 1 to 5, row 0 being the heading, and a
    // new line would be row 6.
    return {row, col, rows, 15, 1, ultimaPagina, proximaFila, 4, sinCodigo, siguienteSinCodigo};
}

// `siguiente`: the cell is on the next page, which loads first.
void esperaMovida(const Movida& m, int row, int col, Alta alta, const char* caso, bool siguiente = false)
{
    EXPECT_EQ(m.Row, row) << caso;
    EXPECT_EQ(m.Col, col) << caso;
    EXPECT_EQ(m.alta, alta) << caso;
    // Checked in every case, because row 1 of this page and row 1 of the next differ in this flag
    // alone.
    EXPECT_EQ(m.paginaSiguiente, siguiente) << caso;
}

TEST(EdicionArticulos, AReadOnlyCellMovesOnOrAddsARowOnTheLastPage)
{
    // The plain step goes one column right, whether or not the cell reached can be edited. Proxima
    // Fila steps down in the same column instead.
    esperaMovida(saltaCelda(celda(2, 5, 6)), 2, 6, Alta::Ninguna, "cost: one column right");
    esperaMovida(saltaCelda(celda(2, 5, 6, true, true)), 3, 5, Alta::Ninguna, "Proxima Fila: one row down");
    esperaMovida(saltaCelda(celda(5, 5, 6, true, true)), 5, 5, Alta::AlFinal, "Proxima Fila, last row: a row added");
    esperaMovida(saltaCelda(celda(5, 5, 6, false, true)), 1, 5, Alta::Ninguna,
                 "Proxima Fila, last row, other page: the next page's first", true);
    // Column 14 has nothing to its right, so even without Proxima Fila the step goes down, and at
    // the last line it follows the same page rule.
    esperaMovida(saltaCelda(celda(2, 14, 6)), 3, 14, Alta::Ninguna, "ID column: one row down");
    esperaMovida(saltaCelda(celda(5, 14, 6)), 5, 14, Alta::AlFinal, "ID column, last row: a row added");
    esperaMovida(saltaCelda(celda(5, 14, 6, false)), 1, 14, Alta::Ninguna, "ID column, last row, other page", true);
    esperaMovida(saltaCelda(celda(5, 1, 6)), 5, 2, Alta::Ninguna, "a code already typed: one column right");
}

TEST(EdicionArticulos, EnterTabUpAndDownMoveAfterAnEdit)
{
    using keys::Down, keys::Return, keys::Tab, keys::Up;
    const int atras = keys::ShiftMask;
    // Return goes by column: from the offer it moves to the next line, landing on the code (1) if
    // that line has none and on the offer (8) otherwise; from the markup or a unit it goes one
    // right; from the last unit, 13, it goes on to the next line. A line still without code sends
    // Return back to its own code first. Tab stays within the editable columns, so back from 8 on
    // a stored line means column 13 of the line above.
    const struct {
        Celda desde;
        int tecla;
        int shift;
        int row, col;
        Alta alta;
        const char* caso;
        // Has a default, so that cases which stay on the page can leave it out.
        bool siguiente = false;   // on the next page
    } casos[] = {
        {celda(2, 8, 6, true, false, false, true), Return, 0, 3, 1, Alta::Ninguna, "offer: the next new line's code"},
        {celda(2, 8, 6), Return, 0, 3, 8, Alta::Ninguna, "offer: the next stored line's offer, never its code"},
        {celda(5, 8, 6), Return, 0, 6, 1, Alta::AlFinal, "offer, last row: new line"},
        {celda(5, 8, 6, false), Return, 0, 1, 8, Alta::Ninguna, "offer, last row, other page: the next page's", true},
        {celda(5, 8, 6, false, false, false, true), Return, 0, 1, 8, Alta::Ninguna,
         "so when nothing follows on the page", true},
        {celda(5, 13, 6, false), Return, 0, 1, 8, Alta::Ninguna, "last unit, last row, other page", true},
        {celda(5, 9, 6, false), Return, 0, 5, 10, Alta::Ninguna, "markup, last row, other page: one right"},
        {celda(2, 8, 6, true, false, true), Return, 0, 2, 1, Alta::Ninguna, "offer on a line without code: its code"},
        {celda(2, 11, 6, true, true, true), Return, 0, 2, 1, Alta::Ninguna, "so with Proxima Fila too"},
        {celda(2, 1, 6, true, false, true), Return, 0, 2, 1, Alta::Ninguna, "code still empty"},
        {celda(2, 1, 6, true, true, true), Return, 0, 3, 1, Alta::Ninguna, "code still empty, Proxima Fila: down"},
        {celda(2, 1, 6), Return, 0, 2, 8, Alta::Ninguna, "code typed: to the offer"},
        {celda(2, 9, 6), Return, 0, 2, 10, Alta::Ninguna, "markup: one right"},
        {celda(2, 13, 6), Return, 0, 3, 8, Alta::Ninguna, "last unit: the next line, never the ID column"},
        {celda(2, 10, 6, true, true), Return, 0, 3, 10, Alta::Ninguna, "Proxima Fila"},
        {celda(5, 10, 6, true, true), Return, 0, 6, 10, Alta::Despues, "Proxima Fila on the last page's last row"},
        {celda(5, 10, 6, false, true), Return, 0, 1, 10, Alta::Ninguna, "Proxima Fila on another page's last row",
         true},
        {celda(3, 8, 6), Tab, 0, 3, 9, Alta::Ninguna, "tab: the markup after the offer"},
        {celda(3, 1, 6, true, false, true), Tab, 0, 3, 8, Alta::Ninguna, "tab from a new line's code"},
        {celda(3, 13, 6, true, false, false, true), Tab, 0, 4, 1, Alta::Ninguna, "tab past the line: the next one"},
        {celda(3, 13, 6), Tab, 0, 4, 8, Alta::Ninguna, "tab past the line: the next stored line's offer"},
        {celda(5, 13, 6), Tab, 0, 5, 13, Alta::Ninguna, "tab past the last line stays"},
        {celda(5, 13, 6, false), Tab, 0, 1, 8, Alta::Ninguna, "tab past another page's last line", true},
        {celda(5, 10, 6, false), Tab, 0, 5, 11, Alta::Ninguna, "tab on another page's last line"},
        {celda(1, 8, 6, false), Tab, atras, 1, 8, Alta::Ninguna, "shift+tab on another page's first line stays"},
        {celda(5, 10, 6, false), Down, 0, 5, 10, Alta::Ninguna, "down on another page's last line"},
        {celda(3, 10, 6), Tab, atras, 3, 9, Alta::Ninguna, "shift+tab: one back"},
        {celda(3, 8, 6), Tab, atras, 2, 13, Alta::Ninguna, "shift+tab before the offer: the line above's last"},
        {celda(3, 8, 6, true, false, true), Tab, atras, 3, 1, Alta::Ninguna, "shift+tab to a new line's code"},
        {celda(1, 8, 6), Tab, atras, 1, 8, Alta::Ninguna, "shift+tab on the first line stays"},
        {celda(3, 10, 6), Up, 0, 2, 10, Alta::Ninguna, "up"},
        {celda(1, 10, 6), Up, 0, 1, 10, Alta::Ninguna, "up on the first line"},
        {celda(3, 10, 6), Down, 0, 4, 10, Alta::Ninguna, "down"},
        {celda(5, 10, 6), Down, 0, 5, 10, Alta::Ninguna, "down on the last line"},
        {celda(3, 10, 6), keys::Escape, 0, 3, 10, Alta::Ninguna, "esc"},
    };
    // The case's text goes into each failure, since the line reported would otherwise be the same
    // one inside esperaMovida for the whole table.
    for (const auto& c : casos)
        esperaMovida(trasEdicion(c.desde, c.tecla, c.shift), c.row, c.col, c.alta, c.caso, c.siguiente);
    // Proxima Fila on the last line of the last page adds a row and moves to it, as in the table;
    // this move must come back with desplaza off.
    EXPECT_FALSE(trasEdicion(celda(5, 10, 6, true, true), Return).desplaza);
}

} // namespace
} // namespace kvo
