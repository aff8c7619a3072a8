#include "PostingFixture.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "support/CierraSesion.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "support/DemoDatabase.h"
#include <sqlite3.h>
#include <string_view>

namespace kvo::test {
namespace {

void cierra()
{
    cierraSesion();
}

} // namespace

SentenciasVistas::SentenciasVistas(std::function<void(const std::string&)> anota)
    : anota_(std::move(anota)), db_(static_cast<ado::sqlite::SqliteSession&>(gDB->gCnn.session()).handle())
{
    sqlite3_trace_v2(
        static_cast<sqlite3*>(db_), SQLITE_TRACE_STMT,
        [](unsigned, void* yo, void* st, void* x) {
            // A trigger's statements are reported with their own text after "--".
            if (!std::string_view(static_cast<const char*>(x)).starts_with("--"))
                static_cast<SentenciasVistas*>(yo)->anota_(sqlite3_sql(static_cast<sqlite3_stmt*>(st)));
            return 0;
        },
        this);
}

SentenciasVistas::~SentenciasVistas()
{
    sqlite3_trace_v2(static_cast<sqlite3*>(db_), 0, nullptr, nullptr);
}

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
