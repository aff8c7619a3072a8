// DB_Dll: the error dialog and its log.
#include "data/DB_Dll.h"
#include "data/ErrorLog.h"
#include "data/PasswordMask.h"
#include "data/ado/ErrorKind.h"
#include "platform/ErrorInfo.h"
#include "platform/UiService.h"

namespace kvo {

Variant DB_Dll::ArchivoErrores() const
{
    return Variant(gLogErr);
}

void DB_Dll::ArchivoErrores(const Variant& valor)
{
    gLogErr = valor.toText();
}

int16_t DB_Dll::TratamientoErrores(const ado::Error& CodErr, const Variant& Botones, const Variant& Rutina)
{
    if (CodErr.Number == 0)
        return 0;
    const ErrorInfo error{CodErr.Number, ado::noticeOf(CodErr), CodErr.Source};
    const std::string rutina = Rutina.toText();
    const std::string mensaje = maskPasswords(ErrorInfo::dialogMessage(error));
    const int botones = Botones.isEmpty() || Botones.isNull() ? mb::AbortRetryIgnore | mb::Critical
                                                              : static_cast<int>(Botones.toInt());
    // Told once already, where it arose, or the act over many items it stopped tells it: logged
    // here, not shown again.
    const bool dicho = ado::BulkAct::stops(CodErr) || CodErr.told;
    const int respuesta = dicho ? mb::closedAnswer(botones)
                                : ui().msgBox(mensaje, botones, ErrorInfo::dialogTitle(error, rutina));

    // The log is a record, not a requirement: a folder that cannot be written loses the line only.
    // It keeps the engine's own text too, which the user is not shown.
    const std::string registrado = CodErr.Notice.empty() ? mensaje
        : mensaje + " (" + std::to_string(CodErr.NativeError) + " : " + maskPasswords(CodErr.Description) + ")";
    ErrorLog::append(ErrorLog::path(gLogErr), ErrorLog::line(DateTime::now(), rutina, registrado, respuesta));
    return static_cast<int16_t>(respuesta);
}

} // namespace kvo
