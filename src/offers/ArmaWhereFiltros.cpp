/*
 * Turns the comma lists typed in the filter boxes into one WHERE clause, and can afterwards
 * qualify a column name in it. The clause grows in a single string: whether that string is still
 * empty decides between " where " and " and ", so the order of the steps matters.
 */
#include "offers/ArmaWhereFiltros.h"
#include "data/SqlText.h"
#include <algorithm>

namespace kvo {
namespace {

bool vacia(const std::string& texto) { return sqltext::trim(texto).empty(); }

// "a,b" as "'a','b'": each code between commas quoted as typed.
std::string literales(const std::string& lista, bool recortados)
{
    std::string out;
    size_t desde = 0;
    for (;;) {
        const size_t coma = lista.find(',', desde);
        const std::string codigo = lista.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde);
        // Keyed on the position too, so the separator never depends on what the first code
        // produced. "a," gives two codes, the second one empty.
        if (!out.empty() || desde > 0)
            out += ',';
        out += sqltext::quoted(recortados ? sqltext::trim(codigo) : codigo);
        if (coma == std::string::npos)
            return out;
        desde = coma + 1;
    }
}

// Blanks inside the list are kept: "3, 4" on CUENTAPROVEEDOR asks for '3' and ' 4'. A blank list
// adds nothing.
void agrega(std::string& where, const std::string& lista, const char* expresion)
{
    if (vacia(lista))
        return;
    where += (where.empty() ? " where " : " and ") + std::string(expresion) + " in (" + literales(lista, false) + ") ";
}

} // namespace

std::string ArmaWhereFiltros(CajasFiltro& c, bool conArticulos)
{
    std::string where;
    // The Especial list holds numbers typed freely: blanks around them mean nothing.
    if (c.filtroEspecial && !vacia(c.especial))
        where = " where " + c.especialName + " in (" + literales(c.especial, true) + ") ";
    if (!vacia(c.familias)) {
        c.familias.erase(std::remove(c.familias.begin(), c.familias.end(), ' '), c.familias.end());
        where = " where idfamilia in (" + literales(c.familias, false) + ") ";
    }
    agrega(where, c.marcas, "ltrim(IdTipo)");
    agrega(where, c.proveedores, "CUENTAPROVEEDOR");
    agrega(where, c.rubros, "ltrim(IdRubro)");
    if (conArticulos && c.filtroArticulos)
        agrega(where, c.articulos, "ltrim(IdArticulo)");
    // AND binds tighter than OR, so after other conditions the loan test needs its parentheses;
    // without them, articles with a null EnComodato would pass whatever the other filters say.
    if (c.sinComodato)
        where = where.empty() ? " where EnComodato = 0 or EnComodato is null "
                              : where + " and (EnComodato = 0 or EnComodato is null) ";
    return where;
}

std::string calificaIdTipo(const std::string& where)
{
    static const std::string kBuscado = "IDTIPO";
    std::string out;
    bool enLiteral = false;
    for (size_t i = 0; i < where.size();) {
        const char ch = where[i];
        if (ch == '\'') {
            // A doubled apostrophe flips the state twice, so in 'a''b' the scan is still inside
            // the literal at b.
            enLiteral = !enLiteral;
            out += ch;
            ++i;
            continue;
        }
        if (!enLiteral && i + kBuscado.size() <= where.size()
            && sqltext::equalsNoCase(std::string_view(where).substr(i, kBuscado.size()), kBuscado)) {
            out += "V_MA_ARTICULOS.IDTIPO";
            i += kBuscado.size();
            continue;
        }
        out += ch;
        ++i;
    }
    return out;
}

} // namespace kvo
