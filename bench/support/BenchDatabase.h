#pragma once
// The temporary SQLite database of a benchmark, beside the executable: its connection text for
// the layer, and the raw library's own handle and cells for the other side of the ratio.
#include "platform/ProgramFolder.h"
#include <sqlite3.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

namespace kvo::bench {

inline std::string connectionText(const std::string& file, const std::string& password = "")
{
    return "PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file + ";UId=bench;Pwd=" + password + ";";
}

// The database's path, with what a previous run left removed.
inline std::string freshDatabase(const std::string& file)
{
    const std::string path = programFile(file);
    std::filesystem::remove(path);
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

} // namespace kvo::bench
