// The stock queries on a STK_SERIES_Y_LOTES of 1,000,000 rows (20,000 articles in 5 warehouses,
// by lots, by series and by both): the lot balance of ObtieneStock and the lot proposal of
// ArticuloTieneLotes for one article in one warehouse, against the same SELECTs run raw on SQLite,
// prepared once with the same values bound, in the same run. Checks first that every statement is answered
// through an index. Prints "name: ratio" lines.
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include "platform/ProcessMemory.h"
#include "stock/ModStock.h"
#include "stock/SaldosStock.h"
#include "stock/SentenciasStock.h"
#include "support/BenchDatabase.h"
#include "support/BenchLayer.h"
#include "support/BenchReport.h"
#include "support/BenchSchema.h"
#include "support/BenchUi.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <string>
#include <vector>

using namespace kvo;
using namespace kvo::bench;

namespace {

const char* kFile = "bench_stock.db";
const int kArticulos = benchSize(20000, 200);

// Article i (1 to 20,000): "2" followed by five digits. One in three by lots, one in three by
// series, the rest by both; each has 10 rows in each of the 5 warehouses.
std::string articulo(int i)
{
    char s[16];
    std::snprintf(s, sizeof s, "2%05d", i);
    return s;
}

const std::string kArticulo = articulo(benchSize(12345, 123));   // a multiple of 3: by lots
const std::string kDeposito = "3";
const std::string kLote = "L0004";
// The raw side binds the values the layer's statements carry: the codes at their key width.
const std::string kArticuloClave = kArticulo + std::string(25 - kArticulo.size(), ' ');
const std::string kDepositoClave = kDeposito + std::string(3, ' ');
const std::string kLoteClave = kLote + std::string(25 - kLote.size(), ' ');

void createDatabase()
{
    createSchema(kFile, KVO_SOURCE_DIR);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.setCommandTimeout(0);   // the million rows take longer than the default under valgrind
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kArticulos)
               + ") INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, USALOTE, USASERIE) "
                 "SELECT printf('2%05d', i), printf('Artículo %d', i), 'UN', "
                 "CASE WHEN i % 3 = 1 THEN 0 ELSE 1 END, CASE WHEN i % 3 = 0 THEN 0 ELSE 1 END FROM n");
    // Ten rows per article and warehouse: lots L0001 to L0010 (by lots), serials (by series), or
    // five lots of two serials each (by both), quantities from 1 to 50.
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
               + std::to_string(kArticulos * 50 - 1)
               + ") INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) "
                 "SELECT printf('2%05d', 1 + i / 50), printf('%d', 1 + (i / 10) % 5), "
                 "CASE (1 + i / 50) % 3 WHEN 0 THEN printf('L%04d', 1 + i % 10) WHEN 1 THEN NULL "
                 "ELSE printf('L%04d', 1 + (i % 10) / 2) END, "
                 "CASE (1 + i / 50) % 3 WHEN 0 THEN NULL ELSE printf('S%07d', i) END, "
                 "printf('P%02d', i % 7), CASE (1 + i / 50) % 3 WHEN 0 THEN 1 + i % 50 ELSE 1 END FROM n");
    cn.Execute("ANALYZE");
}

sqlite3* raw()
{
    static sqlite3* db = openRawWithCollations(kFile);
    return db;
}

// The statements the two operations run, as SQLite receives them.
std::vector<std::string> sqliteStatements()
{
    std::vector<std::string> out;
    for (const std::string& texto :
         {*SentenciasStock::usoSerieLote(kArticulo).texto,
          *SentenciasStock::saldoSeriesLotes(kArticulo, kDeposito, kLote, "Ignorar", "Ignorar", false, true).texto,
          SentenciasStock::lotesConStock(kArticulo, kDeposito).texto})
        for (const auto& a : ado::sqlite::adaptTsql(texto))
            out.push_back(a.text);
    return out;
}

sqlite3_stmt* prepare(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw(), sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(raw()));
    return st;
}

void bind(sqlite3_stmt* st, int i, const std::string& v)
{
    sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// ObtieneStock: the article's flags, then the sum of the lot in the warehouse.
void LayerObtieneStock(benchmark::State& state)
{
    for (auto _ : state) {
        FiltrosStock f;
        f.IdDeposito = kDeposito;
        f.NroLote = kLote;
        benchmark::DoNotOptimize(ObtieneStock(kArticulo, f));
    }
}

void RawObtieneStock(benchmark::State& state)
{
    sqlite3_stmt* flags = prepare("SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = ?");
    sqlite3_stmt* suma = prepare("SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = ? "
                                 "AND IdDeposito = ? AND NroLote = ? AND NroSerie IS NULL");
    for (auto _ : state) {
        bind(flags, 1, kArticuloClave);
        std::vector<RawCell> cells;
        if (sqlite3_step(flags) == SQLITE_ROW) {
            cells.push_back(rawCell(flags, 0));
            cells.push_back(rawCell(flags, 1));
        }
        sqlite3_reset(flags);
        bind(suma, 1, kArticuloClave);
        bind(suma, 2, kDepositoClave);
        bind(suma, 3, kLoteClave);
        double saldo = 0;
        if (sqlite3_step(suma) == SQLITE_ROW)
            saldo = sqlite3_column_double(suma, 0);
        sqlite3_reset(suma);
        benchmark::DoNotOptimize(saldo);
        benchmark::DoNotOptimize(cells);
    }
    sqlite3_finalize(flags);
    sqlite3_finalize(suma);
}

// ArticuloTieneLotes: the lots with stock in lot order, taken until they cover the quantity; the raw
// side runs the statement the layer sends, its values bound.
void LayerArticuloTieneLotes(benchmark::State& state)
{
    std::vector<CodigoUnidadCantidad> lotes;
    for (auto _ : state)
        benchmark::DoNotOptimize(ArticuloTieneLotes(kArticulo, kDeposito, lotes, 70));
}

void RawArticuloTieneLotes(benchmark::State& state)
{
    sqlite3_stmt* st = prepare("SELECT NROLOTE, SUM(CANTIDAD) AS CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ? "
                               "AND IDDEPOSITO = ? and not nrolote is null GROUP BY NROLOTE HAVING SUM(CANTIDAD) > 0 "
                               "ORDER BY NROLOTE");
    for (auto _ : state) {
        bind(st, 1, kArticuloClave);
        bind(st, 2, kDepositoClave);
        std::vector<RawCell> cells;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < n; ++i)
                cells.push_back(rawCell(st, i));
        sqlite3_reset(st);
        benchmark::DoNotOptimize(cells);
    }
    sqlite3_finalize(st);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    QCoreApplication app(argc, argv);
    BenchUi noUi;
    UiScope scope(noUi);
    createDatabase();
    openLayer(kFile);
    bool indexed = true;
    for (const std::string& sql : sqliteStatements())
        indexed = planUsesIndexes(raw(), sql) && indexed;
    if (!indexed)
        return 1;
    // Many short rounds: a call's time moves by half for a second at a time with the machine's other
    // work, on both sides alike. A round of 0.2 s a side was often split by such a change, and 7 of
    // them left the median to it; 25 rounds of 0.05 s take no longer.
    const auto ronda = [](auto* b) { b->Unit(benchmark::kMicrosecond)->MinTime(benchMinTime(0.05)); };
    BenchReport::alternate("LayerObtieneStock", LayerObtieneStock, "RawObtieneStock", RawObtieneStock, ronda,
                           benchRounds(25));
    BenchReport::alternate("LayerArticuloTieneLotes", LayerArticuloTieneLotes, "RawArticuloTieneLotes",
                           RawArticuloTieneLotes, ronda, benchRounds(25));
    BenchReport report(BenchReport::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&report);
    BenchReport::endTable();
    report.printRatio("stock_obtiene_stock_lote_1m", "LayerObtieneStock", "RawObtieneStock");
    report.printRatio("stock_articulo_tiene_lotes_1m", "LayerArticuloTieneLotes", "RawArticuloTieneLotes");
    sqlite3_close(raw());
    return 0;
}
