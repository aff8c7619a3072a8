/*
 * Gives each stock test its own copy of the demo database, opened through the shared gDB, with a
 * new user script and fixed unit settings; the session is closed both before and after a test.
 */
#include "StockFixture.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "stock/ModStock.h"
#include "support/CierraSesion.h"
#include "support/DemoDatabase.h"

namespace kvo::test {
namespace {

void cierra()
{
    cierraSesion();
    gInsumos.clear();
}

} // namespace

void StockFixture::SetUp()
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
    gUsaStkStockUdKg = false;
}

void StockFixture::TearDown()
{
    cierra();
    user_.reset();
}

void StockFixture::exec(const std::string& sql)
{
    gDB->gCnn.Execute(sql);
}

std::string StockFixture::ultimoTitulo() const
{
    // back() needs a list with something in it, hence the blank title when nothing was shown.
    return user_->shown().empty() ? std::string() : user_->shown().back().title;
}

} // namespace kvo::test
