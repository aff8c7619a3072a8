#pragma once
#include <functional>
#include <string>

class QWidget;

namespace kvo {

// Whether the system is ending the program (SIGTERM at the end of the user's session or at a
// shutdown, SIGHUP, SIGINT, the display gone): nobody is there to answer, so the main window closes without asking.
bool endingBySystem();

// Ends the run for the system's `signal` as the main window's close box ends it: the running
// transaction of the main connection rolled back, then the window closed without a question (its
// unload releases the user's reservations and writes the session's exit mark); while there is no
// window yet (the start-up), the exit mark alone. From the signal on no box is shown (nobody is
// there to answer it): what one would say goes to the error log. A statement under way (waiting
// for another's write lock) is let return first. The process then ends by the signal itself, so
// that nothing it interrupted (a command half-way, a dialog) runs on. A second signal meanwhile is
// ignored.
void endBySystem(QWidget* mainWindow, int signal);

// A write of the end (a reservation's release, the exit mark) run by `attempt`, which answers the
// failure's description, empty when it was done. Ended by the system nobody answers a box: a
// failure (the disk full, another's write lock) is tried again until the end's time is up, one
// time for every write of the end. Otherwise it runs once. The last failure, empty when done.
std::string retriedWhileEnding(const std::function<std::string()>& attempt);

// The session this run writes into, as the error log names it: "sesión 57 (usuario VENTAS1,
// estación PC01, proceso 4242)".
std::string sessionIdentity();

// While it lives, the process ending by exit() in the middle of the run ends it as the system's
// signal does (no box, the main window's shutdown, the exit mark) before it goes: the window
// system's layer ends it so when the connection to the display breaks (the X server gone at the
// end of a desktop session). No statement may run inside one under way: there it is logged only.
class EndWithTheDisplay {
public:
    explicit EndWithTheDisplay(QWidget* mainWindow);
    ~EndWithTheDisplay();
    EndWithTheDisplay(const EndWithTheDisplay&) = delete;
    EndWithTheDisplay& operator=(const EndWithTheDisplay&) = delete;
};

} // namespace kvo
