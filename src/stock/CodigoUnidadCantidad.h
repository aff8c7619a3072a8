#pragma once
#include <string>
#include <string_view>

namespace kvo {

// One entry of a lot proposal or of a recipe, as the stock module hands it to stock posting.
struct CodigoUnidadCantidad {
    std::string Codigo;   // lot or component article: exactly 25 characters, blank-padded or cut
    std::string Unidad;   // the component's unit: exactly 4 characters (blanks in a lot proposal)
    double Cantidad = 0;

    static CodigoUnidadCantidad de(std::string_view codigo, std::string_view unidad, double cantidad);
};

} // namespace kvo
