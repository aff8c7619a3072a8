// Typed and scanned article codes: quantity prefix, lot prefix and scale-label masks.
#include "app/CodigoArticulo.h"
#include "platform/Locale.h"
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char* const kMascaras[] = {
    "",            "CCCC0TTTTTT", "CCCCCTTTTTT", "CCCCC0PPPPP", "CCCCC0QQQQQ", "CCCCCCPPPPP", "CCCCCTTTTT",
    "CCCCTTTTT",   "CCCCCCQQQQQ", "00CCCCPPPPP", "00CCCCQQQQQ", "0CCCCCPPPPP", "0CCCCCQQQQQ", "cccctttTT",
    "XXXXXXXXXXX",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t flags = data[0];
    kvo::OpcionesCodigo o;
    o.asignaLoteAutomatico = flags & 1;
    o.maestroArticulos = flags & 2;
    const bool esCodigoBarra = flags & 4;
    if (flags & 8)
        kvo::setLocale(kvo::argentineLocale());
    else
        kvo::setLocale(kvo::LocaleSettings{});
    o.mascaraBalanza = kMascaras[data[1] % (sizeof kMascaras / sizeof kMascaras[0])];
    o.decimalesBalanza = std::string(1, static_cast<char>(data[2]));
    const std::string codigo(reinterpret_cast<const char*>(data + 3), size - 3);

    const kvo::CodigoAnalizado r = kvo::AnalizaCodigoArticulo(codigo, esCodigoBarra, o);

    // What comes off the code never makes it longer, and the prefixes stay off in the master program.
    if (r.codigo.size() > codigo.size())
        std::abort();
    if (o.maestroArticulos && r.nroLote)
        std::abort();
    if (r.nroLote.has_value() != r.codigoSinSepararLote.has_value())
        std::abort();
    if (r.importe && o.mascaraBalanza.find_first_of("Tt") == std::string::npos)
        std::abort();
    if (r.esCodigoBarra && !esCodigoBarra)
        std::abort();
    return 0;
}
