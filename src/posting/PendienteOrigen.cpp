#include "posting/PendienteOrigen.h"
#include "app/SharedObjects.h"
#include "data/Consulta.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/Recordset.h"
#include "dbgrid/CellText.h"
#include "platform/NumberText.h"
#include "posting/LiteralLigado.h"
#include "posting/MovimientoStock.h"
#include <algorithm>

namespace kvo {
namespace {

// The value a prepared literal stands for, without blanks around; NULL is empty.
std::string valor(const std::string& literal)
{
    const std::string t = sqltext::trim(literal);
    if (const std::optional<std::string> texto = sqltext::unquoted(t))
        return sqltext::trim(*texto);
    return sqltext::equalsNoCase(t, "NULL") ? std::string() : t;
}

std::string cantidad(Amount a)
{
    return cellText(Variant(a.toDouble()));
}

// What the source asked of the article (Null when it has no such line) and what has been delivered
// against it, less what came back.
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
    origen("V_MV_CPTEINSUMOS", "IDARTICULO");
    c.texto += ") AS Pedido, (SELECT SUM(CANTIDAD) FROM ";
    origen("VT_V_MV_Stock_Cons", "IDARTICULO");
    c.texto += ") AS Entregado";
    return c;
}

} // namespace

std::optional<std::string> PendienteOrigen::excede(const MovimientoStock& m, int fila)
{
    const std::string tc = valor(m.Tc_Origen), id = valor(m.IdComprobante_Origen), articulo = valor(m.IdArticulo);
    // A transfer delivers nothing; neither does a movement that names no source.
    if (tc.empty() || id.empty() || articulo.empty() || (m.IDDEPOSITO_DESTINO && !valor(*m.IDDEPOSITO_DESTINO).empty()))
        return std::nullopt;
    const Amount entrega = -NumberText::leading(m.Cantidad).toAmountSaturated();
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
    return "La línea " + std::to_string(fila) + " (artículo " + articulo + ") entrega " + cantidad(entrega) +
           " del comprobante " + tc + " " + id + ", que tiene " + cantidad(abierto) +
           " pendiente de entregar.\r\nCargue de nuevo el comprobante de origen. No se grabó el stock.";
}

} // namespace kvo
