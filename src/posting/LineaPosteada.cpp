/*
 * Reads a grid line into a LineaPosteada, which holds the line's unit beside the article's and the
 * ratio between them. leeUnidad settles that ratio, by a query only when the units differ, and
 * leaves it empty when no equivalence exists. The conversion and the two refusals work from that
 * ratio, so they need a line filled by lineaPosteada or lineaEnUnidad. The last two functions work
 * on the grid's cells alone.
 */
#include "posting/LineaPosteada.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/AbreConsulta.h"
#include "data/Globales.h"
#include "data/ado/Recordset.h"
#include "dbgrid/GridModel.h"
#include "numbering/StepGuard.h"
#include "platform/GrillasComprobante.h"
#include "platform/NumberText.h"
#include "stock/PipeList.h"

namespace kvo {
namespace {

namespace col = GrillaArticulos;

std::string texto(ado::Recordset& rs, const char* campo)
{
    return std::string(recorta(gFunciones->ValorCampo(rs.Fields(campo).Value()).toText()));
}

// The line's unit against the article's: a line naming none is in the article's.
void leeUnidad(LineaPosteada& l)
{
    // Filled in before the comparison, so that a line without a unit compares equal and gets 1 to
    // 1.
    if (l.unidad.empty())
        l.unidad = l.unidadArticulo;
    // An article without a unit gives nothing to convert to, so its lines also count 1 to 1 and
    // are not refused.
    if (l.unidadArticulo.empty() || igualSinMayusculas(l.unidad, l.unidadArticulo))
        l.equivalencia = std::pair{1.0, 1.0};
    else
        l.equivalencia = equivalenciaUnidad(l.articulo, l.unidad);
}

} // namespace

Amount LineaPosteada::enUnidadArticulo(Amount enLinea) const
{
    // Without a ratio the quantity comes back unconverted and no error is raised; rechazo is what
    // tells the caller so.
    if (!equivalencia)
        return enLinea;
    // With a ratio of 12 to 1, 2 boxes give 24.
    return Amount::fromDouble(enLinea.toDouble() * equivalencia->first / equivalencia->second);
}

std::optional<std::string> LineaPosteada::rechazo(int fila) const
{
    if (equivalencia || unidadArticulo.empty())
        return std::nullopt;
    return "La línea " + std::to_string(fila) + " (artículo " + articulo + ") está en " + unidad +
           ", que no tiene equivalencia con " + unidadArticulo + ", la unidad del artículo. No se grabó el stock.";
}

bool LineaPosteada::unaUnidadDelArticulo() const
{
    // The two figures are compared with each other, so 6 to 6 serves as well as 1 to 1; a missing
    // equivalence does not.
    return equivalencia && equivalencia->first == equivalencia->second;
}

std::optional<std::string> LineaPosteada::rechazoSerie(int fila, std::string_view serie) const
{
    // A unit without equivalence is refused here too, as nothing shows that it is one unit of the
    // article.
    if (unaUnidadDelArticulo())
        return std::nullopt;
    const std::string_view s = recorta(serie);
    return "La línea " + std::to_string(fila) + " (artículo " + articulo + ") " +
           (s.empty() ? std::string("está") : "lleva la serie " + std::string(s)) + " en " + unidad +
           ", pero una serie es una " + unidadArticulo + ", la unidad del artículo: cargue la línea en " +
           unidadArticulo + " y una serie por unidad.";
}

std::optional<std::pair<double, double>> equivalenciaUnidad(const std::string& articulo, const std::string& unidad)
{
    std::optional<std::pair<double, double>> e;
    ado::Recordset rs;
    const Variant claves[] = {Variant(std::string(recorta(articulo))), Variant(std::string(recorta(unidad)))};
    // The collation ignores case and accents in both codes. When several rows match, the lowest
    // Orden decides.
    abreConsulta("SELECT Multiplica, Divide FROM STK_UNIDADES_ARTICULO WHERE IDARTICULO = ? COLLATE CI_AI "
                 "AND IDUNIDAD = ? COLLATE CI_AI ORDER BY Orden LIMIT 1",
                 claves, rs);
    // No row leaves the result empty, which leeUnidad keeps as "cannot be converted".
    if (hayFila(rs))
        e = std::pair{rs.Fields("Multiplica").Value().toDouble(), rs.Fields("Divide").Value().toDouble()};
    gDB->CierraRecordset(rs);
    return e;
}

// The caller's recordset must stand on a row and have both IDUNIDAD and COSTO among its columns.
MaestroArticulo maestroArticulo(ado::Recordset& fila)
{
    // The master's cost comes back as the program's text ("7.5"), never as the user typed it.
    return {texto(fila, "IDUNIDAD"), storedAmount(texto(fila, "COSTO"))};
}

MaestroArticulo maestroArticulo(const std::string& articulo)
{
    MaestroArticulo m;
    ado::Recordset rs;
    const Variant codigo[] = {Variant(gFunciones->FormatoClaveTexto(articulo, 25))};
    abreConsulta("SELECT IDUNIDAD, COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = ?", codigo, rs);
    // An article that is not found gives back the record as first made, with no error.
    if (hayFila(rs))
        m = maestroArticulo(rs);
    gDB->CierraRecordset(rs);
    return m;
}

LineaPosteada lineaPosteada(const GridModel& grilla, int fila, int columnaCosto)
{
    // Queries the master for this line; a caller that already has the article's record can pass it
    // to the overload below and save the query.
    return lineaPosteada(grilla, fila, columnaCosto,
                         maestroArticulo(std::string(recorta(grilla.TextMatrix(fila, col::IdArticulo)))));
}

LineaPosteada lineaPosteada(const GridModel& grilla, int fila, int columnaCosto, const MaestroArticulo& maestro)
{
    LineaPosteada l;
    l.articulo = recorta(grilla.TextMatrix(fila, col::IdArticulo));
    l.unidad = recorta(grilla.TextMatrix(fila, col::IdUnidad));
    l.cantidad = gFunciones->TextoAMoneda(grilla.TextMatrix(fila, col::Cantidad));
    l.costo = gFunciones->TextoAMoneda(grilla.TextMatrix(fila, columnaCosto));
    l.unidadArticulo = maestro.unidad;
    // Needs the article and both units set, and must come before the cost, which is converted with
    // the ratio found here.
    leeUnidad(l);
    // Only a zero in the AuxCosto column falls back on the master; a zero in another column
    // stands. The master's cost is per article unit, so 7.5 becomes 90 for a box of 12.
    if (columnaCosto == col::AuxCosto && l.costo.isZero())
        l.costo = l.enUnidadArticulo(maestro.costo);
    return l;
}

LineaPosteada lineaEnUnidad(const std::string& articulo, const std::string& unidad)
{
    LineaPosteada l;
    l.articulo = recorta(articulo);
    l.unidad = recorta(unidad);
    // Only the units and their ratio are settled here; quantity and cost are not read.
    l.unidadArticulo = maestroArticulo(l.articulo).unidad;
    leeUnidad(l);
    return l;
}

std::string primeraSerie(const GridModel& grilla, int fila, int columna, const std::string& texto)
{
    // `texto` stands in for the cell at `columna`, so the answer is for the line as it would read
    // with that text, while the grid stays untouched.
    const auto celda = [&](int c) -> const std::string& { return c == columna ? texto : grilla.TextMatrix(fila, c); };
    const auto marca = [&](int c) { return TextoABooleano(recorta(celda(c)), Variant(true)); };
    if (!marca(col::AuxPideSerie) || marca(col::AuxPideTalle))
        return {};
    // Chosen from stock, the lots hold "lot ÿ serial" and the serials' column their quantities.
    bool elegidos = false;
    for (const std::string& item : pipelist::DescomponeSerieLote(celda(col::AuxNroLote))) {
        const size_t p = item.find(kCaracter255);
        if (p == std::string::npos)
            continue;
        elegidos = true;
        // Blank serials are passed over, and the search goes on to the next item.
        if (const std::string_view serie = std::string_view(item).substr(p + kCaracter255.size()); !pipelist::EnBlanco(serie))
            return std::string(recorta(serie));
    }
    // Stops here when no chosen item names a serial; going on would return a quantity as if it
    // were one.
    if (elegidos)
        return {};
    for (const std::string& item : pipelist::DescomponeSerieLote(celda(col::AuxNroSerie)))
        if (!pipelist::EnBlanco(item))
            return item;
    return {};
}

Amount segundaCantidadLinea(const GridModel& grilla, int fila)
{
    const std::string& celda = grilla.TextMatrix(fila, col::AuxCantidadUD);
    // A filled cell wins, even when it holds 0.
    if (!recorta(celda).empty())
        return gFunciones->TextoAMoneda(celda);
    const std::string& coeficiente = grilla.TextMatrix(fila, col::AuxCoeficiente);
    const Amount cantidad = gFunciones->TextoAMoneda(grilla.TextMatrix(fila, col::Cantidad));
    // A quantity of 3 with coefficient 2.5 gives 7.5; a blank coefficient leaves 3.
    return recorta(coeficiente).empty() ? cantidad : cantidad * gFunciones->TextoAMoneda(coeficiente);
}

} // namespace kvo
