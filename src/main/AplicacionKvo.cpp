/*
 * Puts a guard around the delivery of Qt events. What a handler throws passes from notify through
 * entregaProtegida to informaExcepcion, which shows it and then logs it.
 */
#include "main/AplicacionKvo.h"
#include "data/ErrorLog.h"
#include "platform/DateTime.h"
#include "platform/ErrorInfo.h"
#include "platform/UiService.h"

namespace kvo {
namespace {

constexpr const char* kRutina = "Evento";

} // namespace

AplicacionKvo::AplicacionKvo(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacionKvo::notify(QObject* receptor, QEvent* evento)
{
    return entregaProtegida([&] { return QApplication::notify(receptor, evento); });
}

void informaExcepcion(const std::exception* e)
{
    // Static, because the open dialog's own events can fail and enter this function again.
    static bool informando = false;
    const std::string programa = QCoreApplication::applicationName().toStdString();
    const ErrorInfo error = e ? ErrorInfo::fromException(*e, programa) : ErrorInfo{440, "Error desconocido", programa};
    const std::string mensaje = ErrorInfo::dialogMessage(error);
    int respuesta = 0;
    if (!informando) {
        informando = true;
        // A failure of the dialog itself is swallowed, so that the flag is cleared and the log
        // line still written, with answer 0.
        try {
            respuesta = ui().msgBox(mensaje, mb::OkOnly | mb::Critical, ErrorInfo::dialogTitle(error, kRutina));
        } catch (...) {
        }
        informando = false;
    }
    ErrorLog::append(ErrorLog::defaultPath(), ErrorLog::line(DateTime::now(), kRutina, mensaje, respuesta));
}

} // namespace kvo
