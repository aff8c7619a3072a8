/*
 * Turns finished SQL literals into values to bind where their form is recognised, and leaves the
 * others written in the statement. Quoted text and NULL are tried before numbers, so '12' between
 * apostrophes stays text while a bare 12 becomes a whole number.
 */
#include "posting/LiteralLigado.h"
#include "data/SqlText.h"
#include "dbgrid/CellText.h"
#include "platform/Amount.h"
#include "platform/ClsFunciones.h"
#include <charconv>

namespace kvo {
namespace {

std::optional<Variant> numero(std::string_view t)
{
    const std::string_view sinSigno = !t.empty() && t.front() == '-' ? t.substr(1) : t;
    const size_t punto = sinSigno.find('.');
    if (punto == std::string_view::npos) {
        long long entero = 0;
        // The whole text must be consumed: "12a", an empty text or a number too large for the type
        // gives nothing.
        const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), entero);
        if (ec != std::errc() || fin != t.data() + t.size())
            return std::nullopt;
        return Variant(entero);
    }
    const std::string_view decimales = sinSigno.substr(punto + 1);
    // Fourteen whole digits at most: what an amount holds without saturating.
    const ClsFunciones fn;
    if (!fn.SoloDigitos(sinSigno.substr(0, punto)) || punto > 14 || !fn.SoloDigitos(decimales) || decimales.size() > 4)
        return std::nullopt;
    // Parsed with its sign, which the digit checks left out: "-2.5" was checked as "2" and "5".
    const std::optional<Amount> importe = Amount::parse(t);
    if (!importe)
        return std::nullopt;
    return Variant(*importe);
}

} // namespace

std::optional<Variant> valorDeLiteral(std::string_view literal)
{
    if (!literal.empty() && literal.front() == '\'') {
        if (std::optional<std::string> texto = sqltext::unquoted(literal))
            return Variant(std::move(*texto));
        return std::nullopt;
    }
    if (sqltext::equalsNoCase(literal, "NULL"))
        return Variant::null();
    return numero(literal);
}

bool esColumnaFecha(std::string_view campo)
{
    return sqltext::equalsNoCase(campo, "Fecha");
}

void agregaLiteral(Consulta& consulta, const std::string& literal)
{
    // Marker and value are added together, so the nth "?" keeps matching the nth value.
    if (std::optional<Variant> valor = valorDeLiteral(literal)) {
        consulta.texto += '?';
        consulta.valores.push_back(std::move(*valor));
    } else {
        consulta.texto += literal;
    }
}

std::string textoDeLiteral(std::string_view literal)
{
    const std::string t = sqltext::trim(literal);
    // Unquoting comes first, so NULL between apostrophes reads as that word, while a bare NULL
    // reads as empty.
    if (const std::optional<std::string> texto = sqltext::unquoted(t))
        return sqltext::trim(*texto);
    return sqltext::equalsNoCase(t, "NULL") ? std::string() : t;
}

std::string cantidadMensaje(Amount a)
{
    return cellText(Variant(a.toDouble()));
}

} // namespace kvo
