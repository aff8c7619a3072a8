#include "AppFixture.h"
#include "app/ControlaAccesoProceso.h"
#include "app/SessionValues.h"
#include "app/StartupHooks.h"
#include "data/Globales.h"
#include <cstdlib>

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
        h.executableName = [] { return std::string("insertos"); };
        h.nombrePC = [] { return std::string(" caja01 "); };
        h.now = [this] { return now_; };
        h.endProgram = [this](const std::string& reason) { ended_.push_back(reason); };
        hooks_.emplace(std::move(h));
        rowsBefore_ = count("SELECT COUNT(*) FROM Control_Acceso");
    }
    void TearDown() override
    {
        hooks_.reset();
        for (const char* v : {"KVO_SUPERVISOR", "KVO_MAPEO_PROCESOS", "KVO_PROCESOS_EXENTOS"})
            unsetenv(v);
        AppFixture::TearDown();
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

    DateTime now_ = *DateTime::fromParts(2026, 12, 14, 9, 5, 31);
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
    setenv("KVO_SUPERVISOR", "ventas2", 1);
    connect("VENTAS2", test::kClaveVentas2);
    EXPECT_TRUE(ControlaAccesoProceso());
    EXPECT_EQ(column("Tarea"), "INSERTOS");
}

TEST_F(Acceso, TheUserNamedLikeTheDatabaseRunsWithoutATask)
{
    connect("VENTAS2", test::kClaveVentas2);
    gDB->gDBName = "ventas2";
    EXPECT_TRUE(ControlaAccesoProceso());
    EXPECT_EQ(column("Tarea"), "INSERTOS");
}

TEST_F(Acceso, ANameWithAnApostropheIsKeptAndQuoted)
{
    setenv("KVO_SUPERVISOR", "D'Angelo", 1);
    connect("VENTAS2", test::kClaveVentas2);
    gDB->gUsuario = "D'Angelo";
    EXPECT_TRUE(ControlaAccesoProceso());
    EXPECT_EQ(gUsuarioLogeado, "D'Angelo");
    EXPECT_EQ(column("NombreUsuario"), "D'Angelo");
    EXPECT_EQ(column("Usuario"), "D'ANGELO");
}

TEST_F(Acceso, ExemptProgramsWriteARowWithoutTask)
{
    setenv("KVO_PROCESOS_EXENTOS", "AGENDA, TIMER", 1);
    connect("VENTAS2", test::kClaveVentas2);
    EXPECT_TRUE(ControlaAccesoProceso("agenda"));
    EXPECT_EQ(column("Formulario"), "AGENDA");
    EXPECT_EQ(column("Tarea"), "");
}

TEST_F(Acceso, AMappedVariantIsCheckedUnderItsBaseName)
{
    setenv("KVO_MAPEO_PROCESOS", "INSERTOSH=INSERTOS; AGENDA=INSERTOS", 1);
    setenv("KVO_PROCESOS_EXENTOS", "AGENDA", 1);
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

} // namespace
} // namespace kvo
