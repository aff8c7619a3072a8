/*
 * Deletes any earlier file, opens the connection directly, then runs the schema script statement
 * by statement; exec reuses that connection.
 */
#include "ArticulosDb.h"
#include "data/DatabaseCreator.h"
#include "platform/ProgramFolder.h"
#include "support/DemoDatabase.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kvo::test {

ArticulosDb::ArticulosDb(const std::string& file) : db_(std::make_unique<DB_Dll>())
{
    const std::string path = programFile(file);
    // Removing a missing file is no error; a leftover one would still hold its old tables.
    fs::remove(path);
    text_ = "PROVIDER=SQLOLEDB;Server=sqlite;Database =" + path + ";UId=ADMIN;Pwd=;";
    db_->gCnn.OpenForSetup(text_);
    // Opening gCnn directly leaves these session flags to be set by hand.
    db_->gOpenFlag = true;
    db_->gEsAdmin = true;
    std::ifstream in(fs::path(sourceDir()) / "db" / "schema" / "articulos.sql");
    // A failed open does not throw by itself.
    if (!in)
        throw std::runtime_error("db/schema/articulos.sql not found");
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& statement : DatabaseCreator::statements(text.str()))
        db_->gCnn.Execute(statement);
}

ArticulosDb::~ArticulosDb() = default;

void ArticulosDb::exec(const std::string& sql)
{
    db_->gCnn.Execute(sql);
}

} // namespace kvo::test
