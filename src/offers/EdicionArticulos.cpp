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

// On the last row: a row at the end when the last page is shown; the current cell stays.
Movida alFinal(const Celda& c)
{
    Movida m{c.Row, c.Col};
    if (c.ultimaPagina)
        m.alta = Alta::AlFinal;
    return m;
}

bool ultimaFila(const Celda& c) { return c.Row == c.Rows - 1; }

} // namespace

Movida saltaCelda(const Celda& c)
{
    if (c.proximaFila || c.Col == c.Cols - 1)
        return ultimaFila(c) ? alFinal(c) : Movida{c.Row + 1, c.Col};
    return {c.Row, c.Col + 1};
}

Movida trasEdicion(const Celda& c, int tecla, bool codigoVacio)
{
    switch (tecla) {
    case keys::Return:
        if (c.proximaFila)
            return {c.Row + 1, c.Col, ultimaFila(c) ? Alta::Despues : Alta::Ninguna, false};
        if (c.Col == col::PrecioOferta) {
            if (!ultimaFila(c))
                return {c.Row + 1, col::Articulo};
            if (!c.ultimaPagina)
                return {c.Row, c.Col};
            return {c.Rows, col::Articulo, Alta::AlFinal};
        }
        if (c.Col == col::Articulo)
            return {c.Row, codigoVacio ? col::Articulo : col::PrecioOferta};
        return {c.Row, c.Col + 1};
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
