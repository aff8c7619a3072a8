#pragma once
#include "data/Consulta.h"
#include "posting/LiteralLigado.h"
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

// The INSERT of a posting's movements with their values bound, kept from one movement to the next:
// its text is made again only when a movement's columns, or a literal left written in (the date),
// differ from the movement's before; the posting's movements mostly share one text, made once.
class MovimientoLigado {
public:
    // The statement of the movement whose columns `recorre` hands as f(column, literal) in column
    // order: "INSERT INTO V_MV_STOCK(columns) VALUES (...)", each value bound where its literal
    // allows, the date written in, as the engine turns a written date into a stored one.
    template <class Recorre>
    const Consulta& de(Recorre&& recorre);

private:
    // A column as the text names it: a marker for a bound value, or the literal written in.
    struct Columna {
        const char* campo;
        bool ligada;
        std::string escrita;
    };
    void rehace();

    Consulta consulta_;
    std::vector<Columna> columnas_;
};

template <class Recorre>
const Consulta& MovimientoLigado::de(Recorre&& recorre)
{
    consulta_.valores.clear();
    std::size_t n = 0;
    bool igual = true;
    recorre([&](const char* campo, const std::string& literal) {
        std::optional<Variant> valor;
        if (!esColumnaFecha(campo))
            valor = valorDeLiteral(literal);
        const bool ligada = valor.has_value();
        if (ligada)
            consulta_.valores.push_back(std::move(*valor));
        if (igual && n < columnas_.size()) {
            const Columna& antes = columnas_[n];
            igual = antes.campo == campo && antes.ligada == ligada && (ligada || antes.escrita == literal);
        } else {
            igual = false;
        }
        if (!igual) {
            columnas_.resize(n);
            columnas_.push_back({campo, ligada, ligada ? std::string() : literal});
        }
        ++n;
    });
    if (!igual || n != columnas_.size()) {
        columnas_.resize(n);
        rehace();
    }
    return consulta_;
}

} // namespace kvo
