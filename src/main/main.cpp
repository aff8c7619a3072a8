// insertos: the program's entry point.
#include "platform/Locale.h"
#include "platform/ProgramFolder.h"
#include "platform/QtUi.h"
#include <QApplication>
#include <QMainWindow>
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
    // Qt set the environment's locale; SQL text and workbook numbers are written with a point.
    std::setlocale(LC_NUMERIC, "C");

    kvo::QtUi qtUi;
    kvo::UiScope uiScope(qtUi);
    kvo::setLocale(kvo::systemLocale());
    kvo::programFolder();

    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
