/*
 * Points the shared gDB at a demo database copy named after the running test, then fills and reads
 * the grid's test table through its connection gCnn. openGridDatabase has to succeed before
 * createGridTable or firstValue, since both use gDB->gCnn as they find it. closeGridDatabase ends
 * a test and also clears the way for the next open.
 */
#include "GridDatabase.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "support/DemoDatabase.h"
#include <gtest/gtest.h>
#include <cstdio>

namespace kvo::test {

void openGridDatabase()
{
    closeGridDatabase();
    const std::string file = demoDatabaseCopy("grid_" + testName() + ".db");
    DB_Dll& db = *gDB;
    setSqliteLogin(db, file, "ADMIN", "Admin.2024");
    db.OpenServerADODB();
    // ASSERT_TRUE leaves only this function; when SetUp calls it, the fatal failure makes
    // GoogleTest skip the test body.
    ASSERT_TRUE(db.gOpenFlag);
}

void closeGridDatabase()
{
    releaseSharedObjects();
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
        // Same order as the INSERT's column list; NOTAS is left out and stays NULL. With grupos 7,
        // row 8 gets C00008, group 1 and 2.0. grupos must not be 0, as it is the divisor.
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
