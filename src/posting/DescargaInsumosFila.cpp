#include "posting/DescargaInsumosFila.h"
#include "app/SharedObjects.h"
#include "data/SqlText.h"
#include "data/StatementBuilder.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "app/Formato.h"

namespace kvo {

namespace col = GrillaArticulos;
using sqltext::trim;

ParesCampoValor paresMovimientoInsumo(const MovimientoInsumo& m)
{
    ParesCampoValor p;
    p.reserve(21);
    auto par = [&p](const char* campo, const std::string& valor) { p.push_back({campo, valor}); };
    auto opcional = [&p](const char* campo, const std::optional<std::string>& valor) {
        if (valor)
            p.push_back({campo, *valor});
    };
    par("TC", m.TC);
    par("IdComprobante", m.IdComprobante);
    opcional("IdComplemento", m.IdComplemento);
    par("Secuencia", m.Secuencia);
    par("Fecha", m.Fecha);
    par("IdDeposito", m.IdDeposito);
    par("IdArticulo", m.IdArticulo);
    par("Descripcion", m.Descripcion);
    opcional("NroLote", m.NroLote);
    par("IdUnidad", m.IdUnidad);
    if (m.CantidadUD && m.IdUnidadBase) {
        par("CantidadUD", *m.CantidadUD);
        par("IdUnidadBase", *m.IdUnidadBase);
    }
    par("Cantidad", m.Cantidad);
    opcional("CuentaProveedor", m.CuentaProveedor);
    par("IdMotivoStock", m.IdMotivoStock);
    par("PrecioVenta", m.PrecioVenta);
    par("Importe_S_iva", m.Importe_S_iva);
    par("Costo", m.Costo);
    par("Tc_Origen", m.Tc_Origen);
    par("IdComprobante_Origen", m.IdComprobante_Origen);
    par("ControladoPor", m.ControladoPor);
    return p;
}

std::string sentenciaMovimientoInsumo(const MovimientoInsumo& m)
{
    ParesCampoValor pares = paresMovimientoInsumo(m);
    std::string sql = "INSERT INTO V_MV_STOCK";
    ArmaListaInsert(sql, pares, true);
    return sql;
}

BaseInsumos baseInsumos(const GridModel& grilla, int fila)
{
    BaseInsumos base;
    base.cantidad = gFunciones->TextoAMoneda(grilla.TextMatrix(fila, col::Cantidad)).toDouble();
    const std::string& marca = grilla.TextMatrix(fila, col::Aux_InsumosPorPorcentaje);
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
    return base.porPorcentaje ? cantidad / 100 : cantidad;
}

std::string numeroSiguienteInsumos(const std::string& IdComprobante)
{
    const std::string numero = IdComprobante.size() > 4 ? IdComprobante.substr(4, 8) : std::string();
    const int64_t siguiente = gFunciones->TextoAMoneda(numero).toInt() + 1;
    return siguiente < 0 ? std::to_string(siguiente) : " " + std::to_string(siguiente);
}

} // namespace kvo
