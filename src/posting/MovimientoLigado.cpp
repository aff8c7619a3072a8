/*
 * Rebuilds the INSERT text from the kept columns, with markers in the same order as the bound
 * values.
 */
#include "posting/MovimientoLigado.h"

namespace kvo {

void MovimientoLigado::rehace()
{
    std::string& t = consulta_.texto;
    t.clear();
    t += "INSERT INTO V_MV_STOCK(";
    for (const Columna& c : columnas_) {
        t += c.campo;
        t += ',';
    }
    // The last comma becomes the closing parenthesis.
    t.back() = ')';
    t += " VALUES (";
    for (const Columna& c : columnas_) {
        if (c.ligada)
            t += '?';
        else
            t += c.escrita;
        t += ',';
    }
    t.back() = ')';
}

} // namespace kvo
