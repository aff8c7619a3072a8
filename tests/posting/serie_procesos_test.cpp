// Serials brought in by two programs posting at the same time on one database file, each into its
// own warehouse: every serial comes in once, the other program told why in Spanish.
#include "ActualizaStockFixture.h"
#include "DosProcesos.h"
#include "data/Globales.h"
#include "platform/GrillasComprobante.h"
#include <cstdio>

namespace kvo::test {
namespace {

constexpr int kSeries = 30;

class SerieProcesosTest : public ActualizaStockFixture {
protected:
    // The postings of one process: 0 when each voucher was posted or refused as a serial in stock,
    // 3 on any other failure.
    int entra(int proceso)
    {
        for (int i = 0; i < kSeries; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "0001%08dX", proceso * 1000 + i);
            grilla(1);
            linea(1, "A1", "1");
            celda(1, GrillaArticulos::AuxPideSerie, "1");
            celda(1, GrillaArticulos::AuxNroSerie, "|S" + std::to_string(i) + "|");
            ParametrosActualizaStock p = parametros("IR", id);
            p.IdDeposito = proceso == 0 ? "1" : "2";
            const size_t vistos = user_->shown().size();
            user_->expectMessage("una serie es una unidad y no entra otra vez");
            posta(p);
            // What was shown but the wait for the other program's write: the refusal alone.
            std::vector<std::string> mensajes;
            for (size_t k = vistos; k < user_->shown().size(); ++k)
                if (user_->shown()[k].kind != "progress")
                    mensajes.push_back(user_->shown()[k].text);
            if (p.HayError && (mensajes.size() != 1 ||
                               mensajes[0].find("ya está en stock en el depósito") == std::string::npos))
                return 3;
        }
        return 0;
    }
};

TEST_F(SerieProcesosTest, TwoProcessesBringEachSerialInOnce)
{
    exec("DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'A1'");
    EXPECT_EQ(enDosProcesos(file_, [this](int proceso) { return entra(proceso); }), (std::vector<int>{0, 0}));
    ASSERT_TRUE(gDB->gOpenFlag);
    EXPECT_EQ(columna("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'IR'"), std::vector<std::string>{std::to_string(kSeries)});
    EXPECT_EQ(columna("SELECT COUNT(*) FROM (SELECT NroSerie FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'A1' "
                      "GROUP BY NroSerie HAVING SUM(CANTIDAD) = 1)"),
              std::vector<std::string>{std::to_string(kSeries)});
}

} // namespace
} // namespace kvo::test
