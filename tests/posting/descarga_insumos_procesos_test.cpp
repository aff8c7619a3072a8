// Components vouchers and stock entries numbered by two programs posting at the same time on one
// database file.
#include "ActualizaStockFixture.h"
#include "DosProcesos.h"
#include "app/SessionValues.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include <cstdio>

namespace kvo::test {
namespace {

constexpr int kRemitos = 30;

class DescargaInsumosProcesosTest : public ActualizaStockFixture {
protected:
    // The postings of one process: 0 when every delivery note was posted.
    int postea(int proceso)
    {
        gUsuarioLogeado = "operador";
        gPeriodo = 2024;
        for (int i = 0; i < kRemitos; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "0001%08dX", proceso * 1000 + i + 1);
            grilla(2);
            linea(1, "P1", "1");
            linea(2, "A1", "1");
            ParametrosActualizaStock p = parametros("RM", id);
            posta(p);
            if (p.HayError)
                return 3;
        }
        return 0;
    }
};

TEST_F(DescargaInsumosProcesosTest, TwoProcessesNeverTakeTheSameComponentsVoucherOrEntryNumber)
{
    exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, CUENTACONTABLEC) VALUES "
         "('P1', 'Canasta', 10, '1.1.05.01'), ('C1', 'Taza', 2.5, NULL), ('C2', 'Te', 1.25, NULL)");
    exec("UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.1.05.02' WHERE IDARTICULO = 'A1'");
    exec("INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES "
         "('P1', 'C1', 'UN', 2), ('P1', 'C2', 'UN', 0.5)");
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
         "('C1', '1', 'L01', NULL, NULL, 3), ('C1', '1', 'L02', NULL, NULL, 4)");
    exec("DELETE FROM MV_ASIENTOS");
    config("MotivoStockDefault", "1");
    config("DescargaInsumosProduccion", "NO");
    EXPECT_EQ(enDosProcesos(file_, [this](int proceso) { return postea(proceso); }), (std::vector<int>{0, 0}));
    ASSERT_TRUE(gDB->gOpenFlag);
    const int total = 2 * kRemitos;
    const auto cuenta = [&](const std::string& sql) { return columna(sql).at(0); };
    // One components voucher per delivery note, each number once.
    EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT IDCOMPROBANTE) FROM V_MV_STOCK WHERE TC = 'PE'"), std::to_string(total));
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM (SELECT DISTINCT IDCOMPROBANTE, IdComprobante_Origen FROM V_MV_STOCK "
                     "WHERE TC = 'PE')"),
              std::to_string(total));
    // No lot was taken twice: both used up, neither below zero.
    EXPECT_EQ(columna("SELECT printf('%g', CANTIDAD) FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'C1' AND "
                      "NroLote IS NOT NULL ORDER BY NroLote"),
              (std::vector<std::string>{"0", "0"}));
    // The book went past every number used.
    EXPECT_EQ(cuenta("SELECT X_ULTIMO_NRO > (SELECT MAX(CAST(SUBSTR(IDCOMPROBANTE, 5, 8) AS INTEGER)) FROM V_MV_STOCK "
                     "WHERE TC = 'PE') FROM V_TA_CPTE WHERE CODIGO = 'PE'"),
              "1");
    // One entry per delivery note, each number once, every entry balanced.
    EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT [Numero Asiento]) FROM MV_ASIENTOS"), std::to_string(total));
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM (SELECT DISTINCT NUMERO, [Numero Asiento] FROM MV_ASIENTOS)"),
              std::to_string(total));
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM (SELECT [Numero Asiento] FROM MV_ASIENTOS GROUP BY [Numero Asiento] "
                     "HAVING ABS(SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END)) > 0.0001)"),
              "0");
}

} // namespace
} // namespace kvo::test
