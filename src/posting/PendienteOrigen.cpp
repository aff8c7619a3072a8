#include "posting/PendienteOrigen.h"
#include "app/SharedObjects.h"
#include "data/Consulta.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/Recordset.h"
#include "dbgrid/CellText.h"
#include "platform/NumberText.h"
#include "posting/LineaPosteada.h"
#include "posting/LiteralLigado.h"
#include "posting/MovimientoStock.h"
#include <algorithm>

namespace kvo {
namespace {

// What the source asked of the article (Null when it has no such line) and what has been delivered
// against it, less what came back, both in the article's unit.
Consulta consultaPendiente(const MovimientoStock& m)
{
    Consulta c;
    const auto origen = [&](const char* tabla, const char* articulo) {
        c.texto += std::string(tabla) + " WHERE TC = ";
        agregaLiteral(c, m.Tc_Origen);
        c.texto += " AND IDCOMPROBANTE = ";
        agregaLiteral(c, m.IdComprobante_Origen);
        c.texto += std::string(" AND ") + articulo + " = ";
        agregaLiteral(c, m.IdArticulo);
    };
    c.texto += "SELECT (SELECT SUM(CANTIDAD) FROM ";
    origen("VT_V_MV_CPTEINSUMOS_UDART", "IDARTICULO");
    c.texto += ") AS Pedido, (SELECT SUM(CANTIDAD) FROM ";
    origen("VT_V_MV_Stock_Cons", "IDARTICULO");
    c.texto += ") AS Entregado";
    return c;
}

} // namespace

std::optional<std::string> PendienteOrigen::excede(const MovimientoStock& m, int fila)
{
    const std::string tc = textoDeLiteral(m.Tc_Origen), id = textoDeLiteral(m.IdComprobante_Origen), articulo = textoDeLiteral(m.IdArticulo);
    // A transfer delivers nothing; neither does a movement that names no source.
    if (tc.empty() || id.empty() || articulo.empty() || (m.IDDEPOSITO_DESTINO && !textoDeLiteral(*m.IDDEPOSITO_DESTINO).empty()))
        return std::nullopt;
    // Counted in the article's unit, as the source and what went out against it are.
    const std::string unidad = textoDeLiteral(m.IdUnidad);
    const std::optional<std::pair<double, double>> eq =
        unidad.empty() ? std::nullopt : equivalenciaUnidad(articulo, unidad);
    const double factor = eq && eq->second != 0 ? eq->first / eq->second : 1.0;
    const Amount enLinea = -NumberText::leading(m.Cantidad).toAmountSaturated();
    const Amount entrega = Amount::fromDouble(enLinea.toDouble() * factor);
    Amount& antes = entregado_[tc + '\n' + id + '\n' + articulo];
    if (entrega <= Amount()) {
        if (lote_)
            antes = antes + entrega;
        return std::nullopt;
    }
    const Consulta consulta = consultaPendiente(m);
    ado::Recordset rs;
    gDB->AbrirRecordset(consulta.texto, consulta.valores, rs);
    const Variant pedido = rs.Eof() ? Variant() : rs.Fields("Pedido").Value();
    const Variant entregado = rs.Eof() ? Variant() : rs.Fields("Entregado").Value();
    gDB->CierraRecordset(rs);
    if (pedido.isNull() || pedido.isEmpty())
        return std::nullopt;
    const auto monto = [](const Variant& v) {
        return Amount::fromDouble(gFunciones->TextoADoble(gFunciones->ValorCampo(v)));
    };
    // What is open, as loading the source offers it: returns give back at most what went out.
    const Amount abierto = std::max(Amount(), monto(pedido) - std::max(Amount(), monto(entregado) + antes));
    if (entrega <= abierto) {
        if (lote_)
            antes = antes + entrega;
        return std::nullopt;
    }
    // Told in the line's unit, as the user typed it.
    const std::string ud = unidad.empty() || factor == 1.0 ? std::string() : " " + unidad;
    return "La línea " + std::to_string(fila) + " (artículo " + articulo + ") entrega " + cantidadMensaje(enLinea) + ud +
           " del comprobante " + tc + " " + id + ", que tiene " + cantidadMensaje(Amount::fromDouble(abierto.toDouble() / factor)) +
           ud + " pendiente de entregar.\r\nCargue de nuevo el comprobante de origen. No se grabó el stock.";
}

} // namespace kvo
