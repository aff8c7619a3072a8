// Filling the voucher selection list with 20,000 pending delivery notes ("RM/PENDIENTES") in the
// program's own window, as its "&Buscar" button fills it (the list view told, the window painted
// after), against a raw sqlite3 read of the same statement building the same item texts,
// in the same run (dates day first, amounts with the decimal separator, their values kept). Prints
// "name: ratio".
#include "data/Globales.h"
#include "platform/Locale.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
#include "support/BenchLayer.h"
#include "support/BenchReport.h"
#include "support/BenchSchema.h"
#include "support/BenchUi.h"
#include "vouchers/FrmConsComprobantes.h"
#include "vouchers/SeleccionCptes.h"
#include <QApplication>
#include <QPushButton>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

using namespace kvo;
using namespace kvo::bench;

namespace {

const char* kFile = "bench_seleccion.db";
const int kNotas = benchSize(20000, 200);

void createDatabase()
{
    createSchema(kFile, KVO_SOURCE_DIR);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.Execute("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('UsaReferenciaPresupuestos', 'SI'), "
               "('UsaRemitoContado', 'NO')");
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kNotas) +
               ") INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, ID, CUENTA, Nombre, FECHA, "
               "Importe, ANULADA, APROBADO, FINALIZADA, OBSERVACIONES) "
               "SELECT 'RM', printf('0001%08dX', i), '0001', printf('%08d', i), 'X', i, printf('CL%04d', i % 500), "
               "printf('Cliente número %d', i % 500), '2026-11-10', 100 + i * 0.25, i % 17 = 0, i % 5 = 0, 0, "
               "printf('Observación %d', i) FROM n");
    cn.Execute("ANALYZE");
}

int medir(const std::string& texto) { return static_cast<int>(texto.size()) * 100; }

// The window opened on the pending notes, as the program opens it.
FrmConsComprobantes* gVentana = nullptr;

void LayerSeleccion(benchmark::State& state)
{
    FrmConsComprobantes& f = *gVentana;
    for (auto _ : state) {
        f.CmdBuscar()->click();
        // Back in the program's event loop the list is painted.
        QCoreApplication::processEvents();
        if (f.ListView1()->model()->rowCount() != kNotas)
            state.SkipWithError("not every note listed");
    }
}

std::string texto(sqlite3_stmt* st, int i)
{
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, i)))
             : std::string();
}

// An amount with the workstation's separator and no needless zeros, as the list shows it.
std::string importe(double valor)
{
    char buf[32];
    std::string t(buf, std::to_chars(buf, buf + sizeof buf, valor).ptr);
    std::replace(t.begin(), t.end(), '.', locale().decimalSeparator);
    return t;
}

// The same statement as SQLite receives it, read row by row into the same items.
ListaComprobantes listaCruda(sqlite3* db, const std::string& sql)
{
    ListaComprobantes lista;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ListaComprobantes::Item item;
        const bool anulada = sqlite3_column_int(st, 1) != 0, aprobado = sqlite3_column_int(st, 3) != 0;
        item.SmallIcon = aprobado ? 3 : anulada ? 2 : 8;
        // The date day first and the amount with the workstation's separator, their values kept
        // for the sort, as the list shows them.
        const std::string fecha = texto(st, 7);
        const double valor = sqlite3_column_double(st, 8);
        item.Text = fecha.substr(8, 2) + "/" + fecha.substr(5, 2) + "/" + fecha.substr(0, 4);
        item.SubItems = {texto(st, 5), "", texto(st, 2), texto(st, 9), importe(valor)};
        item.Valores = {Variant(*DateTime::fromParts(std::stoi(fecha.substr(0, 4)), std::stoi(fecha.substr(5, 2)),
                                                     std::stoi(fecha.substr(8, 2)))),
                        {}, {}, {}, {}, Variant(Amount::fromDouble(valor))};
        lista.ListItems.push_back(std::move(item));
    }
    sqlite3_finalize(st);
    return lista;
}

std::string sentenciaCruda()
{
    SeleccionCptes plantilla(medir);
    plantilla.tc = "RM/PENDIENTES";
    plantilla.resolverModo();
    return adapted(plantilla.sentencia());
}

// One connection for the whole run, as the layer keeps its own: a connection opened for each round
// read the database's schema again in its first fill, on the raw side's time only.
sqlite3* raw()
{
    static sqlite3* db = openRawWithCollations(kFile);
    return db;
}

void RawSeleccion(benchmark::State& state)
{
    const std::string sql = sentenciaCruda();
    for (auto _ : state) {
        const ListaComprobantes lista = listaCruda(raw(), sql);
        if (lista.ListItems.size() != static_cast<size_t>(kNotas))
            state.SkipWithError("not every note listed");
        benchmark::DoNotOptimize(lista.ListItems.data());
    }
}

// Both sides build the same texts, or the ratio compares different work.
bool mismosTextos()
{
    SeleccionCptes s(medir);
    s.tc = "RM/PENDIENTES";
    s.ConsultaCptes();
    const ListaComprobantes cruda = listaCruda(raw(), sentenciaCruda());
    const auto& a = s.ListView1.ListItems;
    const auto& b = cruda.ListItems;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.Text == y.Text && x.SubItems == y.SubItems;
           });
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchUi noUi;
    UiScope scope(noUi);
    createDatabase();
    openLayer(kFile);
    FrmConsComprobantes ventana;
    ventana.tc = "RM/PENDIENTES";
    ventana.mostrar();
    gVentana = &ventana;
    if (!mismosTextos()) {
        std::fprintf(stderr, "the raw read and the layer list different texts\n");
        return 1;
    }
    // One fill a round (about 30 ms a side), 101 rounds: the machine's speed changes for a second at
    // a time, which splits few rounds this short, and the median of many leaves out those it splits.
    BenchReport::alternate(
        "LayerSeleccion", LayerSeleccion, "RawSeleccion", RawSeleccion,
        [](auto* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); }, benchRounds(101));
    BenchReport report(BenchReport::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&report);
    BenchReport::endTable();
    report.printRatio("vouchers_seleccion_20000", "LayerSeleccion", "RawSeleccion");
    sqlite3_close(raw());
    return 0;
}
