#include "posting/ExistenciaLote.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/Recordset.h"
#include "dbgrid/CellText.h"
#include "platform/NumberText.h"
#include "posting/LineaPosteada.h"
#include "posting/LiteralLigado.h"
#include "posting/MovimientoStock.h"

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

} // namespace

Consulta consultaExistenciaLote(const MovimientoStock& m)
{
    Consulta c;
    c.texto.reserve(200);
    c.valores.reserve(4);
    c.texto += "SELECT SUM(CANTIDAD) AS CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = ";
    agregaLiteral(c, m.IdArticulo);
    c.texto += " AND IdDeposito = ";
    agregaLiteral(c, m.IdDeposito);
    c.texto += " AND ISNULL(NroLote, '') = ISNULL(";
    agregaLiteral(c, m.NroLote);
    c.texto += ", '') AND ISNULL(NroSerie, '') = ISNULL(";
    agregaLiteral(c, m.NroSerie);
    c.texto += ", '')";
    return c;
}

std::optional<std::string> ExistenciaLote::falta(const MovimientoStock& m, int fila, bool talle)
{
    const std::string lote = valor(m.NroLote), serie = valor(m.NroSerie);
    if (lote.empty() && serie.empty())
        return std::nullopt;
    // A lot is kept in the article's unit: a movement in another takes what that unit holds of it.
    Amount sale = -NumberText::leading(m.Cantidad).toAmountSaturated();
    const std::string unidad = valor(m.IdUnidad);
    std::string enOtra;
    if (!unidad.empty())
        if (const auto e = equivalenciaUnidad(valor(m.IdArticulo), unidad); e && *e != std::pair{1.0, 1.0}) {
            enOtra = " (" + cantidad(sale) + " " + unidad + ")";
            sale = Amount::fromDouble(sale.toDouble() * e->first / e->second);
        }
    // The lot or serial as the movement names it: its article, warehouse, lot and serial literals.
    const std::string cual = m.IdArticulo + '\n' + m.IdDeposito + '\n' + m.NroLote + '\n' + m.NroSerie;
    if (sale <= Amount()) {
        // What a batch's earlier line brings in is there for its later lines to take.
        if (lote_)
            tomado_[cual] = tomado_[cual] + sale;
        return std::nullopt;
    }
    const Consulta consulta = consultaExistenciaLote(m);
    ado::Recordset rs;
    gDB->AbrirRecordset(consulta.texto, consulta.valores, rs);
    Amount hay;
    if (!rs.Eof())
        hay = Amount::fromDouble(gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields(0L).Value())));
    gDB->CierraRecordset(rs);
    Amount& tomado = tomado_[cual];
    const Amount queda = hay - tomado;
    if (sale <= queda) {
        if (lote_)
            tomado = tomado + sale;
        return std::nullopt;
    }
    const std::string que = talle ? "el talle " + lote
                            : serie.empty() ? "el lote " + lote
                                            : "la serie " + serie + (lote.empty() ? std::string() : " del lote " + lote);
    return "La línea " + std::to_string(fila) + " (artículo " + valor(m.IdArticulo) + "): " + que +
           " tiene " + cantidad(queda) + " en el depósito " + valor(m.IdDeposito) + " y la línea saca " +
           cantidad(sale) + enOtra + ".\r\nElija de nuevo sus " + (talle ? "talles" : "lotes y series") +
           ". No se grabó el stock.";
}

} // namespace kvo
