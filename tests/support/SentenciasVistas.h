#pragma once
// The statements the main connection runs while one lives, each handed by its text to a function.
#include "data/Globales.h"
#include "data/ado/sqlite/SqliteSession.h"
#include <sqlite3.h>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace kvo::test {

class SentenciasVistas {
public:
    explicit SentenciasVistas(std::function<void(const std::string&)> anota)
        : anota_(std::move(anota)), db_(static_cast<ado::sqlite::SqliteSession&>(gDB->gCnn.session()).handle())
    {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &vista, this);
    }
    ~SentenciasVistas() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    SentenciasVistas(const SentenciasVistas&) = delete;
    SentenciasVistas& operator=(const SentenciasVistas&) = delete;

private:
    static int vista(unsigned, void* yo, void* sentencia, void* texto)
    {
        // A trigger's run is reported with its statement's text and "--" and the trigger's name: it
        // is not a statement of its own.
        if (texto && std::string_view(static_cast<const char*>(texto)).starts_with("--"))
            return 0;
        if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia)))
            static_cast<SentenciasVistas*>(yo)->anota_(sql);
        return 0;
    }
    std::function<void(const std::string&)> anota_;
    sqlite3* db_;
};

} // namespace kvo::test
