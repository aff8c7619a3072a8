/*
 * Writes the combo's item texts and gets the keys back out of the text alone. Writers and readers
 * therefore share one layout: the blanks between name and tail keep the name out of the positions
 * from which the tail is read, so a change to the padding or to a tail must be made on both sides.
 */
#include "offers/ItemLista.h"
#include "data/SqlText.h"
#include "platform/ClsFunciones.h"
#include <QString>
#include <algorithm>

namespace kvo::itemlista {
namespace {

const std::string kBlancos(100, ' ');
constexpr const char* kGrupo = "||||";
constexpr const char* kSeparador = "*|*|";

// Items hold UTF-8 names; the positions count characters, as the combo's text does. An item of
// plain ASCII has one byte a character: its ends are cut without Qt's text (read for every line).
bool ascii(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x80; });
}
std::string derecha(const std::string& s, int n)
{
    // The inner min keeps the subtraction from wrapping when the text is shorter than n; such a
    // text comes back whole.
    if (n >= 0 && ascii(s))
        return s.substr(s.size() - std::min(s.size(), static_cast<size_t>(n)));
    return QString::fromStdString(s).right(n).toStdString();
}
std::string izquierda(const std::string& s, int n)
{
    if (n >= 0 && ascii(s))
        return s.substr(0, static_cast<size_t>(n));
    return QString::fromStdString(s).left(n).toStdString();
}
// Positions count from 1, as the callers give them, while Qt's mid counts from 0.
std::string desde(const std::string& s, int posicion) { return QString::fromStdString(s).mid(posicion - 1).toStdString(); }

std::string clave4(const std::string& texto)
{
    return ClsFunciones().FormatoClave(Variant(sqltext::trim(texto)), 4);
}

} // namespace

std::string lista(const std::string& nombre, const std::string& idLista) { return nombre + kBlancos + idLista; }
std::string separador() { return "------ GRUPOS ------" + kBlancos + kSeparador; }
std::string grupo(const std::string& nombre) { return nombre + kBlancos + kGrupo; }

Tipo tipo(const std::string& item)
{
    const std::string cola = derecha(item, 4);
    if (sqltext::equalsNoCase(cola, kGrupo))
        return Tipo::Grupo;
    if (sqltext::equalsNoCase(cola, kSeparador))
        return Tipo::Separador;
    return Tipo::Lista;
}

std::string codigoLista(const std::string& item) { return sqltext::trim(derecha(item, 4)); }

std::string nombreGrupo(const std::string& item) { return sqltext::trim(izquierda(item, 10)); }

// A nine-character name is followed by blanks up to character 109, so the text from character 50
// trims down to the tail alone. A name of 50 characters or more would leak into the key.
std::string claveUNegocio(const std::string& item)
{
    const std::string clave = clave4(desde(item, 50));
    if (clave == kGrupo)
        return clave4(izquierda(item, 50));
    return clave;
}

const Claves& claves(std::string_view item, std::optional<Claves>& ultimas)
{
    // The returned reference points into `ultimas`: a later call with another item overwrites what
    // it shows.
    if (!ultimas || ultimas->item != item) {
        std::string texto(item);
        ultimas = Claves{texto, tipo(texto), codigoLista(texto), nombreGrupo(texto)};
    }
    return *ultimas;
}

} // namespace kvo::itemlista
