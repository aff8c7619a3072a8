#include "GridDatabase.h"
#include "data/DatabaseCreator.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "platform/ProgramFolder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace kvo::test {
namespace {

std::string sourceDir()
{
    if (const char* dir = std::getenv("KVO_TEST_SOURCE_DIR"))
        return dir;
    return fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

const std::string& baseDatabase()
{
    static const std::string path = [] {
        std::string file = programFile("grid_base.db");
        fs::remove(file);
        DatabaseCreator::create(file, (fs::path(sourceDir()) / "db").string(), true);
        return file;
    }();
    return path;
}

} // namespace

void openGridDatabase()
{
    closeGridDatabase();
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string file = programFile("grid_" + name + ".db");
    fs::remove(file);
    fs::copy_file(baseDatabase(), file);
    DB_Dll& db = *gDB;
    db.gServidor = "sqlite";
    db.gDBName = file;
    db.gUsuario = "ADMIN";
    db.gUserPassWord = "Admin.2024";
    db.OpenServerADODB();
    ASSERT_TRUE(db.gOpenFlag);
}

void closeGridDatabase()
{
    gDB.release();
    gDBEstadisticas.release();
    gDB2.release();
}

void createGridTable(int64_t rows, int grupos)
{
    ado::Connection& cn = gDB->gCnn;
    cn.Execute("CREATE TABLE PRUEBA_GRID (ID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(10) NULL, "
               "GRUPO INTEGER NULL, NOMBRE VARCHAR(40) NULL, FECHA DATETIME NULL, IMPORTE MONEY NULL, "
               "NOTAS NTEXT NULL)");
    cn.BeginTrans();
    for (int64_t i = 1; i <= rows; ++i) {
        char codigo[24];
        std::snprintf(codigo, sizeof codigo, "C%05lld", static_cast<long long>(i));
        const Variant params[] = {Variant(static_cast<long long>(i)), Variant(std::string(codigo)),
                                  Variant(static_cast<long long>(i % grupos)),
                                  Variant("Fila " + std::to_string(i)), Variant("2024-01-15"),
                                  Variant(static_cast<double>(i) / 4)};
        cn.executeResult("INSERT INTO PRUEBA_GRID (ID, CODIGO, GRUPO, NOMBRE, FECHA, IMPORTE) VALUES (?, ?, ?, ?, ?, ?)",
                         params);
    }
    cn.CommitTrans();
}

std::string firstValue(const std::string& sql)
{
    std::unique_ptr<ado::Recordset> rs = gDB->gCnn.Execute(sql);
    if (!rs || rs->Eof())
        return {};
    return rs->Fields(0L).Value().toText();
}

} // namespace kvo::test
