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

void PostingFixture::existencia(const std::string& articulo, const std::string& deposito, const std::string& lote,
                                double cantidad)
{
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, CANTIDAD) VALUES ('" + articulo + "', '" +
         deposito + "', '" + lote + "', " + std::to_string(cantidad) + ")");
}

void PostingFixture::sesionDeAsiento()
{
    gUsuarioLogeado = "operador";
    gPeriodo = 2024;
    auditoria_.ahora = [] { return *DateTime::fromParts(2026, 12, 14, 10, 30, 5); };
    setEntornoAuditoria(&auditoria_);
}

} // namespace kvo::test
