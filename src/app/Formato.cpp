/*
 * Converts values to and from the texts the program shows and stores: yes/no words, dates by
 * pattern, amounts by a decimals code, and strings cleaned of separators. Amounts share one path:
 * FmtMonedaDecimales resolves the code to a digit count, then the value is written by formatted or
 * rounded by Amount::round. Code -3 must be settled before that path, which rejects it with an
 * exception. Overloads without a decimals text read the shared gCantidadDecimales, so their
 * results follow that setting.
 */
#include "app/Formato.h"
#include "data/ConfigValues.h"
#include "platform/Caracter255.h"
#include "platform/ClsFunciones.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "platform/Trim.h"
#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace kvo {
namespace {

template <size_t N>
bool unoDe(std::string_view texto, const std::array<std::string_view, N>& lista)
{
    for (auto t : lista)
        if (igualSinMayusculas(texto, t))
            return true;
    return false;
}

std::string dosDigitos(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Only the text is folded to small letters, and only A to Z, so `prefijo` must be given in small
// letters. `pos` may not exceed the text's size, or the unsigned subtraction wraps round.
bool empiezaCon(std::string_view texto, size_t pos, std::string_view prefijo)
{
    if (texto.size() - pos < prefijo.size())
        return false;
    for (size_t i = 0; i < prefijo.size(); ++i) {
        char c = texto[pos + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefijo[i])
            return false;
    }
    return true;
}

} // namespace

std::string mayusculas(std::string_view texto)
{
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())).toUpper().toStdString();
}

// Only white space starts a new word: "O'BRIEN (SUR)" gives "O'brien (sur)", as the apostrophe and
// the bracket clear `inicio`.
std::string nombrePropio(std::string_view texto)
{
    QString s = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())).toLower();
    bool inicio = true;
    for (QChar& c : s) {
        if (inicio && c.isLetter())
            c = c.toUpper();
        inicio = c.isSpace();
    }
    return s.toStdString();
}

// The result is a view into the caller's text, not a copy, so it must not outlive it.
std::string_view recorta(std::string_view texto)
{
    return trimmed(texto, " ");
}

bool TextoABooleano(std::string_view texto, const Variant& porDefecto)
{
    static constexpr std::array<std::string_view, 5> kNo{"FALSE", "FALSO", "0", "NO", "N"};
    static constexpr std::array<std::string_view, 5> kSi{"TRUE", "VERDADERO", "1", "SI", "S"};
    // Each branch looks only for the words that contradict the default, so an unknown or empty
    // text gives the default itself.
    if (porDefecto.toBool())
        return !unoDe(texto, kNo);
    return unoDe(texto, kSi);
}

std::string FormatoFechaHora() { return "dd/mm/yy hh:mm"; }
std::string FormatoFecha() { return "dd/mm/yy"; }
std::string FormatoHora() { return "hh:mm"; }

std::string formatDateTime(const DateTime& fecha, std::string_view patron)
{
    std::string out;
    // Tells the two meanings of "mm" apart: set by "hh" and cleared by the next "mm". With
    // "dd/mm/yy hh:mm", 5 March 2024 at 14:07 gives "05/03/24 14:07": the first "mm" comes before
    // any hour and is the month, the second is the minutes.
    bool despuesDeHora = false;
    size_t i = 0;
    while (i < patron.size()) {
        // Has to be tested before "yy", which would otherwise match twice and write 2024 as
        // "2424".
        if (empiezaCon(patron, i, "yyyy")) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d", fecha.year());
            out += buf;
            i += 4;
        } else if (empiezaCon(patron, i, "yy")) {
            out += dosDigitos(fecha.year() % 100);
            i += 2;
        } else if (empiezaCon(patron, i, "dd")) {
            out += dosDigitos(fecha.day());
            i += 2;
        } else if (empiezaCon(patron, i, "hh")) {
            out += dosDigitos(fecha.hour());
            despuesDeHora = true;
            i += 2;
        } else if (empiezaCon(patron, i, "nn")) {
            out += dosDigitos(fecha.minute());
            i += 2;
        } else if (empiezaCon(patron, i, "mm")) {
            out += dosDigitos(despuesDeHora ? fecha.minute() : fecha.month());
            despuesDeHora = false;
            i += 2;
        } else if (empiezaCon(patron, i, "ss")) {
            out += dosDigitos(fecha.second());
            i += 2;
        } else {
            out += patron[i++];
        }
    }
    return out;
}

int FmtMonedaDecimales(int decimales, std::string_view cantidadDecimales)
{
    int64_t d = decimales;
    if (decimales == -1)
        d = NumberText::leading(cantidadDecimales).toIntSaturated();
    // The order of these tests matters: -2 becomes 0 only after the zero test, or it would turn
    // into the locale's digits. A configured "-2" therefore also means no decimals, while a
    // configured "-1" or "-3" reaches the exception.
    if (d == 0)
        d = locale().currencyDigits;
    if (d == -2)
        d = 0;
    // An amount has four decimals: more than that only adds zeros.
    if (d < 0 || d > 64)
        throw std::invalid_argument("FmtMoneda: código de decimales inválido (" + std::to_string(d) + ")");
    return static_cast<int>(d);
}

int FmtMonedaDecimales(int decimales)
{
    return FmtMonedaDecimales(decimales, gCantidadDecimales);
}

namespace {

std::string formatted(const Amount& valor, int digitos)
{
    // The amount is written with at most four decimals and the rest is filled with zeros: 1.5 with
    // 6 digits becomes "1.5000" and then "1.500000".
    std::string texto = valor.toRegional(digitos > 4 ? 4 : digitos, locale().decimalSeparator, 0);
    if (digitos > 4)
        texto.append(static_cast<size_t>(digitos - 4), '0');
    return texto;
}

} // namespace

std::string FmtMoneda(const std::string& importe, int decimales, std::string_view cantidadDecimales)
{
    if (decimales == -3)
        return importe;
    const int digitos = FmtMonedaDecimales(decimales, cantidadDecimales);
    return formatted(typedAmount(importe), digitos);
}

std::string FmtMoneda(const std::string& importe, int decimales)
{
    return FmtMoneda(importe, decimales, gCantidadDecimales);
}

std::string FmtMoneda(const Amount& importe, int decimales, std::string_view cantidadDecimales)
{
    if (decimales == -3)
        return importe.toPlainString();
    return formatted(importe, FmtMonedaDecimales(decimales, cantidadDecimales));
}

std::string FmtMoneda(const Amount& importe, int decimales)
{
    return FmtMoneda(importe, decimales, gCantidadDecimales);
}

Amount RedondeaMoneda(const Amount& importe, int decimales, std::string_view cantidadDecimales)
{
    // Goes through the text on purpose, so that the result matches what FmtMoneda's unchanged text
    // gives when read back.
    if (decimales == -3)
        return typedAmount(importe.toPlainString());
    return importe.round(FmtMonedaDecimales(decimales, cantidadDecimales));
}

Amount RedondeaMoneda(const Amount& importe, int decimales)
{
    return RedondeaMoneda(importe, decimales, gCantidadDecimales);
}

std::string sinNulosNi255(std::string_view texto, bool tambienSaltos)
{
    std::string limpio;
    limpio.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        // Byte 0xFF never occurs in valid UTF-8, so dropping it cannot split a letter.
        if (c == 0 || c == 0xFF || (tambienSaltos && c == '\n'))
            continue;
        // Character 255 as UTF-8, the packed-list separator, in texts read back from the database.
        if (texto.substr(i, kCaracter255.size()) == kCaracter255) {
            // The whole sequence is compared because its first byte also begins other accented
            // letters; the loop's own increment skips the last byte.
            i += kCaracter255.size() - 1;
            continue;
        }
        limpio += texto[i];
    }
    return limpio;
}

std::string LimpiaCadena(const Variant& valor)
{
    // Trimming comes last, so blanks next to a removed line feed go too: "abc \n" gives "abc". The
    // copy is made while the temporary under the view still lives.
    return std::string(recorta(sinNulosNi255(valor.toText(), true)));
}

} // namespace kvo
