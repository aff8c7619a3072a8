#include "offers/EdicionArticulos.h"
#include "dbgrid/KeyCodes.h"

namespace kvo::edicion {

Propiedades propiedades(int columna)
{
    const std::string articulos = "v_ma_articulos";
    switch (columna) {
    case col::Articulo: return {"IDARTICULO", articulos, 25};
    case col::Descripcion: return {"Descripcion", articulos, 25};
    case col::Presentacion: return {"Presentacion", articulos, 50};
    case col::Marca: return {"Marca", articulos, 50};
    case col::Costo: return {"Costo", std::nullopt, 25};
    case col::Precio: return {"Precio", std::nullopt, 25};
    case col::MupAnterior: return {"MupAnterior", std::nullopt, 25};
    case col::PrecioOferta: return {"PrecioOferta", std::nullopt, 25};
    case col::MupActual: return {"MupActual", std::nullopt, 25};
    default: break;
    }
    if (columna >= col::PrimeraCantidad)
        return {"CANTIDAD" + std::to_string(columna - 9), std::string("CANTIDAD"), 25};
    return {"", std::nullopt, 25};
}

bool editable(int columna, int columnas, int unidades, bool codigoVacio)
{
    if (columna >= columnas - 1)
        return false;
    if (columna == col::Articulo)
        return codigoVacio;
    if (columna == col::PrecioOferta || columna == col::MupActual)
        return true;
    return columna >= col::PrimeraCantidad && columna <= 9 + unidades;
}

namespace {

// Column `col` of the next page's first row.
Movida paginaSiguiente(const Celda& c, int col) { return {c.FixedRows, col, Alta::Ninguna, false, true}; }

// On the last row: the next page when there is one, else a row at the end; the current cell stays.
Movida alFinal(const Celda& c)
{
    if (!c.ultimaPagina)
        return paginaSiguiente(c, c.Col);
    return {c.Row, c.Col, Alta::AlFinal};
}

bool ultimaFila(const Celda& c) { return c.Row == c.Rows - 1; }

} // namespace

Movida saltaCelda(const Celda& c)
{
    if (c.proximaFila || c.Col == c.Cols - 1)
        return ultimaFila(c) ? alFinal(c) : Movida{c.Row + 1, c.Col};
    return {c.Row, c.Col + 1};
}

namespace {

// The first cell of a line that can be typed into: its code while it has none, else its offer.
int primeraEditable(bool sinCodigo) { return sinCodigo ? col::Articulo : col::PrecioOferta; }

// The next (paso 1) or previous (paso -1) cell of the current line that can be typed into; -1 when
// there is none.
int vecinaEditable(const Celda& c, int paso)
{
    for (int k = c.Col + paso; k >= 0 && k < c.Cols; k += paso)
        if (editable(k, c.Cols, c.unidades, c.sinCodigo))
            return k;
    return -1;
}

// The first cell of the next line that can be typed into; past the page's last line, the next
// page's first line (a stored one, with its code), or a new line past the last page's.
Movida lineaSiguiente(const Celda& c)
{
    if (!ultimaFila(c))
        return {c.Row + 1, primeraEditable(c.siguienteSinCodigo)};
    if (!c.ultimaPagina)
        return paginaSiguiente(c, primeraEditable(false));
    return {c.Rows, col::Articulo, Alta::AlFinal};
}

Movida tabulacion(const Celda& c, bool atras)
{
    if (const int k = vecinaEditable(c, atras ? -1 : 1); k >= 0)
        return {c.Row, k};
    if (!atras && (!ultimaFila(c) || !c.ultimaPagina))
        return lineaSiguiente(c);
    if (atras && c.Row > c.FixedRows) {
        // The last cell of the line above that can be typed into (never its code, the offer
        // and the markup coming after it).
        Celda arriba = c;
        arriba.Col = c.Cols;
        arriba.sinCodigo = false;
        return {c.Row - 1, vecinaEditable(arriba, -1)};
    }
    return {c.Row, c.Col};
}

} // namespace

Movida trasEdicion(const Celda& c, int tecla, int shift)
{
    switch (tecla) {
    case keys::Return:
        // What was typed on a line without its code is stored with the code: that comes next.
        if (c.sinCodigo && c.Col != col::Articulo)
            return {c.Row, col::Articulo};
        if (c.proximaFila && ultimaFila(c) && !c.ultimaPagina)
            return paginaSiguiente(c, c.Col);
        if (c.proximaFila)
            return {c.Row + 1, c.Col, ultimaFila(c) ? Alta::Despues : Alta::Ninguna, false};
        if (c.Col == col::Articulo)
            return {c.Row, primeraEditable(c.sinCodigo)};
        // The offer goes on to the next line, as does the last cell of a line.
        if (const int k = c.Col == col::PrecioOferta ? -1 : vecinaEditable(c, 1); k >= 0)
            return {c.Row, k};
        return lineaSiguiente(c);
    case keys::Tab:
        return tabulacion(c, (shift & keys::ShiftMask) != 0);
    case keys::Up:
        return {c.Row > c.FixedRows ? c.Row - 1 : c.Row, c.Col};
    case keys::Down:
        // Down keeps the column: a row-number cell would leave nothing to type into.
        return {c.Row < c.Rows - 1 ? c.Row + 1 : c.Row, c.Col};
    default:
        return {c.Row, c.Col};
    }
}

} // namespace kvo::edicion
