#pragma once
#include "data/ParCampoValor.h"
#include <cstddef>
#include <utility>
#include <optional>
#include <string>

namespace kvo {

// The column/value pairs of one V_MV_STOCK row, listed in column order; an optional column
// without a value stays out of the statement.
class ColumnasMovimiento {
public:
    explicit ColumnasMovimiento(std::size_t columnas) { pares_.reserve(columnas); }

    void par(const char* campo, const std::string& valor) { pares_.push_back({campo, valor}); }
    void opcional(const char* campo, const std::optional<std::string>& valor)
    {
        if (valor)
            par(campo, *valor);
    }
    ParesCampoValor pares() && { return std::move(pares_); }

private:
    ParesCampoValor pares_;
};

// "INSERT INTO V_MV_STOCK(columns) VALUES (literals)".
std::string sentenciaInsertMovimiento(ParesCampoValor pares);

} // namespace kvo
