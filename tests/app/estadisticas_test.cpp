#include "AppFixture.h"
#include "FakeServer.h"
#include "app/ConectaEstadisticas.h"
#include "app/CreaUsuarioEstadisticas.h"
#include "app/SessionValues.h"
#include "app/StatisticsDatabaseFile.h"
#include "data/Cfg.h"
#include "data/Globales.h"
#include "data/ado/Connection.h"
#include "data/ado/DbException.h"
#include "data/ado/Errors.h"
#include "platform/PrivateFile.h"
#include "platform/ProgramFolder.h"
#include "support/DemoDatabase.h"
#include "support/WithoutQt.h"
#include <QFile>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

using test::AppFixture;
namespace fs = std::filesystem;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Estadisticas : public AppFixture {
protected:
    void openStatistics()
    {
        connect("ADMIN", test::kClaveAdmin);
        ConectaEstadisticas();
        ASSERT_TRUE(gDBEstadisticas->gOpenFlag);
    }
};

TEST_F(Estadisticas, TheStatisticsFileLivesBesideTheMainOne)
{
    EXPECT_EQ(baseEstadisticasPara("sqlite", "", "/datos/empresa.db"), "/datos/KVO_ESTADISTICAS.db");
    EXPECT_EQ(baseEstadisticasPara("SQLite", "", "empresa.db"), "KVO_ESTADISTICAS.db");
    EXPECT_EQ(baseEstadisticasPara("SRV01", "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;", "EMPRESA"),
              "KVO_ESTADISTICAS");
}

// Made beside a new main database (as insertos-db create does), it is its owner's alone.
TEST_F(Estadisticas, TheStatisticsFileIsMadeForItsOwnerAlone)
{
    const fs::path carpeta = fs::path(programFolder()) / "nueva";
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    ASSERT_TRUE(StatisticsDatabaseFile::createBesides((carpeta / "demo.db").string(), test::sourceDir() + "/db", false));
    struct stat st {};
    ASSERT_EQ(::stat((carpeta / "KVO_ESTADISTICAS.db").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // One already there is kept, and so is a link at its name, even one leading nowhere: no
    // database is made where the link points.
    EXPECT_FALSE(StatisticsDatabaseFile::createBesides((carpeta / "demo.db").string(), test::sourceDir() + "/db", false));
    fs::remove(carpeta / "KVO_ESTADISTICAS.db");
    fs::create_symlink(carpeta / "destino.db", carpeta / "KVO_ESTADISTICAS.db");
    EXPECT_FALSE(StatisticsDatabaseFile::createBesides((carpeta / "demo.db").string(), test::sourceDir() + "/db", false));
    EXPECT_FALSE(fs::exists(fs::symlink_status(carpeta / "destino.db")));

    // Without a password for it in the settings, no login opens it, not even one with none.
    fs::remove(carpeta / "KVO_ESTADISTICAS.db");
    unsetenv("KVO_CLAVE_ESTADISTICAS");
    ASSERT_TRUE(StatisticsDatabaseFile::createBesides((carpeta / "demo.db").string(), test::sourceDir() + "/db", false));
    ado::Connection cn;
    EXPECT_THROW(cn.Open("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + (carpeta / "KVO_ESTADISTICAS.db").string()
                         + ";UId=" + kBaseEstadisticas + ";Pwd=;"),
                 ado::DbException);
    EXPECT_EQ(cn.State(), ado::adStateClosed);
}

TEST_F(Estadisticas, GrabaCfgKVOAddsThenUpdatesTheKeysRow)
{
    openStatistics();
    GrabaCfgKVO("  Intervalo ", Variant(" 15 "), "auxiliar", true, "General", true);
    EXPECT_EQ(scalar("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'INTERVALO'", true).toText(), "15");
    EXPECT_EQ(scalar("SELECT ValorAux FROM TA_CONFIGURACION WHERE CLAVE = 'INTERVALO'", true).toText(), "auxiliar");
    EXPECT_EQ(scalar("SELECT PoliticaNegocio FROM TA_CONFIGURACION WHERE CLAVE = 'INTERVALO'", true).toInt(), 1);

    // An empty ValorAux leaves the column as it was; a value kept untrimmed when asked.
    GrabaCfgKVO("INTERVALO", Variant(" 30 "), "", false, "Otro", false);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'INTERVALO'", true), 1);
    EXPECT_EQ(scalar("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'INTERVALO'", true).toText(), " 30 ");
    EXPECT_EQ(scalar("SELECT ValorAux FROM TA_CONFIGURACION WHERE CLAVE = 'INTERVALO'", true).toText(), "auxiliar");
    EXPECT_EQ(scalar("SELECT Grupo FROM TA_CONFIGURACION WHERE CLAVE = 'INTERVALO'", true).toText(), "Otro");
    EXPECT_EQ(CfgKVO("intervalo"), " 30 ");

    // Quotes in values go in whole.
    GrabaCfgKVO("Nota", Variant("D'Angelo"), "", false, "General", true);
    EXPECT_EQ(CfgKVO("NOTA"), "D'Angelo");
}

TEST_F(Estadisticas, TheLoginStepsDoNothingOnTheEmbeddedEngine)
{
    connect("ADMIN", test::kClaveAdmin);
    CreaUsuarioEstadisticas(kBaseEstadisticas, kBaseEstadisticas, "otra");
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
    EXPECT_TRUE(user_->shown().empty());
}

class CreacionBase : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        temp_ = fs::path(programFolder()) / "temp";
        fs::create_directories(temp_);
        fs::remove(temp_ / "CDB7.SQL");
        fs::remove(programFile("completokvoe.sql"));
        setenv("TEMP", temp_.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("TEMP");
        fs::remove(programFile("completokvoe.sql"));
        AppFixture::TearDown();
    }
    fs::path temp_;
};

TEST_F(CreacionBase, WithoutTheInstallationScriptNothingIsWritten)
{
    user_->expectMessage("No se encuentra el archivo " + programFolder() + "/completokvoe.sql"
                         ", Por favor, ingrese la ruta donde se encuentra! ");
    EXPECT_FALSE(CreaBaseEstadisticas("sqlite", kBaseEstadisticas, "secreta", kBaseEstadisticas));
    EXPECT_FALSE(fs::exists(temp_ / "CDB7.SQL"));
}

TEST_F(CreacionBase, TheScriptHoldsNoPasswordAndOnlyItsOwnerReadsIt)
{
    std::ofstream(programFile("completokvoe.sql")) << "-- instalacion\n";
    connect("ADMIN", test::kClaveAdmin);
    // The statistics database named on the server does not exist here: the reconnection fails with
    // the connection question, answered No.
    user_->expectMessage("", mb::No);
    EXPECT_FALSE(CreaBaseEstadisticas("sqlite", kBaseEstadisticas, "secreta", kBaseEstadisticas));
    const fs::path script = temp_ / "CDB7.SQL";
    ASSERT_TRUE(fs::exists(script));
    std::string text = readAll(script.string());
    EXPECT_EQ(text.find("secreta"), std::string::npos);
    EXPECT_NE(text.find("Create Database [KVO_ESTADISTICAS]"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(script.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(gDBEstadisticas->gOpenFlag);
}

// On a server the statistics login is added and given access to its database. A login already
// there (15025) is left as it is and given nothing more; for a database not there yet (15010) the
// creation is tried first (here its installation script is missing, as the user is told) and the
// access given after; any other answer goes on to the access too. Without a password for it no
// login is made.
TEST_F(CreacionBase, OnAServerTheLoginStopsWhereItExistsAndGoesOnWhereItsDatabaseIsMissing)
{
    const std::string alta = "EXEC  sp_addlogin N'KVO_ESTADISTICAS', 'Clave''1', 'KVO_ESTADISTICAS','Spanish'";
    const std::string acceso = " EXEC [KVO_ESTADISTICAS].dbo.sp_grantdbaccess @loginame = N'KVO_ESTADISTICAS'";
    const struct {
        long nativo;   // 0: the login is added
        bool conAcceso;
        const char* mensaje;
    } casos[] = {
        {0, true, nullptr},
        {15025, false, nullptr},
        {15010, true, "No se encuentra el archivo "},
        {15007, true, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nativo);
        test::FakeServer& servidor = test::FakeServer::installFor(*gDB);
        gDB->OpenServerADODB(false, 3, "", false, true);
        ASSERT_TRUE(gDB->gOpenFlag);
        servidor.statements.clear();
        servidor.failStatements = c.nativo ? 1 : 0;
        servidor.statementError = {ado::DB_E_ERRORSINCOMMAND, "sp_addlogin", "Fake Server", "42000", c.nativo};
        if (c.mensaje)
            user_->expectMessage(std::string(c.mensaje) + programFolder() + "/completokvoe.sql");
        CreaUsuarioEstadisticas(kBaseEstadisticas, kBaseEstadisticas, "Clave'1");
        EXPECT_TRUE(user_->allAnswered());
        ASSERT_FALSE(servidor.statements.empty());
        EXPECT_EQ(servidor.statements.front(), alta);
        EXPECT_EQ(servidor.statements.size(), c.conAcceso ? 2u : 1u);
        if (c.conAcceso && servidor.statements.size() == 2)
            EXPECT_EQ(servidor.statements.back().rfind(acceso, 0), 0u) << servidor.statements.back();
        gDB->gCnn.Close();
    }
    // Without a password set for it, no login is made at all.
    test::FakeServer& servidor = test::FakeServer::installFor(*gDB);
    gDB->OpenServerADODB(false, 3, "", false, true);
    ASSERT_TRUE(gDB->gOpenFlag);
    servidor.statements.clear();
    CreaUsuarioEstadisticas(kBaseEstadisticas, kBaseEstadisticas, "");
    EXPECT_TRUE(servidor.statements.empty());
}

TEST(WritePrivateFile, ReplacesALinkWithoutFollowingIt)
{
    fs::path dir = fs::path(programFolder()) / "privado";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "ajeno.txt") << "no tocar";
    fs::create_symlink(dir / "ajeno.txt", dir / "CDB7.SQL");
    ASSERT_TRUE(writePrivateFile((dir / "CDB7.SQL").string(), "nuevo"));
    EXPECT_EQ(readAll((dir / "ajeno.txt").string()), "no tocar");
    EXPECT_FALSE(fs::is_symlink(dir / "CDB7.SQL"));
    EXPECT_EQ(readAll((dir / "CDB7.SQL").string()), "nuevo");
}

} // namespace
} // namespace kvo
