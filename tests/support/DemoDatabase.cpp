#include "support/DemoDatabase.h"
#include "data/DB_Dll.h"
#include "data/DatabaseCreator.h"
#include "data/Globales.h"
#include "platform/ProgramFolder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kvo::test {

std::string sourceDir()
{
    if (const char* dir = std::getenv("KVO_TEST_SOURCE_DIR"))
        return dir;
    return fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

std::string testName()
{
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

const std::string& demoDatabase()
{
    static const std::string path = [] {
        std::string file = programFile("demo_pruebas.db");
        fs::remove(file);
        DatabaseCreator::create(file, (fs::path(sourceDir()) / "db").string(), true);
        return file;
    }();
    return path;
}

std::string demoDatabaseCopy(const std::string& name)
{
    std::string file = programFile(name);
    fs::remove(file);
    fs::copy_file(demoDatabase(), file);
    return file;
}

void setSqliteLogin(DB_Dll& db, const std::string& file, const std::string& user, const std::string& password)
{
    db.gServidor = "sqlite";
    db.gDBName = file;
    db.gUsuario = user;
    db.gUserPassWord = password;
}

std::vector<std::string> columnOf(const std::string& sql)
{
    std::vector<std::string> out;
    ado::Recordset rs;
    rs.Open(sql, gDB->gCnn);
    while (!rs.Eof()) {
        out.push_back(rs.Fields(0L).Value().toText());
        rs.MoveNext();
    }
    return out;
}

void releaseSharedObjects()
{
    gDB.release();
    gDBEstadisticas.release();
    gDB2.release();
}

} // namespace kvo::test
