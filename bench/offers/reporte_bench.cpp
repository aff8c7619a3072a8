// The Insert document of an Insert of 5,000 lines written as a PDF through the report service
// (selection read, rows read through the database layer, the layout drawn), against reading the
// same rows raw through SQLite and drawing the same texts with Qt's PDF output directly, in the
// same run. Prints "name: ratio" and the peak memory.
#include "offers/FormulasReporte.h"
#include "offers/ReportesInsert.h"
#include "platform/ClsReportes.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
#include "support/BenchLayer.h"
#include "support/BenchMemory.h"
#include "support/BenchReport.h"
#include "support/BenchSchema.h"
#include "support/BenchUi.h"
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <string>

using namespace kvo;
using namespace kvo::bench;

namespace {

const char* kFile = "bench_reporte.db";
const int kLineas = benchSize(5000, 50);

void createDatabase()
{
    createSchema(kFile, KVO_SOURCE_DIR);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.Execute("INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('1', 'Central'), ('2', 'Sucursal')");
    cn.Execute("INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (9, '0001', '1,2')");
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kLineas)
               + ") INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Presentacion, Marca, Costo, Precio, "
                 "MupAnterior, PrecioOferta, MupActual, Cantidad1, Cantidad2, IDInsert, Fechacarga, VigenciaDesde, "
                 "VigenciaHasta, Observaciones, IdLista, Finalizado, Usuario) SELECT printf('%06d', 100000 + i), "
                 "printf('Artículo de prueba número %d', i), '1 kg', 'Marca', i % 500 + 10, i % 500 + 15, 50, "
                 "i % 500 + 13, 30, i % 7, i % 5, 9, '2026-12-01', '2026-12-10', '2026-12-31', 'Prueba', '0001', 0, "
                 "'ADMIN' FROM n");
    cn.Close();
}

std::string archivo(const char* nombre) { return QDir::temp().filePath(nombre).toStdString(); }

void LayerReporte(benchmark::State& state)
{
    const FormulasEmpresa f = formulasEmpresa("Empresa de prueba", "Calle", "1", "2", "Rosario");
    for (auto _ : state) {
        std::string nombre = "RP_Insert", seleccion = seleccionInsert(9), conexion, a, b, c;
        std::vector<std::string> arreglo(2);
        Variant f1(f.nombre), f2(f.direccion), f3(f.localidad);
        std::optional<Variant> o1, o2;
        ClsReportes r;
        r.ImprimeReporte(nombre, arreglo, seleccion, conexion, f1, f2, f3, o1, o2, a, b, c);
    }
}

// The raw side: the same rows read with SQLite's own calls, the same texts drawn row by row.
void rawReporte()
{
    sqlite3* db = openRaw(kFile);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT V.IdArticulo, V.DescripcionArticulo, V.Presentacion, V.Marca, V.Costo, V.Precio, "
                       "V.MupAnterior, V.PrecioOferta, V.MupActual, V.Cantidad1, V.Cantidad2 FROM V_MV_VOLANDA V "
                       "LEFT JOIN V_MV_VOLANDA_UNEG U ON U.IdInsert = V.IDInsert WHERE V.IDInsert = ? ORDER BY V.ID",
                       -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, 9);
    QPdfWriter pdf(QString::fromStdString(archivo("bench_reporte_directo.pdf")));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    pdf.setResolution(72);
    QPainter p(&pdf);
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setPointSizeF(7.5);
    p.setFont(fuente);
    const double anchos[] = {49, 213, 49, 74, 57, 57, 41, 57, 41, 74, 74};
    double y = 100;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (y > 540) {
            pdf.newPage();
            y = 100;
        }
        double x = 28;
        for (int i = 0; i < 11; ++i) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            const QString texto = i < 4 ? QString::fromUtf8(t ? t : "")
                                        : QString::number(sqlite3_column_double(st, i), 'f', 2);
            p.drawText(QPointF(x, y), texto);
            x += anchos[i];
        }
        y += 12;
    }
    p.end();
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void RawReporte(benchmark::State& state)
{
    for (auto _ : state)
        rawReporte();
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchUi ui;
    UiScope scope(ui);
    createDatabase();
    openLayer(kFile);
    registraReportesInsert();
    // 31 rounds of one document a side: the machine's speed changes for seconds at a time, by a third,
    // and falls between the two sides of some rounds; 7 left the median to a few of those, and 15 still
    // to one in six runs.
    BenchReport::alternate("LayerReporte", LayerReporte, "RawReporte", RawReporte,
                           [](auto* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); }, benchRounds(31));
    BenchReport report(BenchReport::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&report);
    BenchReport::endTable();
    report.printRatio("offers_reporte_insert_5000_lineas", "LayerReporte", "RawReporte");
    std::printf("offers_reporte_insert_memoria_pico_kib: %ld\n", peakKiB());
    gDB.release();
    return 0;
}
