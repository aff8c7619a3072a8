#pragma once
#include <string>
#include <vector>

namespace kvo {
class DB_Dll;
}

namespace kvo::test {

// The source tree (for db/ and other files the tests read).
std::string sourceDir();
// The running test's name, fit for a file name.
std::string testName();
// The demo database, made once per test program in its program folder by the creation tool's code
// (making one hashes every demo password, which takes a while: tests change copies of it).
const std::string& demoDatabase();
// Makes the demo database in `file` (replacing it).
void makeDemoDatabase(const std::string& file);
// A fresh copy of the demo database under another name, for a test that changes it.
std::string demoDatabaseCopy(const std::string& name);
// Sets the fields of `db` for the embedded engine: server "sqlite", the file, user and password.
void setSqliteLogin(DB_Dll& db, const std::string& file, const std::string& user, const std::string& password);
// Releases the shared database objects, so that each test starts with none.
void releaseSharedObjects();
// The first column of every row of a query on the main connection, as text.
std::vector<std::string> columnOf(const std::string& sql);

} // namespace kvo::test
