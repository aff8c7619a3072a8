// insertos: the program's entry point.
#include "main/ProgramMain.h"
#include "offers/frmInsert.h"
#include <QScreen>

int main(int argc, char** argv)
{
    // The Insert window is the program: its load runs the start-up from the command line (the
    // command text of the suite's menu program), and closing it is the shutdown. A run that the
    // start-up ended (no connection, access refused) closes without the window.
    return kvo::runProgram(argc, argv, "insertos", []() -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<kvo::frmInsert>();
        if (!window->Form_Load())
            return nullptr;
        // Maximised; where no window manager maximises it, it takes the screen's free area itself.
        if (const QScreen* pantalla = window->screen())
            window->setGeometry(pantalla->availableGeometry());
        window->showMaximized();
        window->activateWindow();
        return window;
    });
}
