#include "AppFixture.h"
#include "app/ConectaEstadisticas.h"
#include "app/IniciaAplicacion.h"
#include "app/OwnCommandLine.h"
#include "app/SessionValues.h"
#include "app/StartupHooks.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/Recordset.h"
#include "data/frmAcceso.h"
#include "data/ado/odbc/OdbcEngine.h"
#include "../data/OdbcSqlite.h"
#include "platform/ProgramFolder.h"
#include "support/ProcessArguments.h"
#include "support/TestApart.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <stdexcept>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kvo {
namespace {

using test::AppFixture;

class Arranque : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartupHooks h;
        h.commandLine = [] { return std::string(); };
        h.executableName = [] { return std::string("insertos"); };
        h.nombrePC = [this] { return pc_; };
        h.usuarioRed = [] { return std::string("operador"); };
        h.now = [] { return *DateTime::fromParts(2026, 12, 14, 9, 5); };
        h.beforeStep = [this](int step) {
            if (step == failAt_)
                throw std::runtime_error("falla de prueba");
        };
        h.endProgram = [this](const std::string& reason) { ended_.push_back(reason); };
        hooks_.emplace(std::move(h));
        rowsBefore_ = count("SELECT COUNT(*) FROM Control_Acceso");
    }
    void TearDown() override
    {
        hooks_.reset();
        AppFixture::TearDown();
    }
    long newRows() { return count("SELECT COUNT(*) FROM Control_Acceso") - rowsBefore_; }

    std::string pc_ = "caja01";
    int failAt_ = 0;
    std::vector<std::string> ended_;
    std::optional<StartupHooksScope> hooks_;
    long rowsBefore_ = 0;
};

TEST_F(Arranque, AUserWithATaskRunsAndTheShutdownClosesTheSessionRow)
{
    ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
    EXPECT_TRUE(ended_.empty());
    EXPECT_EQ(gUsuarioLogeado, "VENTAS1");
    EXPECT_EQ(gCaja, "3");
    EXPECT_EQ(gSeccionIni, "CAJA01|OPERADOR");
    EXPECT_EQ(gFlatToolbars, 1);
    EXPECT_EQ(gTablaConfiguracion, "ta_configuracion");
    EXPECT_EQ(gCantidadDecimales, "2");
    EXPECT_EQ(gUNegocio, "   1");
    EXPECT_EQ(gDB->gCnn.CommandTimeout(), 360);
    EXPECT_EQ(gDB->gCnn.IsolationLevel(), 256);
    EXPECT_EQ(gConexionReportes.rfind("DSN=" + file_ + "; UID=VENTAS1; PWD=", 0), 0u);
    EXPECT_TRUE(gDBEstadisticas->gOpenFlag);

    ASSERT_EQ(newRows(), 1);
    const std::string id = std::to_string(gIdControlAcceso);
    EXPECT_EQ(scalar("SELECT Tarea FROM Control_Acceso WHERE ID = " + id).toText(), "CARGA DE INSERTOS");
    EXPECT_TRUE(scalar("SELECT EGRESO FROM Control_Acceso WHERE ID = " + id).isNull());

    FinalizaAplicacion();
    EXPECT_EQ(scalar("SELECT EGRESO FROM Control_Acceso WHERE ID = " + id).toText(), "14/12/26 09:05");
    EXPECT_FALSE(gDB.exists());
}

TEST_F(Arranque, AUserWithoutATaskIsRefusedAndTheProgramEnds)
{
    user_->expectMessage("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!");
    EXPECT_FALSE(IniciaAplicacion(false, comando("VENTAS2", test::kClaveVentas2)));
    EXPECT_EQ(ended_.size(), 1u);
    EXPECT_EQ(newRows(), 0);
    EXPECT_EQ(gIdControlAcceso, 0);
}

TEST_F(Arranque, AFailureBeforeTheCheckEndsTheProgram)
{
    for (int step : {1, 3, 5, 6, 8, 10, 11, 13, 14, 15, 16}) {
        SCOPED_TRACE(step);
        resetAll();
        ended_.clear();
        failAt_ = step;
        user_->expectMessage("NO SE PUDO INICIAR EL PROGRAMA");
        EXPECT_FALSE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
        EXPECT_EQ(ended_.size(), 1u);
        EXPECT_EQ(newRows(), 0);
        ASSERT_FALSE(user_->shown().empty());
        EXPECT_EQ(user_->shown().back().title, "ATENCION!");
        EXPECT_EQ(user_->shown().back().text.find(test::kClaveVentas1), std::string::npos);
    }
}

// Neither a good nor a wrong password of the command text reaches a message, a file or a row.
TEST_F(Arranque, TheCommandTextPasswordIsNeverWrittenOrShown)
{
    ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
    FinalizaAplicacion();
    resetAll();
    const std::string equivocada = "Equivocada.Clave-71";
    user_->expectMessage("Desea Intentarlo Nuevamente", mb::No);
    EXPECT_FALSE(IniciaAplicacion(false, comando("VENTAS1", equivocada)));
    ASSERT_EQ(ended_.size(), 1u);

    const std::vector<std::string> claves = {test::kClaveVentas1, equivocada};
    for (const std::string& clave : claves)
        for (const auto& m : user_->shown())
            EXPECT_EQ((m.title + m.text).find(clave), std::string::npos) << m.text;
    // Each file read once and whole: byte by byte, the databases take seconds.
    for (const std::string& carpeta : {programFolder(), userFolder()})
        for (const auto& f : std::filesystem::recursive_directory_iterator(carpeta)) {
            if (!f.is_regular_file())
                continue;
            std::ifstream in(f.path(), std::ios::binary);
            std::ostringstream leido;
            leido << in.rdbuf();
            const std::string bytes = std::move(leido).str();
            for (const std::string& clave : claves)
                EXPECT_EQ(bytes.find(clave), std::string::npos) << f.path();
        }
}

TEST_F(Arranque, CancellingTheLoginDialogEndsWithoutAMessage)
{
    user_->expectModal("frmAcceso", [](ModalDialog& d) {
        auto& dlg = dynamic_cast<frmAcceso&>(d);
        dlg.Aceptar = false;
    });
    EXPECT_FALSE(IniciaAplicacion(false, "@DbName=" + file_ + ";"));
    EXPECT_EQ(ended_.size(), 1u);
    EXPECT_EQ(newRows(), 0);
}

TEST_F(Arranque, TheStatisticsTimeOutReachesTheMainConnection)
{
    exec("INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR) VALUES ('BaseDeDatos', 'TIMEOUT', '120')", true);
    ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
    EXPECT_EQ(gTimeOut, 120);
    EXPECT_EQ(gDB->gCnn.CommandTimeout(), 120);
    EXPECT_EQ(scalar("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'", true).toText(), "120");
}

TEST_F(Arranque, WithoutATimeOutTheRowIsWrittenAndThreeHundredSixtyUsed)
{
    exec("INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux) VALUES ('Otro', 'TimeOut', 'abc', 'nota')", true);
    ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
    EXPECT_EQ(gTimeOut, 360);
    EXPECT_EQ(scalar("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'", true).toText(), "0");
    EXPECT_EQ(scalar("SELECT Grupo FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'", true).toText(), "BaseDeDatos");
    EXPECT_EQ(scalar("SELECT ValorAux FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'", true).toText(), "nota");
    EXPECT_EQ(scalar("SELECT CLAVE FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'", true).toText(), "TIMEOUT");
}

TEST_F(Arranque, AMissingStatisticsDatabaseIsNoObstacle)
{
    std::filesystem::remove(statsFile_);
    ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
    EXPECT_FALSE(gDBEstadisticas->gOpenFlag);
    EXPECT_EQ(gTimeOut, 360);
    EXPECT_EQ(newRows(), 1);
}

TEST_F(Arranque, AnOpenConnectionKeepsItsValues)
{
    connect("VENTAS1", test::kClaveVentas1);
    ASSERT_TRUE(IniciaAplicacion(false, "@Usuario=OTRO; @Caja=9;"));
    EXPECT_EQ(gDB->gUsuario, "VENTAS1");
    EXPECT_EQ(gCaja, "");   // the command text was not read
    EXPECT_EQ(newRows(), 1);
}

TEST_F(Arranque, TheWorkstationSectionOfMainmnuIniGivesTheBarStyle)
{
    pc_ = std::string(60, 'p');
    const std::string ini = programFile("MAINMNU.INI");
    std::ofstream(ini) << "[" << std::string(50, 'P') << "]\nFlatToolbars=0\n";
    // A workstation name longer than the session row's column: the row is refused, and without it
    // the program does not open.
    user_->expectMessage("NO SE PUDO REGISTRAR EL INGRESO AL PROGRAMA en la base de datos, y el programa no se abre "
                         "sin él:\nEl texto de Maquina es más largo de lo que la base de datos admite: no se grabó.");
    EXPECT_FALSE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
    EXPECT_EQ(ended_.size(), 1u);
    EXPECT_EQ(newRows(), 0);
    EXPECT_EQ(gIdControlAcceso, 0);
    std::filesystem::remove(ini);
    EXPECT_EQ(gSeccionIni, std::string(50, 'P'));
    EXPECT_EQ(gFlatToolbars, 0);
}

// Pointed at a server through the driver of another database (the SQLite driver named as the SQL
// Server one), the start-up stops at the connection with one message that says so, instead of one
// error box for each statement the other database cannot read.
TEST_F(Arranque, AServerReachedThroughAnotherDatabasesDriverEndsWithOneMessage)
{
    ado::odbc::registerOdbcEngine();
    ::setenv("KVO_ODBC_DRIVER_SQLSERVER", test::sqliteOdbcDriver().c_str(), 1);
    user_->expectMessage("que no habla el dialecto de SQL Server", mb::No);
    EXPECT_FALSE(IniciaAplicacion(false, "@Server=SRV01; @DbName=" + file_ + "; @Usuario=VENTAS1; @Password=x;"));
    ::unsetenv("KVO_ODBC_DRIVER_SQLSERVER");
    EXPECT_EQ(ended_.size(), 1u);
    EXPECT_EQ(user_->shown().size(), 1u);
    EXPECT_EQ(newRows(), 0);
}

// A statement the start-up cannot do without that fails (its table missing) ends the start-up at
// once with one message naming it: no box per configuration value, and a tasks query that cannot
// be read is no refusal of the user.
TEST_F(Arranque, AStatementTheStartUpNeedsThatFailsEndsItWithOneMessage)
{
    const struct {
        const char* table;
        int step;
    } casos[] = {{"TA_CONFIGURACION", 15}, {"ta_usuarios", 15}, {"TA_MENU", 16}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.table);
        resetAll();
        ended_.clear();
        exec(std::string("DROP TABLE ") + c.table);
        user_->expectMessage("NO SE PUDO INICIAR EL PROGRAMA (paso " + std::to_string(c.step)
                             + "): la base de datos no aceptó una sentencia que el inicio necesita (");
        const size_t before = user_->shown().size();
        EXPECT_FALSE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
        EXPECT_EQ(user_->shown().size(), before + 1);
        EXPECT_NE(sqltext::upper(user_->shown().back().text).find(sqltext::upper(c.table)), std::string::npos)
            << user_->shown().back().text;
        EXPECT_EQ(ended_.size(), 1u);
        EXPECT_EQ(newRows(), 0);
        AppFixture::TearDown();
        AppFixture::SetUp();
    }
    // Once started, a statement that fails is put to the user as always.
    ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
    user_->expectMessage("Ha ocurrido el Siguiente Error", mb::Abort);
    ado::Recordset rs;
    EXPECT_NO_THROW(gDB->AbrirRecordset("SELECT * FROM NO_EXISTE", rs));
    EXPECT_EQ(rs.State(), ado::adStateClosed);
}

TEST_F(Arranque, AnOracleServerGetsItsOwnConnectionText)
{
    // No Oracle server here: the connection fails, the user declines to retry, the program ends.
    user_->expectMessage("", mb::No);
    EXPECT_FALSE(IniciaAplicacion(false, "@Server=#ORCL; @DbName=TNS1; @Usuario=U; @Password=pw;"));
    EXPECT_EQ(gDB->gServidor, "ORCL");
    EXPECT_EQ(gDB->gConnString.rfind("Provider=OraOLEDB.Oracle.1;Data Source=TNS1;User Id=U;Password=", 0), 0u);
    EXPECT_EQ(gDB->gConnString.find("pw;"), std::string::npos);
    EXPECT_EQ(ended_.size(), 1u);
}

// The command text may come in KVO_COMANDO instead of the arguments, which every user of the
// machine can read. The variable leaves the environment at once, so that no program this one starts
// (a report viewer) inherits the password; arguments, when given, are the command text.
TEST_F(Arranque, TheCommandTextMayComeFromTheEnvironmentWhichThenLosesIt)
{
    std::string nombre = "insertos", argumento = "@Usuario=VENTAS1;";
    std::vector<char*> soloElPrograma{nombre.data(), nullptr};
    setenv(kCommandTextVariable, comando("VENTAS1", test::kClaveVentas1).c_str(), 1);
    takeCommandLine(1, soloElPrograma.data());
    EXPECT_EQ(std::getenv(kCommandTextVariable), nullptr);
    EXPECT_EQ(takenCommandLine(), comando("VENTAS1", test::kClaveVentas1));

    std::vector<char*> conArgumentos{nombre.data(), argumento.data(), nullptr};
    setenv(kCommandTextVariable, "@Usuario=OTRO;", 1);
    takeCommandLine(2, conArgumentos.data());
    EXPECT_EQ(std::getenv(kCommandTextVariable), nullptr);
    EXPECT_EQ(takenCommandLine(), "@Usuario=VENTAS1;");
}

// The menu program passes the password in the command line. Once the program has read it, what
// every user sees of the process (ps, /proc/PID/cmdline) no longer holds it, and the user is in
// with it. The program runs in a process of its own, started with the command text as its
// arguments (the test below), and leaves here what its process shows after the start-up.
TEST_F(Arranque, ThePasswordIsGoneFromTheProcessArgumentsOnceTheProgramHasReadIt)
{
    const std::string visibles = (std::filesystem::path(programFolder()) / "argumentos_visibles").string();
    std::filesystem::remove(visibles);
    const int status = test::runTestApart(
        "Arranque.DISABLED_StartsFromItsOwnArguments", {{"KVO_ARGUMENTOS_VISIBLES", visibles}},
        {"@Server=sqlite;", "@DbName=" + file_ + ";", "@Usuario=VENTAS1;",
         std::string("@Password=") + test::kClaveVentas1 + ";", "@Caja=3;"});
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    std::ifstream in(visibles, std::ios::binary);
    ASSERT_TRUE(in) << "the program did not start";
    const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(shown.find(test::kClaveVentas1), std::string::npos) << shown;
    EXPECT_NE(shown.find(std::string("@Password=") + std::string(std::strlen(test::kClaveVentas1), 'x') + ";"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("@Usuario=VENTAS1;"), std::string::npos) << shown;
}

// Run by the test above only: the program's own start, from the arguments of this process.
TEST_F(Arranque, DISABLED_StartsFromItsOwnArguments)
{
    const char* salida = std::getenv("KVO_ARGUMENTOS_VISIBLES");
    ASSERT_NE(salida, nullptr);
    std::vector<char*> args = test::processArguments();
    takeCommandLine(static_cast<int>(args.size()), args.data());
    StartupHooks h;   // the command line is the real one: what was taken
    h.executableName = [] { return std::string("insertos"); };
    h.endProgram = [this](const std::string& reason) { ended_.push_back(reason); };
    StartupHooksScope propios(std::move(h));
    ASSERT_TRUE(IniciaAplicacion(false, {}));
    EXPECT_EQ(gDB->gUsuario, "VENTAS1");
    EXPECT_EQ(gDB->gUserPassWord, test::kClaveVentas1);
    EXPECT_NE(gIdControlAcceso, 0);

    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::replace(shown.begin(), shown.end(), '\0', ' ');
    std::ofstream(salida, std::ios::binary) << shown;
    FinalizaAplicacion();
}

} // namespace
} // namespace kvo
