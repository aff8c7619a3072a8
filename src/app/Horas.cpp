/*
 * Converts between minute counts and the texts that show them. Reading tries a time of day first,
 * unless the caller asks for hours and minutes, and otherwise splits the text at a separator and
 * adds hours times 60 to the minutes. Writing either computes decimal hours in integers or gives
 * hours and minutes as two numbers. Both directions give the separator a meaning, so a change to
 * it on one side has to be matched on the other.
 */
#include "app/Horas.h"
#include "app/Formato.h"
#include "data/Cfg.h"
#include "platform/Amount.h"
#include "platform/DateTime.h"
#include "platform/NumberText.h"
#include <QString>
#include <QTime>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace kvo {
namespace {

double numero(std::string_view texto)
{
    return NumberText::leading(texto).toDouble();
}

// The time of day of a text that is a time ("8:30", "08:30:15") or a day-first date with or
// without a time.
std::optional<int> minutoDelDia(std::string_view texto)
{
    const QString t = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())).trimmed();
    // QTime takes hours 0 to 23 only, so "30:15" fails both formats here. Seconds are dropped:
    // "08:30:15" gives 510.
    for (const char* formato : {"H:mm", "H:mm:ss"}) {
        const QTime hora = QTime::fromString(t, QString::fromLatin1(formato));
        if (hora.isValid())
            return hora.hour() * 60 + hora.minute();
    }
    if (auto fecha = DateTime::parseDayFirst(texto))
        return fecha->hour() * 60 + fecha->minute();
    return std::nullopt;
}

double comoHorasYMinutos(std::string_view texto, std::string_view separador)
{
    size_t corte = texto.find(':');
    // "." is left out because "1.5" has to stay one decimal number. With "h" as separator "2h30"
    // splits at the "h" and gives 2 * 60 + 30 = 150. When both marks occur the first one cuts;
    // npos is the largest size_t, so a mark that is absent loses the comparison.
    if (separador.size() == 1 && separador != "." && separador != ":") {
        const size_t otro = texto.find(separador);
        if (otro < corte)
            corte = otro;
    }
    if (corte == std::string_view::npos)
        return numero(texto) * 60;
    return numero(texto.substr(0, corte)) * 60 + numero(texto.substr(corte + 1));
}

std::string alMenosDosDigitos(int64_t v)
{
    std::string s = std::to_string(v < 0 ? -v : v);
    if (s.size() < 2)
        s.insert(0, 1, '0');
    return v < 0 ? "-" + s : s;
}

} // namespace

double HoraAMinutos(std::string_view texto, std::string_view horas, std::string_view minutos, bool horaMinutos,
                    std::string_view separador)
{
    if (horaMinutos)
        return comoHorasYMinutos(texto, separador);
    if (auto m = minutoDelDia(texto))
        return *m;
    if (!recorta(texto).empty())
        return comoHorasYMinutos(texto, separador);
    const double h = numero(horas);
    const double m = numero(minutos);
    // One positive part is enough, and the other is then added even when negative: 1 and -10 give
    // 50.
    if (h > 0 || m > 0)
        return h * 60 + m;
    return 0;
}

std::string MinutosAHora(double minutos, int32_t& horas, int32_t& resto, std::string_view separador)
{
    // Whole hours must fit the 32-bit out values.
    constexpr double kLimite = 60.0 * std::numeric_limits<int32_t>::max();
    if (!std::isfinite(minutos) || std::fabs(minutos) > kLimite)
        throw std::overflow_error("MinutosAHora: la cantidad de minutos excede el rango admitido");
    if (recorta(separador).empty())
        separador = ":";
    if (separador == ".") {
        // Hours with two decimals, exact in decimal: hundredths of an hour = minutes * 100 / 60.
        const int64_t unidades = Amount::fromDouble(minutos).units();   // ten-thousandths of a minute
        const bool negativo = unidades < 0;
        const int64_t magnitud = negativo ? -unidades : unidades;
        // One hundredth of an hour is 0.6 minutes, or 6000 units: 90 minutes are 900000 units, so
        // 150 hundredths and "1.50". A tie goes to the even neighbour: 0.9 minutes are 9000 units,
        // 1 with 3000 left over, and become 2.
        int64_t centesimos = magnitud / 6000;
        const int64_t sobra = magnitud % 6000;
        if (sobra > 3000 || (sobra == 3000 && centesimos % 2 != 0))   // half to even
            ++centesimos;
        std::string enteros = centesimos >= 100 ? std::to_string(centesimos / 100) : std::string();
        std::string decimales = std::to_string(centesimos % 100);
        if (decimales.size() < 2)
            decimales.insert(0, 1, '0');
        // The sign is dropped when the value rounds to zero, so "-.00" is not written.
        return (negativo && centesimos != 0 ? "-" : "") + enteros + "." + decimales;
    }
    const int64_t total = static_cast<int64_t>(std::nearbyint(minutos));   // half to even
    // Division truncates toward zero and the remainder keeps the sign, so -75 gives -1 and -15,
    // written "-01:-15"; summing both parts gives -75 again.
    horas = static_cast<int32_t>(total / 60);
    resto = static_cast<int32_t>(total % 60);
    return alMenosDosDigitos(horas) + std::string(separador) + alMenosDosDigitos(resto);
}

std::string MinutosAHora(double minutos, int32_t& horas, int32_t& resto)
{
    return MinutosAHora(minutos, horas, resto, Cfg("SeparadorHora"));
}

} // namespace kvo
