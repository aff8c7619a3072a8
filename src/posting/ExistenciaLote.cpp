#include "posting/ExistenciaLote.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/Recordset.h"
#include "dbgrid/CellText.h"
#include "platform/NumberText.h"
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

std::string sentenciaExistenciaLote(const MovimientoStock& m)
{
    return "SELECT SUM(CANTIDAD) AS CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = " + m.IdArticulo +
           " AND IdDeposito = " + m.IdDeposito + " AND ISNULL(NroLote, '') = ISNULL(" + m.NroLote +
           ", '') AND ISNULL(NroSerie, '') = ISNULL(" + m.NroSerie + ", '')";
}

std::optional<std::string> ExistenciaLote::falta(const MovimientoStock& m, int fila, bool talle)
{
    const std::string lote = valor(m.NroLote), serie = valor(m.NroSerie);
    const Amount sale = -NumberText::leading(m.Cantidad).toAmountSaturated();
    if (lote.empty() && serie.empty())
        return std::nullopt;
    const std::string sql = sentenciaExistenciaLote(m);
    if (sale <= Amount()) {
        // What a batch's earlier line brings in is there for its later lines to take.
        if (lote_)
            tomado_[sql] = tomado_[sql] + sale;
        return std::nullopt;
    }
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    Amount hay;
    if (!rs.Eof())
        hay = Amount::fromDouble(gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields(0L).Value())));
    gDB->CierraRecordset(rs);
    Amount& tomado = tomado_[sql];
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
           cantidad(sale) + ".\r\nElija de nuevo sus " + (talle ? "talles" : "lotes y series") +
           ". No se grabó el stock.";
}

} // namespace kvo
