#pragma once
// The temporary SQLite database of a benchmark, beside the executable: its connection text for
// the layer, and the raw library's own handle and cells for the other side of the ratio.
#include "platform/ProgramFolder.h"
#include <sqlite3.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace kvo::bench {

inline std::string connectionText(const std::string& file, const std::string& password = "")
{
    return "PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file + ";UId=bench;Pwd=" + password + ";";
}

// The database's path, with what a previous run left removed (its journal too).
inline std::string freshDatabase(const std::string& file)
{
    const std::string path = programFile(file);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix);
    return path;
}

inline sqlite3* openRaw(const std::string& file)
{
    sqlite3* d = nullptr;
    sqlite3_open_v2(programFile(file).c_str(), &d, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    return d;
}

using RawCell = std::variant<std::monostate, int64_t, double, std::string>;

inline RawCell rawCell(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(st, i);
    case SQLITE_FLOAT: return sqlite3_column_double(st, i);
    case SQLITE_NULL: return std::monostate{};
    default:
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                           static_cast<size_t>(sqlite3_column_bytes(st, i)));
    }
}

// The first column of the first row of `sql` as an integer; -1 when it gives no row.
inline int64_t rawInteger(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    const int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return v;
}

// Runs a prepared statement to its end and keeps its cells; true when it gave a row.
inline bool runRaw(sqlite3_stmt* st, std::vector<RawCell>& cells)
{
    cells.clear();
    const int n = sqlite3_column_count(st);
    bool any = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        any = true;
        for (int i = 0; i < n; ++i)
            cells.push_back(rawCell(st, i));
    }
    sqlite3_reset(st);
    return any;
}

// Whether every table the statement reads is read through an index or its key, never scanned;
// prints each step of the plan.
inline bool planUsesIndexes(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "no se pudo preparar: %s\n%s\n", sql.c_str(), sqlite3_errmsg(db));
        return false;
    }
    bool ok = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        // Only SCAN and SEARCH steps read a table; the others (a correlated subquery, a compound's
        // parts) only say how the reads are laid out.
        const bool leeTabla = detail.rfind("SCAN ", 0) == 0 || detail.rfind("SEARCH ", 0) == 0;
        const bool indexed = !leeTabla || detail.find("USING INDEX") != std::string::npos
            || detail.find("USING COVERING INDEX") != std::string::npos
            || detail.find("USING PRIMARY KEY") != std::string::npos
            || detail.find("USING INTEGER PRIMARY KEY") != std::string::npos;
        std::printf("plan: %s  <-  %s\n", detail.c_str(), sql.c_str());
        if (!indexed) {
            std::fprintf(stderr, "SIN INDICE: %s\n", sql.c_str());
            ok = false;
        }
    }
    sqlite3_finalize(st);
    return ok;
}

} // namespace kvo::bench
