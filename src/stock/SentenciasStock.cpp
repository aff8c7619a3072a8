#include "stock/SentenciasStock.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/SqlText.h"

namespace kvo {
namespace {

// The code at its key width, ready to stand between apostrophes.
std::string clave(const std::string& codigo, int ancho)
{
    return sqltext::doubled(gFunciones->FormatoClaveTexto(codigo, ancho));
}

// The code at its key width, as a value bound to a marker: what clave() puts between apostrophes.
Variant claveLigada(const std::string& codigo, int ancho)
{
    return Variant(gFunciones->FormatoClaveTexto(codigo, ancho));
}

// Neither blank nor "Ignorar" (esIgnorar's test, on the one trimmed text).
bool filtra(const std::string& valor)
{
    const std::string_view recortado = recorta(valor);
    return !recortado.empty() && !igualSinMayusculas(recortado, "Ignorar");
}

} // namespace

bool esIgnorar(const std::string& valor)
{
    return igualSinMayusculas(recorta(valor), "Ignorar");
}

ConsultaSaldo SentenciasStock::usoSerieLote(const std::string& IdArticulo)
{
    static const std::string texto = "SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = ? ";
    ConsultaSaldo c;
    c.texto = &texto;
    c.valores[c.ligados++] = claveLigada(IdArticulo, 25);
    return c;
}

namespace {

// The filters of the lot and series balance, in the order of their markers.
constexpr const char* kFiltros[] = {" AND IdDeposito = ? ", " AND NroLote = ? ", " AND NroSerie = ? ",
                                    " AND IdPosicion = ? "};
constexpr int kFormas = 16 * 3;   // each filter on or off, by three ways of counting lots and series

// Which filters a balance carries (a bit each, in kFiltros' order) and what the article's handling
// leaves out: 0 nothing, 1 rows with a lot, 2 rows with a serial.
int forma(int filtros, int excluye)
{
    return filtros * 3 + excluye;
}

const std::string& textoSaldo(int filtros, int excluye)
{
    static const std::array<std::string, kFormas> textos = [] {
        std::array<std::string, kFormas> t;
        for (int f = 0; f < 16; ++f)
            for (int e = 0; e < 3; ++e) {
                std::string& s = t[static_cast<size_t>(forma(f, e))];
                s = " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = ?";
                for (int i = 0; i < 4; ++i)
                    if (f & (1 << i))
                        s += kFiltros[i];
                if (e == 1)
                    s += " AND NroLote is NULL ";
                else if (e == 2)
                    s += " AND NroSerie is NULL ";
            }
        return t;
    }();
    return textos[static_cast<size_t>(forma(filtros, excluye))];
}

} // namespace

// The balances are asked line by line: their texts keep the values out, so that each shape is
// prepared once, and are made once.
ConsultaSaldo SentenciasStock::saldoSeriesLotes(const std::string& IdArticulo, const std::string& IdDeposito,
                                                const std::string& NroLote, const std::string& NroSerie,
                                                const std::string& IdPosicion, bool usaSerie, bool usaLote)
{
    ConsultaSaldo c;
    c.valores[c.ligados++] = claveLigada(IdArticulo, 25);
    int filtros = 0;
    const std::string* valores[] = {&IdDeposito, &NroLote, &NroSerie, &IdPosicion};
    constexpr int anchos[] = {4, 25, 25, 15};
    for (int i = 0; i < 4; ++i) {
        if (!filtra(*valores[i]))
            continue;
        filtros |= 1 << i;
        c.valores[c.ligados++] = claveLigada(*valores[i], anchos[i]);
    }
    const int excluye = usaSerie && !usaLote ? 1 : usaLote && !usaSerie ? 2 : 0;
    c.texto = &textoSaldo(filtros, excluye);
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

// Bound, it is one text for every article of a posting, prepared once; IDARTICULO is CI_AI, as the
// literal was made by the adaptation.
Consulta SentenciasStock::insumos(const std::string& IdArticulo)
{
    return {"SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = ?", {claveLigada(IdArticulo, 25)}};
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

std::string SentenciasStock::saldoSerie(const std::string& IdArticulo, const std::string& NroSerie)
{
    return "SELECT IdDeposito, SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '" +
        clave(IdArticulo, 25) + "' AND NroSerie = '" + clave(NroSerie, 25) +
        "' GROUP BY IdDeposito HAVING SUM(CANTIDAD) > 0 ORDER BY IdDeposito";
}

} // namespace kvo
