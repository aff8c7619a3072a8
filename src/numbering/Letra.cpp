/*
 * Derives a sales voucher's letter from two VAT conditions and finds the type whose numbering a
 * voucher type shares.
 */
#include "numbering/Letra.h"
#include "data/Cfg.h"
#include "data/SqlText.h"
#include "platform/NumberText.h"

namespace kvo::ast {

namespace {

// The condition's value: the number its text begins with, 0 when none.
Amount condicion(const std::string& texto)
{
    return NumberText::leading(texto).toAmountSaturated();
}

} // namespace

std::string ObtieneLetraComprobante(const std::string& CondIvaEmpresa, const std::string& CondIvaCliente)
{
    if (condicion(CondIvaEmpresa) != Amount::fromInt(1))
        return "C";
    // Reached only with a company condition of 1: a customer text beginning with 3 gives "B"; 2,
    // or a text without a number, gives "A".
    if (condicion(CondIvaCliente) > Amount::fromInt(2))
        return "B";
    return "A";
}

std::string ObtieneTCNumeracion(const std::string& TC)
{
    std::string base = sqltext::trim(Cfg("NUM_" + sqltext::trim(TC)));
    return base.empty() ? TC : base;
}

} // namespace kvo::ast
