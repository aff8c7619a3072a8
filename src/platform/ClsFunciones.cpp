/*
 * Gathers the conversions, text helpers, credential cipher and window helpers that the windows
 * share. The methods keep no state in the object. Text is UTF-8, so widths and cuts count
 * characters through isContinuation rather than bytes. Numbers take one of two routes, typed or
 * stored, according to the overload called, and Encripta and Desencripta must agree on the key,
 * the byte layout and the Base64 variant.
 */
#include "platform/ClsFunciones.h"
#include "platform/IgualSinMayusculas.h"
#include "platform/CipherKey.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "platform/Trim.h"
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <sodium.h>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace kvo {
namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx. In "ñ" (C3 B1), only B1 passes
// this test, so counting the other bytes counts characters.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t characterCount(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c))
            ++n;
    return n;
}

std::string replaceAll(const std::string& text, const std::string& find, const std::string& replacement)
{
    // An empty search text matches at every position without moving `from` on, so the loop below
    // would never end.
    if (find.empty())
        return text;
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
        out.append(text, from, at - from);
        out += replacement;
        // The search goes on after the match and never looks into the replacement: "aaa" with "aa"
        // replaced by "a" gives "aa".
        from = at + find.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

// Both directions use this variant; texts already enciphered could fail to decode if it changed.
constexpr auto kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

} // namespace

Variant ClsFunciones::ValorCampo(const Variant& valor) const
{
    // Null and empty both become an empty text, so callers can treat the result as text without a
    // separate test.
    if (valor.isNull() || valor.isEmpty())
        return Variant(std::string());
    return valor;
}

bool ClsFunciones::EsNumero(const Variant& valor) const
{
    if (valor.isNumeric())
        return true;
    const std::string* texto = valor.textPtr();
    return texto && isTypedNumber(*texto);
}

Amount ClsFunciones::TextoAMoneda(const std::string& texto) const
{
    return typedAmount(texto);
}

Amount ClsFunciones::TextoAMoneda(const Variant& valor) const
{
    // Text inside a Variant follows the stored rules, while the std::string overload follows the
    // typed ones. Passing one type instead of the other therefore changes how the text is read.
    if (const std::string* text = valor.textPtr())
        return storedAmount(*text);
    return valor.toAmount();
}

double ClsFunciones::TextoADoble(const std::string& texto) const
{
    return typedNumber(texto);
}

double ClsFunciones::TextoADoble(const Variant& valor) const
{
    if (const std::string* text = valor.textPtr())
        return storedNumber(*text);
    return valor.toDouble();
}

int64_t ClsFunciones::TextoAEntero(const std::string& texto) const
{
    return typedInteger(texto);
}

std::string ClsFunciones::Recorta(const std::string& texto, int n) const
{
    if (n <= 0)
        return {};
    size_t chars = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        // The cut falls on the first byte of character n + 1, so no character is split. For "año"
        // and n = 2, the count is 2 on reaching "o" at byte 3, and "añ" is returned.
        if (!isContinuation(static_cast<unsigned char>(texto[i])) && chars++ == static_cast<size_t>(n))
            return texto.substr(0, i);
    }
    return texto;
}

std::string ClsFunciones::QuitaCaracteres(const std::string& texto, const std::string& c1, const std::string& c2,
                                          const std::string& c3) const
{
    // The removals run in order, so taking out `c1` can join pieces that then match `c2` or `c3`.
    // An empty argument removes nothing.
    std::string out = replaceAll(texto, c1, {});
    out = replaceAll(out, c2, {});
    return replaceAll(out, c3, {});
}

std::string ClsFunciones::CompactaTexto(const std::string& texto) const
{
    std::string out;
    out.reserve(texto.size());
    // Comparing single bytes is enough, because every byte of a longer UTF-8 character is above
    // 127 and cannot equal a blank.
    for (char c : texto)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            out += c;
    return out;
}

std::string ClsFunciones::Reemplaza(const std::string& texto, const std::string& buscar,
                                    const std::string& reemplazo) const
{
    return replaceAll(texto, buscar, reemplazo);
}

std::string ClsFunciones::ReemplazaCadena(const std::string& texto, const std::string& buscar,
                                          const std::string& reemplazo) const
{
    return replaceAll(texto, buscar, reemplazo);
}

int ClsFunciones::CuentaPalabras(const std::string& texto) const
{
    int words = 0;
    bool inWord = false;
    for (char c : texto) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        // A word counts at its first character after a blank or the start, so runs of blanks add
        // nothing.
        if (!blank && !inWord)
            ++words;
        inWord = !blank;
    }
    return words;
}

namespace {

// The key padded with blanks on the right to `ancho` characters; as it is when already as wide.
void alAncho(std::string& clave, int ancho)
{
    if (ancho <= 0)
        return;
    const size_t chars = characterCount(clave);
    // The width is in characters: "ñ" padded to 3 gets two blanks, although the result is 4 bytes
    // long.
    if (chars < static_cast<size_t>(ancho))
        clave.append(static_cast<size_t>(ancho) - chars, ' ');
}

} // namespace

std::string ClsFunciones::FormatoClave(const Variant& codigo, int ancho) const
{
    // Text codes keep their own points; only the numeric kinds below have them changed to the
    // regional sign.
    if (const std::string* original = codigo.textPtr())
        return FormatoClaveTexto(*original, ancho);
    std::string text;
    if (codigo.kind() == Variant::Kind::Date) {
        const DateTime d = codigo.toDate();
        text = d.hasTime() ? d.toDayFirstWithTime() : d.toDayFirst();
    } else {
        text = codigo.toText();
        // With a decimal comma, 12.5 becomes "12,5", so the key reads as the number does in
        // regional text.
        if (codigo.kind() == Variant::Kind::Double || codigo.kind() == Variant::Kind::Amount)
            for (char& c : text)
                if (c == '.')
                    c = locale().decimalSeparator;
    }
    const std::string_view t = trimmed(text, " ");
    if (t.size() != text.size())
        text = std::string(t);
    alAncho(text, ancho);
    return text;
}

std::string ClsFunciones::FormatoClaveTexto(std::string_view codigo, int ancho) const
{
    std::string text;
    FormatoClaveTexto(codigo, ancho, text);
    return text;
}

void ClsFunciones::FormatoClaveTexto(std::string_view codigo, int ancho, std::string& clave) const
{
    const std::string_view t = trimmed(codigo, " ");
    clave.assign(t);   // one copy: lists format every cell of every row
    alAncho(clave, ancho);
}

bool ClsFunciones::EstaEnLista(std::string_view valor, const std::vector<std::string>& lista) const
{
    return std::any_of(lista.begin(), lista.end(),
                       [&](const std::string& elemento) { return igualSinMayusculas(valor, elemento); });
}

bool ClsFunciones::SoloDigitos(std::string_view texto) const
{
    // Without this an empty text would pass, as the loop would find nothing to refuse.
    if (texto.empty())
        return false;
    for (char c : texto)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string ClsFunciones::FechaFormula(const std::string& fecha) const
{
    const std::optional<DateTime> d = DateTime::parseTyped(fecha);
    if (!d)
        return {};
    char texto[32];
    // 5 March 2024 gives "Date(2024,03,05)"; text that is no date has already returned empty.
    std::snprintf(texto, sizeof texto, "Date(%04d,%02d,%02d)", d->year(), d->month(), d->day());
    return texto;
}

std::string ClsFunciones::AgregaBarra(const std::string& ruta) const
{
    // An empty path stays empty; adding the separator would turn it into the root folder.
    if (ruta.empty() || ruta.back() == '/' || ruta.back() == '\\')
        return ruta;
    return ruta + '/';
}

std::string ClsFunciones::Encripta(const std::string& texto) const
{
    if (texto.empty())
        return {};
    const CipherKey key = CipherKey::current();
    // The layout is nonce, then authentication code, then enciphered text, and Desencripta relies
    // on it. A text of 10 bytes takes 24 + 16 + 10 = 50 bytes, or 67 Base64 characters.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + texto.size());
    unsigned char* nonce = box.data();
    // A fresh nonce each time makes the same text encipher differently on each call, so two
    // results cannot be compared to see whether their texts are equal. It is not secret and
    // travels with the result.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(texto.data()), texto.size(), nonce, key.bytes());
    std::string out(sodium_base64_ENCODED_LEN(box.size(), kBase64), '\0');
    sodium_bin2base64(out.data(), out.size(), box.data(), box.size(), kBase64);
    // The encoded length includes the terminating zero, which must not stay in the string.
    out.resize(out.find('\0'));
    return out;
}

std::string ClsFunciones::Desencripta(const std::string& texto) const
{
    if (texto.empty())
        return {};
    // Decoded Base64 is always shorter than its text, so this size is enough.
    std::vector<unsigned char> box(texto.size());
    size_t length = 0;
    // With no end pointer given, decoding fails unless the whole text is valid. The length test
    // also keeps the subtraction below from wrapping around to a huge size.
    if (sodium_base642bin(box.data(), box.size(), texto.data(), texto.size(), nullptr, &length, nullptr, kBase64) != 0
        || length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return {};
    const CipherKey key = CipherKey::current();
    std::string plain(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // This checks the authentication code before giving any text: a changed byte or another key
    // fails here and returns an empty text, the same result as for empty input.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   box.data() + crypto_secretbox_NONCEBYTES, length - crypto_secretbox_NONCEBYTES,
                                   box.data(), key.bytes())
        != 0)
        return {};
    return plain;
}

int ClsFunciones::DialogoError(const ErrorInfo& error, int botones, const std::string& rutina) const
{
    if (!error.isError())
        return 0;
    // With `told` set no box opens, yet the caller still gets an answer that fits its buttons.
    if (error.told)
        return mb::closedAnswer(botones);
    return ui().msgBox(ErrorInfo::dialogMessage(error), botones, ErrorInfo::dialogTitle(error, rutina));
}

void ClsFunciones::AjustaFormulario(QWidget* ventana, bool centrar) const
{
    if (!ventana)
        return;
    QScreen* screen = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = ventana->frameGeometry();
    if (frame.width() > area.width() || frame.height() > area.height())
        ventana->resize(std::min(ventana->width(), area.width()), std::min(ventana->height(), area.height()));
    // Read again because the resize may have changed the frame, and the centring needs its present
    // size.
    frame = ventana->frameGeometry();
    if (centrar)
        frame.moveCenter(area.center());
    // Right and bottom come before left and top on purpose: when the frame is still larger than
    // the area, the last two moves win and its top left corner, with the title bar, stays visible.
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    ventana->move(frame.topLeft());
}

void ClsFunciones::LiberaFormulario(QWidget* ventana, const std::string&) const
{
    if (!ventana)
        return;
    // The search also reaches dialogs nested in other children. Deletion waits for the event loop,
    // so destroying an outer dialog cannot leave a dead pointer to an inner one later in this
    // list.
    for (QDialog* dialogo : ventana->findChildren<QDialog*>()) {
        dialogo->close();
        dialogo->deleteLater();
    }
}

} // namespace kvo
