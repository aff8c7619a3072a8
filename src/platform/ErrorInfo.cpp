/*
 * Turns a caught exception into a numbered error record and words the message and title shown for
 * it. The program's name stands in as source when the caller gives none.
 */
#include "platform/ErrorInfo.h"
#include "platform/Trim.h"
#include <QCoreApplication>
#include <new>
#include <stdexcept>

namespace kvo {
ErrorInfo ErrorInfo::fromException(const std::exception& e, std::string source)
{
    ErrorInfo info;
    info.Description = e.what();
    info.Source = source.empty() ? programName() : std::move(source);
    // The casts also match derived classes; whatever fits none of them, such as a plain
    // std::runtime_error, gets 440.
    if (dynamic_cast<const std::invalid_argument*>(&e) || dynamic_cast<const std::out_of_range*>(&e))
        info.Number = 5;
    else if (dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::range_error*>(&e))
        info.Number = 6;
    else if (dynamic_cast<const std::bad_alloc*>(&e))
        info.Number = 7;
    else
        info.Number = 440;
    return info;
}

std::string ErrorInfo::dialogMessage(const ErrorInfo& error)
{
    return "Ha ocurrido el Siguiente Error (" + std::to_string(error.Number) + ") " + std::string(trimmed(error.Description));
}

std::string ErrorInfo::dialogTitle(const ErrorInfo& error, const std::string& routine)
{
    std::string title = error.Source;
    // A blank routine adds no dash: "Ventas" with " Alta " begins "Ventas - Alta", with "  " just
    // "Ventas".
    const std::string name(trimmed(routine));
    if (!name.empty())
        title += " - " + name;
    return title + " Aviso al operador!!! ";
}

std::string programName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? std::string("insertos") : name.toStdString();
}

} // namespace kvo
