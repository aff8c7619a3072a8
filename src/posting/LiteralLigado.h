#pragma once
#include "data/Consulta.h"
#include "platform/Variant.h"
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// The value a finished SQL literal of the posting stands for, when binding it gives the row and
// the comparisons the literal gives: text between apostrophes (inner ones undoubled), NULL in any
// case, or a plain number (whole, or with up to four decimals after a point, as amounts are
// written). Anything else gives nothing and stays written in.
std::optional<Variant> valorDeLiteral(std::string_view literal);

// The movement's date column, whose value stays written in.
bool esColumnaFecha(std::string_view campo);

// Appends the literal to the statement: a "?" bound to its value, or the literal as it stands.
void agregaLiteral(Consulta& consulta, const std::string& literal);

// "INSERT INTO V_MV_STOCK(columns) VALUES (...)" into `c`, whatever it held (a posting hands every
// movement the same one, which keeps the room its text and values took), of the columns `recorre`
// hands as f(column, literal) in column order: each value bound where its literal allows, the
// date written in, as the engine turns a written date into a stored one. The movements of a
// posting then share a text, prepared once.
template <class Recorre>
void insertMovimientoLigado(Recorre&& recorre, Consulta& c)
{
    c.texto.clear();
    c.valores.clear();
    c.texto.reserve(800);
    c.valores.reserve(42);
    c.texto += "INSERT INTO V_MV_STOCK(";
    recorre([&c](const char* campo, const std::string&) {
        c.texto += campo;
        c.texto += ',';
    });
    c.texto.back() = ')';
    c.texto += " VALUES (";
    recorre([&c](const char* campo, const std::string& valor) {
        if (esColumnaFecha(campo))
            c.texto += valor;
        else
            agregaLiteral(c, valor);
        c.texto += ',';
    });
    c.texto.back() = ')';
}

} // namespace kvo
