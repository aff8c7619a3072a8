// Once the system ends the program nobody is there to answer: what a box would ask goes to the
// error log and the answer is the one that leaves things as they are. The program runs apart (this
// test program started again), as the signal ends its process.
#include "app/EndBySystem.h"
#include "data/ErrorLog.h"
#include "platform/ProgramFolder.h"
#include "platform/StatementUnderWay.h"
#include "platform/UiService.h"
#include "support/FileFacts.h"
#include "support/TestApart.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kEstilos[] = {mb::YesNo, mb::YesNoCancel, mb::OkCancel, mb::RetryCancel, mb::AbortRetryIgnore,
                            mb::OkOnly};

// The end waits for the statement under way, then runs between the rows of a long task (its
// progress window lets events through) or from the events the program lets through.
TEST(FinPorElSistema, EveryQuestionIsLoggedAndAnsweredToLeaveThingsAsTheyAre)
{
    const std::string salida = programFolder() + "/fin-por-el-sistema.txt";
    for (const char* espera : {"filas", "eventos"}) {
        SCOPED_TRACE(espera);
        fs::remove(salida);
        const int status = waitTestApart(startTestApart("FinPorElSistema.DISABLED_PreguntasDuranteElFin",
                                                        {{"KVO_SALIDA_DE_PRUEBA", salida}, {"KVO_ESPERA", espera}}),
                                         60s);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;

        std::istringstream leido(fileText(salida));
        std::string registro;
        std::getline(leido, registro);
        int terminando = 0;
        leido >> terminando;
        std::vector<int> respuestas;
        for (int r = 0; leido >> r;)
            respuestas.push_back(r);
        EXPECT_EQ(terminando, 1);
        EXPECT_EQ(fileText(salida).find("mostrada"), std::string::npos);
        EXPECT_EQ(respuestas, (std::vector<int>{mb::No, mb::Cancel, mb::Cancel, mb::Cancel, mb::Ignore, mb::Ok}));
        const std::string log = fileText(registro);
        EXPECT_NE(log.find("Al cerrar el programa por el sistema, sin mostrarlo: Insert: \xc2\xbfGrabar los cambios?"),
                  std::string::npos)
            << registro << ": " << log;
        EXPECT_NE(log.find("Al cerrar el programa por el sistema, sin mostrar la ventana FrmPrueba."), std::string::npos)
            << log;
    }
    fs::remove(salida);
}

// Outside the system's end a failing write is the user's to hear of at once: tried once, and its
// failure comes back; one that is done comes back empty.
TEST(FinPorElSistema, OutsideTheEndAWriteIsTriedOnce)
{
    int intentos = 0;
    EXPECT_EQ(retriedWhileEnding([&] {
                  ++intentos;
                  return std::string("database or disk is full");
              }),
              "database or disk is full");
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(retriedWhileEnding([&] {
                  ++intentos;
                  return std::string();
              }),
              "");
    EXPECT_EQ(intentos, 2);
}

// ---- The program run apart by the test above ----------------------------------------------------

// The signal comes while a statement waits for another program's lock: the end waits for it, and
// meanwhile the program asks.
TEST(FinPorElSistema, DISABLED_PreguntasDuranteElFin)
{
    const char* salida = std::getenv("KVO_SALIDA_DE_PRUEBA");
    const char* espera = std::getenv("KVO_ESPERA");
    ASSERT_NE(salida, nullptr);
    ASSERT_NE(espera, nullptr);
    std::signal(SIGTERM, SIG_DFL);
    {
        StatementUnderWay sentencia;
        endBySystem(nullptr, SIGTERM);
        std::ofstream out(salida);
        out << ErrorLog::defaultPath() << "\n" << endingBySystem();
        for (int estilo : kEstilos)
            out << " " << ui().msgBox("\xc2\xbfGrabar los cambios?", estilo | mb::Question, "Insert");
        out << "\n";
        // A dialog the program would open: not shown (its showing would write its name).
        struct Ventana : ModalDialog {
            std::string archivo;
            std::string dialogName() const override { return "FrmPrueba"; }
            void execModal() override { std::ofstream(archivo, std::ios::app) << "mostrada\n"; }
        } ventana;
        ventana.archivo = salida;
        ui().showModal(ventana);
    }
    const bool porFilas = std::string(espera) == "filas";
    const std::unique_ptr<ProgressWindow> avance = ui().progress("Finalizando");
    for (int fila = 0; fila < 1000; ++fila) {
        if (porFilas) {
            if (avance->cancelled())
                break;
        } else {
            ui().processEvents();
        }
        std::this_thread::sleep_for(20ms);
    }
    ADD_FAILURE() << "the end did not end the program";
}

} // namespace
} // namespace kvo::test
