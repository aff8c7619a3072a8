#include "AppFixture.h"
#include "app/AppSettings.h"
#include "app/ConectaEstadisticas.h"
#include "app/ControlaAccesoProceso.h"
#include "app/SessionValues.h"
#include "app/StartupHooks.h"
#include "data/Globales.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

using test::AppFixture;

TEST(ProcesoNombraPrograma, WholeItemsOnly)
{
    struct Case { const char* proceso; const char* nombre; bool want; };
    for (const Case& c : {
             Case{"INSERTOS.EXE", "insertos", true},
             Case{"INSERTOS", "INSERTOS", true},
             Case{"FACTURACION.EXE, FACTURACION2.EXE", "FACTURACION2", true},
             Case{"FACTURACION.EXE;REMITOS.EXE", "remitos", true},
             Case{"C:\\KVO\\INSERTOS.EXE /p", "INSERTOS", true},
             Case{"XINSERTOS.EXE", "INSERTOS", false},
             Case{"INSERTOS2.EXE", "INSERTOS", false},
             Case{"INSERTOS.EXE.BAK", "INSERTOS", false},
             Case{"FACTURACION2.EXE", "FACTURACION", false},
             Case{"", "INSERTOS", false},
             Case{"INSERTOS.EXE", "", false},
             Case{"INSERTOS.EXE", "%", false},
         })
        EXPECT_EQ(procesoNombraPrograma(c.proceso, c.nombre), c.want) << c.proceso << " / " << c.nombre;
}

TEST(SentenciaTareasUsuario, QuotesTheUser)
{
    EXPECT_EQ(sentenciaTareasUsuario("O'Brien"),
              "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre "
              " FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave "
              " WHERE (TA_TAREAS.USUARIO = 'O''Brien ')");
}

class Acceso : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartupHooks h;
        h.executableName = [this] { return ejecutable_; };
        h.nombrePC = [this] { return maquina_; };
        h.now = [this] { return now_; };
        h.endProgram = [this](const std::string& reason) { ended_.push_back(reason); };
        hooks_.emplace(std::move(h));
        rowsBefore_ = count("SELECT COUNT(*) FROM Control_Acceso");
        std::filesystem::create_directories(programFile("instalacion"));
        AppSettings::setInstallationFolderForTests(programFile("instalacion"));
        installation("");
    }
    void TearDown() override
    {
        hooks_.reset();
        for (const char* v : {"KVO_SUPERVISOR", "KVO_MAPEO_PROCESOS", "KVO_PROCESOS_EXENTOS"})
            unsetenv(v);
        std::filesystem::remove(programFile(AppSettings::kSettingsFile));
        AppSettings::setInstallationFolderForTests({});
        AppFixture::TearDown();
    }
    // The [Acceso] section of the installation's file beside the executable.
    static void installation(const std::string& acceso)
    {
        std::ofstream(programFile("instalacion/") + AppSettings::kDefaultsFile) << "[Acceso]\n" << acceso;
    }
    long newRows() { return count("SELECT COUNT(*) FROM Control_Acceso") - rowsBefore_; }
    std::string column(const std::string& name)
    {
        return scalar("SELECT " + name + " FROM Control_Acceso WHERE ID = " + std::to_string(gIdControlAcceso)).toText();
    }
    void refused()
    {
        user_->expectMessage("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!");
    }
    // The refused user VENTAS2 connects to the embedded database of the name he gives; whether it opened.
    static bool abreComoVentas2(const std::string& base)
    {
        DB_Dll& db = *gDB;
        db.gServidor = "sqlite";
        db.gDBName = base;
        db.gUsuario = "VENTAS2";
        db.gUserPassWord = test::kClaveVentas2;
        db.OpenServerADODB(false, 3, "", true, true);
        return db.gOpenFlag;
    }

    DateTime now_ = *DateTime::fromParts(2026, 12, 14, 9, 5, 31);
    std::string maquina_ = " caja01 ";
    std::string ejecutable_ = "insertos";
    std::vector<std::string> ended_;
    std::optional<StartupHooksScope> hooks_;
    long rowsBefore_ = 0;
};

TEST_F(Acceso, AUserWithTheTaskGetsASessionRow)
{
    connect("VENTAS1", test::kClaveVentas1);
    EXPECT_TRUE(ControlaAccesoProceso());
    EXPECT_TRUE(ended_.empty());
    EXPECT_EQ(newRows(), 1);
    ASSERT_NE(gIdControlAcceso, 0);
    EXPECT_EQ(column("Maquina"), "CAJA01");
    EXPECT_EQ(column("Usuario"), "VENTAS1");
    EXPECT_EQ(column("Formulario"), "INSERTOS");
    EXPECT_EQ(column("Tarea"), "CARGA DE INSERTOS");
    EXPECT_EQ(column("Ingreso"), "14/12/26 09:05");
    EXPECT_EQ(column("NombreUsuario"), "VENTAS1");
    EXPECT_TRUE(scalar("SELECT EGRESO FROM Control_Acceso WHERE ID = " + std::to_string(gIdControlAcceso)).isNull());

    now_ = *DateTime::fromParts(2026, 12, 14, 18, 7);
    RegistraEgresoAcceso();
    EXPECT_EQ(column("EGRESO"), "14/12/26 18:07");
    // A second exit update does not move the recorded time.
    now_ = *DateTime::fromParts(2026, 12, 14, 19, 0);
    RegistraEgresoAcceso();
    EXPECT_EQ(column("EGRESO"), "14/12/26 18:07");
}

TEST_F(Acceso, AUserWithoutTheTaskIsRefused)
{
    connect("VENTAS2", test::kClaveVentas2);
    refused();
    EXPECT_FALSE(ControlaAccesoProceso());
    EXPECT_EQ(ended_.size(), 1u);
    EXPECT_EQ(newRows(), 0);
    EXPECT_EQ(gIdControlAcceso, 0);
    EXPECT_EQ(user_->shown().at(0).title, "ATENCION!");
}

TEST_F(Acceso, AnotherProgramsEntryGrantsNothing)
{
    exec("INSERT INTO TA_MENU (Clave, Nombre, Proceso) VALUES ('0990', 'Otro', 'XINSERTOS.EXE INSERTOS2.EXE')");
    exec("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('VENTAS2', '0990')");
    connect("VENTAS2", test::kClaveVentas2);
    refused();
    EXPECT_FALSE(ControlaAccesoProceso());
    EXPECT_EQ(newRows(), 0);
}

TEST_F(Acceso, TheSupervisorSettingRunsWithoutATask)
{
    installation("Supervisor=ventas2\n");
    connect("VENTAS2", test::kClaveVentas2);
    EXPECT_TRUE(ControlaAccesoProceso());
    EXPECT_EQ(column("Tarea"), "INSERTOS");
}

TEST_F(Acceso, TheUserNamedLikeTheDatabaseRunsWithoutATaskUnlessTheInstallationSaysNo)
{
    // A database file of the user's name.
    const std::filesystem::path propia = std::filesystem::path(file_).parent_path() / "ventas2";
    closeConnections();
    std::filesystem::copy_file(file_, propia);
    file_ = propia.string();
    connect("VENTAS2", test::kClaveVentas2);
    EXPECT_TRUE(ControlaAccesoProceso());
    EXPECT_EQ(column("Tarea"), "INSERTOS");

    installation("UsuarioIgualBase=no\n");
    gIdControlAcceso = 0;
    refused();
    EXPECT_FALSE(ControlaAccesoProceso());
    EXPECT_EQ(ended_.size(), 1u);
}

// The database's own name counts, not the one the user gives: a link named like him, put in the
// program folder or beside the database, leads to demo.db and is refused as demo.db is.
TEST_F(Acceso, ALinkNamedLikeTheUserIsRefusedAsTheDatabaseItLeadsTo)
{
    const std::filesystem::path enlaceAlLado = std::filesystem::path(file_).parent_path() / "VENTAS2";
    std::filesystem::create_symlink("demo.db", enlaceAlLado);
    std::filesystem::remove(programFile("VENTAS2"));
    std::filesystem::create_symlink(file_, programFile("VENTAS2"));
    for (const std::string& nombre : {std::string("VENTAS2"), enlaceAlLado.string()}) {
        SCOPED_TRACE(nombre);
        resetAll();
        ASSERT_TRUE(abreComoVentas2(nombre));
        refused();
        EXPECT_FALSE(ControlaAccesoProceso());
    }
    EXPECT_EQ(ended_.size(), 2u);
    EXPECT_EQ(newRows(), 0);
    std::filesystem::remove(programFile("VENTAS2"));
}

// One resolution of the database's name serves the engine and the check. The refused user's name
// "<home>/a/L/../VENTAS2", where L is a link to <home>/b/c, leads where the system takes it, to
// <home>/b/VENTAS2, a dummy file of his and no database: nothing opens, although <home>/a/VENTAS2
// (where cutting ".." out of the text would lead) is a link to the real database.
TEST_F(Acceso, ANameWithDotDotAfterALinkLeadsWhereTheSystemTakesIt)
{
    namespace fs = std::filesystem;
    const fs::path casa = fs::path(file_).parent_path() / "casa";
    fs::create_directories(casa / "a");
    fs::create_directories(casa / "b" / "c");
    fs::create_symlink(file_, casa / "a" / "VENTAS2");
    fs::create_directory_symlink(casa / "b" / "c", casa / "a" / "L");
    std::ofstream(casa / "b" / "VENTAS2") << "x\n";
    user_->expectMessage("Desea Intentarlo Nuevamente", mb::No);
    EXPECT_FALSE(abreComoVentas2((casa / "a" / "L" / ".." / "VENTAS2").string()));
    EXPECT_EQ(newRows(), 0);
}

// A database file with a second name on the disk (a hard link, which any user who can write the
// file can make) is refused under either name, with a message naming it: SQLite would keep a
// change log per name, and the users of the two names would stop seeing each other's work. The
// statistics database too.
TEST_F(Acceso, ADatabaseFileWithASecondNameIsRefusedUnderEither)
{
    namespace fs = std::filesystem;
    const fs::path segundo = fs::path(file_).parent_path() / "ventas2";
    fs::create_hard_link(file_, segundo);
    for (const std::string& nombre : {segundo.string(), file_}) {
        SCOPED_TRACE(nombre);
        resetAll();
        user_->expectMessage("El archivo de la base de datos " + fs::canonical(nombre).string()
                                 + " tiene 2 nombres en el disco (enlaces duros) y no se abre",
                             mb::No);
        EXPECT_FALSE(abreComoVentas2(nombre));
    }
    // The refusal names the file's device and inode and a command that lists its names: run as
    // written, it finds both.
    {
        ASSERT_FALSE(user_->shown().empty());
        const std::string texto = user_->shown().back().text;
        struct stat st {};
        ASSERT_EQ(::stat(file_.c_str(), &st), 0);
        EXPECT_NE(texto.find("Es el archivo " + std::to_string(st.st_ino) + " (inodo) del dispositivo "
                             + std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev))),
                  std::string::npos)
            << texto;
        const size_t comando = texto.find("find ");
        ASSERT_NE(comando, std::string::npos) << texto;
        std::string nombres;
        const std::string linea = texto.substr(comando, texto.find('\n', comando) - comando);
        if (FILE* salida = ::popen((linea + " 2>/dev/null").c_str(), "r")) {
            char nombre[4096];
            while (std::fgets(nombre, sizeof nombre, salida))
                nombres += nombre;
            ::pclose(salida);
        }
        EXPECT_NE(nombres.find(fs::canonical(segundo).string() + "\n"), std::string::npos) << texto << "\n" << nombres;
        EXPECT_NE(nombres.find(fs::canonical(file_).string() + "\n"), std::string::npos) << nombres;
    }
    fs::remove(segundo);
    EXPECT_EQ(newRows(), 0);

    resetAll();
    fs::create_hard_link(statsFile_, fs::path(file_).parent_path() / "otra_estadistica.db");
    connect("VENTAS1", test::kClaveVentas1);
    ConectaEstadisticas();
    EXPECT_FALSE(gDBEstadisticas->gOpenFlag);
    fs::remove(fs::path(file_).parent_path() / "otra_estadistica.db");
    resetAll();
    connect("VENTAS1", test::kClaveVentas1);
    ConectaEstadisticas();
    EXPECT_TRUE(gDBEstadisticas->gOpenFlag);
}

// What grants access is read from the installation's file alone: a refused user cannot let
// himself in through the environment or through the program folder, which is his own.
TEST_F(Acceso, TheRefusedUserStaysRefusedWhateverTheEnvironmentOrProgramFolderSay)
{
    setenv("KVO_SUPERVISOR", "VENTAS2", 1);
    setenv("KVO_PROCESOS_EXENTOS", "insertos", 1);
    setenv("KVO_MAPEO_PROCESOS", "INSERTOS=AGENDA", 1);
    std::ofstream(programFile(AppSettings::kSettingsFile))
        << "[Acceso]\nSupervisor=ventas2\nProcesosExentos=insertos\nUsuarioIgualBase=SI\n";
    connect("VENTAS2", test::kClaveVentas2);
    refused();
    EXPECT_FALSE(ControlaAccesoProceso());
    EXPECT_EQ(ended_.size(), 1u);
    EXPECT_EQ(newRows(), 0);
}

// The real ending step ends the process at the refusal: no caller goes on after it.
TEST_F(Acceso, TheRealEndingStepEndsTheProgramAtTheRefusal)
{
    connect("VENTAS2", test::kClaveVentas2);
    EXPECT_EXIT(
        {
            refused();
            StartupHooks h;
            h.executableName = [] { return std::string("insertos"); };
            h.endProgram = StartupHooks::real().endProgram;
            StartupHooksScope real(std::move(h));
            ControlaAccesoProceso();
            std::exit(0);
        },
        testing::ExitedWithCode(2), "");
}

TEST_F(Acceso, ANameWithAnApostropheIsKeptAndQuoted)
{
    installation("Supervisor=D'Angelo\n");
    connect("VENTAS2", test::kClaveVentas2);
    gDB->gUsuario = "D'Angelo";
    EXPECT_TRUE(ControlaAccesoProceso());
    EXPECT_EQ(gUsuarioLogeado, "D'Angelo");
    EXPECT_EQ(column("NombreUsuario"), "D'Angelo");
    EXPECT_EQ(column("Usuario"), "D'ANGELO");
}

TEST_F(Acceso, ExemptProgramsWriteARowWithoutTask)
{
    installation("ProcesosExentos=AGENDA, TIMER\n");
    connect("VENTAS2", test::kClaveVentas2);
    EXPECT_TRUE(ControlaAccesoProceso("agenda"));
    EXPECT_EQ(column("Formulario"), "AGENDA");
    EXPECT_EQ(column("Tarea"), "");
}

TEST_F(Acceso, AMappedVariantIsCheckedUnderItsBaseName)
{
    installation("MapeoProcesos=INSERTOSH=INSERTOS; AGENDA=INSERTOS\nProcesosExentos=AGENDA\n");
    connect("VENTAS1", test::kClaveVentas1);
    EXPECT_TRUE(ControlaAccesoProceso("insertosh"));
    EXPECT_EQ(column("Formulario"), "INSERTOS");
    EXPECT_EQ(column("Tarea"), "CARGA DE INSERTOS");
    gDB.release();

    // A name the mapping matches is never exempt.
    connect("VENTAS2", test::kClaveVentas2);
    refused();
    EXPECT_FALSE(ControlaAccesoProceso("AGENDA"));
}

TEST_F(Acceso, EachRunClosesOnlyItsOwnRow)
{
    connect("VENTAS1", test::kClaveVentas1);
    ASSERT_TRUE(ControlaAccesoProceso());
    const int32_t first = gIdControlAcceso;
    gIdControlAcceso = 0;
    ASSERT_TRUE(ControlaAccesoProceso());
    const int32_t second = gIdControlAcceso;
    EXPECT_NE(first, second);
    RegistraEgresoAcceso();
    EXPECT_TRUE(scalar("SELECT EGRESO FROM Control_Acceso WHERE ID = " + std::to_string(first)).isNull());
    EXPECT_FALSE(scalar("SELECT EGRESO FROM Control_Acceso WHERE ID = " + std::to_string(second)).isNull());
}

// The session row's ID is that of its own insert, also when a trigger adds a row elsewhere.
TEST_F(Acceso, TheSessionIdIsTheRowOfThisVeryInsert)
{
    exec("CREATE TABLE AUDITORIA (ID INTEGER PRIMARY KEY AUTOINCREMENT, Texto VARCHAR(20))");
    exec("INSERT INTO AUDITORIA (ID, Texto) VALUES (500, 'previa')");
    exec("CREATE TRIGGER TR_CONTROL AFTER INSERT ON Control_Acceso BEGIN "
         "INSERT INTO AUDITORIA (Texto) VALUES ('ingreso'); END");
    connect("VENTAS1", test::kClaveVentas1);
    ASSERT_TRUE(ControlaAccesoProceso());
    EXPECT_EQ(gIdControlAcceso, count("SELECT MAX(ID) FROM Control_Acceso"));
    EXPECT_EQ(column("Usuario"), "VENTAS1");
}

// A failing exit mark is reported to the user, not silenced.
TEST_F(Acceso, AFailingExitMarkIsShown)
{
    connect("VENTAS1", test::kClaveVentas1);
    ASSERT_TRUE(ControlaAccesoProceso());
    exec("DROP TABLE Control_Acceso");
    user_->expectMessage("CONTROL_ACCESO");
    RegistraEgresoAcceso();
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
}

// A workstation named with up to 64 characters (Linux allows them), and a user or program named
// longer than their columns, start all the same: the row keeps as much of each name as its column
// holds, a letter never cut in half, and the exit mark closes that row.
TEST_F(Acceso, LongNamesKeepWhatTheirColumnsHold)
{
    maquina_ = std::string(49, 'm') + "ñandú-caja-01";   // 62 characters
    const std::string usuario = "D'" + std::string(47, 'a') + "éxito";   // 54
    const std::string programa = std::string(49, 'p') + "óptimo-insertos";   // 64
    ejecutable_ = std::string(59, 'e') + "ñandú";   // the supervisor's task: 64
    installation("Supervisor=" + usuario + "\n");
    connect("VENTAS2", test::kClaveVentas2);
    gDB->gUsuario = usuario;
    ASSERT_TRUE(ControlaAccesoProceso(programa));
    EXPECT_TRUE(ended_.empty());
    ASSERT_NE(gIdControlAcceso, 0);
    EXPECT_EQ(column("Maquina"), std::string(49, 'M') + "Ñ");
    EXPECT_EQ(column("Usuario"), "D'" + std::string(47, 'A') + "É");
    EXPECT_EQ(column("NombreUsuario"), "D'" + std::string(47, 'a') + "é");
    EXPECT_EQ(column("Formulario"), std::string(49, 'P') + "Ó");
    EXPECT_EQ(column("Tarea"), std::string(59, 'E') + "Ñ");
    now_ = *DateTime::fromParts(2026, 12, 14, 18, 7);
    RegistraEgresoAcceso();
    EXPECT_EQ(column("EGRESO"), "14/12/26 18:07");
}

} // namespace
} // namespace kvo
