// Stock posting of a delivery note of 1,000 lines, a tenth of them with three lots (1,200
// movements, the balance triggers firing for each), in direct mode, against the statements the
// layer sent SQLite during one such posting, recorded and replayed raw (its BEGIN and COMMIT, the
// voucher's sequence and each lot's balance read, the movements), in the same run. Both sides start
// from empty movements and balances; the ratio is the median of alternating rounds. Each round of
// the layer posts a voucher of its own number, as each posting in use is a new voucher. Prints
// "name: ratio".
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
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace kvo;
using namespace kvo::bench;

namespace {

const char* kFile = "bench_posting.db";
const int kLineas = benchSize(1000, 20);
// A posting's time moves by a fifth from one to the next with the machine's other work, whichever
// side it is: 15 rounds left their median to move by as much from run to run; 40 keep it within a
// few hundredths.
const int kRondas = benchRounds(40);

void createDatabase()
{
    createSchema(kFile, KVO_SOURCE_DIR);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.Execute("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, ES) VALUES ('RM', 1, 'VENTAS', 'S')");
    cn.Execute("INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR) VALUES ('Stock', 'DepositoDefault', '1'), "
               "('Stock', 'MotivoStockDefault', '9'), ('Stock', 'AsignacionAutomaticaDeLoteING', 'NO'), "
               "('Ventas', 'ConfirmaUDEquiv', 'NO'), ('Stock', 'IR_Oblig', 'NO')");
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kLineas) +
               ") INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, CUENTAPROVEEDOR, COSTO) "
               "SELECT printf('3%05d', i), printf('Artículo %d', i), 'UN', '2001', 5 FROM n");
    cn.Execute("ANALYZE");
}

sqlite3* raw()
{
    static sqlite3* db = openRawAsLayer(kFile);
    return db;
}

// The voucher's articles grid: every tenth line takes its 3 units from three lots.
std::unique_ptr<GridModel> grilla()
{
    using namespace GrillaArticulos;
    auto g = grillaRemito(kLineas);
    for (int f = 10; f <= kLineas; f += 10) {
        g->setTextMatrix(f, Cantidad, "3");
        const std::string n = std::to_string(f);
        g->setTextMatrix(f, AuxNroLote, "|A" + n + "|B" + n + "|C" + n + "|");
        g->setTextMatrix(f, AuxNroSerie, "|1|1|1|");
    }
    return g;
}

std::unique_ptr<GridModel> gGrilla;

// Voucher `numero`, branch 1, letter X.
ParametrosActualizaStock parametros(int numero)
{
    char id[16];
    std::snprintf(id, sizeof id, "0001%08dX", numero);
    ParametrosActualizaStock p = remitoDirecto(id);
    p.Cuenta = "2001";   // the supplier account given: no article lookup
    return p;
}

int gNumeroCapa = 0;   // the voucher the layer posts next

void layerPosting()
{
    ParametrosActualizaStock p = parametros(++gNumeroCapa);
    ClsCmnCptes cmn;
    cmn.ActualizaStock(*gGrilla, p);
    if (p.HayError) {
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

// The lots every tenth line takes from, each holding what the line takes: a posting takes no more
// from a lot than it holds.
std::string existencias()
{
    return "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 10 FROM n WHERE i < " + std::to_string(kLineas)
         + ") INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, CANTIDAD) "
           "SELECT printf('3%05d', i), '1', l.x || i, 3 FROM n, (SELECT 'A' AS x UNION ALL SELECT 'B' UNION ALL "
           "SELECT 'C') AS l";
}

// Each side starts from no movement and no balance but its lots', through the connection it posts
// on: each side's connection has its pages in its cache, as a connection that wrote last does (one
// that another connection wrote after reads every page again). The journal is then written back
// and started again from its beginning, kept at its size as a running program's is, so that each
// side's commit writes over the same file instead of growing it anew.
void vaciaEn(sqlite3* db)
{
    const std::string sql = "DELETE FROM V_MV_STOCK; DELETE FROM STK_SERIES_Y_LOTES; DELETE FROM STK_SALDOS_UNIDADES; "
                            "DELETE FROM STK_STOCK_UDKG; DELETE FROM STK_SALDOS_ARTICULOS; "
                          + existencias();
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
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

// What a posting leaves: every movement and the balances they move.
std::vector<int64_t> resultado()
{
    return {uno("SELECT COUNT(*) FROM V_MV_STOCK"), uno("SELECT SUM(Cantidad) FROM V_MV_STOCK"),
            uno("SELECT COUNT(*) FROM STK_SERIES_Y_LOTES"), uno("SELECT SUM(STOCK) FROM STK_SALDOS_ARTICULOS")};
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
    gGrilla = grilla();

    // A movement a line, two more for each line taken from three lots.
    if (!grabaYRepite(gGrabadas, vacia, layerPosting, rawPosting, resultado,
                      [](const std::vector<int64_t>& r) { return r[0] == kLineas + 2 * (kLineas / 10); }))
        return 1;
    const std::vector<std::string>& sentencias = gGrabadas.statements();
    if (std::count(sentencias.begin(), sentencias.end(), std::string("COMMIT")) != 1 || sentencias.back() != "COMMIT") {
        std::fprintf(stderr, "la grabación no fue una transacción\n");
        return 1;
    }
    std::printf("sentencias por corrida: %zu, %zu de ellas en una sentencia ya preparada\n", sentencias.size(),
                gGrabadas.rerun());
    benchmark::RunSpecifiedBenchmarks();
    gRondas.print("posting_actualiza_stock_1000_lineas");
    gGrabadas.finalizeKept();
    sqlite3_close(raw());
    gDB.release();
    return 0;
}
