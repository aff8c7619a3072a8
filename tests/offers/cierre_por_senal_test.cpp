// The system ends the program (SIGTERM at the end of the user's session or at a shutdown, SIGHUP,
// SIGINT from the terminal, the display gone):
// it closes as its close box closes it, and never shows a box. Each program runs in a process of
// its own (the tests below start this test program again for it) and the signal ends that process.
#include "VentanaInsertFixture.h"
#include "app/EndBySystem.h"
#include "app/SessionValues.h"
#include "data/ErrorLog.h"
#include "data/Globales.h"
#include "platform/EndSignals.h"
#include "platform/LiveLock.h"
#include "platform/QtUi.h"
#include "support/TestApart.h"
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTimer>
#include <sqlite3.h>
#include <spawn.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace kvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kCierra = "DISABLED_AbreUnInsertYLoCierraLaSenal";
constexpr const char* kSinVentana = "DISABLED_SinVentanaConUnaTransaccionAbierta";
constexpr const char* kFinalizando = "DISABLED_LaSenalLlegaFinalizando";
constexpr const char* kEsperando = "DISABLED_LaSenalLlegaEsperandoLaBase";
constexpr const char* kDiscoLleno = "DISABLED_LaSenalLlegaConElDiscoLleno";
constexpr const char* kSinSuCierre = "DISABLED_UnaVentanaSinSuCierre";
constexpr const char* kSinPantalla = "DISABLED_SeVaLaPantalla";

// A file of the program run apart, which the two sides pass each other.
fs::path archivoDe(const char* hijo, const char* nombre) { return fs::path(programFolder()) / hijo / nombre; }

bool esperaArchivo(const fs::path& archivo, std::chrono::milliseconds plazo = 60s)
{
    const auto hasta = std::chrono::steady_clock::now() + plazo;
    while (!fs::exists(archivo)) {
        if (std::chrono::steady_clock::now() >= hasta)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

void anota(const fs::path& archivo, const std::string& texto = {})
{
    std::ofstream(archivo, std::ios::app) << texto;
}

std::string leeArchivo(const fs::path& archivo)
{
    std::ifstream in(archivo);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CierrePorSenal : public VentanaInsert {
protected:
    // What the program run apart as `hijo` left in its database.
    void usaBaseDe(const char* hijo) { file_ = archivoDe(hijo, "demo.db").string(); }
    Variant ultimaSesion(const std::string& columna)
    {
        return scalar("SELECT " + columna + " FROM Control_Acceso WHERE ID = (SELECT MAX(ID) FROM Control_Acceso)");
    }
    // The program's reservation of Insert 2 is gone with it: the row freed, nobody holding its lock.
    void reservaLibre()
    {
        EXPECT_TRUE(reserva(2).isEmpty() || reserva(2).isNull()) << reserva(2).toText();
        std::optional<LiveLock> lock;
        std::string motivo;
        EXPECT_EQ(LiveLock::tryTake(LiveLock::lockFileOf(fs::canonical(file_).string()), 2, lock, motivo),
                  LiveLock::Result::Taken);
    }
    // In the program run apart: the system's signals handled as the program handles them, and
    // every message box that opens noted in "cajas" (and closed, so the run goes on).
    void comoElPrograma()
    {
        std::signal(SIGTERM, SIG_DFL);   // as started from the desktop, whatever this run was started with
        std::signal(SIGHUP, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        fin_.emplace([this](int s) { endBySystem(ventana_.get(), s); });
        auto* vigia = new QTimer(qApp);
        QObject::connect(vigia, &QTimer::timeout, [cajas = carpeta() / "cajas"] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible()) {
                    anota(cajas, caja->text().toStdString() + "\n");
                    caja->reject();
                }
        });
        vigia->start(20);
    }
    // The folder of this test's program and database.
    fs::path carpeta() const { return fs::path(file_).parent_path(); }
    std::optional<EndSignals> fin_;
};

// The running transaction is rolled back (a change made in it is gone), the user's reservation of
// the Insert he had open is released and the session row gets its exit mark; the process then
// ends by the signal. A quantity being typed into its cell is dropped, as nobody is there to be
// told of a refusal: the line keeps what it had.
TEST_F(CierrePorSenal, TheSystemsSignalClosesTheProgramAsItsCloseBoxDoes)
{
    for (int senal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(senal);
        const int status = runTestApart(std::string("CierrePorSenal.") + kCierra,
                                        {{"KVO_SENAL_DE_PRUEBA", std::to_string(senal)}});
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == senal) << status;
        usaBaseDe(kCierra);
        EXPECT_EQ(ultimaSesion("Usuario").toText(), "ADMIN");
        EXPECT_FALSE(ultimaSesion("EGRESO").isNull());
        EXPECT_NE(ultimaSesion("Tarea").toText(), "A MEDIO HACER");
        reservaLibre();
        EXPECT_FALSE(fs::exists(archivoDe(kCierra, "cajas"))) << leeArchivo(archivoDe(kCierra, "cajas"));
        std::istringstream linea(leeArchivo(archivoDe(kCierra, "linea")));
        std::string id, cantidad;
        ASSERT_TRUE(std::getline(linea, id) && std::getline(linea, cantidad)) << linea.str();
        EXPECT_EQ(scalar("SELECT Cantidad1 FROM V_MV_VOLANDA WHERE ID = " + id).toText(), cantidad);
    }
}

// Before any window (the start-up) with a transaction open: it is rolled back before the exit
// mark is written, which stays.
TEST_F(CierrePorSenal, WithNoWindowTheOpenTransactionIsRolledBackAndTheExitMarkStays)
{
    const int status = runTestApart(std::string("CierrePorSenal.") + kSinVentana);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    usaBaseDe(kSinVentana);
    EXPECT_FALSE(ultimaSesion("EGRESO").isNull());
    EXPECT_NE(ultimaSesion("Tarea").toText(), "A MEDIO HACER");
}

// The signal comes while the offers of Insert 2 are being published (from the progress window's
// events): the program ends as its close box ends it, the publication undone, the reservation
// freed, never refused as busy.
TEST_F(CierrePorSenal, ASignalDuringAFinalisationEndsTheProgramAndUndoesIt)
{
    const int status = runTestApart(std::string("CierrePorSenal.") + kFinalizando);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    usaBaseDe(kFinalizando);
    EXPECT_FALSE(ultimaSesion("EGRESO").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND FINALIZADO <> 0"), 0);
    reservaLibre();
}

// Another program holds the database's write lock while this one waits for it in the middle of a
// statement, its wait window up: the signal waits for the statement to return, then the program
// ends as its close box ends it, within the other's hold and a bound, and shows no box.
TEST_F(CierrePorSenal, ASignalWhileAStatementWaitsForAnothersWriteLockWaitsForIt)
{
    fs::remove_all(fs::path(programFolder()) / kEsperando);
    const pid_t hijo = startTestApart(std::string("CierrePorSenal.") + kEsperando);
    ASSERT_GT(hijo, 0);
    const fs::path listo = archivoDe(kEsperando, "listo");
    if (!esperaArchivo(listo)) {
        waitTestApart(hijo, 0ms);
        FAIL() << "the program did not open Insert 2";
    }
    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open_v2(archivoDe(kEsperando, "demo.db").c_str(), &otro, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    anota(archivoDe(kEsperando, "bloqueada"));
    // The program starts its statement, waits, and gets the signal while it waits.
    ASSERT_TRUE(esperaArchivo(archivoDe(kEsperando, "esperando")));
    std::this_thread::sleep_for(1500ms);
    ::kill(hijo, SIGTERM);
    std::this_thread::sleep_for(1500ms);
    sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otro);
    const int status = waitTestApart(hijo, 30s);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    usaBaseDe(kEsperando);
    EXPECT_FALSE(ultimaSesion("EGRESO").isNull());
    EXPECT_NE(ultimaSesion("Tarea").toText(), "A MEDIO HACER");
    reservaLibre();
    EXPECT_FALSE(fs::exists(archivoDe(kEsperando, "cajas"))) << leeArchivo(archivoDe(kEsperando, "cajas"));
}

// The disk is full when the signal comes: the release of the reservation and the exit mark are
// tried again until space is freed, and no box is shown.
TEST_F(CierrePorSenal, ASignalWithTheDiskFullWritesTheExitMarkOnceSpaceIsFreed)
{
    fs::remove_all(fs::path(programFolder()) / kDiscoLleno);
    const fs::path lleno = fs::path(programFolder()) / (std::string(kDiscoLleno) + "-lleno");
    fs::remove(lleno);
    const pid_t hijo = startTestApart(std::string("CierrePorSenal.") + kDiscoLleno, {{"KVO_DISCO_LLENO", lleno.string()}});
    ASSERT_GT(hijo, 0);
    if (!esperaArchivo(archivoDe(kDiscoLleno, "listo"))) {
        waitTestApart(hijo, 0ms);
        FAIL() << "the program did not open Insert 2";
    }
    anota(lleno);
    ::kill(hijo, SIGTERM);
    std::this_thread::sleep_for(2s);
    fs::remove(lleno);
    const int status = waitTestApart(hijo, 30s);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    usaBaseDe(kDiscoLleno);
    EXPECT_FALSE(ultimaSesion("EGRESO").isNull());
    EXPECT_FALSE(fs::exists(archivoDe(kDiscoLleno, "cajas"))) << leeArchivo(archivoDe(kDiscoLleno, "cajas"));
    reservaLibre();
}

// The disk stays full: after trying for a while the program ends all the same, and its error log
// says which session has no exit mark and which reservation it could not release.
TEST_F(CierrePorSenal, AnExitMarkThatCannotBeWrittenIsLoggedWithItsSession)
{
    fs::remove_all(fs::path(programFolder()) / kDiscoLleno);
    const fs::path lleno = fs::path(programFolder()) / (std::string(kDiscoLleno) + "-siempre");
    fs::remove(lleno);
    const pid_t hijo = startTestApart(std::string("CierrePorSenal.") + kDiscoLleno, {{"KVO_DISCO_LLENO", lleno.string()}});
    ASSERT_GT(hijo, 0);
    if (!esperaArchivo(archivoDe(kDiscoLleno, "listo"))) {
        waitTestApart(hijo, 0ms);
        FAIL() << "the program did not open Insert 2";
    }
    std::string registro;
    for (int i = 0; i < 250 && registro.empty(); ++i, std::this_thread::sleep_for(20ms))
        registro = leeArchivo(archivoDe(kDiscoLleno, "listo"));
    ASSERT_FALSE(registro.empty());
    const std::string antes = leeArchivo(registro);
    anota(lleno);
    ::kill(hijo, SIGTERM);
    const int status = waitTestApart(hijo, 40s);
    fs::remove(lleno);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    usaBaseDe(kDiscoLleno);
    EXPECT_TRUE(ultimaSesion("EGRESO").isNull());
    const std::string nuevo = leeArchivo(registro).substr(antes.size());
    const std::string sesion = "sesión " + ultimaSesion("ID").toText() + " (usuario ADMIN, estación PC01, proceso "
                             + std::to_string(hijo) + ")";
    EXPECT_NE(nuevo.find("No se pudo registrar la salida de la " + sesion), std::string::npos) << nuevo;
    EXPECT_NE(nuevo.find("No se pudo liberar la reserva del Insert 00000002 de la " + sesion
                         + " al cerrar el programa por el sistema: "),
              std::string::npos)
        << nuevo;
    EXPECT_FALSE(reserva(2).isEmpty() || reserva(2).isNull()) << "the row the log names";
    EXPECT_FALSE(fs::exists(archivoDe(kDiscoLleno, "cajas"))) << leeArchivo(archivoDe(kDiscoLleno, "cajas"));
}

// A main window that does not get as far as a shutdown of its own (it refuses to close, or closes
// without one while a second signal comes): the open transaction is rolled back and the exit mark
// written all the same, and the program ends by the first signal, the second ignored.
TEST_F(CierrePorSenal, AWindowWithoutItsShutdownStillLeavesTheExitMarkAndTheFirstSignalEnds)
{
    for (const char* caso : {"rehusa", "segunda"}) {
        SCOPED_TRACE(caso);
        const int status = runTestApart(std::string("CierrePorSenal.") + kSinSuCierre, {{"KVO_CASO", caso}});
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        usaBaseDe(kSinSuCierre);
        EXPECT_FALSE(ultimaSesion("EGRESO").isNull());
        EXPECT_NE(ultimaSesion("Tarea").toText(), "A MEDIO HACER");
    }
}

// The display goes away (its X server ends before the signal, as at the end of a desktop session)
// while Insert 2 is open: the program ends as the signals end it, its reservation released and its
// exit mark written, without a box. Under a bare main window, which has no shutdown of its own,
// the end writes the exit mark itself.
TEST_F(CierrePorSenal, TheDisplayGoneEndsTheProgramAsTheSignalsDo)
{
    for (const char* caso : {"insert", "desnuda"}) {
        SCOPED_TRACE(caso);
        fs::remove_all(fs::path(programFolder()) / kSinPantalla);
        int numero[2];
        ASSERT_EQ(::pipe(numero), 0);
        std::string fd = std::to_string(numero[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1024x768x24"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t x = 0;
        if (::posix_spawnp(&x, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0)
            GTEST_SKIP() << "no Xvfb to end";
        ::close(numero[1]);
        std::string pantalla;
        for (char c; ::read(numero[0], &c, 1) == 1 && c != '\n';)
            pantalla += c;
        ::close(numero[0]);
        struct Termina {
            pid_t x;
            ~Termina()
            {
                ::kill(x, SIGKILL);
                ::waitpid(x, nullptr, 0);
            }
        } termina{x};
        ASSERT_FALSE(pantalla.empty());
        const pid_t hijo = startTestApart(std::string("CierrePorSenal.") + kSinPantalla,
                                          {{"DISPLAY", ":" + pantalla}, {"QT_QPA_PLATFORM", "xcb"}, {"KVO_CASO", caso}});
        ASSERT_GT(hijo, 0);
        if (!esperaArchivo(archivoDe(kSinPantalla, "listo"))) {
            waitTestApart(hijo, 0ms);
            FAIL() << "the program did not get ready";
        }
        ::kill(x, SIGKILL);
        const int status = waitTestApart(hijo, 30s);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        usaBaseDe(kSinPantalla);
        EXPECT_FALSE(ultimaSesion("EGRESO").isNull());
        EXPECT_NE(ultimaSesion("Tarea").toText(), "A MEDIO HACER");
        if (std::string(caso) == "insert")
            reservaLibre();
        EXPECT_FALSE(fs::exists(archivoDe(kSinPantalla, "cajas"))) << leeArchivo(archivoDe(kSinPantalla, "cajas"));
    }
}

// ---- The programs run apart by the tests above ----------------------------------------------

// Insert 2 opened (and reserved), a quantity being typed, a change under way in a transaction, and
// the system's signal.
TEST_F(CierrePorSenal, DISABLED_AbreUnInsertYLoCierraLaSenal)
{
    const char* senal = std::getenv("KVO_SENAL_DE_PRUEBA");
    ASSERT_NE(senal, nullptr);
    abreInsert("2");
    ASSERT_FALSE(reserva(2).isEmpty() || reserva(2).isNull());
    ASSERT_NE(gIdControlAcceso, 0);
    // A quantity of line 2 being typed: the stored one noted for the test.
    const std::string id = celdas().TextMatrix(2, celdas().Cols() - 1);
    anota(carpeta() / "linea", id + "\n" + scalar("SELECT Cantidad1 FROM V_MV_VOLANDA WHERE ID = " + id).toText());
    clic(2, 10);
    QTest::keyClicks(&vista(), "7");
    espera();
    ASSERT_TRUE(editor().isVisible());
    QTest::keyClicks(&editor(), "7");
    gDB->gCnn.BeginTrans();
    gDB->EjecutaConsultaSQL("UPDATE Control_Acceso SET Tarea = 'A MEDIO HACER' WHERE ID = "
                            + std::to_string(gIdControlAcceso));
    comoElPrograma();
    ::kill(::getpid(), std::atoi(senal));
    QTest::qWait(20000);
    ADD_FAILURE() << "the signal did not end the program";
}

TEST_F(CierrePorSenal, DISABLED_SinVentanaConUnaTransaccionAbierta)
{
    arranca();
    ASSERT_NE(gIdControlAcceso, 0);
    gDB->gCnn.BeginTrans();
    gDB->EjecutaConsultaSQL("UPDATE Control_Acceso SET Tarea = 'A MEDIO HACER' WHERE ID = "
                            + std::to_string(gIdControlAcceso));
    std::signal(SIGTERM, SIG_DFL);
    endBySystem(nullptr, SIGTERM);
    ADD_FAILURE() << "the end did not end the program";
}

TEST_F(CierrePorSenal, DISABLED_LaSenalLlegaFinalizando)
{
    abreInsert("2");
    ASSERT_FALSE(reserva(2).isEmpty() || reserva(2).isNull());
    comoElPrograma();
    user_->watchProgress([this](const std::string&) {
        endBySystem(ventana_.get(), SIGTERM);   // as the signal comes in through the window's events
        return false;
    });
    user_->expectMessage("¿Está seguro que desea Finalizar El Insert", mb::Yes);
    ventana_->logica().ChkFinalizar = true;
    ventana_->logica().ChkFinalizar_Click();
    ADD_FAILURE() << "the signal did not end the program";
}

TEST_F(CierrePorSenal, DISABLED_LaSenalLlegaEsperandoLaBase)
{
    abreInsert("2");
    ASSERT_FALSE(reserva(2).isEmpty() || reserva(2).isNull());
    QtUi qtUi;   // the wait window as the user sees it, which lets events through
    UiScope comoElUsuario(qtUi);
    comoElPrograma();
    anota(carpeta() / "listo");
    while (!fs::exists(carpeta() / "bloqueada"))
        QTest::qWait(20);
    anota(carpeta() / "esperando");
    gDB->gCnn.BeginTrans();
    gDB->EjecutaConsultaSQL("UPDATE Control_Acceso SET Tarea = 'A MEDIO HACER' WHERE ID = "
                            + std::to_string(gIdControlAcceso));
    QTest::qWait(20000);
    ADD_FAILURE() << "the signal did not end the program";
}

TEST_F(CierrePorSenal, DISABLED_LaSenalLlegaConElDiscoLleno)
{
    abreInsert("2");
    ASSERT_FALSE(reserva(2).isEmpty() || reserva(2).isNull());
    QtUi qtUi;
    UiScope comoElUsuario(qtUi);
    comoElPrograma();
    anota(carpeta() / "listo", ErrorLog::defaultPath());   // where its error log goes
    QTest::qWait(30000);
    ADD_FAILURE() << "the signal did not end the program";
}

TEST_F(CierrePorSenal, DISABLED_UnaVentanaSinSuCierre)
{
    const char* caso = std::getenv("KVO_CASO");
    ASSERT_NE(caso, nullptr);
    arranca();
    ASSERT_NE(gIdControlAcceso, 0);
    struct Ventana : QWidget {
        bool rehusa = false;
        void closeEvent(QCloseEvent* e) override
        {
            if (rehusa) {
                e->ignore();
                return;
            }
            ::kill(::getpid(), SIGHUP);
            QTest::qWait(500);   // the second signal comes in through the events let through
            e->accept();
        }
    } ventana;
    ventana.rehusa = std::string(caso) == "rehusa";
    ventana.show();
    gDB->gCnn.BeginTrans();
    gDB->EjecutaConsultaSQL("UPDATE Control_Acceso SET Tarea = 'A MEDIO HACER' WHERE ID = "
                            + std::to_string(gIdControlAcceso));
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    EndSignals fin([&ventana](int s) { endBySystem(&ventana, s); });
    ::kill(::getpid(), SIGTERM);
    QTest::qWait(20000);
    ADD_FAILURE() << "the signal did not end the program";
}

TEST_F(CierrePorSenal, DISABLED_SeVaLaPantalla)
{
    const char* caso = std::getenv("KVO_CASO");
    ASSERT_NE(caso, nullptr);
    QWidget desnuda;   // a main window without a shutdown of its own
    if (std::string(caso) == "insert") {
        abreInsert("2");
        ASSERT_FALSE(reserva(2).isEmpty() || reserva(2).isNull());
    } else {
        arranca();
        desnuda.show();
    }
    ASSERT_NE(gIdControlAcceso, 0);
    comoElPrograma();
    EndWithTheDisplay conLaPantalla(std::string(caso) == "insert" ? static_cast<QWidget*>(ventana_.get()) : &desnuda);
    gDB->gCnn.BeginTrans();
    gDB->EjecutaConsultaSQL("UPDATE Control_Acceso SET Tarea = 'A MEDIO HACER' WHERE ID = "
                            + std::to_string(gIdControlAcceso));
    anota(carpeta() / "listo");
    QTest::qWait(30000);
    ADD_FAILURE() << "the display's end did not end the program";
}

} // namespace
} // namespace kvo::test
