// The text of every stock statement, codes at their key width with apostrophes doubled, or bound
// at their key width.
#include "stock/SentenciasStock.h"
#include <gtest/gtest.h>
#include <tuple>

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

std::string conValores(const ConsultaSaldo& c)
{
    return conValores(Consulta{*c.texto, {c.valoresLigados().begin(), c.valoresLigados().end()}});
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

// The balance's texts are made once for the process: each mix of filters on and off and of lots
// and series handled gets its own, and asked again, the same.
TEST(SentenciasStock, LotAndSeriesBalanceHasOneTextForEachMixOfFilters)
{
    const char* filtros[] = {" AND IdDeposito = [2   ] ", " AND NroLote = [L01                      ] ",
                             " AND NroSerie = [S1                       ] ", " AND IdPosicion = [F01            ] "};
    const char* valores[] = {"2", "L01", "S1", "F01"};
    for (int mezcla = 0; mezcla < 16; ++mezcla)
        for (const auto& [usaSerie, usaLote, cola] : {std::tuple{false, false, ""}, std::tuple{true, true, ""},
                                                     std::tuple{true, false, " AND NroLote is NULL "},
                                                     std::tuple{false, true, " AND NroSerie is NULL "}}) {
            std::string v[4], esperado =
                " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = [100155                   ]";
            for (int i = 0; i < 4; ++i) {
                v[i] = mezcla & (1 << i) ? valores[i] : "Ignorar";
                if (mezcla & (1 << i))
                    esperado += filtros[i];
            }
            esperado += cola;
            for (int vez = 0; vez < 2; ++vez)
                EXPECT_EQ(conValores(S::saldoSeriesLotes("100155", v[0], v[1], v[2], v[3], usaSerie, usaLote)), esperado)
                    << mezcla << " " << usaSerie << usaLote << " vez " << vez;
        }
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
    EXPECT_EQ(conValores(S::insumos(" 300004")), "SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = [300004                   ]");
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
