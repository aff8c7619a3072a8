#pragma once
// The statements the main connection runs that hold a text, counted while one lives.
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/sqlite/SqliteSession.h"
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace kvo::test {

class SentenciasContadas {
public:
    explicit SentenciasContadas(std::string texto)
        : texto_(std::move(texto)), db_(static_cast<ado::sqlite::SqliteSession&>(gDB->gCnn.session()).handle())
    {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &cuenta, this);
    }
    ~SentenciasContadas() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    SentenciasContadas(const SentenciasContadas&) = delete;
    SentenciasContadas& operator=(const SentenciasContadas&) = delete;
    int veces = 0;

private:
    static int cuenta(unsigned, void* yo, void* sentencia, void* texto)
    {
        // A trigger's run is reported with its statement's text: it is not a statement of its own.
        if (texto && std::string_view(static_cast<const char*>(texto)).starts_with("-- TRIGGER"))
            return 0;
        auto* self = static_cast<SentenciasContadas*>(yo);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia));
        if (sql && sqltext::containsNoCase(sql, self->texto_))
            ++self->veces;
        return 0;
    }
    std::string texto_;
    sqlite3* db_;
};

} // namespace kvo::test
