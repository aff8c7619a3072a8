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
#include "data/ado/sqlite/SqliteSession.h"
#include "platform/ProgramFolder.h"
#include "support/DemoDatabase.h"
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The fixture's connections, one per file, kept between its calls: opening one reads the whole
// schema, which costs more than the statements the tests run on it. One is used again only where a
// new one would be alike: in the process that opened it, on the same file under the name (not
// replaced, same owner and mode), with the same schema and no transaction left open.
struct Kept {
    Kept() = default;
    Kept(Kept&&) = default;
    Kept& operator=(Kept&&) = default;
    // A forked child's copy is its parent's connection: the child leaves it alone, also at its exit.
    ~Kept()
    {
        if (pid != ::getpid())
            (void)cn.release();
    }

    std::string name;
    pid_t pid = 0;
    struct stat file {};
    int schema = 0;
    std::unique_ptr<ado::Connection> cn;
};

std::vector<Kept>& kept()
{
    static std::vector<Kept> connections;
    return connections;
}

sqlite3* handleOf(ado::Connection& cn)
{
    return static_cast<ado::sqlite::SqliteSession&>(cn.session()).handle();
}

int schemaVersion(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return version;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mode == b.st_mode && a.st_uid == b.st_uid
        && a.st_gid == b.st_gid;
}

void drop(Kept& k)
{
    if (k.pid != ::getpid())
        (void)k.cn.release();
    k.cn.reset();
}

void closeKept()
{
    for (Kept& k : kept())
        drop(k);
    kept().clear();
}

// The kept connection to `name`, opened anew when the old one is not what a new one would be.
ado::Connection& connectionTo(const std::string& name)
{
    struct stat now {};
    const bool exists = ::stat(name.c_str(), &now) == 0;
    auto& all = kept();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->name != name)
            continue;
        if (exists && it->pid == ::getpid() && sameFile(it->file, now) && schemaVersion(handleOf(*it->cn)) == it->schema)
            return *it->cn;
        drop(*it);
        all.erase(it);
        break;
    }
    auto cn = std::make_unique<ado::Connection>();
    cn->OpenForSetup(ConnectionText::sqlServer("sqlite", name, "", "", ""));
    Kept k;
    k.name = name;
    k.pid = ::getpid();
    ::stat(name.c_str(), &k.file);
    k.schema = schemaVersion(handleOf(*cn));
    k.cn = std::move(cn);
    all.push_back(std::move(k));
    return *all.back().cn;
}

// After a call: a connection left in a transaction is closed, which rolls it back as before.
void settle(const std::string& name)
{
    auto& all = kept();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->name != name)
            continue;
        if (!sqlite3_get_autocommit(handleOf(*it->cn))) {
            drop(*it);
            all.erase(it);
        } else {
            it->schema = schemaVersion(handleOf(*it->cn));   // its own statements may change the schema
        }
        return;
    }
}

// Runs `call` on the kept connection to `name`, settling it whichever way the call ends.
template <class F>
auto onKept(const std::string& name, F&& call)
{
    ado::Connection& cn = connectionTo(name);
    try {
        auto result = call(cn);
        settle(name);
        return result;
    } catch (...) {
        settle(name);
        throw;
    }
}

} // namespace

void AppFixture::closeConnections()
{
    closeKept();
}

void AppFixture::resetAll()
{
    closeKept();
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
    onKept(estadisticas ? statsFile_ : file_, [&](ado::Connection& cn) {
        cn.Execute(sql);
        return true;
    });
}

Variant AppFixture::scalar(const std::string& sql, bool estadisticas)
{
    return onKept(estadisticas ? statsFile_ : file_, [&](ado::Connection& cn) {
        ado::Recordset rs;
        rs.Open(sql, cn);
        Variant v;
        if (!rs.Eof())
            v = rs.Fields(0L).Value();
        rs.Close();
        return v;
    });
}

std::vector<Variant> AppFixture::fila(const std::string& sql)
{
    return onKept(file_, [&](ado::Connection& cn) {
        ado::Recordset rs;
        rs.Open(sql, cn);
        std::vector<Variant> valores;
        if (!rs.Eof())
            for (long c = 0; c < rs.FieldCount(); ++c)
                valores.push_back(rs.Fields(c).Value());
        rs.Close();
        return valores;
    });
}

std::vector<std::vector<Variant>> AppFixture::todasLasFilas(const std::string& sql)
{
    return onKept(file_, [&](ado::Connection& cn) {
        ado::Recordset rs;
        rs.Open(sql, cn);
        std::vector<std::vector<Variant>> filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            filas.emplace_back().reserve(static_cast<size_t>(rs.FieldCount()));
            for (long c = 0; c < rs.FieldCount(); ++c)
                filas.back().push_back(rs.Fields(c).Value());
        }
        rs.Close();
        return filas;
    });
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
