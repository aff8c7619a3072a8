#pragma once
#include "data/ParCampoValor.h"
#include <cstddef>
#include <utility>
#include <string>

namespace kvo {

// The column/value pairs of one V_MV_STOCK row, listed in column order.
class ColumnasMovimiento {
public:
    explicit ColumnasMovimiento(std::size_t columnas) { pares_.reserve(columnas); }

    void par(const char* campo, const std::string& valor) { pares_.push_back({campo, valor}); }
    ParesCampoValor pares() && { return std::move(pares_); }

private:
    ParesCampoValor pares_;
};

// "INSERT INTO V_MV_STOCK(columns) VALUES (literals)".
std::string sentenciaInsertMovimiento(ParesCampoValor pares);

} // namespace kvo
