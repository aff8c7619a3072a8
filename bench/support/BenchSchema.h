#pragma once
// The tables of a benchmark's database, made from the schema files of db/schema, and the raw
// SQLite handle that compares text as the layer does (the program's collations and functions).
#include "data/DatabaseCreator.h"
#include "data/ado/Connection.h"
#include "data/ado/sqlite/SqliteFunctions.h"
#include "support/BenchDatabase.h"
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace kvo::bench {

inline void createTables(ado::Connection& cn, const std::string& sourceDir, std::initializer_list<const char*> files)
{
    for (const char* file : files) {
        std::ifstream in(std::filesystem::path(sourceDir) / "db" / "schema" / file);
        std::stringstream schema;
        schema << in.rdbuf();
        for (const std::string& s : DatabaseCreator::statements(schema.str()))
            cn.Execute(s);
    }
}

inline sqlite3* openRawWithCollations(const std::string& file)
{
    sqlite3* d = openRaw(file);
    ado::sqlite::registerFunctions(d);
    return d;
}

// The same, with the settings the layer gives a connection that writes: the same journal, syncing
// and key checks, so that commits wait on the disk alike.
inline sqlite3* openRawAsLayer(const std::string& file)
{
    sqlite3* d = openRawWithCollations(file);
    sqlite3_exec(d, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;", nullptr,
                 nullptr, nullptr);
    return d;
}

} // namespace kvo::bench
