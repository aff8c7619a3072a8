// A text with an IN list of 20,000 literals (as the bulk-add filters send a long list of codes),
// run through the layer (adapted, prepared and run for the first time) against the same text
// prepared and run by SQLite itself. Prints "data_in_list_20000: ratio".
#include "data/ado/Connection.h"
#include "data/ado/Credentials.h"
#include "data/ado/Recordset.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
#include "support/BenchReport.h"
#include "support/BenchSchema.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <string>

using namespace kvo;
using namespace kvo::bench;

namespace {

const char* kFile = "bench_in_list.db";
const int kLiterals = benchSize(20000, 2000);

void createDatabase()
{
    freshDatabase(kFile);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.Execute("CREATE TABLE ARTICULOS (Id INTEGER PRIMARY KEY, IdArticulo VARCHAR(25) NOT NULL, Descripcion VARCHAR(60))");
    cn.Execute("CREATE UNIQUE INDEX IX_ARTICULOS ON ARTICULOS (IdArticulo)");
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
               "INSERT INTO ARTICULOS SELECT i, printf('%06d', i), printf('Articulo %d', i) FROM n");
    ado::setUserPassword(cn, "bench", "bench");
}

ado::Connection& layer()
{
    static ado::Connection cn;
    if (cn.State() == ado::adStateClosed)
        cn.Open(connectionText(kFile, "bench"));
    return cn;
}

sqlite3* raw()
{
    static sqlite3* db = openRawWithCollations(kFile);
    return db;
}

// Each call's text is new (its last literal differs), so neither side meets it in a cache; the
// numbering goes on from one round to the next, or the layer's caches would meet a round's texts
// again in the next round.
std::string text(long round)
{
    std::string s = "SELECT COUNT(*) FROM ARTICULOS WHERE IdArticulo IN (";
    char code[16];
    for (int i = 1; i < kLiterals; ++i) {
        std::snprintf(code, sizeof code, "'%06d',", i * 2);
        s += code;
    }
    std::snprintf(code, sizeof code, "'x%ld')", round);
    return s + code;
}

void LayerInList(benchmark::State& state)
{
    static long round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string sql = text(++round);
        state.ResumeTiming();
        ado::Recordset rs;
        rs.Open(sql, layer());
        if (rs.Fields(0L).Value().toInt() != kLiterals - 1)
            state.SkipWithError("wrong count");
    }
}

void RawInList(benchmark::State& state)
{
    static long round = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string sql = text(++round);
        state.ResumeTiming();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw(), sql.c_str(), static_cast<int>(sql.size()), &st, nullptr);
        const int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        if (n != kLiterals - 1)
            state.SkipWithError("wrong count");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    createDatabase();
    BenchReport::alternate("LayerInList", LayerInList, "RawInList", RawInList,
                           [](auto* b) { b->Unit(benchmark::kMillisecond)->MinTime(benchMinTime(0.3)); });
    BenchReport report(BenchReport::Clock::Cpu);   // the machine may be shared
    benchmark::RunSpecifiedBenchmarks(&report);
    BenchReport::endTable();
    report.printRatio("data_in_list_20000", "LayerInList", "RawInList");
    sqlite3_close(raw());
    return 0;
}
