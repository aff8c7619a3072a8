/*
 * Keeps the quotations already found while a scope object lives, so that repeated requests skip
 * the reading. The outermost object registers itself in a file-wide pointer, which cotizacionDe
 * consults; with none registered, each request is read directly.
 */
#include "offers/CotizacionesLeidas.h"
#include "app/Cotizacion.h"
#include "app/Formato.h"
#include "platform/DateTime.h"

namespace kvo {
namespace {

CotizacionesLeidas* gActiva = nullptr;

} // namespace

CotizacionesLeidas::CotizacionesLeidas()
{
    if (!gActiva) {
        gActiva = this;
        propia_ = true;
    }
}

CotizacionesLeidas::~CotizacionesLeidas()
{
    // A nested object must not clear the pointer: the outer one is still in use.
    if (propia_)
        gActiva = nullptr;
}

std::optional<Amount> cotizacionDe(std::string moneda, std::string fecha)
{
    // A blank or unreadable date is left to the reading itself.
    const std::optional<DateTime> dia = gActiva ? DateTime::parseStored(fecha) : std::nullopt;
    if (!dia || recorta(fecha).empty())
        return ObtieneCotizacionMoneda(moneda, fecha);
    // The time of day is dropped, so two moments of one day share an entry.
    const auto clave = std::make_pair(std::string(recorta(moneda)), dia->datePart().toDayFirst());
    if (const auto hallada = gActiva->halladas_.find(clave); hallada != gActiva->halladas_.end())
        return hallada->second;
    const std::optional<Amount> leida = ObtieneCotizacionMoneda(moneda, fecha);
    if (leida)
        gActiva->halladas_.emplace(clave, *leida);
    return leida;
}

} // namespace kvo
