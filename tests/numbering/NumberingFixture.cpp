/*
 * Points gDB at a database copy named after the running test and clears the numbering rows and
 * settings. The helpers then write through that same connection, so they work only once SetUp has
 * opened it. Shared objects are released before the login and again in TearDown, to keep one
 * test's state from the next.
 */
#include "NumberingFixture.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "support/DemoDatabase.h"

namespace kvo::test {

void NumberingDb::SetUp()
{
    releaseSharedObjects();
    file_ = demoDatabaseCopy(testName() + ".db");
    setSqliteLogin(*gDB, file_, "ADMIN", "Admin.2024");
    gDB->OpenServerADODB();
    // A fatal failure here ends SetUp and the test body is not run, so no statement goes to a
    // closed connection.
    ASSERT_TRUE(gDB->gOpenFlag);
    for (const char* tabla : {"V_TA_CPTE", "TA_Comprobantes", "V_MV_CTROL_CPTE", "MV_VIAJES", "V_MV_STOCK",
                              "C_MV_CPTE", "V_MV_CPTE", "MV_ASIENTOS", "MA_SUBDIARIOSCOMPROBANTES", "MA_SUBDIARIOS",
                              "MA_CUENTAS", "V_TA_CTRL_CHEQUERAS", "V_ChequesFirmados", "V_ChequesEnCartera"})
        exec(std::string("DELETE FROM ") + tabla);
    // The escaped "_" is a plain underscore: NUM_X would go, NUMERO stays.
    exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NUM\\_%' ESCAPE '\\'");
}

void NumberingDb::TearDown()
{
    releaseSharedObjects();
}

void NumberingDb::exec(const std::string& sql)
{
    gDB->gCnn.Execute(sql);
}



std::string NumberingDb::scalar(const std::string& sql)
{
    const std::vector<std::string> c = column(sql);
    // The marker tells a query without rows from one whose value is empty.
    return c.empty() ? std::string("<sin fila>") : c.front();
}

// Apart from the code, the texts enter the statement raw, so they must be SQL literals with their
// own quotes, or NULL. The letter builds column names: "A" gives A_ULTIMO_NRO and VenceA.
void NumberingDb::libro(const Libro& l, const std::string& tabla)
{
    const std::string x = l.letra;
    exec("INSERT INTO " + tabla + " (CODIGO, TALONARIO, Letras, UNEGOCIO, Externo, Modificanumeracion, SISTEMA, " + x
         + "_SUC_DEFAULT, " + x + "_NRO_DESDE, " + x + "_NRO_HASTA, " + x + "_ULTIMO_NRO, Vence" + x + ") VALUES ("
         + sqltext::quoted(l.codigo) + ", " + std::to_string(l.talonario) + ", " + l.letras + ", " + l.unegocio + ", "
         + l.externo + ", " + l.modifica + ", " + l.sistema + ", " + l.sucursal + ", " + l.desde + ", " + l.hasta
         + ", " + l.ultimo + ", " + l.vence + ")");
}

void NumberingDb::config(const std::string& clave, const std::string& valor)
{
    exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + sqltext::quoted(clave));
    exec("INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR) VALUES ('Prueba', " + sqltext::quoted(clave) + ", "
         + sqltext::quoted(valor) + ")");
}

} // namespace kvo::test
