#pragma once
#include "platform/Variant.h"
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// One comparison of a report's selection formula: {TABLA.CAMPO} = n, >= or <= a number or a
// Date(yyyy,mm,dd) term, or IN 'a,b' with a list of codes.
struct TerminoSeleccion {
    std::string tabla;          // upper case
    std::string campo;          // upper case
    std::string operador;       // "=", ">=", "<=" or "IN"
    std::vector<Variant> valores;   // one number or date; the codes of IN, trimmed
};

// The comparisons of a selection formula joined by AND, as the program writes them. Anything else
// (OR, other operators, a text where a number goes, an unclosed quote...) throws
// std::runtime_error with a message for the user. An empty formula selects everything.
std::vector<TerminoSeleccion> leeSeleccion(std::string_view formula);

// A WHERE condition with "?" markers and the values to bind to them, in order.
struct CondicionSql {
    std::string texto;          // empty when nothing is selected by it
    std::vector<Variant> valores;
};

// The condition of the comparisons over the tables a report reads: `tablas` gives, by upper-case
// table name, the name the report's SELECT knows it by. A table the report does not read throws
// std::runtime_error.
CondicionSql condicionSql(const std::vector<TerminoSeleccion>& terminos,
                          const std::map<std::string, std::string>& tablas);

// A formula that sets a text of the report: "Nombre = 'valor'" with apostrophes inside the value
// doubled. Gives the name and the value as typed; anything else throws std::runtime_error.
struct FormulaTexto {
    std::string nombre;
    std::string valor;
};
FormulaTexto leeFormulaTexto(std::string_view formula);

// A text placed between apostrophes in a formula: every apostrophe doubled.
std::string textoFormula(std::string_view valor);

} // namespace kvo
