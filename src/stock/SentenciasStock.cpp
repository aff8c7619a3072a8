#include "stock/SentenciasStock.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/SqlText.h"

namespace kvo {
namespace {

// The code at its key width, ready to stand between apostrophes.
std::string clave(const std::string& codigo, int ancho)
{
    return sqltext::doubled(gFunciones->FormatoClave(Variant(std::string(recorta(codigo))), ancho));
}

bool filtra(const std::string& valor)
{
    return !recorta(valor).empty() && !esIgnorar(valor);
}

} // namespace

bool esIgnorar(const std::string& valor)
{
    return igualSinMayusculas(recorta(valor), "Ignorar");
}

std::string SentenciasStock::usoSerieLote(const std::string& IdArticulo)
{
    return "SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + clave(IdArticulo, 25) + "' ";
}

std::string SentenciasStock::saldoSeriesLotes(const std::string& IdArticulo, const std::string& IdDeposito,
                                              const std::string& NroLote, const std::string& NroSerie,
                                              const std::string& IdPosicion, bool usaSerie, bool usaLote)
{
    std::string sql = " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES ";
    sql += " WHERE IDARTICULO = '" + clave(IdArticulo, 25) + "'";
    if (filtra(IdDeposito))
        sql += " AND IdDeposito = '" + clave(IdDeposito, 4) + "' ";
    if (filtra(NroLote))
        sql += " AND NroLote = '" + clave(NroLote, 25) + "' ";
    if (filtra(NroSerie))
        sql += " AND NroSerie = '" + clave(NroSerie, 25) + "' ";
    if (filtra(IdPosicion))
        sql += " AND IdPosicion = '" + clave(IdPosicion, 15) + "' ";
    if (usaSerie && !usaLote)
        sql += " AND NroLote is NULL ";
    else if (usaLote && !usaSerie)
        sql += " AND NroSerie is NULL ";
    return sql;
}

std::string SentenciasStock::saldoLote(const std::string& IdArticulo, const std::string& IdDeposito,
                                       const std::string& NroLote)
{
    std::string sql = " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES ";
    sql += " WHERE IDARTICULO = '" + clave(IdArticulo, 25) + "'";
    sql += " AND IdDeposito = '" + clave(IdDeposito, 4) + "' ";
    if (NroLote.empty())
        sql += " AND (NroLote = '' OR NROLOTE IS NULL)";
    else
        sql += " AND NroLote = '" + clave(NroLote, 25) + "' ";
    return sql;
}

std::string SentenciasStock::lotesConStock(const std::string& IdArticulo, const std::string& IdDeposito)
{
    return "SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = '" + clave(IdArticulo, 25)
        + "' AND CANTIDAD > 0  AND IDDEPOSITO = '" + clave(IdDeposito, 4) + "' and not nrolote is null ORDER BY NROLOTE";
}

std::string SentenciasStock::insumos(const std::string& IdArticulo)
{
    return "SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = '" + clave(IdArticulo, 25) + "'";
}

std::string SentenciasStock::algunInsumo()
{
    return "SELECT TOP 1 IDARTICULO FROM V_MA_INSUMOS  with(nolock) ";
}

std::string SentenciasStock::unidadArticulo(const std::string& IdArticulo)
{
    return "SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + clave(IdArticulo, 25) + "'";
}

std::string SentenciasStock::equivalencia(const std::string& IdArticulo, const std::string& IdUnidad,
                                          const std::string& IdUnidadEquiv)
{
    return "SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = '" + clave(IdArticulo, 25) + "' AND IDUNIDAD = '"
        + clave(IdUnidad, 4) + "' AND IDUNIDAD_EQUIV = '" + clave(IdUnidadEquiv, 4) + "'";
}

std::string SentenciasStock::controlStock(const std::string& IdDeposito, const std::string& IdArticulo,
                                          const std::string& IdUnidad, bool stockUdKg)
{
    const bool conDeposito = !recorta(IdDeposito).empty();
    if (stockUdKg && conDeposito)
        return "SELECT CantidadUd AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = '" + clave(IdArticulo, 25)
            + "' AND IDDEPOSITO = '" + clave(IdDeposito, 4) + "'";
    if (stockUdKg)
        return "SELECT SUM(CantidadUd) AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = '"
            + clave(IdArticulo, 25) + "'";
    if (conDeposito)
        return "SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = '" + clave(IdArticulo, 25)
            + "' AND EQUIVALENCIA = '" + clave(IdUnidad, 4) + "' AND IDDEPOSITO = '" + clave(IdDeposito, 4) + "'";
    return "SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = '" + clave(IdArticulo, 25)
        + "' AND EQUIVALENCIA = '" + clave(IdUnidad, 4) + "' ";
}

std::string SentenciasStock::saldosPorPosicion(const std::string& IdDeposito, const std::string& IdArticulo,
                                               bool conLote)
{
    std::string sql = conLote ? "SELECT AC_SALDOSLAYOUT.idposicion,AC_SALDOSLAYOUT.nrolote,AC_SALDOSLAYOUT.idunidadbase, "
                              : "SELECT AC_SALDOSLAYOUT.idposicion,AC_SALDOSLAYOUT.idunidadbase, ";
    sql += "isnull(AC_SALDOSLAYOUT.saldo,0) as disponible FROM AC_SALDOSLAYOUT, ma_posiciones WHERE  "
           "ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and "
           "ac_saldoslayout.idposicion=ma_posiciones.idposicion and  ac_saldoslayout.IDDEPOSITO='";
    sql += clave(IdDeposito, 4) + "' and ac_saldoslayout.idarticulo='" + clave(IdArticulo, 25);
    sql += "' and ac_saldoslayout.saldo > 0 order by ac_saldoslayout.nrolote,ma_posiciones.ordeningreso,"
           "ac_saldoslayout.idposicion  ";
    return sql;
}

std::string SentenciasStock::saldoSinPosicion(const std::string& IdDeposito, const std::string& IdArticulo)
{
    return "SELECT (ISNULL(SALDO,0)) AS SALDO, IDUNIDADBASE FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO='"
        + clave(IdDeposito, 4) + "' AND IDARTICULO='" + clave(IdArticulo, 25) + "' and idposicion is null";
}

std::string SentenciasStock::seriesYLotesConStock(const std::string& IdArticulo, const std::string& IdDeposito)
{
    return "SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = '" + clave(IdArticulo, 25)
        + "' AND CANTIDAD > 0  AND IDDEPOSITO = '" + clave(IdDeposito, 4) + "' ORDER BY NROLOTE, NROSERIE ";
}

} // namespace kvo
