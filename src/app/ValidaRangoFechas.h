#pragma once
#include <string_view>

namespace kvo {

// Checks a from/to pair of day-first dates typed by the user. Either side may be blank and equal
// dates are fine. The first failing check is told in a message box ("Aviso al Operador") and gives
// false: a from-date that is no date, a to-date earlier than the from-date, a to-date that is no date.
bool ValidaRangoFechas(std::string_view desde, std::string_view hasta);

} // namespace kvo
