/*
 * Gives each test its own database copy as the main connection and undoes the shared session state
 * afterwards. SetUp closes a leftover session before it opens the copy, and the helpers that write
 * rows go through exec on that connection, so they need SetUp to have run.
 */
#include "PostingFixture.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "support/CierraSesion.h"
#include "support/DemoDatabase.h"
#include <sqlite3.h>
#include <cstring>

namespace kvo::test {
namespace {

void cierra()
{
    cierraSesion();
}

} // namespace

std::string celdaGuardada(sqlite3_stmt* st, int columna)
{
    std::string celda = std::string(sqlite3_column_name(st, columna)) + " "
        + std::to_string(sqlite3_column_type(st, columna)) + " ";
    // std::to_string keeps six decimals, so 0.3 and 0.1 + 0.2 both print 0.300000; the raw bytes
    // tell them apart.
    if (sqlite3_column_type(st, columna) == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(st, columna);
        char bytes[sizeof d];
        std::memcpy(bytes, &d, sizeof d);
        celda += std::to_string(d) + " " + std::string(bytes, sizeof d);
    } else if (const void* b = sqlite3_column_blob(st, columna)) {
        celda.append(static_cast<const char*>(b), static_cast<size_t>(sqlite3_column_bytes(st, columna)));
    }
    return celda;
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
    // The audit environment points at a member of this fixture, so it is detached before the
    // fixture goes away.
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
