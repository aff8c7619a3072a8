// insertos: the program's entry point.
#include "app/IniciaAplicacion.h"
#include "app/LookupSetup.h"
#include "app/PreparaFormulario.h"
#include "app/StartWindow.h"
#include "lookup/QtLookupDialogs.h"
#include "lookup/PreparaConsultas.h"
#include "data/ado/odbc/OdbcEngine.h"
#include "platform/Locale.h"
#include "platform/ProgramFolder.h"
#include "platform/QtUi.h"
#include <QApplication>
#include <QLibraryInfo>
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

    // The command line is the command text of the suite's menu program. A run that the start-up
    // ended (no connection, access refused) closes without the window and its shutdown.
    if (!kvo::IniciaAplicacion(false, {}, {}, 3))
        return 2;
    kvo::StartWindow window;
    kvo::PreparaFormulario(&window);
    window.show();
    return app.exec();
}
