// "Co&mpletar" of a quantity down 2,000 stored lines of an Insert, given as the user gives it: a click
// on the button of the program's own form, whose grid raises its leave and enter events, heard by
// the form, as the current cell moves down the lines (each row validated and stored as a typed
// cell, the totals once at the end), against the same statements run raw on SQLite in the same
// run. Prints "name: ratio" lines.
#include "app/SessionValues.h"
#include "data/Globales.h"
#include "data/QueryText.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include "dbgrid/GridModel.h"
#include "dbgrid/KvoDbGrid.h"
#include "offers/InsertWindow.h"
#include "offers/SentenciasInsert.h"
#include "offers/TotalesPorUnidad.h"
#include "offers/frmInsert.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
#include "support/BenchLayer.h"
#include "support/BenchReport.h"
#include "support/BenchSchema.h"
#include "support/BenchUi.h"
#include <QApplication>
#include <QPushButton>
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
    // Both units' quantities are the grid's columns.
    cn.Execute("INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, UNegocio) VALUES (" + std::to_string(kInsert) + ", '1,2')");
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kLineas)
               + ") INSERT INTO V_MV_VOLANDA (IdArticulo, Costo, Precio, PrecioOferta, Cantidad1, Cantidad2, "
                 "IDInsert) SELECT printf('%06d', 100000 + i), i % 500 + 1, i % 700 + 3, i % 700 + 2, 1, 1, "
               + std::to_string(kInsert) + " FROM n");
    cn.Close();
}

sqlite3* raw()
{
    static sqlite3* db = openRawAsLayer(kFile);
    return db;
}

// The Insert opened by its number in the program's own form (its grid and view, the form hearing
// the grid's events), its lines on one page.
struct Ventana {
    frmInsert form;
    KvoDbGrid& grilla = form.grilla();
    InsertWindow& w = form.logica();
    QPushButton& completar = *form.findChild<QPushButton*>(QStringLiteral("cmdCompletar"));

    Ventana()
    {
        grilla.resize(900, 400);
        w.mTablaActiva = "V_MV_Volanda";
        w.Inicializa();
        TextBox& numero = w.txtFields[campo::Numero];
        numero.Text = std::to_string(kInsert);
        w.CampoValida(numero, true);
        form.muestra();
        if (grilla.MsFlexGrid().Rows() != kLineas + 1) {
            std::fprintf(stderr, "el Insert abrió %d filas\n", grilla.MsFlexGrid().Rows() - 1);
            std::exit(1);
        }
        // Shown, as the user's. The first paint is the window's opening, not the copy's.
        form.resize(1024, 700);
        form.show();
        QCoreApplication::processEvents();
    }
    // The first quantity typed over, the column selected down to the last line, and the button.
    void completa(const std::string& valor)
    {
        GridModel& g = grilla.MsFlexGrid();
        g.setCurrentCell(1, 10);
        g.setText(valor);
        g.setRowSel(kLineas);
        if (!completar.isEnabled()) {
            std::fprintf(stderr, "Completar no está habilitado\n");
            std::exit(1);
        }
        completar.click();
        // The copy's boxes are scripted here: the program paints the copied cells in the closing
        // box's own loop, once an act.
        QCoreApplication::processEvents();
    }
};

// Each round of either side copies a value other than the one the round before stored, so every
// line is written and committed, as a clerk's Completar writes it.
int gRonda = 0;

int siguienteValor()
{
    return 2 + gRonda++ % 7;
}

Ventana* gVentana = nullptr;

void LayerCompletar(benchmark::State& state)
{
    for (auto _ : state)
        gVentana->completa(std::to_string(siguienteValor()));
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SiAlCompletar ui;
    UiScope scope(ui);
    createDatabase();
    openLayer(kFile);
    gUsuarioLogeado = "BENCH";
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
    gVentana = &v;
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
