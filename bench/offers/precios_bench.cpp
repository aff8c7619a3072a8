// The list prices of 10,000 articles through the Insert window's lookup, in one list and in a group
// of three lists (the first prices every article at 0, the second lacks them, the third prices them),
// against the same statements run raw on SQLite in the same run. Checks first that every statement
// that reads a table reads it through its key. Prints "name: ratio" lines.
#include "data/Globales.h"
#include "data/QueryText.h"
#include "data/SqlText.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include "offers/PreciosInsert.h"
#include "platform/ProcessMemory.h"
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

const char* kFile = "bench_precios.db";
const int kArticulos = benchSize(10000, 100);

std::string codigo(int i)
{
    char c[16];
    std::snprintf(c, sizeof c, "%06d", 100000 + i);
    return c;
}

void createDatabase()
{
    createSchema(kFile, KVO_SOURCE_DIR);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.setCommandTimeout(0);   // under valgrind the fill takes longer than the default 30 s
    cn.Execute("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('ClasePrecioOferta', '5')");
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kArticulos)
               + ") INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1, TASAIVA) "
                 "SELECT printf('%06d', 100000 + i), printf('Artículo %d', i), i % 500 + 1, i % 700 + 2, 21 FROM n");
    cn.Execute("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, GRUPO, CONIVA) VALUES ('L001', 'Minorista', NULL, 1), "
               "('G001', 'Uno', 'TRES', 1), ('G002', 'Dos', 'TRES', 1), ('G003', 'Tres', 'TRES', 1)");
    // Offers under way on one article in ten.
    cn.Execute("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, COSTO, PRECIO1, PRECIO5, FHOFERTADESDE) "
               "SELECT 'L001', 'V', IDARTICULO, COSTO, PRECIO1, PRECIO1 * 0.9, "
               "CASE WHEN CAST(IDARTICULO AS INTEGER) % 10 = 0 THEN '2024-01-15' END FROM V_MA_ARTICULOS");
    cn.Execute("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, COSTO, PRECIO1) "
               "SELECT 'G001', 'V', IDARTICULO, COSTO, 0 FROM V_MA_ARTICULOS");
    cn.Execute("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, COSTO, PRECIO1) "
               "SELECT 'G003', 'V', IDARTICULO, COSTO, PRECIO1 + 1 FROM V_MA_ARTICULOS");
    cn.Close();
}

sqlite3* raw()
{
    static sqlite3* db = openRawWithCollations(kFile);
    return db;
}

// The statements the lookup runs, in T-SQL, their values bound.
const std::string kListaTsql =
    "SELECT * FROM VT_MA_PRECIOS_ARTICULOS  with(nolock)  WHERE IDARTICULO = ?  AND IDLISTA = ? AND TIPOLISTA = ?";
const std::string kMaestroTsql = "SELECT * FROM V_MA_ARTICULOS  with(nolock)  WHERE IDARTICULO = ?";
const std::string kGrupoTsql = "select * from v_ma_precioscab where grupo = ?";

// Every statement that reads a table must read it through its key or an index.
bool plansUseKeys()
{
    bool ok = true;
    for (const std::string& tsql : {kListaTsql, kMaestroTsql, kGrupoTsql})
        ok = planUsesIndexes(raw(), adapted(tsql)) && ok;
    return ok;
}

sqlite3_stmt* prepara(const std::string& tsql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw(), adapted(tsql).c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(raw()));
        std::exit(1);
    }
    return st;
}

void liga(sqlite3_stmt* st, int i, const std::string& v)
{
    sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// The raw side's statements, each prepared once, as the layer keeps them.
struct Sentencias {
    sqlite3_stmt* fecha = prepara(QueryText::fechaServidor());
    sqlite3_stmt* lista = prepara(kListaTsql);
    sqlite3_stmt* maestro = prepara(kMaestroTsql);
    sqlite3_stmt* grupo = prepara(kGrupoTsql);
    Sentencias() = default;
    Sentencias(const Sentencias&) = delete;
    Sentencias& operator=(const Sentencias&) = delete;
    ~Sentencias()
    {
        for (sqlite3_stmt* st : {fecha, lista, maestro, grupo})
            sqlite3_finalize(st);
    }
};

AjustesPrecio kVentana{"1", Amount::fromInt(2), 21};
const std::string kLineaGrupo = "TRES" + std::string(106, ' ') + "||||";

void LayerUnaLista(benchmark::State& state)
{
    FirstUse<clsTotales> totales;
    for (auto _ : state)
        for (int i = 1; i <= kArticulos; ++i) {
            std::string lista = "L001";
            benchmark::DoNotOptimize(BuscaPrecioEnGrupo(kVentana, totales, codigo(i), lista, {}));
        }
}

// What the lookup runs for one article in one list: the server's time (for the first list of a
// lookup), then the list row, the key at its width.
void rawEnLista(Sentencias& s, const std::string& lista, int i, std::vector<RawCell>& cells, bool leeFecha = true)
{
    if (leeFecha)
        runRaw(s.fecha, cells);
    const std::string clave = codigo(i) + std::string(25 - codigo(i).size(), ' ');
    liga(s.lista, 1, clave);
    liga(s.lista, 2, lista);
    liga(s.lista, 3, "V");
    if (!runRaw(s.lista, cells)) {
        liga(s.maestro, 1, clave);
        runRaw(s.maestro, cells);
    }
}

void RawUnaLista(benchmark::State& state)
{
    Sentencias s;
    std::vector<RawCell> cells;
    for (auto _ : state)
        for (int i = 1; i <= kArticulos; ++i)
            rawEnLista(s, "L001", i, cells);
}

void LayerGrupo(benchmark::State& state)
{
    FirstUse<clsTotales> totales;
    for (auto _ : state)
        for (int i = 1; i <= kArticulos; ++i) {
            std::string grupo = "||||";
            benchmark::DoNotOptimize(BuscaPrecioEnGrupo(kVentana, totales, codigo(i), grupo, kLineaGrupo));
        }
}

void RawGrupo(benchmark::State& state)
{
    Sentencias s;
    std::vector<RawCell> cells;
    for (auto _ : state)
        for (int i = 1; i <= kArticulos; ++i) {
            liga(s.grupo, 1, "TRES      ");
            runRaw(s.grupo, cells);
            bool primera = true;
            for (const char* lista : {"G001", "G002", "G003"}) {
                rawEnLista(s, lista, i, cells, primera);
                primera = false;
            }
        }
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
    openLayer(kFile);
    if (!plansUseKeys())
        return 1;
    // Both sides give the same prices: an article with its offer, one without.
    FirstUse<clsTotales> totales;
    std::string lista = "L001", grupo = "||||";
    if (BuscaPrecioEnGrupo(kVentana, totales, codigo(10), lista, {}) != Amount::fromInt(10 % 700 + 2) * Amount::fromDouble(0.9)
        || BuscaPrecioEnGrupo(kVentana, totales, codigo(11), grupo, kLineaGrupo) != Amount::fromInt(11 % 700 + 3)
        || grupo != "G003") {
        std::fprintf(stderr, "precios inesperados\n");
        return 1;
    }
    BenchReport::alternate("LayerUnaLista", LayerUnaLista, "RawUnaLista", RawUnaLista,
                           [](auto* b) { b->Unit(benchmark::kMillisecond)->MinTime(benchMinTime(0.2)); });
    BenchReport::alternate("LayerGrupo", LayerGrupo, "RawGrupo", RawGrupo,
                           [](auto* b) { b->Unit(benchmark::kMillisecond)->MinTime(benchMinTime(0.2)); });
    BenchReport report(BenchReport::Clock::Cpu);   // the machine may be shared
    benchmark::RunSpecifiedBenchmarks(&report);
    BenchReport::endTable();
    report.printRatio("offers_precio_en_una_lista_10k", "LayerUnaLista", "RawUnaLista");
    report.printRatio("offers_precio_en_grupo_de_tres_10k", "LayerGrupo", "RawGrupo");
    sqlite3_close(raw());
    gDB.release();
    return 0;
}
