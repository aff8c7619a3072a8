#pragma once
#include "platform/Amount.h"

namespace kvo {

// Amounts with VAT or a discount applied: the one arithmetic that the price lookup, the Insert window
// and the voucher totals share. Rates and percents are doubles holding the percent (21 is 21 %).
// The percentage is worked out in doubles and rounded to four decimals, half to even; adding it to or
// taking it from the amount is exact. A result beyond the amount range throws std::overflow_error.

// Importe plus Alic percent of it.
Amount ImporteConIva(Amount Importe, double Alic);
// The amount without the VAT it includes at rate Alic. A rate of -100 or less has no such amount:
// std::range_error.
Amount ImporteSinAlicIva(Amount Importe, double Alic);
// PorcDto percent of Importe; 0 when either is 0.
Amount ImportePorcentajeDto(Amount Importe, double PorcDto);
// Importe less PorcDto percent of it; Importe itself when either is 0.
Amount ImporteMenosPorcDto(Amount Importe, double PorcDto);

// A double rounded to an amount (four decimals, half to even); std::overflow_error when it is no
// number or lies beyond the amount range.
Amount amountOf(double value);

} // namespace kvo
