#pragma once
#include "platform/Variant.h"
#include <string>

namespace kvo {

// The text a query hands back for a field value: Null as "", numbers with "." and no grouping
// (so the program's number reader reads them back whole), dates day first with four-digit years
// ("05/01/2031", "05/01/2031 10:20:30") whatever the workstation's short date.
std::string queryValueText(const Variant& valor);

} // namespace kvo
