#include "main/ProgramMain.h"
#include "main/AplicacionKvo.h"
#include "app/EndBySystem.h"
#include "app/IniciaAplicacion.h"
#include "app/LookupSetup.h"
#include "app/OwnCommandLine.h"
#include "app/PreparaFormulario.h"
#include "lookup/QtLookupDialogs.h"
#include "lookup/PreparaConsultas.h"
#include "data/ado/odbc/OdbcEngine.h"
#include "platform/EndSignals.h"
#include "platform/Locale.h"
#include "platform/PrivateFile.h"
#include "platform/ProcessMemory.h"
#include "platform/ProgramFolder.h"
#include "platform/QtUi.h"
#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kvo {
namespace {

bool displayAvailable()
{
    auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

std::unique_ptr<QWidget> startAndShow(const std::function<std::unique_ptr<QWidget>()>& makeWindow)
{
    if (!IniciaAplicacion(false, {}, {}, 3))
        return nullptr;
    std::unique_ptr<QWidget> window = makeWindow();
    PreparaFormulario(window.get());
    window->show();
    return window;
}

int runProgram(int argc, char** argv, const char* name, const std::function<std::unique_ptr<QWidget>()>& openMainWindow)
{
    // The command text holds the password: read once (from the arguments, else from KVO_COMANDO),
    // and blanked from what others see of the process.
    takeCommandLine(argc, argv);
    keepFreedMemory();
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "%s needs a display and found none (DISPLAY is not set).\n"
                     "Run it under a virtual display, for example:  xvfb-run -a %s\n",
                     name, name);
        return 1;
    }
    AplicacionKvo app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(name));
    // The standard buttons ("Sí", "No", "Cancelar") speak the program's language.
    QTranslator qtSpanish;
    if (qtSpanish.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtSpanish);
    // Qt set the environment's locale; SQL text and workbook numbers are written with a point.
    std::setlocale(LC_NUMERIC, "C");

    QtUi qtUi;
    UiScope uiScope(qtUi);
    setLocale(systemLocale());
    programFolder();
    // Reports of earlier runs are kept a day for the viewers that may still show them.
    removeFinishedRunFolders();

    // Server databases (SQL Server, Oracle) are reached through ODBC.
    ado::odbc::registerOdbcEngine();
    setLookupSetup(PreparaConsultas);
    QtLookupDialogs lookupDialogs;
    LookupDialogsScope lookupDialogsScope(lookupDialogs);

    // The end of the user's session or a shutdown closes the program as its close box does.
    QPointer<QWidget> mainWindow;
    EndSignals endSignals([&mainWindow](int signal) { endBySystem(mainWindow, signal); });

    // The command line is the command text of the suite's menu program. A run that the start-up
    // ended (no connection, access refused) closes without the window and its shutdown.
    const std::unique_ptr<QWidget> window = openMainWindow();
    if (!window)
        return 2;
    mainWindow = window.get();
    // The display gone (the X server ended with the desktop session) ends it as the signals do.
    EndWithTheDisplay endWithTheDisplay(mainWindow);
    return app.exec();
}

} // namespace kvo
