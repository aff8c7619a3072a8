// Showing a page of a 1,000,000-row table through the paged grid (shown, under the program's own UI
// service: its progress bar and the events a load lets through as the user's), against reading the
// same page statement raw through the database layer into the same cell texts: first, middle and
// last page, the two sides timed back to back in rounds (BenchRounds). Prints one "name: ratio"
// line per page (grid time / raw time) and the memory the grid holds.
#include "data/DatabaseCreator.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "dbgrid/CellText.h"
#include "dbgrid/DbGridSource.h"
#include "dbgrid/GridModel.h"
#include "dbgrid/KvoDbGrid.h"
#include "dbgrid/PageSql.h"
#include "platform/ProcessMemory.h"
#include "platform/ProgramFolder.h"
#include "support/BenchMemory.h"
#include "support/BenchRounds.h"
#include "support/BenchProgramUi.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace kvo;
using namespace kvo::bench;

const long kRows = benchSize(1'000'000L, 20'000L);
constexpr long kPageSize = 2000;
const long kPages = kRows / kPageSize;
const std::string kSql = "SELECT CODIGO, NOMBRE, GRUPO, IMPORTE FROM PRUEBA_BENCH ";
const std::string kColumns = "[CODIGO], [NOMBRE], [GRUPO], [IMPORTE], ID";

// Nobody answers in a benchmark: a prompt is a failure to report, never a wait. Everything else is
// the program's own UI service: the events a page's load lets through.
class SilentUi : public BenchProgramUi {
public:
    int prompts = 0;
    int msgBox(const std::string& text, int, const std::string&) override
    {
        ++prompts;
        std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
        return mb::Cancel;
    }
};

void makeDatabase()
{
    const std::string file = programFile("bench_grid.db");
    std::remove(file.c_str());
    DatabaseCreator::create(file, std::string(KVO_SOURCE_DIR) + "/db", true);
    DB_Dll& db = *gDB;
    db.gServidor = "sqlite";
    db.gDBName = file;
    db.gUsuario = "ADMIN";
    db.gUserPassWord = "Admin.2024";
    db.OpenServerADODB();
    ado::Connection& cn = db.gCnn;
    cn.Execute("CREATE TABLE PRUEBA_BENCH (ID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(10) NULL, "
               "NOMBRE VARCHAR(40) NULL, GRUPO INTEGER NULL, IMPORTE MONEY NULL)");
    cn.BeginTrans();
    for (long i = 1; i <= kRows; ++i) {
        char codigo[24];
        std::snprintf(codigo, sizeof codigo, "C%07ld", i);
        const Variant params[] = {Variant(i), Variant(std::string(codigo)), Variant("Artículo número " + std::to_string(i)),
                                  Variant(i % 97), Variant(static_cast<double>(i % 10000) / 4)};
        cn.executeResult("INSERT INTO PRUEBA_BENCH VALUES (?, ?, ?, ?, ?)", params);
    }
    cn.CommitTrans();
}

KvoDbGrid* gGrid = nullptr;

long pageOf(const std::string& which)
{
    return which == "first" ? 1 : which == "middle" ? kPages / 2 : kPages;
}

// The same rows and the same texts as the grid shows, into cells kept from page to page as the
// grid keeps its own: what showing a page needs at the least, without the grid.
class RawPage {
public:
    explicit RawPage(long page)
    {
        const PageRequest pedido{kSql + " ", "ID", kPageSize, page, {}, {}, 2};
        sentencia_ = PageSql::pageStatement(kColumns, pedido, DbGridSource::engine(), DbGridSource::dialect());
    }

    void read()
    {
        ado::Recordset rs;
        gDB->AbrirRecordset(sentencia_, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        const long columnas = rs.FieldCount();
        std::vector<bool> money;
        for (const ado::ColumnInfo& c : rs.columns())
            money.push_back(c.type == ado::adCurrency);
        size_t n = 0;
        for (; !rs.Eof(); rs.MoveNext())
            for (long c = 0; c < columnas; ++c, ++n) {
                if (n == cells_.size())
                    cells_.emplace_back();
                const Variant& valor = rs.Fields(c).Value();
                if (const std::string* texto = valor.textPtr())
                    cells_[n].assign(*texto);
                else
                    cells_[n] = cellText(valor, money[static_cast<size_t>(c)]);
            }
        gDB->CierraRecordset(rs);
        if (n != static_cast<size_t>(kPageSize * columnas)) {
            std::fprintf(stderr, "short page: %zu cells\n", n);
            std::exit(1);
        }
    }

private:
    std::string sentencia_;
    std::vector<std::string> cells_;
};

// Rounds of one page: the grid shows it, the raw side reads it, back to back.
struct PageRounds {
    RawPage raw;
    BenchRounds rounds;

    explicit PageRounds(long page)
        : raw(page), rounds([] {}, [] { gGrid->CargarGrid(); }, [this] { raw.read(); }) {}
};

std::map<std::string, std::unique_ptr<PageRounds>> gRounds;

void BM_Page(benchmark::State& state, std::string which)
{
    gGrid->CargarPagina(pageOf(which));
    gRounds.at(which)->rounds.run(state);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir folder;
    setenv("KVO_PROGRAM_DIR", folder.path().toLocal8Bit().constData(), 0);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    SilentUi silent;
    UiScope scope(silent);

    makeDatabase();
    const long base = residentKiB();
    auto grid = std::make_unique<KvoDbGrid>();
    gGrid = grid.get();
    grid->resize(900, 500);
    grid->show();   // shown, as the program's: its progress bar and rows painted as a page loads
    grid->setSQL(kSql);
    grid->setPageSize(kPageSize);
    grid->LoadKvoDBGrid();
    if (grid->UltimaPagina() != kPages) {
        std::fprintf(stderr, "expected %ld pages, got %ld\n", kPages, grid->UltimaPagina());
        return 1;
    }

    // Rounds enough for a steady median in about two seconds a page.
    for (const auto& [which, rounds] : {std::pair<const char*, int>{"first", 400}, {"middle", 40}, {"last", 20}}) {
        gRounds[which] = std::make_unique<PageRounds>(pageOf(which));
        benchmark::RegisterBenchmark((std::string("page/") + which).c_str(), BM_Page, std::string(which))
            ->Iterations(benchSize(rounds, 1))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    for (const char* which : {"first", "middle", "last"})
        gRounds.at(which)->rounds.print((std::string("page_") + which).c_str(), false);

    // What the grid holds after the last page: its cells' text, against the table.
    grid->CargarPagina(kPages);
    const GridModel& m = grid->MsFlexGrid();
    size_t bytes = 0;
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c)
            bytes += sizeof(std::string) + m.TextMatrix(r, c).capacity();
    std::printf("grid_rows_held: %d\n", m.Rows() - 1);
    std::printf("grid_cell_bytes_held: %zu\n", bytes);
    std::printf("resident_growth_kib_since_load: %ld\n", residentKiB() - base);
    std::printf("database_file_kib: %ju\n",
                static_cast<uintmax_t>(std::filesystem::file_size(programFile("bench_grid.db")) / 1024));
    std::printf("prompts: %d\n", silent.prompts);
    grid.reset();
    gDB.release();
    return silent.prompts == 0 ? 0 : 1;
}
