// "[F6] Con Filtros" adding 5,000 articles of one family to a new Insert (the articles SELECT, each
// article's list price, the existence tests, the INSERT of its line, the grid reloaded) against the
// same statements run raw on SQLite in the same run: the statements the layer sent SQLite during
// one run are recorded and replayed. The sides are timed back to back in rounds (BenchRounds).
// Prints "name: ratio".
#include "app/SessionValues.h"
#include "data/DatabaseCreator.h"
#include "data/Globales.h"
#include "dbgrid/KvoDbGrid.h"
#include "offers/InsertWindow.h"
#include "offers/ItemLista.h"
#include "offers/frmInsert.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
#include "support/BenchLayer.h"
#include "support/BenchRecorder.h"
#include "support/BenchRounds.h"
#include "support/BenchSchema.h"
#include "support/BenchProgramUi.h"
#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kvo;
using namespace kvo::bench;

namespace {

const char* kFile = "bench_carga_masiva.db";
const int kArticulos = benchSize(5000, 50);

void createDatabase()
{
    createSchema(kFile, KVO_SOURCE_DIR);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.Execute("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('ClasePrecioVenta', '1'), ('CLASEPrecioOFERTA', '5'), "
               "('CantidadDecimalesArticulos', '2'), ('piva', '21')");
    cn.Execute("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('1', 'Central'), ('2', 'Sucursal')");
    cn.Execute("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('1', 'Marca uno')");
    cn.Execute("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('09', 'Familia')");
    cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kArticulos)
               + ") INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDTIPO, IDFAMILIA, COSTO, PRECIO1, "
                 "TASAIVA) SELECT printf('%06d', 100000 + i), printf('Artículo %d', i), '1 kg', '1', '09', i % 500 + 1, "
                 "i % 700 + 2, 21 FROM n");
    cn.Execute("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, GRUPO, CONIVA) VALUES ('L001', 'Minorista', NULL, 1)");
    cn.Execute("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, COSTO, PRECIO1) "
               "SELECT 'L001', 'V', IDARTICULO, COSTO, PRECIO1 FROM V_MA_ARTICULOS");
    cn.Close();
}

sqlite3* raw()
{
    static sqlite3* db = openRawAsLayer(kFile);
    return db;
}

// The user fills the families box and accepts; the count is the one expected. Everything else is
// the program's own UI service: the load's progress window and the events it lets through.
class UsuarioF6 : public BenchProgramUi {
public:
    void showModal(ModalDialog& d) override
    {
        auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
        f.caja("Familias").Text = "09";
        f.CmdAceptar_Click();
    }
    int msgBox(const std::string& text, int style, const std::string& title) override
    {
        if (text == "Se agregaron satisfactoriamente " + std::to_string(kArticulos) + " Items")
            return mb::Ok;
        return BenchProgramUi::msgBox(text, style, title);
    }
};

// A new Insert loaded on the list, as "&Cargar  >>>" leaves it, in the program's own form: the
// form hears the grid's events (the current row moves for every line added) and shows the
// window's state again whenever the load lets events through, as it does for the user.
struct Ventana {
    frmInsert form;
    KvoDbGrid& grilla = form.grilla();
    InsertWindow& w = form.logica();
    // "[F6] Con Filtros": clicked, its handler runs as the form runs the user's (the grid's events
    // heard inside it).
    QPushButton& f6 = *form.findChild<QPushButton*>(QStringLiteral("CmdOpcion0"));

    Ventana()
    {
        grilla.resize(900, 400);
        w.mTablaActiva = "V_MV_Volanda";
        w.Inicializa();
        w.dpdLista.items = {itemlista::lista("Minorista", "L001")};
        w.dpdLista.ListIndex = 0;
        w.caja("VigenciaDesde").Text = "15/12/2026";
        w.caja("VigenciaHasta").Text = "31/12/2026";
        w.caja("UNegocio").Text = "1,2";
        w.cmdFiltrar_Click();
        // Shown, as the user's: every pass of the events paints what changed (the grid's new rows, the
        // boxes). The first paint is the window's opening, not the load's.
        form.resize(1024, 700);
        form.show();
        QCoreApplication::processEvents();
    }
    void vacia()
    {
        gDB->gCnn.Execute("DELETE FROM V_MV_VOLANDA WHERE IDInsert = " + std::to_string(w.numeroInsert()));
        w.KvoDbGrid1.CargarPaginas();
    }
};

Ventana* gVentana = nullptr;
StatementRecorder gGrabadas;

// Each side starts from the Insert without lines and an emptied journal: what one side wrote is
// never checkpointed into the database on the other side's time.
void vacia()
{
    gVentana->vacia();
    sqlite3_wal_checkpoint_v2(raw(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void layerF6()
{
    gVentana->f6.click();
}

void rawF6()
{
    gGrabadas.replay(raw());
}

BenchRounds gRondas(vacia, layerF6, rawF6);

void F6(benchmark::State& state)
{
    gRondas.run(state);
}

long lineas()
{
    return static_cast<long>(
        gDB->gCnn.Execute("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = " + std::to_string(gVentana->w.numeroInsert()))
            ->Fields(0L)
            .Value()
            .toInt());
}

} // namespace

// A load lasts about 300 ms a side and waits as long again on the disk (the log written back as it
// grows); the machine's speed changes for a second at a time, which splits many rounds, whose
// ratios range from 0.7 to 2.2 (their spread about 12 %): 81 rounds, for a median whose error is
// about 2 % (about 70 s a run; 17 rounds left it 0.1 apart from run to run, 41 rounds 0.06).
BENCHMARK(F6)->Unit(benchmark::kMillisecond)->Iterations(benchRounds(81));

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UsuarioF6 usuario;
    UiScope scope(usuario);
    createDatabase();
    openLayer(kFile);
    gUsuarioLogeado = "BENCH";
    Ventana v;
    gVentana = &v;
    // One run to warm up, one recorded, then the replay: each must add every article.
    if (!grabaYRepite(
            gGrabadas, [] { vacia(); }, layerF6, rawF6, [] { return std::vector<int64_t>{lineas()}; },
            [](const std::vector<int64_t>& r) { return r.front() == kArticulos; }))
        return 1;
    std::printf("sentencias por corrida: %zu\n", gGrabadas.statements().size());
    // KVO_BENCH_SENTENCIAS=1 shows the first article's statements as SQLite received them.
    if (std::getenv("KVO_BENCH_SENTENCIAS"))
        for (size_t i = 0; i < 10 && i < gGrabadas.statements().size(); ++i)
            std::printf("%s\n", gGrabadas.statements()[i].c_str());
    benchmark::RunSpecifiedBenchmarks();
    gRondas.print("offers_carga_masiva_f6_5000");
    gGrabadas.finalizeKept();
    sqlite3_close(raw());
    gDB.release();
    return 0;
}
