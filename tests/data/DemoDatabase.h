#pragma once
#include <string>

namespace kvo {
class DB_Dll;
}

namespace kvo::test {

// The source tree (for db/ and other files the tests read).
std::string sourceDir();
// The demo database, made once per test program in its program folder by the creation tool's code.
const std::string& demoDatabase();
// A fresh copy of the demo database under another name, for a test that changes it.
std::string demoDatabaseCopy(const std::string& name);
// Sets the fields of `db` for the embedded engine: server "sqlite", the file, user and password.
void setSqliteLogin(DB_Dll& db, const std::string& file, const std::string& user, const std::string& password);
// Releases the shared database objects, so that each test starts with none.
void releaseSharedObjects();

} // namespace kvo::test
