// Exporting a grid of 50,000 rows by 10 columns to a workbook, against libxlsxwriter writing the
// same cells (the same numbers, dates, texts, formats and widths) directly, in the same run.
// The export runs under the program's own UI service, its progress window shown (offscreen) and
// given the window system's passes the service lets through. Prints "name: ratio" and the extra
// memory each needs at its peak.
#include "dbgrid/GridModel.h"
#include "dbgrid/ModExportarExcel.h"
#include "platform/DateTime.h"
#include "platform/ProcessMemory.h"
#include "support/BenchMemory.h"
#include "support/BenchProgramUi.h"
#include "support/BenchReport.h"
#include "support/BenchUi.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace kvo;
using namespace kvo::bench;

namespace {

const int kRows = benchSize(50000, 500);
const std::vector<std::string> kTitles = {"CODIGO", "DESCRIPCION", "FAMILIA", "COSTO",  "PRECIO",
                                          "OFERTA", "STOCK",       "UNIDADES", "ALTA", "PESO"};
const std::vector<TipoCelda> kTipos = {TipoCelda::Entero,  TipoCelda::Texto,   TipoCelda::Texto,  TipoCelda::Texto,
                                       TipoCelda::Importe, TipoCelda::Importe, TipoCelda::Importe, TipoCelda::Entero,
                                       TipoCelda::Entero,  TipoCelda::Fecha,   TipoCelda::Decimal};

// The values of one row, as the raw writer takes them.
struct Row {
    std::string codigo, descripcion, familia;
    double costo, precio, oferta;
    long stock, unidades;
    int dia, mes;
    double peso;
};

Row row(int i)
{
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "ART%08d", i);
    return {codigo,
            "Articulo de prueba numero " + std::to_string(i),
            "FAM" + std::to_string(i % 300),
            (i % 5000) / 100.0 + 10,
            (i % 5000) / 80.0 + 12.5,
            (i % 5000) / 90.0 + 11.25,
            i % 700,
            i % 24 + 1,
            1 + i % 28,
            1 + i % 12,
            i * 0.125};
}

std::string text2(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// The grid a page of such rows gives: row numbers, the texts as the grid shows them.
GridModel& grid()
{
    static GridModel g(kRows + 1, 11);
    static bool filled = false;
    if (!filled) {
        for (size_t c = 0; c < kTitles.size(); ++c)
            g.setTextMatrix(0, static_cast<int>(c) + 1, kTitles[c]);
        for (int i = 1; i <= kRows; ++i) {
            const Row r = row(i);
            char fecha[16];
            std::snprintf(fecha, sizeof fecha, "%02d/%02d/2024", r.dia, r.mes);
            const std::string cells[] = {std::to_string(i), r.codigo, r.descripcion, r.familia, text2(r.costo),
                                         text2(r.precio), text2(r.oferta), std::to_string(r.stock),
                                         std::to_string(r.unidades), fecha, std::to_string(r.peso)};
            for (int c = 0; c < 11; ++c)
                g.setTextMatrix(i, c, cells[c]);
        }
        for (int c = 0; c < 11; ++c)
            g.setColWidth(c, 900 + 60 * c);
        filled = true;
    }
    return g;
}

// The progress window of a run that measures memory alone: the export's data, not the window's.
class SilentUi : public BenchUi {
    class Progress : public ProgressWindow {
        void setText(const std::string&) override {}
        void setRange(long) override {}
        void setValue(long) override {}
        bool cancelled() override { return false; }
        void close() override {}
    };

public:
    int msgBox(const std::string&, int, const std::string&) override { return mb::Ok; }
    std::unique_ptr<ProgressWindow> progress(const std::string&) override { return std::make_unique<Progress>(); }
};

std::string outFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

void exportGrid()
{
    ModExportarExcel x;
    x.setTipos(kTipos);
    x.setOrdenFecha(OrdenFecha::DiaMes);
    x.escribir(grid(), outFile("bench_export.xlsx"));
}

void rawWrite()
{
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    const std::string path = outFile("bench_raw.xlsx");
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &o);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Hoja1");
    auto fmt = [&](const char* numFmt) {
        lxw_format* f = workbook_add_format(wb);
        format_set_font_size(f, 8);
        if (numFmt)
            format_set_num_format(f, numFmt);
        return f;
    };
    lxw_format* cabecera = fmt(nullptr);
    format_set_border(cabecera, LXW_BORDER_THIN);
    format_set_bg_color(cabecera, 0xC0C0C0);
    format_set_font_color(cabecera, LXW_COLOR_BLUE);
    lxw_format* texto = fmt(nullptr);
    lxw_format* entero = fmt("0");
    lxw_format* importe = fmt("#,##0.00##");
    lxw_format* fecha = fmt("dd/mm/yyyy");
    lxw_format* decimal = fmt(nullptr);
    for (lxw_col_t c = 0; c < 11; ++c)
        worksheet_set_column(ws, c, c, (900 + 60 * c) / 90.0, texto);
    worksheet_write_string(ws, 0, 0, "", cabecera);
    for (size_t c = 0; c < kTitles.size(); ++c)
        worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c + 1), kTitles[c].c_str(), cabecera);
    for (int i = 1; i <= kRows; ++i) {
        const Row r = row(i);
        const auto n = static_cast<lxw_row_t>(i);
        worksheet_write_number(ws, n, 0, i, entero);
        worksheet_write_string(ws, n, 1, r.codigo.c_str(), texto);
        worksheet_write_string(ws, n, 2, r.descripcion.c_str(), texto);
        worksheet_write_string(ws, n, 3, r.familia.c_str(), texto);
        worksheet_write_number(ws, n, 4, r.costo, importe);
        worksheet_write_number(ws, n, 5, r.precio, importe);
        worksheet_write_number(ws, n, 6, r.oferta, importe);
        worksheet_write_number(ws, n, 7, static_cast<double>(r.stock), entero);
        worksheet_write_number(ws, n, 8, static_cast<double>(r.unidades), entero);
        lxw_datetime d{2024, r.mes, r.dia, 0, 0, 0};
        worksheet_write_datetime(ws, n, 9, &d, fecha);
        worksheet_write_number(ws, n, 10, r.peso, decimal);
    }
    workbook_close(wb);
}

void Export(benchmark::State& state)
{
    grid();
    for (auto _ : state)
        exportGrid();
}

void Raw(benchmark::State& state)
{
    for (auto _ : state)
        rawWrite();
}

// The peak memory of a run of this program in `mode` (a fresh process, so nothing else counts),
// and for the export the memory of the grid alone.
struct Peak {
    long peakKiB = -1;
    long gridKiB = 0;
};

Peak peakOf(const char* mode)
{
    Peak p;
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " " + mode;
    if (std::FILE* f = popen(command.c_str(), "r")) {
        if (std::fscanf(f, "%ld %ld", &p.peakKiB, &p.gridKiB) != 2)
            p.peakKiB = -1;
        pclose(f);
    }
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    // One run for its peak memory: prints the peak and the grid's share.
    if (argc == 2 && std::string(argv[1]) == "--peak-raw") {
        rawWrite();
        std::printf("%ld 0\n", peakKiB());
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--peak-export") {
        SilentUi silent;
        UiScope scope(silent);
        const long before = residentKiB();
        grid();
        const long gridKiB = residentKiB() - before;
        exportGrid();
        std::printf("%ld %ld\n", peakKiB(), gridKiB);
        return 0;
    }

    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    BenchProgramUi programUi;
    UiScope scope(programUi);
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    BenchReport::alternate("Export", Export, "Raw", Raw,
                           [](auto* b) { b->Unit(benchmark::kMillisecond)->MinTime(benchMinTime(0.5)); });
    BenchReport report(BenchReport::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&report);
    const Peak rawPeak = peakOf("--peak-raw");
    const Peak exportPeak = peakOf("--peak-export");
    std::filesystem::remove(outFile("bench_export.xlsx"));
    std::filesystem::remove(outFile("bench_raw.xlsx"));

    BenchReport::endTable();
    report.printRatio("dbgrid_export_50k_x10", "Export", "Raw");
    std::printf("dbgrid_export_50k_x10 peak memory: export %.1f MiB (of which the grid %.1f MiB), "
                "raw writer %.1f MiB\n",
                exportPeak.peakKiB / 1024.0, exportPeak.gridKiB / 1024.0, rawPeak.peakKiB / 1024.0);
    return 0;
}
