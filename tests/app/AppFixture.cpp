#include "AppFixture.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "app/StatisticsDatabaseFile.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/ConnectionText.h"
#include "data/Globales.h"
#include "data/ado/Connection.h"
#include "data/ado/Recordset.h"
#include "platform/ProgramFolder.h"
#include "support/DemoDatabase.h"
#include <cstdlib>
#include <filesystem>

namespace kvo::test {
namespace {

namespace fs = std::filesystem;

// The demo databases are made once per test program and copied for each test.
const std::string& templateFolder()
{
    static const std::string folder = [] {
        fs::path dir = fs::path(programFolder()) / "plantilla";
        fs::create_directories(dir);
        fs::path main = dir / "demo.db";
        if (!fs::exists(main)) {
            setenv("KVO_CLAVE_ESTADISTICAS", kClaveEstadisticasPrueba, 1);
            fs::copy_file(demoDatabase(), main);
            StatisticsDatabaseFile::createBesides(main.string(), sourceDir() + "/db", true);
        }
        return dir.string();
    }();
    return folder;
}

} // namespace

void AppFixture::resetAll()
{
    if (gDB.exists() && gDB->gOpenFlag) {
        try { gDB->gCnn.Close(); } catch (...) {}
    }
    gDB.release();
    gDBEstadisticas.release();
    gDB2.release();
    gArchivoIni.release();
    gFunciones.release();
    gReportes.release();
    resetSessionValues();
    resetConfigValues();
    gTablaConfiguracion.clear();
}

void AppFixture::SetUp()
{
    resetAll();
    setenv("KVO_CLAVE_ESTADISTICAS", kClaveEstadisticasPrueba, 1);
    user_.emplace();
    const fs::path tpl = templateFolder();
    fs::path dir = fs::path(programFolder()) / testName();
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(tpl / "demo.db", dir / "demo.db");
    fs::copy_file(tpl / "KVO_ESTADISTICAS.db", dir / "KVO_ESTADISTICAS.db");
    file_ = (dir / "demo.db").string();
    statsFile_ = (dir / "KVO_ESTADISTICAS.db").string();
}

void AppFixture::TearDown()
{
    resetAll();
    user_.reset();
    unsetenv("KVO_CLAVE_ESTADISTICAS");
}

void AppFixture::exec(const std::string& sql, bool estadisticas)
{
    ado::Connection cn;
    cn.OpenForSetup(ConnectionText::sqlServer("sqlite", estadisticas ? statsFile_ : file_, "", "", ""));
    cn.Execute(sql);
    cn.Close();
}

Variant AppFixture::scalar(const std::string& sql, bool estadisticas)
{
    ado::Connection cn;
    cn.OpenForSetup(ConnectionText::sqlServer("sqlite", estadisticas ? statsFile_ : file_, "", "", ""));
    ado::Recordset rs;
    rs.Open(sql, cn);
    Variant v;
    if (!rs.Eof())
        v = rs.Fields(0L).Value();
    rs.Close();
    cn.Close();
    return v;
}

std::vector<Variant> AppFixture::fila(const std::string& sql)
{
    ado::Connection cn;
    cn.OpenForSetup(ConnectionText::sqlServer("sqlite", file_, "", "", ""));
    ado::Recordset rs;
    rs.Open(sql, cn);
    std::vector<Variant> valores;
    if (!rs.Eof())
        for (long c = 0; c < rs.FieldCount(); ++c)
            valores.push_back(rs.Fields(c).Value());
    rs.Close();
    cn.Close();
    return valores;
}

std::string AppFixture::comando(const std::string& usuario, const std::string& password) const
{
    return "@Server=sqlite; @DbName=" + file_ + "; @Usuario=" + usuario + "; @Password=" + password + "; @Caja=3;";
}

void AppFixture::connect(const std::string& usuario, const std::string& password)
{
    DB_Dll& db = *gDB;
    db.gServidor = "sqlite";
    db.gDBName = file_;
    db.gUsuario = usuario;
    db.gUserPassWord = password;
    db.OpenServerADODB(false, 3, "", true, true);
    ASSERT_TRUE(db.gOpenFlag);
    gUsuarioLogeado = usuario;
}

} // namespace kvo::test
