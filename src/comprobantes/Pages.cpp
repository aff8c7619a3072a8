// The host's pages, in tab order. A new page adds its include and one line to the list.
#include "comprobantes/Pages.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "comprobantes/NumeracionPage.h"
#include "comprobantes/StockPage.h"

namespace kvo::comprobantes {

std::vector<Page> pages()
{
    return {
        {QStringLiteral("Numeración y medios de pago"), &makeNumeracionPage},
        {QStringLiteral("Stock, lotes y unidades"), &makeStockPage},
        {QStringLiteral("Comprobante de prueba"), &makeComprobantePruebaPage},
    };
}

} // namespace kvo::comprobantes
