#include "PostingFixture.h"
#include "app/SessionValues.h"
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
    setEntornoAuditoria(nullptr);
    cierra();
    user_.reset();
}

void PostingFixture::exec(const std::string& sql)
{
    gDB->gCnn.Execute(sql);
}

void PostingFixture::sesionDeAsiento()
{
    gUsuarioLogeado = "operador";
    gPeriodo = 2024;
    auditoria_.ahora = [] { return *DateTime::fromParts(2026, 12, 14, 10, 30, 5); };
    setEntornoAuditoria(&auditoria_);
}

} // namespace kvo::test
