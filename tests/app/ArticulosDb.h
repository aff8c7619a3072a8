#pragma once
// A small embedded database with the article tables of db/schema/articulos.sql, opened on a
// database-access object of its own.
#include "data/DB_Dll.h"
#include <memory>
#include <string>

namespace kvo::test {

class ArticulosDb {
public:
    // `file` in the test's program folder, made afresh.
    explicit ArticulosDb(const std::string& file);
    ~ArticulosDb();

    DB_Dll& db() { return *db_; }
    // The connection text of the file, for another object to open it too.
    const std::string& connectionText() const { return text_; }
    void exec(const std::string& sql);

private:
    std::unique_ptr<DB_Dll> db_;
    std::string text_;
};

} // namespace kvo::test
