#pragma once

class QWidget;

namespace kvo {

// Whether the system is ending the program (SIGTERM at the end of the user's session or at a
// shutdown, SIGHUP): nobody is there to answer, so the main window closes without asking.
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

} // namespace kvo
