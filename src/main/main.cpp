// insertos: the program's entry point.
#include "app/LookupSetup.h"
#include "lookup/QtLookupDialogs.h"
#include "lookup/PreparaConsultas.h"
#include "data/ado/odbc/OdbcEngine.h"
#include "offers/frmInsert.h"
#include "platform/Locale.h"
#include "platform/ProgramFolder.h"
#include "platform/QtUi.h"
#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

bool displayAvailable()
{
    auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        std::fputs("insertos needs a display and found none (DISPLAY is not set).\n"
                   "Run it under a virtual display, for example:  xvfb-run -a insertos\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("insertos"));
    // The standard buttons ("Sí", "No", "Cancelar") speak the program's language.
    QTranslator qtSpanish;
    if (qtSpanish.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtSpanish);
    // Qt set the environment's locale; SQL text and workbook numbers are written with a point.
    std::setlocale(LC_NUMERIC, "C");

    kvo::QtUi qtUi;
    kvo::UiScope uiScope(qtUi);
    kvo::setLocale(kvo::systemLocale());
    kvo::programFolder();

    // Server databases (SQL Server, Oracle) are reached through ODBC.
    kvo::ado::odbc::registerOdbcEngine();
    kvo::setLookupSetup(kvo::PreparaConsultas);
    kvo::QtLookupDialogs lookupDialogs;
    kvo::LookupDialogsScope lookupDialogsScope(lookupDialogs);

    // The Insert window is the program: its load runs the start-up from the command line (the
    // command text of the suite's menu program), and closing it is the shutdown. A run that the
    // start-up ended (no connection, access refused) closes without the window.
    kvo::frmInsert window;
    if (!window.Form_Load())
        return 2;
    // Maximised; where no window manager maximises it, it takes the screen's free area itself.
    if (const QScreen* pantalla = window.screen())
        window.setGeometry(pantalla->availableGeometry());
    window.showMaximized();
    window.activateWindow();
    return app.exec();
}
