#pragma once
#include <optional>
#include <string>

namespace kvo::edicion {

// Columns of the articles grid; the quantities follow from column 10, one per business unit
// shown, and the line's ID is always the last column.
namespace col {
enum : int {
    Ordinal = 0, Articulo = 1, Descripcion = 2, Presentacion = 3, Marca = 4, Costo = 5, Precio = 6,
    MupAnterior = 7, PrecioOferta = 8, MupActual = 9, PrimeraCantidad = 10
};
}

// What the in-cell editor carries for a column: the field name that validation and storing go
// by, the lookup table (none: nothing is looked up there) and the most characters it takes.
struct Propiedades {
    std::string DataField;
    std::optional<std::string> Tag;
    int MaxLength = 25;
};
Propiedades propiedades(int columna);

// Whether a cell may be typed into: the code only on a line without one, the offer, the markup
// and the quantities of the units shown always, nothing else (never the ID, the last column).
bool editable(int columna, int columnas, int unidades, bool codigoVacio);

// Where the current cell stands and what the move depends on.
struct Celda {
    int Row = 1;
    int Col = 1;
    int Rows = 2;
    int Cols = 2;
    int FixedRows = 1;
    bool ultimaPagina = true;   // the grid shows its last page
    bool proximaFila = false;   // "Proxima Fila" ticked: Enter goes down the column
    int unidades = 0;           // business units shown (quantity columns)
    bool sinCodigo = false;            // the current line has no article code yet
    bool siguienteSinCodigo = true;    // nor the next one (a line past the last has none)
};

// A row added by the move: none, one at the end (not made current), or one right after the
// current row.
enum class Alta { Ninguna, AlFinal, Despues };

struct Movida {
    int Row = 0;
    int Col = 0;
    Alta alta = Alta::Ninguna;
    bool desplaza = true;   // scroll one row when the new cell lies below the area
    bool paginaSiguiente = false;   // Row and Col are on the next page, loaded first
};

// A key on a cell that cannot be edited moves on instead: down the column with "Proxima Fila"
// or from the last column, else one column right. Past a page's last row every forward move goes
// on to the next page's first row; past the last page's, a row is added.
Movida saltaCelda(const Celda& c);

// The move after an edit ended with `tecla` (Enter, Tab, Esc, Up, Down; any other stays), `shift`
// its shift state (Shift+Tab goes back). Enter and Tab land on a cell that can be typed into, or
// keep the cell; past a page's last row they go on as saltaCelda does.
Movida trasEdicion(const Celda& c, int tecla, int shift = 0);

} // namespace kvo::edicion
