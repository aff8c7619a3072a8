/*
 * Runs a statement through the shared database object and converts the named field of its row to
 * an integer count.
 */
#include "offers/CuentaLeida.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"

namespace kvo {

std::optional<int64_t> cuentaLeida(const std::string& sql, const char* campo, std::span<const Variant> valores)
{
    const std::optional<Variant> valor = gDB->ValorDeFila(sql, campo, valores);
    if (!valor)
        return std::nullopt;
    return gFunciones->ValorCampo(*valor).toInt();
}

} // namespace kvo
