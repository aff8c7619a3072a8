#include "PostingFixture.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "support/CierraSesion.h"
#include "support/DemoDatabase.h"

namespace kvo::test {
namespace {

void cierra()
{
    cierraSesion();
}

} // namespace

void PostingFixture::SetUp()
{
    cierra();
    user_.emplace();
    file_ = demoDatabaseCopy(testName() + ".db");
    setSqliteLogin(*gDB, file_, "ADMIN", "Admin.2024");
    gDB->OpenServerADODB();
    ASSERT_TRUE(gDB->gOpenFlag);
}

void PostingFixture::TearDown()
{
    cierra();
    user_.reset();
}

void PostingFixture::exec(const std::string& sql)
{
    gDB->gCnn.Execute(sql);
}

} // namespace kvo::test
