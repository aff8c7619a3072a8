// Stock posting of a delivery note of 1,000 lines, a tenth of them with three lots (1,200
// movements, the balance triggers firing for each), in direct mode, against the same INSERT
// statements run raw on SQLite in one transaction, in the same run. Both sides start from empty
// movements and balances; the ratio is the median of alternating rounds. Each round posts a voucher
// of its own number, as each posting in use is a new voucher: no INSERT text comes back, on either
// side. Prints "name: ratio".
#include "cmncptes/ClsCmnCptes.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include "RemitoBench.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
#include "support/BenchLayer.h"
#include "support/BenchRounds.h"
#include "support/BenchSchema.h"
#include "support/BenchUi.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace kvo;
using namespace kvo::bench;

namespace {

const char* kFile = "bench_posting.db";
const int kLineas = benchSize(1000, 20);
const int kRondas = benchSize(15, 1);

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
    static sqlite3* db = openRawWithCollations(kFile);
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
ParametrosActualizaStock parametros(bool lote, int numero)
{
    char id[16];
    std::snprintf(id, sizeof id, "0001%08dX", numero);
    ParametrosActualizaStock p = remitoDirecto(id);
    p.Cuenta = "2001";   // no article lookup: the raw side runs the movements only
    p.GeneraSentenciaSQL = lote;
    return p;
}

int gNumeroCapa = 0;   // the voucher the layer posts next

void layerPosting()
{
    ParametrosActualizaStock p = parametros(false, ++gNumeroCapa);
    ClsCmnCptes cmn;
    cmn.ActualizaStock(*gGrilla, p);
    if (p.HayError) {
        std::fprintf(stderr, "la grabación falló\n");
        std::exit(1);
    }
}

// The movements of each voucher's posting as SQLite receives them, voucher 1 first.
std::vector<std::vector<std::string>> gSentencias;
size_t gNumeroCrudo = 0;   // the voucher the raw side runs next

void rawPosting()
{
    sqlite3_exec(raw(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const std::string& s : gSentencias.at(gNumeroCrudo++)) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw(), s.c_str(), static_cast<int>(s.size()), &st, nullptr) != SQLITE_OK ||
            sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(raw()));
            std::exit(1);
        }
        sqlite3_finalize(st);
    }
    sqlite3_exec(raw(), "COMMIT", nullptr, nullptr, nullptr);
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

// Each side starts from no movement and no balance but its lots', the journal emptied.
void vacia()
{
    const std::string sql = "DELETE FROM V_MV_STOCK; DELETE FROM STK_SERIES_Y_LOTES; DELETE FROM STK_SALDOS_UNIDADES; "
                            "DELETE FROM STK_STOCK_UDKG; DELETE FROM STK_SALDOS_ARTICULOS; "
                          + existencias();
    char* error = nullptr;
    if (sqlite3_exec(raw(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
    sqlite3_wal_checkpoint_v2(raw(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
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

BenchRounds gRondas(vacia, layerPosting, rawPosting);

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
    QCoreApplication app(argc, argv);
    BenchUi ui;
    UiScope scope(ui);
    createDatabase();
    openLayer(kFile);
    gUNegocio = "   1";
    gGrilla = grilla();
    vacia();

    // The raw side runs the statements the posting gathers in batch mode, split at their carriage
    // returns (the last one is the empty entry).
    // The check below and every round post one voucher on each side.
    for (int numero = 1; numero <= kRondas + 1; ++numero) {
        ParametrosActualizaStock lote = parametros(true, numero);
        ClsCmnCptes cmn;
        cmn.ActualizaStock(*gGrilla, lote);
        std::vector<std::string>& sentencias = gSentencias.emplace_back();
        for (size_t a = 1, b; a < lote.SQLTemp.size(); a = b + 1) {
            b = lote.SQLTemp.find('\r', a);
            if (b == std::string::npos)
                b = lote.SQLTemp.size();
            for (const auto& s : ado::sqlite::adaptTsql(lote.SQLTemp.substr(a, b - a)))
                sentencias.push_back(s.text);
        }
    }

    // Both sides leave the same movements and balances.
    vacia();
    rawPosting();
    const std::vector<int64_t> directo = resultado();
    vacia();
    layerPosting();
    // A movement a line, two more for each line taken from three lots.
    if (resultado() != directo || directo[0] != kLineas + 2 * (kLineas / 10)) {
        std::fprintf(stderr, "los dos lados no graban lo mismo (%lld movimientos)\n", static_cast<long long>(directo[0]));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    gRondas.print("posting_actualiza_stock_1000_lineas");
    sqlite3_close(raw());
    gDB.release();
    return 0;
}
