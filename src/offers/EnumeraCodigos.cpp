/*
 * Joins codes with commas for a message and caps the list: twelve codes show ten and then " y 2
 * más"; none gives an empty text.
 */
#include "offers/EnumeraCodigos.h"

namespace kvo {

namespace {
constexpr size_t kCodigosEnMensaje = 10;
}

std::string EnumeraCodigos(const std::vector<std::string>& codigos)
{
    std::string texto;
    for (size_t i = 0; i < codigos.size() && i < kCodigosEnMensaje; ++i)
        texto += (i ? ", " : "") + codigos[i];
    if (codigos.size() > kCodigosEnMensaje)
        texto += " y " + std::to_string(codigos.size() - kCodigosEnMensaje) + " más";
    return texto;
}

} // namespace kvo
