/*
 * Prepares a separate database copy and fixed start-up hooks for each test, and offers helpers
 * that drive and picture windows. SetUp clears shared objects and stored values before making the
 * copy; connect then opens it on gDB. HostAdmin runs both steps and loads the configuration last,
 * since that comes after the login.
 */
#include "HostFixture.h"
#include "app/CargaConfiguracion.h"
#include "app/SessionValues.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "platform/ProgramFolder.h"
#include "totals/FrmMvVentasTotales.h"
#include "support/DemoDatabase.h"
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>

namespace kvo::test {

void HostDb::SetUp()
{
    releaseSharedObjects();
    resetSessionValues();
    resetConfigValues();
    file_ = demoDatabaseCopy(testName() + ".db");
    StartupHooks h = StartupHooks::real();
    h.executableName = [] { return std::string("comprobantes"); };
    h.nombrePC = [] { return std::string("CAJA01"); };
    // The reason is only recorded, so the test process keeps running and can inspect ended_. The
    // lambda holds this fixture, and TearDown drops the hooks before the fixture goes.
    h.endProgram = [this](const std::string& reason) { ended_.push_back(reason); };
    hooks_.emplace(std::move(h));
}

void HostDb::TearDown()
{
    hooks_.reset();
    releaseSharedObjects();
}

void HostDb::connect(const std::string& usuario, const std::string& clave)
{
    setSqliteLogin(*gDB, file_, usuario, clave);
    gDB->OpenServerADODB();
    // A failure returns from this function before the logged-in user is set.
    ASSERT_TRUE(gDB->gOpenFlag);
    gUsuarioLogeado = usuario;
}

void HostDb::picture(QWidget& window, QWidget& page, const char* scrollName, const std::string& file)
{
    window.show();
    // Pending events are processed first so that the layout is settled when the scroll bars are
    // checked.
    QApplication::processEvents();
    auto* scroll = page.findChild<QScrollArea*>(scrollName);
    ASSERT_NE(scroll, nullptr) << scrollName;
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
    const std::string path = dir && *dir ? std::string(dir) + "/" + file : programFile(file);
    EXPECT_TRUE(window.grab().save(QString::fromStdString(path), "PNG")) << path;
    std::printf("picture: %s\n", path.c_str());
}

QWidget* HostDb::pagina(QTabWidget& tabs, const QString& caption)
{
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.tabText(i) == caption) {
            tabs.setCurrentIndex(i);
            return tabs.widget(i);
        }
    return nullptr;
}

void HostDb::escribePago(FrmMvVentasTotales& f, int fila, int col, const char* texto)
{
    GridModel& g = f.MSFlexGrid2;
    // Rows count from 0, so writing row 4 needs at least 5 rows; a grid that is already large
    // enough is left alone.
    if (g.Rows() <= fila)
        g.setRows(fila + 1);
    g.setCurrentCell(fila, col);
    f.MsflexGridEdt(32);
    f.txtEdit2.Text = texto;
    int enter = 13;
    f.txtEdit2_KeyDown(enter, 0);
}

void HostAdmin::SetUp()
{
    HostDb::SetUp();
    connect("ADMIN", "Admin.2024");
    CargaConfiguracion("");
}

} // namespace kvo::test
