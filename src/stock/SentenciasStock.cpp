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

// Appends the code as clave() gives it, between apostrophes. The balances are asked line by
// line: one text grows in place instead of a temporary for each piece.
void agregaClave(std::string& sql, const std::string& codigo, int ancho)
{
    const std::string forma = gFunciones->FormatoClave(Variant(std::string(recorta(codigo))), ancho);
    sql += '\'';
    if (forma.find('\'') == std::string::npos)
        sql += forma;
    else
        sql += sqltext::doubled(forma);
    sql += '\'';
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
    std::string sql = "SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = ";
    agregaClave(sql, IdArticulo, 25);
    sql += ' ';
    return sql;
}

std::string SentenciasStock::saldoSeriesLotes(const std::string& IdArticulo, const std::string& IdDeposito,
                                              const std::string& NroLote, const std::string& NroSerie,
                                              const std::string& IdPosicion, bool usaSerie, bool usaLote)
{
    std::string sql;
    sql.reserve(256);
    sql += " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES ";
    sql += " WHERE IDARTICULO = ";
    agregaClave(sql, IdArticulo, 25);
    const auto filtro = [&](const char* campo, const std::string& valor, int ancho) {
        if (!filtra(valor))
            return;
        sql += campo;
        agregaClave(sql, valor, ancho);
        sql += ' ';
    };
    filtro(" AND IdDeposito = ", IdDeposito, 4);
    filtro(" AND NroLote = ", NroLote, 25);
    filtro(" AND NroSerie = ", NroSerie, 25);
    filtro(" AND IdPosicion = ", IdPosicion, 15);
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

// A lot kept in several positions is one lot: its rows are added up.
std::string SentenciasStock::lotesConStock(const std::string& IdArticulo, const std::string& IdDeposito)
{
    std::string sql;
    sql.reserve(224);
    sql += "SELECT NROLOTE, SUM(CANTIDAD) AS CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ";
    agregaClave(sql, IdArticulo, 25);
    sql += " AND IDDEPOSITO = ";
    agregaClave(sql, IdDeposito, 4);
    sql += " and not nrolote is null GROUP BY NROLOTE HAVING SUM(CANTIDAD) > 0 ORDER BY NROLOTE";
    return sql;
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

// A position's balance, by lot when asked: what its rows hold together.
std::string SentenciasStock::saldosPorPosicion(const std::string& IdDeposito, const std::string& IdArticulo,
                                               bool conLote)
{
    const std::string lote = conLote ? "L.nrolote, " : "";
    return "SELECT L.idposicion, " + lote + "MIN(L.idunidadbase) AS idunidadbase, SUM(isnull(L.saldo,0)) as disponible "
           "FROM AC_SALDOSLAYOUT L, ma_posiciones P WHERE L.iddeposito=P.iddeposito and L.idposicion=P.idposicion "
           "and L.IDDEPOSITO='" + clave(IdDeposito, 4) + "' and L.idarticulo='" + clave(IdArticulo, 25)
        + "' GROUP BY " + lote + "P.ordeningreso, L.idposicion HAVING SUM(isnull(L.saldo,0)) > 0 ORDER BY " + lote
        + "P.ordeningreso, L.idposicion";
}

// The stock in no position, over its lots; no row when there is none.
std::string SentenciasStock::saldoSinPosicion(const std::string& IdDeposito, const std::string& IdArticulo)
{
    return "SELECT SUM(ISNULL(SALDO,0)) AS SALDO, MIN(IDUNIDADBASE) AS IDUNIDADBASE FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO='"
        + clave(IdDeposito, 4) + "' AND IDARTICULO='" + clave(IdArticulo, 25)
        + "' and idposicion is null HAVING SUM(ISNULL(SALDO,0)) <> 0";
}

// One row per lot and serial, its positions added up: what can go out of it.
std::string SentenciasStock::seriesYLotesConStock(const std::string& IdArticulo, const std::string& IdDeposito)
{
    return "SELECT NROLOTE, NROSERIE, SUM(CANTIDAD) AS CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IdArticulo = '"
        + clave(IdArticulo, 25) + "' AND IDDEPOSITO = '" + clave(IdDeposito, 4)
        + "' GROUP BY NROLOTE, NROSERIE HAVING SUM(CANTIDAD) > 0 ORDER BY NROLOTE, NROSERIE ";
}

std::string SentenciasStock::saldoSerie(const std::string& IdArticulo, const std::string& IdDeposito,
                                        const std::string& NroSerie)
{
    return "SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '" + clave(IdArticulo, 25)
        + "' AND IdDeposito = '" + clave(IdDeposito, 4) + "' AND NroSerie = '" + clave(NroSerie, 25) + "'";
}

} // namespace kvo
