// The actions of the page "Comprobante de prueba". A new voucher service adds its line here.
#include "comprobantes/AccionesComprobante.h"
#include "comprobantes/ComprobantePruebaPage.h"

namespace kvo::comprobantes {

std::vector<AccionComprobante> accionesComprobante()
{
    return {
        {QStringLiteral("&Totalizar"), QStringLiteral("cmdTotalizar"), [](ComprobantePruebaPage& p) { p.totaliza(); }},
        {QStringLiteral("Totales…"), QStringLiteral("cmdTotales"), [](ComprobantePruebaPage& p) { p.totalesConDialogo(); }},
        {QStringLiteral("Comprobante de &ejemplo"), QStringLiteral("cmdEjemplo"), [](ComprobantePruebaPage& p) { p.ejemplo(); }},
        {QStringLiteral("&Vaciar"), QStringLiteral("cmdVaciar"), [](ComprobantePruebaPage& p) { p.vacia(); }},
    };
}

} // namespace kvo::comprobantes
