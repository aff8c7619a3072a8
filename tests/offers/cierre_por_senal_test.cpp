// The system ends the program (SIGTERM at the end of the user's session or at a shutdown, SIGHUP):
// it closes as its close box closes it. The program runs in a process of its own (the test below
// starts this test program again for it) and the signal ends that process.
#include "VentanaInsertFixture.h"
#include "app/EndBySystem.h"
#include "app/SessionValues.h"
#include "data/Globales.h"
#include "platform/EndSignals.h"
#include "support/TestApart.h"
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kvo::test {
namespace {

constexpr const char* kHijo = "DISABLED_AbreUnInsertYLoCierraLaSenal";

class CierrePorSenal : public VentanaInsert {};

// The running transaction is rolled back (a change made in it is gone), the user's reservation of
// the Insert he had open is released and the session row gets its exit mark; the process then
// ends by the signal.
TEST_F(CierrePorSenal, TheSystemsSignalClosesTheProgramAsItsCloseBoxDoes)
{
    for (int senal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(senal);
        const int status = runTestApart(std::string("CierrePorSenal.") + kHijo,
                                        {{"KVO_SENAL_DE_PRUEBA", std::to_string(senal)}});
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == senal) << status;

        // What the program left in its database.
        file_ = (std::filesystem::path(programFolder()) / kHijo / "demo.db").string();
        const std::string fila = "SELECT %s FROM Control_Acceso WHERE ID = (SELECT MAX(ID) FROM Control_Acceso)";
        auto columna = [&](const std::string& nombre) {
            return scalar(std::string(fila).replace(fila.find("%s"), 2, nombre));
        };
        EXPECT_EQ(columna("Usuario").toText(), "ADMIN");
        EXPECT_FALSE(columna("EGRESO").isNull());
        EXPECT_NE(columna("Tarea").toText(), "A MEDIO HACER");
        EXPECT_TRUE(reserva(2).isEmpty() || reserva(2).isNull()) << reserva(2).toText();
    }
}

// Run by the test above only: Insert 2 opened (and reserved), a change under way in a transaction,
// and the system's signal, which ends the process.
TEST_F(CierrePorSenal, DISABLED_AbreUnInsertYLoCierraLaSenal)
{
    const char* senal = std::getenv("KVO_SENAL_DE_PRUEBA");
    ASSERT_NE(senal, nullptr);
    abreInsert("2");
    ASSERT_FALSE(reserva(2).isEmpty() || reserva(2).isNull());
    ASSERT_NE(gIdControlAcceso, 0);
    gDB->gCnn.BeginTrans();
    gDB->EjecutaConsultaSQL("UPDATE Control_Acceso SET Tarea = 'A MEDIO HACER' WHERE ID = "
                            + std::to_string(gIdControlAcceso));
    // As a program started from the desktop, whatever this test run was started with (nohup).
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    EndSignals fin([this](int s) { endBySystem(ventana_.get(), s); });
    ::kill(::getpid(), std::atoi(senal));
    QTest::qWait(20000);
    ADD_FAILURE() << "the signal did not end the program";
}

} // namespace
} // namespace kvo::test
