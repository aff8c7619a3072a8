/*
 * Gives each pricing test its own database file behind the global connection gDB. The first
 * PricingDb of the process builds a template from the schema files, and each one copies it, opens
 * the copy and marks the session open as administrator. The session is reset both before opening
 * and on destruction, so settings don't pass from one test to the next. As gDB is shared, two of
 * these objects must not live at once: the second closes the connection of the first.
 */
#include "PricingDb.h"
#include "app/SessionValues.h"
#include "data/ConfigValues.h"
#include "data/DatabaseCreator.h"
#include "data/Globales.h"
#include "data/ado/Connection.h"
#include "data/SqlText.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/ProgramFolder.h"
#include "support/DemoDatabase.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kvo::test {
namespace {

// Reads from the source tree, not the program folder, and runs the statements one at a time in
// file order. A missing file throws, so a test doesn't go on with half a schema.
void runFile(ado::Connection& cn, const std::string& name)
{
    std::ifstream in(fs::path(sourceDir()) / "db" / "schema" / name);
    if (!in)
        throw std::runtime_error("db/schema/" + name + " not found");
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& statement : DatabaseCreator::statements(text.str()))
        cn.Execute(statement);
}

std::string conexion(const std::string& path)
{
    return "PROVIDER=SQLOLEDB;Server=sqlite;Database =" + path + ";UId=ADMIN;Pwd=;";
}

// The schema is made once per test program and copied for each test: making it runs every
// statement of four schema files.
const std::string& plantilla()
{
    // A function's static is initialised once. If making the schema throws, it stays uninitialised
    // and the next call starts again, which is why a leftover file is removed first.
    static const std::string path = [] {
        const std::string file = programFile("pricing-plantilla.db");
        fs::remove(file);
        ado::Connection cn;
        cn.OpenForSetup(conexion(file));
        for (const char* f : {"access.sql", "app.sql", "articulos.sql", "pricing.sql"})
            runFile(cn, f);
        // The Insert lines as the Insert window stores them.
        cn.Execute("CREATE TABLE V_MV_VOLANDA (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDINSERT INTEGER NOT NULL, "
                   "IDARTICULO VARCHAR(25) COLLATE CI_AI NULL, DESCRIPCIONARTICULO VARCHAR(100) COLLATE CI_AI NULL, "
                   "PRESENTACION VARCHAR(50) COLLATE CI_AI NULL, MARCA VARCHAR(50) COLLATE CI_AI NULL, COSTO MONEY NULL, "
                   "PRECIO MONEY NULL, MUPANTERIOR MONEY NULL, PRECIOOFERTA MONEY NULL, MUPACTUAL MONEY NULL, "
                   "CANTIDAD1 MONEY NULL, CANTIDAD2 MONEY NULL, CANTIDAD3 MONEY NULL, CANTIDAD4 MONEY NULL, "
                   "CANTIDAD5 MONEY NULL, CANTIDAD6 MONEY NULL, CANTIDAD7 MONEY NULL, CANTIDAD8 MONEY NULL, "
                   "CANTIDAD9 MONEY NULL, CANTIDAD10 MONEY NULL, IDLISTA VARCHAR(4) COLLATE CI_AI NULL, "
                   "GRUPO VARCHAR(10) COLLATE CI_AI NULL, FINALIZADO SMALLINT NOT NULL DEFAULT 0)");
        // Closed before the path is handed out, because callers copy the file itself.
        cn.Close();
        return file;
    }();
    return path;
}

// The connection is closed while gDB still exists, then the shared objects are released. A failure
// to close is swallowed because the destructor also comes through here, and an exception leaving
// it would end the program.
void resetSession()
{
    if (gDB.exists() && gDB->gOpenFlag) {
        try { gDB->gCnn.Close(); } catch (...) {}
    }
    releaseSharedObjects();
    resetSessionValues();
    resetConfigValues();
}

} // namespace

PricingDb::PricingDb(const std::string& file)
{
    resetSession();
    const std::string path = programFile(file);
    // copy_file refuses a target that exists, so a file left by an earlier run has to go first.
    fs::remove(path);
    fs::copy_file(plantilla(), path);
    gDB->gCnn.OpenForSetup(conexion(path));
    // Set by hand after the setup opening; resetSession closes the connection only when this flag
    // is true.
    gDB->gOpenFlag = true;
    gDB->gEsAdmin = true;
}

PricingDb::~PricingDb()
{
    resetSession();
}

void PricingDb::exec(const std::string& sql)
{
    gDB->gCnn.Execute(sql);
}

Variant PricingDb::scalar(const std::string& sql)
{
    auto rs = gDB->gCnn.Execute(sql);
    if (!rs || rs->Eof())
        return {};
    return rs->Fields(0L).Value();
}

// Deleting first leaves one row for the key whether or not the schema had already stored it.
void PricingDb::config(const std::string& clave, const std::string& valor)
{
    exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + sqltext::quoted(clave));
    exec("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (" + sqltext::quoted(clave) + ", "
         + sqltext::quoted(valor) + ")");
}

// dia(-1) is yesterday's date alone; dia(1, "08:00:00") is tomorrow's date, a space and 08:00:00.
std::string PricingDb::dia(int desdeHoy, const std::string& hora)
{
    const std::string d = DateTime::now().datePart().addDays(desdeHoy).toDayFirst();
    return hora.empty() ? d : d + " " + hora;
}

// For literals in tests: the text must be one that Amount::parse accepts.
Amount monto(const char* texto)
{
    return *Amount::parse(texto);
}

// Names the two runs of a Regional test, true being the one SetUp puts under the Argentine locale.
// GoogleTest takes only letters, digits and underscores here, hence no space in "PorDefecto".
std::string nombreRegional(const testing::TestParamInfo<bool>& info)
{
    return info.param ? "Argentina" : "PorDefecto";
}

} // namespace kvo::test
