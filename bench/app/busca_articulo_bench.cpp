// The article search by code on a master of 100,000 articles, for a code that only the last query
// of the sequence finds (a supplier's code, with a purchase list that lacks it: ten queries),
// against the same ten statements run raw on SQLite in the same run. Checks first that every
// statement of the sequence is answered through an index. Prints "name: ratio" lines.
#include "app/BuscaArticulo.h"
#include "app/ConsultasArticulo.h"
#include "data/DB_Dll.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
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

const char* kFile = "bench_articulos.db";
const int kArticulos = benchSize(100000, 1000);

// The search for one article of the master: its supplier code and account, and a purchase list
// that does not hold it.
struct Buscado {
    std::string codigo, cuenta, lista;
};

Buscado buscado(int i)
{
    char codigo[32], cuenta[16];
    std::snprintf(codigo, sizeof codigo, "PV-%06d", i);
    std::snprintf(cuenta, sizeof cuenta, "PR%04d", i % 50);
    return {codigo, cuenta, "C001"};
}

// The fixed target, and others for the run with a different code each time.
const Buscado kBuscado = buscado(benchSize(77777, 777));
int otro(int64_t n) { return static_cast<int>((n * 7919 + 13) % kArticulos) / 5 * 5 + 1; }   // never in the list

void createDatabase()
{
    createSchema(kFile, KVO_SOURCE_DIR);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.setCommandTimeout(0);   // under valgrind the fill takes minutes, not the default 30 s
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kArticulos)
               + ") INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDTIPO, IDFAMILIA, IDRUBRO, "
                 "IDUNIDAD, CODIGOBARRA, CODIGOBARRADUN, UD_TTE, CODIGOBARRA1, UMCB1, CODIGOBARRA2, UMCB2, "
                 "CODIGOBARRA3, CODIGOBARRA4, CODIGOARTPROVEEDOR, CUENTAPROVEEDOR, COSTO, UTILIDAD, PRECIO1, PRECIO2, PRECIO3, TASAIVA) "
                 "SELECT printf('%06d', 100000 + i), printf('Artículo de prueba número %d', i), '1 kg', "
                 "printf('%d', 1 + i % 20), printf('%02d%02d', 1 + i % 5, 1 + i % 7), printf('%d', 1 + i % 6), 'UN', "
                 "printf('779%010d', i), printf('1779%010d', i), 'CJ', "
                 "CASE WHEN i % 7 = 0 THEN printf('77909%08d', i) END, CASE WHEN i % 7 = 0 THEN 'PK' END, "
                 "CASE WHEN i % 11 = 0 THEN printf('77902%08d', i) END, NULL, "
                 "CASE WHEN i % 13 = 0 THEN printf('77903%08d', i) END, CASE WHEN i % 17 = 0 THEN printf('77904%08d', i) END, "
                 "printf('PV-%06d', i), printf('PR%04d', i % 50), (i % 5000) / 3.0, 35, (i % 5000) / 2.0, "
                 "(i % 5000) / 2.2, (i % 5000) / 2.4, 21 FROM n");
    cn.Execute("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, IDUNIDAD, COSTO) "
               "SELECT 'C001', 'C', IDARTICULO, 'L' || CODIGOARTPROVEEDOR, IDUNIDAD, COSTO FROM V_MA_ARTICULOS "
               "WHERE CAST(IDARTICULO AS INTEGER) % 5 = 0");
    cn.Execute("ANALYZE");
}

DB_Dll& layer()
{
    static DB_Dll db;
    if (!db.gOpenFlag) {
        db.gCnn.OpenForSetup(connectionText(kFile));
        db.gOpenFlag = true;
        db.gEsAdmin = true;
    }
    return db;
}

sqlite3* raw()
{
    static sqlite3* db = openRawWithCollations(kFile);
    return db;
}

// The ten statements the search runs, as SQLite receives them: the code bound to each, the list
// to the ninth and the account to the tenth.
std::vector<std::string> sqliteStatements()
{
    std::vector<std::string> tsql;
    for (const std::string& t : ConsultasArticulo::secuencia(false))
        tsql.push_back(t);
    tsql.push_back(ConsultasArticulo::enListaDeProveedor());
    tsql.push_back(ConsultasArticulo::porCodigoDeProveedor());
    std::vector<std::string> out;
    for (const std::string& t : tsql)
        for (const auto& a : ado::sqlite::adaptTsql(t))
            out.push_back(a.text);
    return out;
}

// Every statement of the sequence must be answered through an index, never a scan of the table.
bool plansUseIndexes()
{
    bool ok = true;
    for (const std::string& sql : sqliteStatements())
        ok = planUsesIndexes(raw(), sql) && ok;
    return ok;
}

struct RawStatements {
    std::vector<sqlite3_stmt*> prepared;
    RawStatements()
    {
        for (const std::string& sql : sqliteStatements()) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw(), sql.c_str(), -1, &st, nullptr);
            prepared.push_back(st);
        }
    }
    ~RawStatements()
    {
        for (sqlite3_stmt* st : prepared)
            sqlite3_finalize(st);
    }
};

std::string padded(const std::string& key, size_t width)
{
    std::string s = key;
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s;
}

void bindText(sqlite3_stmt* st, int i, const std::string& v)
{
    sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}

// The search on the raw side: the keys at their width, as the layer compares them, bound to the
// statements in turn until one gives a row.
bool searchRaw(const RawStatements& s, const Buscado& b, std::vector<RawCell>& cells)
{
    const std::string codigo = padded(b.codigo, 25), lista = padded(b.lista, 4);
    const size_t n = s.prepared.size();
    for (size_t i = 0; i < n; ++i) {
        sqlite3_stmt* st = s.prepared[i];
        bindText(st, 1, codigo);
        if (i == n - 2)
            bindText(st, 2, lista);
        else if (i == n - 1)
            bindText(st, 2, b.cuenta);
        if (runRaw(st, cells))
            return true;
    }
    return false;
}

ArticuloEncontrado buscaEnLaCapa(const Buscado& b, ado::Recordset& rs)
{
    BusquedaArticulo q;
    q.codigo = b.codigo;
    q.cuentaProveedor = b.cuenta;
    q.idLista = b.lista;
    return BuscaArticuloPorCodigo(layer(), q, rs, OpcionesCodigo{});
}

// The same code every time: the layer's statements come from its cache, the raw ones stay prepared.
void LayerSameCode(benchmark::State& state)
{
    ado::Recordset rs;
    if (!buscaEnLaCapa(kBuscado, rs).encontrado)
        state.SkipWithError("not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(buscaEnLaCapa(kBuscado, rs).encontrado);
}

void RawSameCode(benchmark::State& state)
{
    const RawStatements statements;
    std::vector<RawCell> cells;
    if (!searchRaw(statements, kBuscado, cells))
        state.SkipWithError("not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(searchRaw(statements, kBuscado, cells));
}

// A different code every time: both sides bind it to the same statements.
void LayerOtherCodes(benchmark::State& state)
{
    ado::Recordset rs;
    static int64_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(buscaEnLaCapa(buscado(otro(n++)), rs).encontrado);
}

void RawOtherCodes(benchmark::State& state)
{
    const RawStatements statements;
    std::vector<RawCell> cells;
    static int64_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(searchRaw(statements, buscado(otro(n++)), cells));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    QCoreApplication app(argc, argv);   // as in the program, which always runs inside one
    BenchUi noUi;
    UiScope scope(noUi);
    createDatabase();
    if (!plansUseIndexes())
        return 1;
    BenchReport::alternate("LayerSameCode", LayerSameCode, "RawSameCode", RawSameCode,
                           [](auto* b) { b->Unit(benchmark::kMicrosecond)->MinTime(benchMinTime(0.2)); });
    BenchReport::alternate("LayerOtherCodes", LayerOtherCodes, "RawOtherCodes", RawOtherCodes,
                           [](auto* b) { b->Unit(benchmark::kMicrosecond)->MinTime(benchMinTime(0.2)); });
    BenchReport report(BenchReport::Clock::Cpu);   // the machine may be shared
    benchmark::RunSpecifiedBenchmarks(&report);
    BenchReport::endTable();
    report.printRatio("app_busca_articulo_por_codigo_100k", "LayerSameCode", "RawSameCode");
    report.printRatio("app_busca_articulo_codigos_distintos_100k", "LayerOtherCodes", "RawOtherCodes");
    sqlite3_close(raw());
    return 0;
}
