/*
 * Captures lots, series, sizes and positions for the article line under the grid's cursor. Both
 * entry points, lotesYSeries and posiciones, first call lineaActual to read the line and the
 * article's flags, then open a dialog through ClsCmnCptes and store the result only if it was
 * accepted. Lots and series live in two auxiliary grid columns, while positions live in the
 * posiciones_ map, keyed by row. Each entry point returns the text that tells the operator what
 * happened.
 */
#include "comprobantes/CapturaLinea.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "cmncptes/ClsCmnCptes.h"
#include "comprobantes/ComprobantePrueba.h"
#include "data/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/CellText.h"
#include "platform/GrillasComprobante.h"
#include "platform/UiService.h"
#include "posting/LineaPosteada.h"
#include "stock/PipeList.h"

namespace kvo::comprobantes {
namespace {

namespace A = GrillaArticulos;

std::string recortado(const std::string& s)
{
    return std::string(recorta(s));
}

// Null and empty are ruled out before the conversion, so an unset flag counts as no; any number
// other than zero, 1 or -1 alike, counts as yes.
bool marcado(const Variant& v)
{
    return !v.isNull() && !v.isEmpty() && v.toDouble() != 0;
}

std::string cantidadTexto(double c)
{
    return cellText(Variant(c));
}

} // namespace

CapturaLinea::CapturaLinea(ComprobantePrueba& comprobante) : comprobante_(comprobante)
{
    // Widens a narrower grid so that the article columns used below exist; a wider grid keeps its
    // size.
    GridModel& g = comprobante_.articulos;
    if (g.Cols() < A::Columnas)
        g.setCols(A::Columnas);
}

// Returns false with a message when there is no usable line, and then l is only partly filled, so
// callers must stop there.
bool CapturaLinea::lineaActual(const std::string& deposito, Linea& l, std::string& mensaje) const
{
    const GridModel& g = comprobante_.articulos;
    l.fila = g.Row();
    // The row is compared with FixedRows first, so that a heading is not taken for an article
    // code.
    l.articulo = l.fila >= g.FixedRows() ? recortado(g.TextMatrix(l.fila, A::IdArticulo)) : std::string();
    if (l.articulo.empty()) {
        mensaje = "Elija en la grilla de artículos una línea con artículo.";
        return false;
    }
    l.descripcion = g.TextMatrix(l.fila, A::Descripcion);
    l.cantidad = gFunciones->TextoADoble(g.TextMatrix(l.fila, A::Cantidad));
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT USASERIE, USALOTE, USATALLE, IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = "
                            + sqltext::quoted(l.articulo),
                        rs);
    if (rs.Eof()) {
        // The recordset is closed on this early exit as well as on the normal one.
        gDB->CierraRecordset(rs);
        mensaje = "No existe el artículo " + l.articulo + ".";
        return false;
    }
    l.serie = marcado(rs.Fields("USASERIE").Value());
    l.lote = marcado(rs.Fields("USALOTE").Value());
    l.talle = marcado(rs.Fields("USATALLE").Value());
    // The unit written on the line wins, and the article's own unit is used only when that cell is
    // blank. The warehouse follows the same pattern: the one passed in first, then the line's.
    l.unidad = recortado(g.TextMatrix(l.fila, A::IdUnidad));
    if (l.unidad.empty())
        l.unidad = recortado(gFunciones->ValorCampo(rs.Fields("IDUNIDAD").Value()).toText());
    gDB->CierraRecordset(rs);
    l.deposito = recortado(deposito);
    if (l.deposito.empty())
        l.deposito = recortado(g.TextMatrix(l.fila, A::IdDepositoArt));
    return true;
}

void CapturaLinea::cambiaCantidad(const Linea& l, double cantidad)
{
    // l.cantidad is the quantity read before the dialog opened. If it did not change, the cell
    // text stays as typed and the line is not totalled again.
    if (cantidad == l.cantidad)
        return;
    comprobante_.articulos.setTextMatrix(l.fila, A::Cantidad, cantidadTexto(cantidad));
    comprobante_.totalizaLinea(comprobante_.articulos, l.fila);
}

// With eleccion false the operator enters lots and series for the quantity on the line; with true
// they are chosen from a warehouse, and that choice may change the quantity.
std::string CapturaLinea::lotesYSeries(bool eleccion, const std::string& deposito)
{
    Linea l;
    std::string mensaje;
    if (!lineaActual(deposito, l, mensaje))
        return mensaje;
    if (!l.serie && !l.lote && !l.talle)
        return "El artículo " + l.articulo + " no se lleva por series, lotes ni talles.";
    GridModel& g = comprobante_.articulos;
    const ClsCmnCptes cmn;
    const std::string titulo = "Línea " + std::to_string(l.fila) + ", " + l.articulo + ": ";
    // A serial is one unit of the article: a line in a unit of several cannot carry one. A line by
    // sizes carries none, as posting reads it.
    if (l.serie && !l.talle)
        if (const auto rechazo = lineaEnUnidad(l.articulo, l.unidad).rechazoSerie(l.fila, primeraSerie(g, l.fila))) {
            ui().msgBox(*rechazo, mb::Exclamation, "Aviso al Operador");
            return titulo + "no se abrió la carga de series; la línea conserva sus listas.";
        }
    if (!eleccion) {
        // The serials the other lines of the article bring in: a unit comes in once.
        std::string otras;
        // Without series the condition fails at once and otras stays empty. If rows 1 and 3 hold
        // the same article and row 3 is being loaded, only the list of row 1 is collected.
        for (int r = g.FixedRows(); l.serie && r < g.Rows(); ++r)
            if (r != l.fila && igualSinMayusculas(recorta(g.TextMatrix(r, A::IdArticulo)), l.articulo))
                otras += g.TextMatrix(r, A::AuxNroSerie);
        std::string series, lotes;
        if (!cmn.PideSerieLote(l.articulo, l.cantidad, g.TextMatrix(l.fila, A::AuxNroSerie),
                               g.TextMatrix(l.fila, A::AuxNroLote), series, lotes, l.serie, l.lote, l.talle,
                               l.deposito, otras))
            return titulo + "la carga no se aceptó; la línea conserva sus listas.";
        // For an article by sizes the same two columns change meaning: the lot column holds the
        // sizes and the series column their quantities, as the message below reads them.
        g.setTextMatrix(l.fila, A::AuxNroLote, lotes);
        g.setTextMatrix(l.fila, A::AuxNroSerie, series);
        if (l.talle)
            return titulo + "talles " + (lotes.empty() ? "(ninguno)" : lotes) + ", cantidades "
                + (series.empty() ? "(ninguna)" : series);
        return titulo + "lotes " + (lotes.empty() ? "(ninguno)" : lotes) + ", series "
            + (series.empty() ? "(ninguna)" : series);
    }
    // Works on a copy, so that l.cantidad still holds the old value when cambiaCantidad compares
    // the two.
    double cantidad = l.cantidad;
    std::string lotes, cantidades;
    if (!cmn.PideSerieLote_Salidas(g, l.articulo, l.descripcion, cantidad, g.TextMatrix(l.fila, A::AuxNroLote),
                                   g.TextMatrix(l.fila, A::AuxNroSerie), lotes, cantidades, l.lote, l.serie, l.talle,
                                   l.deposito))
        return titulo + "la elección no se aceptó; la línea conserva sus listas.";
    // After a choice the lot column holds both lots and series, and the series column holds the
    // quantities taken of each, unlike the loading branch above.
    g.setTextMatrix(l.fila, A::AuxNroLote, lotes);
    g.setTextMatrix(l.fila, A::AuxNroSerie, cantidades);
    cambiaCantidad(l, cantidad);
    return titulo + "del depósito " + l.deposito + " lotes y series " + pipelist::ParaMostrar(lotes) + ", cantidades " + cantidades
        + ", cantidad " + cantidadTexto(cantidad);
}

std::string CapturaLinea::posiciones(const std::string& deposito)
{
    Linea l;
    std::string mensaje;
    if (!lineaActual(deposito, l, mensaje))
        return mensaje;
    // Last resort for the warehouse, used when neither the caller nor the line names one.
    if (l.deposito.empty())
        l.deposito = recortado(Cfg("DepositoDefault"));
    // The earlier choice for this row is offered to the dialog again, or an empty one if the row
    // now holds another article.
    const Posiciones antes = posicionesDe(l.fila);
    double cantidad = l.cantidad;
    Posiciones nuevas{l.articulo, {}, {}};
    const std::string titulo = "Línea " + std::to_string(l.fila) + ", " + l.articulo + ": ";
    if (!ClsCmnCptes().PidePosicionLote(l.articulo, l.unidad, cantidad, l.deposito, antes.posiciones, antes.lotes,
                                        nuevas.posiciones, nuevas.lotes, true, l.lote))
        return titulo + "las posiciones no se aceptaron; la línea conserva las suyas.";
    // The article is stored with the positions so that posicionesDe can tell later whether the
    // entry still belongs to the row.
    posiciones_[l.fila] = nuevas;
    // An article without lots keeps its two auxiliary columns untouched.
    if (l.lote)
        lotesDePosiciones(l.fila, nuevas);
    cambiaCantidad(l, cantidad);
    return titulo + "del depósito " + l.deposito + " posiciones " + nuevas.posiciones
        + (l.lote ? ", lotes " + nuevas.lotes : std::string()) + ", cantidad " + cantidadTexto(cantidad);
}

// Posting moves no position but does move lots: the lots taken from the positions become the line's
// choice of lots, as the lots and series dialog leaves it (each "lot ÿ" with its quantity; the
// stock outside any position a blank lot), so the lot the line shows is the lot that goes out.
void CapturaLinea::lotesDePosiciones(int fila, const Posiciones& p)
{
    std::vector<std::string> posiciones, cantidades, lotes;
    pipelist::DescomponePosicionCantidadLote(p.posiciones, p.lotes, posiciones, cantidades, lotes);
    std::vector<std::string> pares, cuantos;
    for (size_t i = 0; i < cantidades.size(); ++i) {
        // A missing lot becomes a blank one, which keeps both lists the same length. Quantities 5
        // and 2 with the single lot "L1" give the pairs "L1ÿ" and "ÿ" beside 5 and 2.
        pares.push_back((i < lotes.size() ? lotes[i] : std::string()) + std::string(kCaracter255));
        cuantos.push_back(cantidades[i]);
    }
    GridModel& g = comprobante_.articulos;
    // With no quantities both cells are cleared, so no lots from an earlier choice remain on the
    // line.
    g.setTextMatrix(fila, A::AuxNroLote, pares.empty() ? std::string() : pipelist::ArmaLista(pares).lista);
    g.setTextMatrix(fila, A::AuxNroSerie, cuantos.empty() ? std::string() : pipelist::ArmaLista(cuantos).lista);
}

CapturaLinea::Posiciones CapturaLinea::posicionesDe(int fila) const
{
    const auto it = posiciones_.find(fila);
    const GridModel& g = comprobante_.articulos;
    // Entries are keyed by row number, which says nothing about rows that were removed or reused.
    // If row 2 was stored for "A1" and now holds "B7", the result is empty. The row limit is
    // tested before the cell is read.
    if (it == posiciones_.end() || fila >= g.Rows()
        || !igualSinMayusculas(it->second.articulo, recorta(g.TextMatrix(fila, A::IdArticulo))))
        return {};
    return it->second;
}

} // namespace kvo::comprobantes
