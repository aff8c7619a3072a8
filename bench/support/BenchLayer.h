#pragma once
// The program's database layer over a benchmark's database, and the T-SQL texts it sends as SQLite
// receives them (what the raw side runs).
#include "data/Globales.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include "support/BenchDatabase.h"
#include <string>

namespace kvo::bench {

// The shared main connection opened on the file as an administrator's would be.
inline void openLayer(const std::string& file)
{
    DB_Dll& db = *gDB;
    db.gCnn.OpenForSetup(connectionText(file));
    db.gOpenFlag = true;
    db.gEsAdmin = true;
}

// A T-SQL text as SQLite receives it.
inline std::string adapted(const std::string& tsql)
{
    std::string out;
    for (const auto& a : ado::sqlite::adaptTsql(tsql))
        out += a.text;
    return out;
}

} // namespace kvo::bench
