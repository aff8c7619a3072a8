#pragma once
#include "platform/Amount.h"
#include <optional>
#include <string>

namespace kvo {

class DB_Dll;

// The exchange rate of currency 2 to 5 on a day: the latest quotation stamped on that day in
// ta_cotizacion. `moneda` comes back trimmed; a blank `fecha` becomes today's date in the
// locale's short form. A blank currency, or one other than "2" to "5", gives 1 without a query.
// A day with no quotation of the currency (no row, an empty rate, a date that is no date, a failed
// read) gives nullopt: the caller decides, nothing converts silently.
std::optional<Amount> ObtieneCotizacionMoneda(DB_Dll& db, std::string& moneda, std::string& fecha);
// The same on the main connection.
std::optional<Amount> ObtieneCotizacionMoneda(std::string& moneda, std::string& fecha);

} // namespace kvo
