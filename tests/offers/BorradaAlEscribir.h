#pragma once
// Another program deletes an Insert line just as the main connection starts the UPDATE that names
// it: after the window found the line, before its write.
#include "data/Globales.h"
#include "data/ado/sqlite/SqliteFunctions.h"
#include "data/ado/sqlite/SqliteSession.h"
#include <gtest/gtest.h>
#include <regex>
#include <sqlite3.h>
#include <string>

namespace kvo::test {

class BorradaAlEscribir {
public:
    explicit BorradaAlEscribir(const std::string& id)
        : id_(id),
          nombra_("^\\s*UPDATE\\s+V_MV_VOLANDA\\b.*\\bID\\s*=\\s*" + id + "\\b", std::regex::icase),
          db_(static_cast<ado::sqlite::SqliteSession&>(gDB->gCnn.session()).handle())
    {
        EXPECT_EQ(sqlite3_open_v2(sqlite3_db_filename(db_, "main"), &otro_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // The schema's collation and functions, as the program's connections have them.
        EXPECT_EQ(ado::sqlite::registerFunctions(otro_), SQLITE_OK);
        sqlite3_busy_timeout(otro_, 5000);
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &antes, this);
    }
    ~BorradaAlEscribir()
    {
        sqlite3_trace_v2(db_, 0, nullptr, nullptr);
        sqlite3_close(otro_);
    }
    BorradaAlEscribir(const BorradaAlEscribir&) = delete;
    BorradaAlEscribir& operator=(const BorradaAlEscribir&) = delete;
    bool borrada = false;

private:
    static int antes(unsigned, void* yo, void* sentencia, void*)
    {
        auto* self = static_cast<BorradaAlEscribir*>(yo);
        if (self->borrada)
            return 0;
        // The statement as run, its bound values in place of its markers.
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(sentencia));
        const bool nombrada = sql && std::regex_search(sql, self->nombra_);
        sqlite3_free(sql);
        if (!nombrada)
            return 0;
        self->borrada = true;
        const std::string borra = "DELETE FROM V_MV_VOLANDA WHERE ID = " + self->id_;
        EXPECT_EQ(sqlite3_exec(self->otro_, borra.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(self->otro_);
        EXPECT_EQ(sqlite3_changes(self->otro_), 1);
        return 0;
    }
    std::string id_;
    std::regex nombra_;
    sqlite3* db_;
    sqlite3* otro_ = nullptr;
};

} // namespace kvo::test
