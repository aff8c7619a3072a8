/*
 * Keeps one set-up function in a function-local static, which exists from its first use;
 * registering again replaces the earlier one.
 */
#include "app/LookupSetup.h"

namespace kvo {
namespace {

LookupSetup& registered()
{
    static LookupSetup setup;
    return setup;
}

} // namespace

void setLookupSetup(LookupSetup setup)
{
    registered() = std::move(setup);
}

void preparaServicioConsultas(const std::string& rutaPrograma)
{
    if (registered())
        registered()(rutaPrograma);
}

} // namespace kvo
