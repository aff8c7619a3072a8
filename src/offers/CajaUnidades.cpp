/*
 * Reads the comma-separated unit codes of a box, once to validate them and once to turn them into
 * column positions. Both compare codes trimmed and without regard to case, but only the first
 * rejects empty, unknown or repeated codes; the second passes over them.
 */
#include "offers/CajaUnidades.h"
#include "data/SqlText.h"
#include <algorithm>

namespace kvo {

std::string revisaUnidades(const std::string& texto, const std::vector<std::string>& codigos)
{
    if (sqltext::trim(texto).empty())
        return {};
    std::vector<std::string> vistas;
    size_t desde = 0;
    for (;;) {
        const size_t coma = texto.find(',', desde);
        const std::string codigo = sqltext::trim(texto.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde));
        // Also catches a trailing comma: "1,2," ends with an empty third code.
        if (codigo.empty())
            return "Las unidades de negocio se informan con sus códigos separados por comas (por ejemplo 1,2).";
        auto igual = [&](const std::string& otro) { return sqltext::equalsNoCase(sqltext::trim(otro), codigo); };
        if (std::none_of(codigos.begin(), codigos.end(), igual))
            return "La unidad de negocio " + codigo + " no existe.";
        if (std::any_of(vistas.begin(), vistas.end(), igual))
            return "La unidad de negocio " + codigo + " está repetida.";
        vistas.push_back(codigo);
        if (coma == std::string::npos)
            return {};
        desde = coma + 1;
    }
}

// The result follows the order of the known codes, not that of the text: with codes 1, 2 and 3,
// "3,1" gives positions 1 and 3. Repeats collapse, unknown codes give no position, and a text of
// nothing but commas names them all.
std::vector<int> posicionesDeUnidades(const std::string& texto, const std::vector<std::string>& codigos)
{
    std::vector<std::string> nombradas;
    size_t desde = 0;
    while (desde <= texto.size()) {
        const size_t coma = texto.find(',', desde);
        const std::string codigo = sqltext::trim(texto.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde));
        if (!codigo.empty())
            nombradas.push_back(codigo);
        if (coma == std::string::npos)
            break;
        desde = coma + 1;
    }
    std::vector<int> posiciones;
    for (size_t i = 0; i < codigos.size(); ++i) {
        auto igual = [&](const std::string& n) { return sqltext::equalsNoCase(sqltext::trim(codigos[i]), n); };
        if (nombradas.empty() || std::any_of(nombradas.begin(), nombradas.end(), igual))
            posiciones.push_back(static_cast<int>(i) + 1);
    }
    return posiciones;
}

} // namespace kvo
