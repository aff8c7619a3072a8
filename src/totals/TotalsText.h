#pragma once
#include "platform/Amount.h"
#include <string>
#include <string_view>

namespace kvo {

// The texts the totals write into grid cells and dialog variables, and the roundings they use.
// Plain texts are in the locale's form (decimal separator, no grouping), so that TextoAMoneda and
// TextoADoble read them back unchanged.

// Every decimal the amount holds ("24,2", "-0,0001", "3").
std::string plainText(Amount importe);
// The same text written over `into`, whose room is kept.
void plainText(Amount importe, std::string& into);
// At most 15 significant digits, never in exponent form.
std::string plainText(double valor);
// A single-precision rate as text: at most 7 significant digits ("10,5", "21").
std::string rateText(float tasa);
// The amount through FmtMoneda with a decimals code (-1 the configured decimals, -3 unchanged).
std::string formatted(Amount importe, int codigo);

// A percentage or a rate as the totals dialog shows it: the configured decimals, more when the value
// holds more (up to four), so that the text reads back as the same number.
std::string percentText(Amount valor);
std::string percentText(double valor);
// A percentage field read back: the percentage in force while the field still shows it (it may hold
// more decimals than shown, as one derived from a typed amount does), else the value typed.
double percentRead(const std::string& texto, double vigente);

// Decimals of the voucher letter: 4 for "B" (any case), the locale's currency digits otherwise.
int letterDecimals(std::string_view letra);
// FmtMoneda's decimals for code -1 (the configured decimals).
int configuredDecimals();
// Rounded half to even to that many decimals (an amount holds four: more changes nothing).
Amount roundedTo(Amount importe, int decimales);
double roundedTo(double valor, int decimales);

} // namespace kvo
