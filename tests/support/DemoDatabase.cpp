#include "support/DemoDatabase.h"
#include "data/DB_Dll.h"
#include "data/DatabaseCreator.h"
#include "data/Globales.h"
#include "data/ado/Credentials.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "platform/ProgramFolder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sodium.h>

namespace fs = std::filesystem;

namespace kvo::test {

extern const char* const kSourceDir;   // SourceDir.cpp, made by CMake

// Test programs log in thousands of times: their password hashes take libsodium's least work.
[[maybe_unused]] static const bool leastHashWork =
    (ado::setHashWork(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), true);

// A clerk's writes come far more than a millisecond apart, a test's within one: in the tests each
// look at a database file's name comes a second after the last, whatever the machine's speed.
[[maybe_unused]] static const bool looksApart = (ado::sqlite::SqliteSession::readLookClockWith([] {
    static std::chrono::steady_clock::time_point at;
    return at += std::chrono::seconds(1);
}), true);

std::string sourceDir()
{
    if (const char* dir = std::getenv("KVO_TEST_SOURCE_DIR"))
        return dir;
    return kSourceDir;
}

std::string testName()
{
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

void makeDemoDatabase(const std::string& file)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(file + suffix);
    DatabaseCreator::create(file, (fs::path(sourceDir()) / "db").string(), true);
}

const std::string& demoDatabase()
{
    static const std::string path = [] {
        std::string file = programFile("demo_pruebas.db");
        // ctest makes it once for the run (the test demo_database); a program run by hand makes its own.
        const char* made = std::getenv("KVO_TEST_DEMO_DB");
        if (made && fs::exists(made)) {
            fs::remove(file);
            fs::copy_file(made, file);
        } else {
            makeDemoDatabase(file);
        }
        return file;
    }();
    return path;
}

std::string demoDatabaseCopy(const std::string& name)
{
    std::string file = programFile(name);
    fs::remove(file);
    fs::copy_file(demoDatabase(), file);
    return file;
}

void setSqliteLogin(DB_Dll& db, const std::string& file, const std::string& user, const std::string& password)
{
    db.gServidor = "sqlite";
    db.gDBName = file;
    db.gUsuario = user;
    db.gUserPassWord = password;
}

std::vector<std::string> columnOf(const std::string& sql)
{
    std::vector<std::string> out;
    ado::Recordset rs;
    rs.Open(sql, gDB->gCnn);
    while (!rs.Eof()) {
        out.push_back(rs.Fields(0L).Value().toText());
        rs.MoveNext();
    }
    return out;
}

void releaseSharedObjects()
{
    gDB.release();
    gDBEstadisticas.release();
    gDB2.release();
}

} // namespace kvo::test
