#include "stock/CodigoUnidadCantidad.h"
#include "app/SharedObjects.h"

namespace kvo {
namespace {

// Exactly `n` characters (not bytes): cut, or padded with blanks.
std::string fija(std::string_view texto, int n)
{
    return gFunciones->FormatoClave(Variant(gFunciones->Recorta(std::string(texto), n)), n);
}

} // namespace

CodigoUnidadCantidad CodigoUnidadCantidad::de(std::string_view codigo, std::string_view unidad, double cantidad)
{
    return {fija(codigo, 25), fija(unidad, 4), cantidad};
}

} // namespace kvo
