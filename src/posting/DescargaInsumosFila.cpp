/*
 * Puts a recipe component's stock movement into the three forms a posting can use: column/value
 * pairs, an INSERT text and a bound query. All of them draw on the one column walk in the header,
 * so their columns and order agree. For a grid line, baseInsumos gives the quantity the recipe
 * applies to, and cantidadInsumo scales it by each component's recipe figure.
 */
#include "posting/DescargaInsumosFila.h"
#include "app/SharedObjects.h"
#include "data/SqlText.h"
#include "posting/ColumnasMovimiento.h"
#include "posting/LineaPosteada.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "app/Formato.h"

namespace kvo {

namespace col = GrillaArticulos;
using sqltext::trim;

ParesCampoValor paresMovimientoInsumo(const MovimientoInsumo& m)
{
    // The walk gives 21 columns at most, when every optional one is filled.
    ColumnasMovimiento c(21);
    recorreMovimientoInsumo(m, [&c](const char* campo, const std::string& valor) { c.par(campo, valor); });
    return std::move(c).pares();
}

std::string sentenciaMovimientoInsumo(const MovimientoInsumo& m)
{
    return sentenciaInsertMovimiento(paresMovimientoInsumo(m));
}

const Consulta& movimientoInsumoLigado(const MovimientoInsumo& m, MovimientoLigado& ligado)
{
    return ligado.de([&m](auto&& f) { recorreMovimientoInsumo(m, f); });
}

BaseInsumos baseInsumos(const GridModel& grilla, int fila)
{
    BaseInsumos base;
    const LineaPosteada linea = lineaPosteada(grilla, fila, col::AuxCosto);
    base.cantidad = linea.enUnidadArticulo(linea.cantidad).toDouble();
    const std::string& marca = grilla.TextMatrix(fila, col::Aux_InsumosPorPorcentaje);
    // Blank is tested first, so an empty cell means a per-unit recipe whatever the conversion
    // makes of empty text.
    base.porPorcentaje = !marca.empty() && TextoABooleano(trim(marca), Variant(true));
    if (base.porPorcentaje) {
        const Amount enBase = gFunciones->TextoAMoneda(grilla.TextMatrix(fila, col::AuxCantidadUD));
        if (enBase > Amount())
            base.cantidad = enBase.toDouble();
    }
    return base;
}

CodigoInsumo codigoInsumo(const std::string& limpio)
{
    if (limpio.empty() || limpio.front() != '*')
        return {limpio, {}, false};
    return {"*", limpio.substr(1), true};
}

double cantidadInsumo(const BaseInsumos& base, double cantidadReceta)
{
    const double cantidad = base.cantidad * cantidadReceta;
    // On a base of 24, a recipe figure of 5 takes 120, or 1.2 as a percentage.
    return base.porPorcentaje ? cantidad / 100 : cantidad;
}

std::string numeroSiguienteInsumos(const std::string& IdComprobante)
{
    // "000100000042A" gives "00000042", hence " 43".
    const std::string numero = IdComprobante.size() > 4 ? IdComprobante.substr(4, 8) : std::string();
    const int64_t siguiente = gFunciones->TextoAMoneda(numero).toInt() + 1;
    return siguiente < 0 ? std::to_string(siguiente) : " " + std::to_string(siguiente);
}

} // namespace kvo
