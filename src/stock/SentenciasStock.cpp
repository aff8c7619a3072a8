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

// The code at its key width, as a value bound to a marker: what clave() puts between apostrophes.
Variant claveLigada(const std::string& codigo, int ancho)
{
    return Variant(gFunciones->FormatoClave(Variant(std::string(recorta(codigo))), ancho));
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

Consulta SentenciasStock::usoSerieLote(const std::string& IdArticulo)
{
    return {"SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = ? ", {claveLigada(IdArticulo, 25)}};
}

// The balances are asked line by line: their texts keep the values out, so that each shape is
// prepared once.
Consulta SentenciasStock::saldoSeriesLotes(const std::string& IdArticulo, const std::string& IdDeposito,
                                           const std::string& NroLote, const std::string& NroSerie,
                                           const std::string& IdPosicion, bool usaSerie, bool usaLote)
{
    Consulta c;
    c.texto.reserve(224);
    c.valores.reserve(5);
    c.texto += " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = ?";
    c.valores.push_back(claveLigada(IdArticulo, 25));
    const auto filtro = [&](const char* campo, const std::string& valor, int ancho) {
        if (!filtra(valor))
            return;
        c.texto += campo;
        c.valores.push_back(claveLigada(valor, ancho));
    };
    filtro(" AND IdDeposito = ? ", IdDeposito, 4);
    filtro(" AND NroLote = ? ", NroLote, 25);
    filtro(" AND NroSerie = ? ", NroSerie, 25);
    filtro(" AND IdPosicion = ? ", IdPosicion, 15);
    if (usaSerie && !usaLote)
        c.texto += " AND NroLote is NULL ";
    else if (usaLote && !usaSerie)
        c.texto += " AND NroSerie is NULL ";
    return c;
}

Consulta SentenciasStock::saldoLote(const std::string& IdArticulo, const std::string& IdDeposito,
                                    const std::string& NroLote)
{
    Consulta c{" SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = ? AND IdDeposito = ? ",
               {claveLigada(IdArticulo, 25), claveLigada(IdDeposito, 4)}};
    if (NroLote.empty()) {
        c.texto += " AND (NroLote = '' OR NROLOTE IS NULL)";
    } else {
        c.texto += " AND NroLote = ? ";
        c.valores.push_back(claveLigada(NroLote, 25));
    }
    return c;
}

// A lot kept in several positions is one lot: its rows are added up.
Consulta SentenciasStock::lotesConStock(const std::string& IdArticulo, const std::string& IdDeposito)
{
    return {"SELECT NROLOTE, SUM(CANTIDAD) AS CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ? AND IDDEPOSITO = ? "
            "and not nrolote is null GROUP BY NROLOTE HAVING SUM(CANTIDAD) > 0 ORDER BY NROLOTE",
            {claveLigada(IdArticulo, 25), claveLigada(IdDeposito, 4)}};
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
