// The text of every stock statement, codes at their key width with apostrophes doubled, or bound
// at their key width.
#include "stock/SentenciasStock.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

using S = SentenciasStock;

// The statement with each marker shown as the value bound to it, between brackets; a marker
// without a value, or a value without a marker, shows as "<?>" or "<de más>".
std::string conValores(const Consulta& c)
{
    std::string out;
    size_t v = 0;
    for (char ch : c.texto) {
        if (ch != '?')
            out += ch;
        else if (v < c.valores.size())
            out += "[" + c.valores[v++].toText() + "]";
        else
            out += "<?>";
    }
    if (v != c.valores.size())
        out += "<de más>";
    return out;
}

TEST(SentenciasStock, LotAndSeriesBalanceAddsEachFilterThatIsNeitherBlankNorIgnorar)
{
    EXPECT_EQ(conValores(S::saldoSeriesLotes("100155", "2", "L01", "S1", "F01", false, false)),
              " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = [100155                   ] AND IdDeposito = [2   ]  AND NroLote = [L01                      ]  AND NroSerie = [S1                       ]  AND IdPosicion = [F01            ] ");
    // Off: "Ignorar" in any case, blank, or empty; the warehouse then means all of them.
    for (const char* apagado : {"Ignorar", "IGNORAR", " ignorar ", "", "   "})
        EXPECT_EQ(conValores(S::saldoSeriesLotes("100155", apagado, apagado, apagado, apagado, true, true)),
                  " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = [100155                   ]")
            << "[" << apagado << "]";
    // A lot whose code is only close to the word filters like any other.
    for (const char* lote : {"Ignora", "Ignorarr", "Ígnorar", "ignorar1"})
        EXPECT_NE(conValores(S::saldoSeriesLotes("100155", "2", lote, "Ignorar", "Ignorar", false, true))
                      .find(" AND NroLote = [" + std::string(lote)),
                  std::string::npos)
            << "[" << lote << "]";
    // An article by series only counts rows without lot; one by lots only, rows without series.
    EXPECT_EQ(conValores(S::saldoSeriesLotes("100155", "2", "", "Ignorar", "Ignorar", true, false)),
              " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = [100155                   ] AND IdDeposito = [2   ]  AND NroLote is NULL ");
    EXPECT_EQ(conValores(S::saldoSeriesLotes(" 100155 ", "Ignorar", "L'03", "Ignorar", "Ignorar", false, true)),
              " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = [100155                   ] AND NroLote = [L'03                     ]  AND NroSerie is NULL ");
}

TEST(SentenciasStock, LotBalanceFiltersTheWarehouseAlwaysAndTheEmptyLotIsEmptyOrNull)
{
    EXPECT_EQ(conValores(S::saldoLote("100155", "2", "")), " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = [100155                   ] AND IdDeposito = [2   ]  AND (NroLote = '' OR NROLOTE IS NULL)");
    EXPECT_EQ(conValores(S::saldoLote("100155", "", "L01")), " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = [100155                   ] AND IdDeposito = [    ]  AND NroLote = [L01                      ] ");
}

TEST(SentenciasStock, QueriesOfTheStockModule)
{
    EXPECT_EQ(conValores(S::usoSerieLote("O'BRIEN")), "SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = [O'BRIEN                  ] ");
    EXPECT_EQ(conValores(S::lotesConStock(" 100155", "0001")), "SELECT NROLOTE, SUM(CANTIDAD) AS CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IdArticulo = [100155                   ] AND IDDEPOSITO = [0001] and not nrolote is null GROUP BY NROLOTE HAVING SUM(CANTIDAD) > 0 ORDER BY NROLOTE");
    EXPECT_EQ(S::insumos(" 300004"), "SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = '300004                   '");
    EXPECT_EQ(S::unidadArticulo("O'BRIEN"), "SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = 'O''BRIEN                  '");
    EXPECT_EQ(S::equivalencia("100155", "UN", "CJ"), "SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = '100155                   ' AND IDUNIDAD = 'UN  ' AND IDUNIDAD_EQUIV = 'CJ  '");
}

TEST(SentenciasStock, UnitBalanceByWarehouseOrOverAllOfThemAndInTheUnitKilogramMode)
{
    EXPECT_EQ(S::controlStock("1", "100155", "UN", false), "SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = '100155                   ' AND EQUIVALENCIA = 'UN  ' AND IDDEPOSITO = '1   '");
    EXPECT_EQ(S::controlStock("  ", "100155", "UN", false), "SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES with(nolock) WHERE IDARTICULO = '100155                   ' AND EQUIVALENCIA = 'UN  ' ");
    EXPECT_EQ(S::controlStock("1", "100155", "UN", true), "SELECT CantidadUd AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = '100155                   ' AND IDDEPOSITO = '1   '");
    EXPECT_EQ(S::controlStock("", "100155", "UN", true), "SELECT SUM(CantidadUd) AS STOCK FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = '100155                   '");
}

} // namespace
} // namespace kvo
