#pragma once
#include <QApplication>
#include <functional>
#include <string>

namespace kvo {

// The programs' Qt application. An exception that the handler of a button, a key or any other
// event lets out would end the program with everything the user had on screen: it is shown with
// the standard error dialog, written to the error log, and the window carries on (the event counts
// as not handled).
class AplicacionKvo : public QApplication {
public:
    AplicacionKvo(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// Runs one event's delivery; an exception out of it is reported as above under `programa` and gives
// false. While one is being reported, a further one (the dialog's own events) is only logged.
bool entregaProtegida(const std::function<bool()>& entrega, const std::string& programa);

} // namespace kvo
