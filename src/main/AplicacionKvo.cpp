#include "main/AplicacionKvo.h"
#include "data/ErrorLog.h"
#include "platform/DateTime.h"
#include "platform/ErrorInfo.h"
#include "platform/UiService.h"
#include <exception>

namespace kvo {
namespace {

constexpr const char* kRutina = "Evento";

void informa(const ErrorInfo& error)
{
    static bool informando = false;
    const std::string mensaje = ErrorInfo::dialogMessage(error);
    int respuesta = 0;
    if (!informando) {
        informando = true;
        try {
            respuesta = ui().msgBox(mensaje, mb::OkOnly | mb::Critical, ErrorInfo::dialogTitle(error, kRutina));
        } catch (...) {
        }
        informando = false;
    }
    ErrorLog::append(ErrorLog::defaultPath(), ErrorLog::line(DateTime::now(), kRutina, mensaje, respuesta));
}

} // namespace

AplicacionKvo::AplicacionKvo(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacionKvo::notify(QObject* receptor, QEvent* evento)
{
    return entregaProtegida([&] { return QApplication::notify(receptor, evento); },
                            applicationName().toStdString());
}

bool entregaProtegida(const std::function<bool()>& entrega, const std::string& programa)
{
    try {
        return entrega();
    } catch (const std::exception& e) {
        informa(ErrorInfo::fromException(e, programa));
    } catch (...) {
        informa(ErrorInfo{440, "Error desconocido", programa});
    }
    return false;
}

} // namespace kvo
