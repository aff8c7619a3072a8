/*
 * Builds SELECT texts from the caller's table, column and condition, which are pasted in
 * unescaped, and runs nothing itself. The value kind picks the comparison: text is quoted with its
 * apostrophes doubled, numbers go through generalNumber, and an unlisted kind is pasted as it
 * comes. In the existence queries a non-empty condition replaces the value comparison, while
 * datosTabla joins the two with AND. For a bound value the caller asks valorLigado first and
 * passes `ligado` as true only when that gave a value, which it then binds to the "?".
 */
#include "data/QueryText.h"
#include "data/SqlText.h"

namespace kvo {
namespace {

using sqltext::doubled;
using sqltext::generalNumber;
using sqltext::trim;

// The comparison after "<prefix> C" for the kinds other than text.
std::string comparison(const std::string& valor, int tipodato)
{
    // No apostrophes are added here, unlike in datosTabla, so `valor` must already be written as a
    // date the engine can read.
    if (tipodato == QueryText::kFecha)
        return " = " + trim(valor) + " ";
    if (QueryText::esNumero(tipodato))
        return " = " + generalNumber(valor);
    return " = " + valor;
}

// The trimmed comparison's right side: the literal, or the marker its value is bound to.
std::string trimmedValue(const std::string& valor, bool ligado)
{
    // The literal is trimmed just as valorLigado trims the bound value, so both forms compare the
    // same text.
    return ligado ? std::string("?") : "'" + doubled(trim(valor)) + "'";
}

std::string withCondition(const std::string& head, const std::string& condicion)
{
    // WHERE counts only with a blank on each side: " WHERE a=1" is joined as it is, "a=1" gets the
    // word added. A condition that brings its own WHERE must therefore start with a blank.
    const std::string joiner = sqltext::containsNoCase(condicion, " WHERE ") ? " " : " WHERE ";
    return head + joiner + condicion;
}

} // namespace

std::optional<std::string> QueryText::valorLigado(const std::string& valor, int tipodato, bool usaTrim)
{
    std::string recortado = trim(valor);
    // With no value here the caller has to ask for the literal form; a "?" would be left with
    // nothing to bind.
    if (tipodato != kTexto || !usaTrim || recortado.empty())
        return std::nullopt;
    return recortado;
}

std::string QueryText::existeEnTabla(const std::string& tabla, const std::string& valor, const std::string& campo,
                                     int tipodato, const std::string& condicion, bool ligado)
{
    // The condition wins over `campo`, `valor` and `ligado`: the text then holds no marker of this
    // function's own.
    if (!condicion.empty())
        return withCondition("SELECT TOP 1 * FROM " + tabla + " with(nolock) ", condicion);
    if (tipodato == kTexto)
        return "SELECT TOP 1  * FROM " + tabla + " with(nolock)  WHERE LTRIM(RTRIM(" + campo + ")) ="
            + trimmedValue(valor, ligado);
    return "SELECT TOP 1 * FROM " + tabla + " with(nolock)  WHERE " + campo + comparison(valor, tipodato);
}

std::string QueryText::existeEnTablaST(const std::string& tabla, const std::string& valor, const std::string& campo,
                                       int tipodato, const std::string& condicion)
{
    if (!condicion.empty())
        return withCondition("SELECT * FROM " + tabla + " with(nolock)  ", condicion);
    const std::string prefix = "SELECT * FROM " + tabla + " with(nolock)   WHERE " + campo;
    // Neither side is trimmed here, so blanks in the column or in the value take part in the
    // comparison.
    if (tipodato == kTexto)
        return prefix + " ='" + doubled(valor) + "'";
    return prefix + comparison(valor, tipodato);
}

std::string QueryText::existeRegistro(const std::string& tabla, const std::string& valor, const std::string& campo,
                                      int tipodato, const std::string& condicion)
{
    if (!condicion.empty())
        return withCondition("SELECT * FROM " + tabla + " with(nolock)  ", condicion);
    // Only the column is trimmed; a value with leading blanks cannot equal it, so the caller trims
    // when that matters.
    if (tipodato == kTexto)
        return "SELECT * FROM " + tabla + "  with(nolock)  WHERE LTRIM(RTRIM(" + campo + ")) ='" + doubled(valor) + "'";
    return "SELECT * FROM " + tabla + "  with(nolock)  WHERE " + campo + comparison(valor, tipodato);
}

std::string QueryText::datosTabla(const std::string& tabla, const std::string& valor, const std::string& campo,
                                  int tipodato, const std::string& condicion, bool usaTrim, bool ligado)
{
    const std::string head = "SELECT TOP 1 * FROM " + tabla + " with(nolock)  WHERE ";
    // A condition of blanks alone counts as none, so no AND is left dangling. Otherwise the
    // condition must not begin with its own AND or WHERE.
    const std::string y = trim(condicion).empty() ? std::string() : " AND ";
    std::string where;
    if (tipodato == kTexto && usaTrim)
        where = "LTRIM(RTRIM(" + campo + ")) =" + trimmedValue(valor, ligado) + " ";
    else if (tipodato == kTexto)
        where = campo + " ='" + doubled(valor) + "' ";
    else if (tipodato == kFecha)
        // A quoted day-first date, which every engine of the program reads.
        where = campo + " = '" + doubled(trim(valor)) + "' ";
    else if (esNumero(tipodato))
        where = campo + " = " + generalNumber(valor);
    else
        where = campo + " = " + valor;
    return head + where + y + condicion;
}

std::string QueryText::buscaMaximo(const std::string& tabla, const std::string& campo,
                                   const std::optional<std::string>& condicion)
{
    std::string out = "SELECT MAX(" + campo + ") AS MAYOR FROM " + tabla;
    // Absence, not emptiness, leaves out the WHERE: pass nullopt for no condition, since an empty
    // string still writes the word.
    if (condicion)
        out += " WHERE " + trim(*condicion);
    return out;
}

std::string QueryText::buscaMinimo(const std::string& tabla, const std::string& campo,
                                   const std::optional<std::string>& condicion)
{
    std::string out = "SELECT MIN(" + campo + ") AS MENOR FROM " + tabla + "  with(nolock) ";
    if (condicion)
        out += " WHERE " + trim(*condicion);
    return out;
}

std::string QueryText::buscaUltimoCodigo(const std::string& tabla, const std::string& campo,
                                         const std::string& condicion)
{
    std::string out = "SELECT MAX(" + campo + ") AS MAYOR FROM " + tabla;
    // Here a blank condition does mean none, as the parameter is a plain string.
    if (!trim(condicion).empty())
        out += " WHERE " + condicion;
    return out;
}

std::string QueryText::cuentaContable(const std::string& cuenta, bool porCodigoOpcional)
{
    return std::string("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE ")
        + (porCodigoOpcional ? "CodigoOpcional" : "Codigo") + " =  '" + doubled(cuenta) + "'";
}

const std::string& QueryText::fechaServidor()
{
    static const std::string& texto = *new std::string("select getDate() as fecha");   // read at exit too
    return texto;
}

} // namespace kvo
