#pragma once
// The statements the layer sent SQLite while a side ran, as SQLite received them (values in
// place), to be run raw as the other side of a ratio: the same work without the layer.
#include "data/Globales.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "support/BenchDatabase.h"
#include <sqlite3.h>
#include <functional>
#include <string>
#include <vector>

namespace kvo::bench {

class StatementRecorder {
public:
    // Runs `side` on the layer's main connection, keeping every statement it sent (a trigger's own
    // statements belong to the statement that fired it).
    void record(const std::function<void()>& side)
    {
        statements_.clear();
        sqlite3* layer = dynamic_cast<ado::sqlite::SqliteSession&>(gDB->gCnn.session()).handle();
        sqlite3_trace_v2(layer, SQLITE_TRACE_STMT, note, this);
        side();
        sqlite3_trace_v2(layer, 0, nullptr, nullptr);
    }

    // Runs the statements raw, each prepared, stepped to its end and finalized; returns how many
    // SQLite refused to prepare.
    size_t replay(sqlite3* raw) const
    {
        static std::vector<RawCell> cells;
        size_t refused = 0;
        for (const std::string& s : statements_) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(raw, s.c_str(), static_cast<int>(s.size()), &st, nullptr) != SQLITE_OK) {
                ++refused;
                continue;
            }
            runRaw(st, cells);
            sqlite3_finalize(st);
        }
        return refused;
    }

    const std::vector<std::string>& statements() const { return statements_; }

private:
    static int note(unsigned, void* self, void* p, void* x)
    {
        const char* text = static_cast<const char*>(x);
        if (text && std::string(text).rfind("--", 0) == 0)
            return 0;
        char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
        if (expanded) {
            static_cast<StatementRecorder*>(self)->statements_.emplace_back(expanded);
            sqlite3_free(expanded);
        }
        return 0;
    }

    std::vector<std::string> statements_;
};

} // namespace kvo::bench
