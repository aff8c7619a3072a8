// Loading a lookup of 50,000 articles into the list lookup dialog (columns, rows, stock colours,
// the list model and its view, with the dialog repainting between batches as the program's own UI
// service lets it) against reading the same rows through the database layer alone, in the same
// run. Prints "name: ratio" lines.
#include "data/DatabaseCreator.h"
#include "data/Globales.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
#include "support/BenchProgramUi.h"
#include "support/BenchRounds.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

using namespace kvo;
using namespace kvo::bench;

namespace {

const char* kFile = "bench_lookup.db";
const int kArticulos = benchSize(50000, 1000);
// 31 rounds unless KVO_BENCH_ROUNDS says (a run under callgrind wants one).
const int kRounds = benchRounds(31);

const char* kStock = "SELECT TOP 50000 IDARTICULO, DESCRIPCION, MARCA, PRECIO1, PRECIO2, PUNTOPEDIDO, Stock "
                     "FROM STK_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY IDARTICULO";
const char* kMascara = "SELECT TOP 50000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  "
                       "WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION";

void createDatabase()
{
    const std::string path = freshDatabase(kFile);
    DatabaseCreator::create(path, (std::filesystem::path(KVO_SOURCE_DIR) / "db").string(), false);
    DB_Dll& db = *gDB;
    db.gCnn.OpenForSetup(connectionText(kFile));
    db.gOpenFlag = true;
    db.gEsAdmin = true;
    db.gCnn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                    "INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) SELECT printf('%d', i), "
                    "printf('Marca de prueba %d', i) FROM n");
    db.gCnn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                    + std::to_string(kArticulos)
                    + ") INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDTIPO, IDUNIDAD, "
                      "PRECIO1, PRECIO2, SUSPENDIDO) SELECT printf('%06d', 100000 + i), "
                      "printf('Artículo de prueba número %d de la lista', (i * 7919) % 50000), '1 kg', "
                      "printf('%d', 1 + i % 20), 'UN', (i % 5000) / 2.0, (i % 5000) / 2.2, 0 FROM n");
    db.gCnn.Execute("INSERT INTO STK_SALDOS_ARTICULOS (IDARTICULO, PUNTOPEDIDO, STOCK) SELECT IDARTICULO, "
                    "CAST(IDARTICULO AS INT) % 3 * 10, CAST(IDARTICULO AS INT) % 40 FROM V_MA_ARTICULOS "
                    "WHERE CAST(IDARTICULO AS INT) % 9 <> 0");
    db.gCnn.Execute("ANALYZE");
}

// The rows read through the layer, every cell looked at.
void rawRead(const char* sql)
{
    DB_Dll& db = *gDB;
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    std::size_t cells = 0;
    while (!rs.Eof()) {
        for (long i = 0; i < rs.FieldCount(); ++i)
            cells += rs.Fields(i).Value().isNull() ? 0 : 1;
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
    benchmark::DoNotOptimize(cells);
}

void dialogLoad(const char* sql)
{
    Lib_FrmCons3 f;
    f.SQL = sql;
    f.CampoDevuelto = "IDARTICULO";
    f.MuestraStock = "SI";
    f.StkNivel1 = Variant(32768);
    f.StkNivel2 = Variant(10485760);
    f.StkNivel3 = Variant(25800);
    f.StkNivel4 = Variant(192);
    f.showLoaded();
    if (f.filas().size() != static_cast<std::size_t>(kArticulos)) {
        std::fprintf(stderr, "la consulta mostró %zu filas\n", f.filas().size());
        std::exit(1);
    }
    f.hide();
}

// One load of each side per round, back to back: a side that ran seconds apart from the other met
// another machine. The process's CPU time counts the painting (done here, offscreen) and whatever
// Qt hands to its threads, and leaves out the time other programs held the core.
struct LoadRounds {
    BenchRounds rounds;

    explicit LoadRounds(const char* sql)
        : rounds([] {}, [sql] { dialogLoad(sql); }, [sql] { rawRead(sql); }, processCpuSeconds)
    {
        // Both sides' first use (the statement prepared, the dialog's fonts and widgets made) is
        // left out of the ratio.
        rawRead(sql);
        dialogLoad(sql);
    }
};

std::map<std::string, std::unique_ptr<LoadRounds>> gRounds;

void BM_Load(benchmark::State& state, const std::string& which) { gRounds.at(which)->rounds.run(state); }

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    BenchProgramUi programUi;
    UiScope uiScope(programUi);
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    createDatabase();
    // Rounds enough for a steady median: a round takes 0.2 to 0.5 s.
    const std::pair<const char*, const char*> loads[] = {{"stock", kStock}, {"mascara", kMascara}};
    for (const auto& [which, sql] : loads) {
        gRounds[which] = std::make_unique<LoadRounds>(sql);
        benchmark::RegisterBenchmark((std::string("load/") + which).c_str(), BM_Load, std::string(which))
            ->Iterations(kRounds)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    gRounds.at("stock")->rounds.print("lookup_dialog_load_50k_stock_articles", false);
    gRounds.at("mascara")->rounds.print("lookup_dialog_load_50k_articles", false);
    gRounds.clear();
    gDB.release();
    return 0;
}
