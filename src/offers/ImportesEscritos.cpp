#include "offers/ImportesEscritos.h"
#include "app/SharedObjects.h"
#include "platform/Locale.h"
#include "totals/TotalsText.h"

namespace kvo {

std::string ImportesEscritos::texto(Amount importe)
{
    std::string t = plainText(importe);
    const LocaleSettings& regional = locale();
    escritos_.push_back({t, importe, regional.decimalSeparator, regional.groupSeparator});
    return t;
}

Amount ImportesEscritos::importe(const std::string& texto) const
{
    // An empty cell (a line's offer, markup and quantities when it is added) reads as 0 under any settings.
    if (texto.empty())
        return Amount();
    const LocaleSettings& regional = locale();
    for (const Escrito& e : escritos_)
        if (e.texto == texto && e.decimal == regional.decimalSeparator && e.grupo == regional.groupSeparator)
            return e.importe;
    return gFunciones->TextoAMoneda(texto);
}

} // namespace kvo
