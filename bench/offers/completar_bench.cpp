// "Co&mpletar" of a quantity down 2,000 stored lines of an Insert (each row validated and stored as
// a typed cell, the totals once at the end) against the same statements run raw on SQLite in the same run. Prints
// "name: ratio" lines.
#include "data/Globales.h"
#include "data/QueryText.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include "dbgrid/GridModel.h"
#include "offers/ArticulosGrid.h"
#include "offers/InsertWindow.h"
#include "offers/SentenciasInsert.h"
#include "offers/TotalesPorUnidad.h"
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

const char* kFile = "bench_completar.db";
const int kLineas = benchSize(2000, 20);
constexpr int kInsert = 7;

// The grid of the window without its widget: the lines of the Insert as a page shows them.
class GrillaEnMemoria : public ArticulosGrid {
public:
    void setConString(const std::string&) override {}
    void setPrimaryKey(const std::string&) override {}
    std::string SQL() const override { return {}; }
    void setSQL(const std::string&) override {}
    void setOcultarOrdenar(bool) override {}
    long PageSize() const override { return kLineas; }
    void setPageSize(long) override {}
    void LoadKvoDBGrid() override {}
    void AsignarOrdinal() override {}
    void CargarPaginas() override {}
    void CargarPagina(long) override {}
    long PaginaActual() const override { return 1; }
    long UltimaPagina() const override { return 1; }
    GridModel& MsFlexGrid() override { return g_; }
    bool MsFlexGridEnabled() const override { return true; }
    void setMsFlexGridEnabled(bool) override {}
    void limpiaMsFlexGrid() override {}

private:
    GridModel g_{kLineas + 1, 13, 1, 1};   // nine article columns, two quantities, the ID
};

// The copy asks before it runs and says when it is done.
class SiAlCompletar : public BenchUi {
public:
    int msgBox(const std::string& text, int, const std::string&) override
    {
        if (text.find("Esta opcion copia") != std::string::npos)
            return mb::Yes;
        if (text.find("Proceso Finalizado") != std::string::npos)
            return mb::Ok;
        std::fprintf(stderr, "mensaje inesperado: %s\n", text.c_str());
        std::exit(1);
    }
};

void createDatabase()
{
    createSchema(kFile, KVO_SOURCE_DIR);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.setCommandTimeout(0);   // each line's insert checks the Insert's others: minutes under valgrind
    cn.Execute("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('1', 'Central'), ('2', 'Sucursal')");
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kLineas)
               + ") INSERT INTO V_MV_VOLANDA (IdArticulo, Costo, PrecioOferta, Cantidad1, Cantidad2, IDInsert) "
                 "SELECT printf('%06d', 100000 + i), i % 500 + 1, i % 700 + 2, 1, 1, "
               + std::to_string(kInsert) + " FROM n");
    cn.Close();
}

sqlite3* raw()
{
    static sqlite3* db = openRawAsLayer(kFile);
    return db;
}

// The window with the Insert's lines on its page, as opening it leaves them.
struct Ventana {
    GrillaEnMemoria grilla;
    InsertWindow w{grilla};

    Ventana()
    {
        w.txtFields[campo::Numero].Text = sentencias::ochoDigitos(kInsert);
        // The grid's quantity columns are the units' (both), as a new Insert's are.
        w.tomaUnidadesGrilla(false);
        GridModel& g = grilla.MsFlexGrid();
        auto rs = gDB->gCnn.Execute("SELECT IdArticulo, Costo, PrecioOferta, ID FROM V_MV_VOLANDA ORDER BY ID");
        for (int r = 1; !rs->Eof(); rs->MoveNext(), ++r) {
            g.setTextMatrix(r, 1, rs->Fields(0L).Value().toText());
            g.setTextMatrix(r, 5, rs->Fields(1L).Value().toText());
            g.setTextMatrix(r, 8, rs->Fields(2L).Value().toText());
            g.setTextMatrix(r, 12, rs->Fields(3L).Value().toText());
        }
    }
    void completa(const std::string& valor)
    {
        GridModel& g = grilla.MsFlexGrid();
        g.setCurrentCell(1, 10);
        g.setText(valor);
        g.setRowSel(kLineas);
        w.cmdCompletar_Click();
    }
};

// Each round of either side copies a value other than the one the round before stored, so every
// line is written and committed, as a clerk's Completar writes it.
int gRonda = 0;

int siguienteValor()
{
    return 2 + gRonda++ % 7;
}

void LayerCompletar(benchmark::State& state)
{
    Ventana v;
    for (auto _ : state)
        v.completa(std::to_string(siguienteValor()));
}

// What each row runs: whether the line is stored, the update of its quantity, each prepared once
// and run with the line's values bound, as the window runs them; then the totals.
void RawCompletar(benchmark::State& state)
{
    // The lines read as the window's opening reads them (Ventana): the copies after it meet the
    // pages the window read in its connection's cache on either side.
    std::vector<int64_t> ids;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw(), "SELECT IdArticulo, Costo, PrecioOferta, ID FROM V_MV_VOLANDA ORDER BY ID", -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int64(st, 3));
        sqlite3_finalize(st);
    }
    // The totals read each line with what takes VAT off its offer, as the window's totals do.
    const std::string totales = adapted(std::string("SELECT V.IDARTICULO, V.PRECIOOFERTA, V.COSTO, ") + kColumnasIvaLinea
                                        + ", V.CANTIDAD1, V.CANTIDAD2 FROM V_MV_VOLANDA V" + kUneIvaLinea
                                        + " WHERE V.IDINSERT = " + std::to_string(kInsert));
    const std::string existe =
        adapted(QueryText::existeEnTabla("V_MV_VOLANDA", {}, {}, QueryText::kTexto, sentencias::kCondicionLineaMarcada));
    const std::string actualiza = adapted(sentencias::actualizaCampos({"CANTIDAD1"}));
    std::vector<RawCell> cells;
    for (auto _ : state) {
        const double valor = siguienteValor();
        sqlite3_stmt* existeSt = nullptr;
        sqlite3_stmt* actualizaSt = nullptr;
        sqlite3_prepare_v2(raw(), existe.c_str(), -1, &existeSt, nullptr);
        sqlite3_prepare_v2(raw(), actualiza.c_str(), -1, &actualizaSt, nullptr);
        for (int64_t id : ids) {
            sqlite3_bind_int64(existeSt, 1, id);
            sqlite3_bind_int64(existeSt, 2, kInsert);
            runRaw(existeSt, cells);
            sqlite3_bind_double(actualizaSt, 1, valor);
            sqlite3_bind_int64(actualizaSt, 2, id);
            sqlite3_bind_int64(actualizaSt, 3, kInsert);
            runRaw(actualizaSt, cells);
        }
        sqlite3_finalize(existeSt);
        sqlite3_finalize(actualizaSt);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw(), totales.c_str(), -1, &st, nullptr);
        runRaw(st, cells);
        sqlite3_finalize(st);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    QCoreApplication app(argc, argv);
    SiAlCompletar ui;
    UiScope scope(ui);
    createDatabase();
    openLayer(kFile);
    // Every line holds what was copied last: the window stores what it copies, and each round writes.
    auto todasCon = [](int valor) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw(), "SELECT COUNT(*) FROM V_MV_VOLANDA WHERE Cantidad1 = ?", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, valor);
        sqlite3_step(st);
        const int64_t copiadas = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (copiadas == kLineas)
            return true;
        std::fprintf(stderr, "se copiaron %lld de %d lineas\n", static_cast<long long>(copiadas), kLineas);
        return false;
    };
    Ventana v;
    v.completa("9");
    if (!todasCon(9))
        return 1;
    // One copy a round (about 25 ms a side), 101 rounds: the machine's speed changes for a second at
    // a time, which splits few rounds this short, and the median of many leaves out those it splits.
    BenchReport::alternate(
        "LayerCompletar", LayerCompletar, "RawCompletar", RawCompletar,
        [](auto* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); }, benchRounds(101));
    BenchReport report(BenchReport::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&report);
    BenchReport::endTable();
    if (gRonda > 0 && !todasCon(2 + (gRonda - 1) % 7))
        return 1;
    report.printRatio("offers_completar_2000_lineas", "LayerCompletar", "RawCompletar");
    sqlite3_close(raw());
    gDB.release();
    return 0;
}
