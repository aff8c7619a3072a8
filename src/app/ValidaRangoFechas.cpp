/*
 * Parses both texts first and then tests them in a fixed order, leaving at the first failure, so
 * the user sees one message at most. The range itself is compared only when both sides gave a
 * date.
 */
#include "app/ValidaRangoFechas.h"
#include "data/SqlText.h"
#include "platform/DateTime.h"
#include "platform/UiService.h"
#include <optional>
#include <string>

namespace kvo {
namespace {

// Returns false so that a failing check can tell the user and leave in one statement.
bool avisa(const std::string& mensaje)
{
    ui().msgBox(mensaje, mb::Information, "Aviso al Operador");
    return false;
}

} // namespace

bool ValidaRangoFechas(std::string_view desde, std::string_view hasta)
{
    const std::optional<DateTime> fDesde = DateTime::parseTyped(desde);
    const std::optional<DateTime> fHasta = DateTime::parseTyped(hasta);
    if (!sqltext::blank(desde) && !fDesde)
        return avisa("La Fecha Desde es incorrecta");
    if (fDesde && fHasta && *fHasta < *fDesde)
        return avisa("Fecha desde mayor a hasta, corrija el campo y vuelva a intentarlo");
    if (!sqltext::blank(hasta) && !fHasta)
        return avisa("El valor de la Fecha Hasta es Incorrecto");
    return true;
}

} // namespace kvo
