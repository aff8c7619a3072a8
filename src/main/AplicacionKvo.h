#pragma once
#include <QApplication>
#include <exception>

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

// Shows and logs an exception that an event's delivery let out, under the application's name.
// While one is shown, a further one (from the dialog's own events) is only logged.
void informaExcepcion(const std::exception* e);

// Runs one event's delivery; an exception out of it is reported as above and gives false.
template <class Entrega>
bool entregaProtegida(Entrega&& entrega)
{
    try {
        return entrega();
    } catch (const std::exception& e) {
        informaExcepcion(&e);
    } catch (...) {
        informaExcepcion(nullptr);
    }
    return false;
}

} // namespace kvo
