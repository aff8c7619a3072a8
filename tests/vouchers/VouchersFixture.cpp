/*
 * Setup closes the session, installs the scripted user and opens a database copy through gDB, the
 * connection that exec and config then write to.
 */
#include "VouchersFixture.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "support/CierraSesion.h"
#include "support/DemoDatabase.h"

namespace kvo::test {
namespace {

void cierra()
{
    cierraSesion();
}

} // namespace

void VouchersFixture::SetUp()
{
    cierra();
    user_.emplace();
    file_ = demoDatabaseCopy(testName() + ".db");
    DB_Dll& db = *gDB;
    setSqliteLogin(db, file_, "ADMIN", "Admin.2024");
    db.OpenServerADODB();
    ASSERT_TRUE(db.gOpenFlag);
    gUnidadM3 = "M3";
    gUnidadBL = "BL";
    gUnidadKG = "KG";
    gMadTiras = "TIR";
}

void VouchersFixture::TearDown()
{
    // The scripted user is still in place while the session closes.
    cierra();
    user_.reset();
}

void VouchersFixture::exec(const std::string& sql)
{
    gDB->gCnn.Execute(sql);
}

void VouchersFixture::config(const std::string& clave, const char* valor)
{
    // Deleting first avoids a duplicate key; null stops there, while an empty string still inserts
    // a row.
    exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + sqltext::quoted(clave));
    if (valor)
        exec("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (" + sqltext::quoted(clave) + ", " +
             sqltext::quoted(valor) + ")");
}

int cienPorLetra(const std::string& texto)
{
    // Counts bytes: "ABC" gives 300, an accented UTF-8 letter 200.
    return static_cast<int>(texto.size()) * 100;
}

} // namespace kvo::test
