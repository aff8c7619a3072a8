/*
 * Turns amounts, rates and percentages into the texts the totals show, and sets the decimals and
 * roundings they use. Numbers of floating type pass through generalText and then get the locale's
 * decimal separator, while percentages pass through Amount and FmtMoneda. Reading back with
 * percentRead relies on percentText giving the same text for the same value.
 */
#include "totals/TotalsText.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "platform/Locale.h"
#include "totals/PercentAmounts.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kvo {
namespace {

std::string withLocaleSeparator(std::string texto)
{
    const char sep = locale().decimalSeparator;
    if (sep != '.')
        for (char& c : texto)
            if (c == '.')
                c = sep;
    return texto;
}

// The %g text of a value, without exponent: the fixed form with the same significant digits.
std::string generalText(double valor, int digitos)
{
    // Infinity and NaN have no digits to write, so they become zero.
    if (!std::isfinite(valor))
        return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digitos, valor);
    std::string texto(buf);
    if (texto.find_first_of("eE") == std::string::npos)
        return texto;
    // For 0.00001234 and 15 digits, %g writes an exponent. The exponent is -5, so 19 decimals are
    // printed and the trimming below leaves 0.00001234.
    const int exponente = static_cast<int>(std::floor(std::log10(std::fabs(valor))));
    const int decimales = std::max(0, digitos - 1 - exponente);
    char fijo[400];
    std::snprintf(fijo, sizeof fijo, "%.*f", decimales, valor);
    texto = fijo;
    // Zeros are cut only behind a decimal point; those of a whole number such as 1e20 are part of
    // its value.
    if (texto.find('.') != std::string::npos) {
        while (texto.back() == '0')
            texto.pop_back();
        if (texto.back() == '.')
            texto.pop_back();
    }
    return texto;
}

} // namespace

std::string plainText(Amount importe)
{
    std::string texto;
    plainText(importe, texto);
    return texto;
}

void plainText(Amount importe, std::string& into)
{
    importe.toPlainString(into, locale().decimalSeparator);
}

std::string plainText(double valor)
{
    return withLocaleSeparator(generalText(valor, 15));
}

std::string rateText(float tasa)
{
    return withLocaleSeparator(generalText(static_cast<double>(tasa), 7));
}

std::string formatted(Amount importe, int codigo)
{
    // Code -3 keeps the text as it is: here the plain text in the locale's form.
    return codigo == -3 ? plainText(importe) : FmtMoneda(importe, codigo);
}

std::string percentText(Amount valor)
{
    int necesarios = 4;
    // Units are ten-thousandths: 10.5 is 105000, three zeros drop off and one decimal is needed.
    // Zero runs down to none.
    for (int64_t u = valor.units(); necesarios > 0 && u % 10 == 0; u /= 10)
        --necesarios;
    const int decimales = std::max(necesarios, configuredDecimals());
    // Code 0 would mean the locale's currency digits, so no decimals needs a code of its own.
    return FmtMoneda(valor, decimales > 0 ? decimales : -2);
}

std::string percentText(double valor)
{
    return percentText(amountOf(valor));
}

double percentRead(const std::string& texto, double vigente)
{
    // A value of 33.333333 shows four decimals; while that text stands, the full value is
    // returned.
    if (texto == percentText(vigente))
        return vigente;
    return gFunciones->TextoADoble(texto);
}

int letterDecimals(std::string_view letra)
{
    return igualSinMayusculas(letra, "B") ? 4 : FmtMonedaDecimales(0);
}

int configuredDecimals()
{
    return FmtMonedaDecimales(-1);
}

Amount roundedTo(Amount importe, int decimales)
{
    return decimales >= 4 ? importe : importe.round(decimales);
}

double roundedTo(double valor, int decimales)
{
    // The value passes through Amount, so decimals beyond the fourth are lost even when more are
    // asked for.
    return roundedTo(Amount::fromDouble(valor), decimales).toDouble();
}

} // namespace kvo
