// Stock posting of a delivery note of 1,000 lines with the stock entry on, 200 of the lines of an
// article with a recipe of two components (one taken from its lots first in first out, one
// without lots), in direct mode: movements, components voucher, its numbering and the entry lines
// in one transaction. Against the same statements run raw on SQLite in the same run: the
// statements the layer sent SQLite during one posting are recorded and replayed (its BEGIN and
// COMMIT among them). Both sides start from the same state; the ratio is the median of alternating
// rounds (BenchRounds). Prints "name: ratio".
#include "app/SessionValues.h"
#include "cmncptes/ClsCmnCptes.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "RemitoBench.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
#include "support/BenchLayer.h"
#include "support/BenchRecorder.h"
#include "support/BenchRounds.h"
#include "support/BenchSchema.h"
#include "support/BenchProgramUi.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace kvo;
using namespace kvo::bench;

namespace {

const char* kFile = "bench_posting_insumos.db";
const int kLineas = benchSize(1000, 20);
// A posting lasts about 250 ms a side and the machine's speed changes for a second at a time, which
// splits many rounds: 31 rounds, for a median that no one change moves (about 20 s a run).
const int kRondas = benchRounds(31);
constexpr int kCadaReceta = 5;   // every fifth line has a recipe: 200 lines

void createDatabase()
{
    createSchema(kFile, KVO_SOURCE_DIR);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.Execute("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, ES) VALUES ('RM', 1, 'VENTAS', 'S')");
    cn.Execute("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, Letras, SISTEMA, X_SUC_DEFAULT, X_NRO_DESDE, "
               "X_NRO_HASTA, X_ULTIMO_NRO) VALUES ('PE', 1, 'Produccion de componentes', 'X', 'STOCK', 1, 1, "
               "99999999, 0)");
    cn.Execute("INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR) VALUES ('Stock', 'DepositoDefault', '1'), "
               "('Stock', 'MotivoStockDefault', '1'), ('Stock', 'AsignacionAutomaticaDeLoteING', 'NO'), "
               "('Ventas', 'ConfirmaUDEquiv', 'NO'), ('Stock', 'IR_Oblig', 'NO'), "
               "('Contabilidad', 'AsientosXStock', 'SI'), ('Stock', 'DescargaInsumosProduccion', 'NO'), "
               "('Contabilidad', 'PERIODO', '2024')");
    cn.Execute("INSERT INTO V_TA_MOTIVOSTOCK (IDMotivoStock, DESCRIPCION, CUENTACONTABLE) VALUES "
               "('1', 'Entregas a clientes', '5.1.01.02')");
    cn.Execute("INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('STK', 'Stock')");
    cn.Execute("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('RM', 'STK')");
    // Four inventory accounts among the articles.
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kLineas) +
               ") INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, CUENTAPROVEEDOR, COSTO, "
               "CUENTACONTABLEC) SELECT printf('3%05d', i), printf('Artículo %d', i), 'UN', '2001', 5, "
               "printf('1.1.05.0%d', i % 4 + 1) FROM n");
    cn.Execute("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, CUENTAPROVEEDOR, COSTO, USALOTE) "
               "VALUES ('900001', 'Taza', 'UN', '2201', 2.5, 1), ('900002', 'Te', 'UN', '2202', 1.25, 0)");
    cn.Execute("INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) "
               "SELECT IDARTICULO, '900001', 'UN', 1 FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE '3%' AND "
               "CAST(substr(IDARTICULO, 2) AS INTEGER) % " + std::to_string(kCadaReceta) + " = 0 UNION ALL "
               "SELECT IDARTICULO, '900002', 'UN', 2 FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE '3%' AND "
               "CAST(substr(IDARTICULO, 2) AS INTEGER) % " + std::to_string(kCadaReceta) + " = 0");
    cn.Execute("ANALYZE");
}

sqlite3* raw()
{
    static sqlite3* db = openRawAsLayer(kFile);
    return db;
}

// Each line's quantity also in the base unit, which a recipe's components are taken from.
std::unique_ptr<GridModel> grilla()
{
    using namespace GrillaArticulos;
    auto g = grillaRemito(kLineas);
    for (int f = 1; f <= kLineas; ++f)
        g->setTextMatrix(f, AuxCantidadUD, std::string(g->TextMatrix(f, Cantidad)));
    return g;
}

std::unique_ptr<GridModel> gGrilla;

void layerPosting()
{
    ParametrosActualizaStock p = remitoDirecto();
    ClsCmnCptes cmn;
    cmn.ActualizaStock(*gGrilla, p);
    if (p.HayError || !p.SQLTemp.empty()) {
        std::fprintf(stderr, "la grabación falló\n");
        std::exit(1);
    }
}

StatementRecorder gGrabadas;

void rawPosting()
{
    if (gGrabadas.replay(raw()) != 0) {
        std::fprintf(stderr, "SQLite rechazó sentencias grabadas\n");
        std::exit(1);
    }
}

// Each side starts from no movement, no entry, the components' opening lots and the components
// voucher's book at 0, through the connection it posts on, the journal written back and started
// again from its beginning (as the stock posting's benchmark says why).
void vaciaEn(sqlite3* db)
{
    sqlite3_exec(db,
                 "DELETE FROM V_MV_STOCK; DELETE FROM STK_SERIES_Y_LOTES; DELETE FROM STK_SALDOS_UNIDADES; "
                 "DELETE FROM STK_STOCK_UDKG; DELETE FROM STK_SALDOS_ARTICULOS; DELETE FROM MV_ASIENTOS; "
                 "DELETE FROM V_MV_CTROL_CPTE; UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 0 WHERE CODIGO = 'PE'; "
                 "INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) "
                 "VALUES ('900001', '1', 'L01', NULL, NULL, 300), ('900001', '1', 'L02', NULL, NULL, 5000)",
                 nullptr, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
}

void vacia()
{
    vaciaEn(raw());
}

void vaciaCapa()
{
    vaciaEn(conexionCapa());
}

int64_t uno(const char* sql)
{
    return rawInteger(raw(), sql);
}

// What a posting leaves: movements, components, lots, balances, the book and the entry.
std::vector<int64_t> resultado()
{
    return {uno("SELECT COUNT(*) FROM V_MV_STOCK"),
            uno("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'PE'"),
            uno("SELECT SUM(Cantidad) FROM V_MV_STOCK"),
            uno("SELECT SUM(CANTIDAD) FROM STK_SERIES_Y_LOTES WHERE NroLote = 'L01'"),
            uno("SELECT SUM(STOCK) FROM STK_SALDOS_ARTICULOS"),
            uno("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'"),
            uno("SELECT COUNT(*) FROM MV_ASIENTOS"),
            uno("SELECT SUM(CASE [DEBE-HABER] WHEN 'D' THEN Importe ELSE -Importe END) * 10000 FROM MV_ASIENTOS"),
            uno("SELECT SUM(Importe) FROM MV_ASIENTOS")};
}

BenchRounds gRondas(vaciaCapa, layerPosting, vacia, rawPosting);

void Posting(benchmark::State& state)
{
    gRondas.run(state);
}

} // namespace

BENCHMARK(Posting)->Unit(benchmark::kMillisecond)->Iterations(kRondas);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramUi ui;   // the progress window the posting shows, as the program's
    UiScope scope(ui);
    createDatabase();
    openLayer(kFile);
    gUNegocio = "   1";
    gCaja = "1";
    gUsuarioLogeado = "BENCH";
    gPeriodo = 2024;
    gGrilla = grilla();

    // 1,000 article movements and at least two per recipe line, the book past the components
    // voucher, a balanced entry.
    if (!grabaYRepite(gGrabadas, vacia, layerPosting, rawPosting, resultado, [](const std::vector<int64_t>& r) {
            return r[0] >= kLineas + 2 * (kLineas / kCadaReceta) && r[1] >= 2 * (kLineas / kCadaReceta) && r[5] == 2
                && r[6] >= 2 && r[7] == 0;
        }))
        return 1;
    // The settings the object reads when it is made come first; the posting is one transaction.
    const std::vector<std::string>& sentencias = gGrabadas.statements();
    const auto begin = std::find_if(sentencias.begin(), sentencias.end(),
                                    [](const std::string& s) { return s.rfind("BEGIN", 0) == 0; });
    if (begin == sentencias.end() || sentencias.back() != "COMMIT" ||
        std::count_if(begin, sentencias.end(), [](const std::string& s) { return s == "COMMIT"; }) != 1) {
        std::fprintf(stderr, "la grabación no fue una transacción\n");
        return 1;
    }
    std::printf("sentencias por corrida: %zu, %zu de ellas en una sentencia ya preparada\n", sentencias.size(),
                gGrabadas.rerun());
    // KVO_BENCH_SENTENCIAS=1 shows the statements of the first lines as SQLite received them.
    if (std::getenv("KVO_BENCH_SENTENCIAS"))
        for (size_t i = 0; i < 40 && i < sentencias.size(); ++i)
            std::printf("%s\n", sentencias[i].c_str());
    benchmark::RunSpecifiedBenchmarks();
    gRondas.print("posting_remito_insumos_asiento_1000_lineas");
    gGrabadas.finalizeKept();
    sqlite3_close(raw());
    gDB.release();
    return 0;
}
