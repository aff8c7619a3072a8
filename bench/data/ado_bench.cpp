// The database layer against raw SQLite in the same run: reading a 100,000-row, 10-column result
// whole, and one point SELECT (T-SQL adaptation included). Prints "name: ratio" lines.
#include "data/ado/Connection.h"
#include "data/ado/Credentials.h"
#include "data/ado/Recordset.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
#include "support/BenchReport.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace kvo;
using namespace kvo::bench;

namespace {

// Fills a database file, then times a full read and a one-row lookup on it, each once through the
// layer and once straight on SQLite, and reports the ratio of each pair. Both sides keep one
// connection for the whole process, opened on first use, so the file must be complete before the
// first benchmark runs. Each side fetches the same columns, so a ratio compares like work.
const char* kFile = "bench_ado.db";
const char* kReadQuery = "SELECT Id, Codigo, Nombre, Precio, Stock, Activo, Alta, Peso, Familia, Nota FROM ARTICULOS";
const char* kPointTsql = "SELECT TOP 1 Codigo, Nombre, Precio FROM ARTICULOS with(nolock) WHERE Id = 4242";
const int kRows = benchSize(100000, 5000);   // the point select reads row 4242
// The hand-written SQLite form of kPointTsql: translating TOP 1 and the lock hint is a cost that
// falls on the layer's side alone.
const char* kPointRaw = "SELECT Codigo, Nombre, Precio FROM ARTICULOS WHERE Id = ?1 LIMIT 1";

void createDatabase()
{
    freshDatabase(kFile);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.setCommandTimeout(0);   // under valgrind the fill takes longer than the default 30 s
    cn.Execute("CREATE TABLE ARTICULOS (Id INTEGER PRIMARY KEY, Codigo VARCHAR(25), Nombre VARCHAR(60), Precio MONEY, "
               "Stock INT, Activo BIT, Alta DATETIME, Peso FLOAT, Familia VARCHAR(10), Nota VARCHAR(40))");
    // Every value derives from i, so runs are repeatable. Row 4242 gets price 42.42, stock 42,
    // date 2024-07-15, family FAM042 and a NULL note, as 4242 divides by 3. Days stop at 28, which
    // keeps each date valid in every month.
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kRows) + ") "
               "INSERT INTO ARTICULOS SELECT i, printf('ART%08d', i), printf('Articulo de prueba numero %d', i), "
               "(i % 5000) / 100.0, i % 700, i % 2, printf('2024-%02d-%02d 10:30:00', 1 + i % 12, 1 + i % 28), "
               "i * 0.125, printf('FAM%03d', i % 300), CASE WHEN i % 3 = 0 THEN NULL ELSE 'nota' END FROM n");
    // Must come before layer() first opens, since that connection names this user, unlike the
    // setup one above.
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
    static sqlite3* db = openRaw(kFile);
    return db;
}

void LayerRead(benchmark::State& state)
{
    {   // first use: the statement is adapted, prepared and its result size learnt
        ado::Recordset warm;
        warm.Open(kReadQuery, layer());
    }
    // A new recordset each time puts its construction and release inside the timing, as the new
    // vector does on the raw side.
    for (auto _ : state) {
        ado::Recordset rs;
        rs.Open(kReadQuery, layer());
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

void RawRead(benchmark::State& state)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw(), kReadQuery, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {   // the same warm pages as the layer's first use
    }
    // Rewinds the drained statement so that the first timed pass starts at row one.
    sqlite3_reset(st);
    for (auto _ : state) {
        std::vector<RawCell> cells;
        int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < n; ++i)
                cells.push_back(rawCell(st, i));
        sqlite3_reset(st);
        benchmark::DoNotOptimize(cells.data());
    }
    sqlite3_finalize(st);
}

void LayerPoint(benchmark::State& state)
{
    ado::Recordset rs;
    for (auto _ : state) {
        rs.Open(kPointTsql, layer());
        benchmark::DoNotOptimize(rs.Fields(1L).Value());
        rs.Close();
    }
}

void RawPoint(benchmark::State& state)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw(), kPointRaw, -1, &st, nullptr);
    for (auto _ : state) {
        // A binding survives sqlite3_reset; repeating it charges the raw side for passing the key
        // on every query.
        sqlite3_bind_int(st, 1, 4242);
        std::vector<RawCell> cells;
        // Id is the primary key, so this steps twice: one row, then the end.
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < 3; ++i)
                cells.push_back(rawCell(st, i));
        sqlite3_reset(st);
        benchmark::DoNotOptimize(cells.data());
    }
    sqlite3_finalize(st);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    createDatabase();
    BenchReport::alternate("LayerRead", LayerRead, "RawRead", RawRead,
                           [](auto* b) { b->Unit(benchmark::kMillisecond)->MinTime(benchMinTime(0.3)); });
    BenchReport::alternate("LayerPoint", LayerPoint, "RawPoint", RawPoint,
                           [](auto* b) { b->MinTime(benchMinTime(0.2)); });
    BenchReport report(BenchReport::Clock::Cpu);   // the machine may be shared
    benchmark::RunSpecifiedBenchmarks(&report);
    BenchReport::endTable();
    // The names must match those registered above.
    report.printRatio("data_recordset_read_100k_x10", "LayerRead", "RawRead");
    report.printRatio("data_point_select", "LayerPoint", "RawPoint");
    // sqlite3_close refuses while statements are open; each raw benchmark has finalized its own by
    // now.
    sqlite3_close(raw());
    return 0;
}
