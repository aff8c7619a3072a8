#pragma once
#include <functional>
#include <memory>

class QWidget;

namespace kvo {

// The start of a program of the suite: the display check, the Qt application in Spanish, the UI
// service, locale and program folder, the ODBC engines and the lookup dialogs; then `openMainWindow`
// runs the start-up and shows the main window, or returns none when the start-up ended the run.
// Returns the process exit code: 1 without a display, 2 when the start-up ended the run.
int runProgram(int argc, char** argv, const char* name, const std::function<std::unique_ptr<QWidget>()>& openMainWindow);

// The start-up (command text, login, access check and session row under the executable's name),
// then the window `makeWindow` builds, prepared and shown; none when the start-up ended the run.
std::unique_ptr<QWidget> startAndShow(const std::function<std::unique_ptr<QWidget>()>& makeWindow);

} // namespace kvo
