#pragma once
#include "platform/Variant.h"
#include <string>

namespace kvo {

// The text a grid cell shows for a database value: Null empty, numbers with the regional decimal
// separator and no grouping (so the windows read them back with TextoAMoneda), money with at least
// the currency's decimals ("5430,50"), dates as the regional short date (with the time when there
// is one).
std::string cellText(const Variant& valor, bool money = false);

} // namespace kvo
