/*
 * Applies VAT and discount percentages to amounts. The percentage is computed in doubles and goes
 * through amountOf, which checks the range and rounds; sums are then made by checkedSum on whole
 * units.
 */
#include "totals/PercentAmounts.h"
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace kvo {
namespace {

// Just past the largest amount, 922337203685477.5807.
constexpr double kLimit = 922337203685477.5808;

Amount checkedSum(Amount a, Amount b)
{
    // Adding the integer units brings in no rounding; the builtin reports overflow instead of
    // wrapping.
    int64_t units = 0;
    if (__builtin_add_overflow(a.units(), b.units(), &units))
        throw std::overflow_error("Desbordamiento: el importe excede el rango permitido");
    return Amount::fromUnits(units);
}

} // namespace

Amount amountOf(double value)
{
    // NaN and infinities are refused first, since a comparison with NaN is false and would let it
    // through.
    if (!std::isfinite(value) || std::fabs(value) >= kLimit)
        throw std::overflow_error("Desbordamiento: el importe excede el rango permitido");
    return Amount::fromDouble(value);
}

Amount ImporteConIva(Amount Importe, double Alic)
{
    return checkedSum(Importe, amountOf(Importe.toDouble() * Alic / 100));
}

Amount ImporteSinAlicIva(Amount Importe, double Alic)
{
    // At -100 % the divisor is zero, and below it the sign turns: no price has such a rate.
    if (!(Alic > -100))
        throw std::range_error("La alícuota de IVA debe ser mayor que -100");
    // 121 at 21 % gives 121 / 1.21 = 100.
    return amountOf(Importe.toDouble() / (Alic / 100 + 1));
}

Amount ImportePorcentajeDto(Amount Importe, double PorcDto)
{
    if (PorcDto == 0 || Importe.isZero())
        return Amount();
    return amountOf(Importe.toDouble() * PorcDto / 100);
}

Amount ImporteMenosPorcDto(Amount Importe, double PorcDto)
{
    if (PorcDto == 0 || Importe.isZero())
        return Importe;
    return checkedSum(Importe, -amountOf(Importe.toDouble() * PorcDto / 100));
}

} // namespace kvo
