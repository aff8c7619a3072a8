#pragma once
#include "data/ado/Connection.h"
#include "data/ado/odbc/OdbcEngine.h"
#include "platform/ProgramFolder.h"
#include <filesystem>
#include <string>

namespace kvo::test {

// The SQLite ODBC driver of this machine (Debian's libsqliteodbc), by its library path.
inline std::string sqliteOdbcDriver()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& dir : fs::directory_iterator("/usr/lib", ec)) {
        const fs::path candidate = dir.path() / "odbc" / "libsqlite3odbc.so";
        if (fs::exists(candidate, ec))
            return candidate.string();
    }
    return "SQLite3";   // the name the package gives it in odbcinst.ini
}

// A fresh SQLite file in the program folder reached through the ODBC engine and the SQLite ODBC
// driver, as a server database would be.
struct OdbcSqliteDb {
    std::string file;
    ado::Connection cn;

    explicit OdbcSqliteDb(const std::string& name) : file(programFile(name))
    {
        ado::odbc::registerOdbcEngine();
        std::filesystem::remove(file);
        cn.Open(text());
    }

    std::string text() const { return "Driver=" + sqliteOdbcDriver() + ";Database=" + file + ";"; }
};

} // namespace kvo::test
