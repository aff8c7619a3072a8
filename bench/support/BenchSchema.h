#pragma once
// The tables of a benchmark's database, made from the schema files of db/schema, and the raw
// SQLite handle that compares text as the layer does (the program's collations and functions).
#include "data/DatabaseCreator.h"
#include "data/ado/Connection.h"
#include "data/ado/sqlite/SqliteFunctions.h"
#include "support/BenchDatabase.h"
#include <filesystem>
#include <string>

namespace kvo::bench {

// The benchmark's database made as the program makes one (every schema file, no demo data): a
// table the code under test comes to read is never missing from it.
inline void createSchema(const std::string& file, const std::string& sourceDir)
{
    DatabaseCreator::create(freshDatabase(file), (std::filesystem::path(sourceDir) / "db").string(), false);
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
