#include "offers/ImportesEscritos.h"
#include "app/SharedObjects.h"
#include "platform/Locale.h"
#include "totals/TotalsText.h"

namespace kvo {

std::string_view ImportesEscritos::texto(Amount importe)
{
    if (usados_ == escritos_.size())
        escritos_.emplace_back();
    Escrito& e = escritos_[usados_++];
    plainText(importe, e.texto);
    e.importe = importe;
    const LocaleSettings& regional = locale();
    e.decimal = regional.decimalSeparator;
    e.grupo = regional.groupSeparator;
    return e.texto;
}

Amount ImportesEscritos::importe(const std::string& texto) const
{
    // An empty cell (a line's offer, markup and quantities when it is added) reads as 0 under any settings.
    if (texto.empty())
        return Amount();
    const LocaleSettings& regional = locale();
    for (size_t i = 0; i < usados_; ++i) {
        const Escrito& e = escritos_[i];
        if (e.texto == texto && e.decimal == regional.decimalSeparator && e.grupo == regional.groupSeparator)
            return e.importe;
    }
    return gFunciones->TextoAMoneda(texto);
}

} // namespace kvo
