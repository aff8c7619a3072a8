// Automatic lots taken by two programs posting at the same time on one database file.
#include "ActualizaStockFixture.h"
#include "app/SessionValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "support/CierraSesion.h"
#include "support/DemoDatabase.h"
#include <cstdio>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace kvo::test {
namespace {

constexpr int kVales = 50;

class LoteAutomaticoProcesosTest : public ActualizaStockFixture {
protected:
    // The postings of one process: 0 when every voucher was posted.
    int postea(int proceso, int salida)
    {
        // Both start together: each waits until the test closes the pipe.
        char c;
        while (read(salida, &c, 1) > 0) {
        }
        try {
            setSqliteLogin(*gDB, file_, "ADMIN", "Admin.2024");
            gDB->OpenServerADODB();
            if (!gDB->gOpenFlag)
                return 2;
            gUNegocio = "   1";
            for (int i = 0; i < kVales; ++i) {
                char id[16];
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
        } catch (...) {
            return 4;
        }
    }
};

TEST_F(LoteAutomaticoProcesosTest, TwoProcessesPostingIncomingVouchersNeverTakeTheSameLot)
{
    config("AsignacionAutomaticaDeLoteING", "SI");
    cierraSesion();

    int salida[2];
    ASSERT_EQ(pipe(salida), 0);
    pid_t hijos[2];
    for (int h = 0; h < 2; ++h) {
        hijos[h] = fork();
        ASSERT_GE(hijos[h], 0);
        if (hijos[h] == 0) {
            close(salida[1]);
            _exit(postea(h, salida[0]));
        }
    }
    close(salida[0]);
    close(salida[1]);
    for (pid_t hijo : hijos) {
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "estado " << estado;
    }

    setSqliteLogin(*gDB, file_, "ADMIN", "Admin.2024");
    gDB->OpenServerADODB();
    ASSERT_TRUE(gDB->gOpenFlag);
    const std::vector<std::string> lotes = columna("SELECT TRIM(NroLote) FROM V_MV_STOCK WHERE TC = 'IR'");
    EXPECT_EQ(lotes.size(), 2u * kVales);
    EXPECT_EQ(std::set<std::string>(lotes.begin(), lotes.end()).size(), 2u * kVales);
    EXPECT_EQ(columna("SELECT MAX(CAST(NroLote AS INTEGER)) FROM V_MV_STOCK"),
              std::vector<std::string>{std::to_string(2 * kVales)});
}

} // namespace
} // namespace kvo::test
