// Automatic lots taken by two programs posting at the same time on one database file.
#include "ActualizaStockFixture.h"
#include "DosProcesos.h"
#include "app/SessionValues.h"
#include "data/Globales.h"
#include <cstdio>
#include <set>

namespace kvo::test {
namespace {

// Two processes each post kVales incoming vouchers on one database file, leaving the lots to be
// assigned automatically. Each reports its outcome as a number, and the test then reads the stored
// movements of both to see that no lot repeats.
constexpr int kVales = 50;

class LoteAutomaticoProcesosTest : public ActualizaStockFixture {
protected:
    // The postings of one process: 0 when every voucher was posted.
    int postea(int proceso)
    {
        for (int i = 0; i < kVales; ++i) {
            char id[16];
            // The factor of 1000 keeps the two ranges of numbers apart while kVales is at most
            // 1000: process 1, voucher 7 gives 000100001007X.
            std::snprintf(id, sizeof id, "0001%08dX", proceso * 1000 + i);
            grilla(1);
            linea(1, "A1", "2");
            ParametrosActualizaStock p = parametros("IR", id);
            p.IdDeposito = "1";
            posta(p);
            if (p.HayError)
                return 3;
        }
        return 0;
    }
};

TEST_F(LoteAutomaticoProcesosTest, TwoProcessesPostingIncomingVouchersNeverTakeTheSameLot)
{
    config("AsignacionAutomaticaDeLoteING", "SI");
    EXPECT_EQ(enDosProcesos(file_, [this](int proceso) { return postea(proceso); }), (std::vector<int>{0, 0}));
    ASSERT_TRUE(gDB->gOpenFlag);
    const std::vector<std::string> lotes = columna("SELECT TRIM(NroLote) FROM V_MV_STOCK WHERE TC = 'IR'");
    EXPECT_EQ(lotes.size(), 2u * kVales);
    EXPECT_EQ(std::set<std::string>(lotes.begin(), lotes.end()).size(), 2u * kVales);
    // Compared as integers, since as text 99 exceeds 100. With 100 distinct lots, a maximum of 100
    // also shows no number was skipped.
    EXPECT_EQ(columna("SELECT MAX(CAST(NroLote AS INTEGER)) FROM V_MV_STOCK"),
              std::vector<std::string>{std::to_string(2 * kVales)});
}

} // namespace
} // namespace kvo::test
