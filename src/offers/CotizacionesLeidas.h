#pragma once
#include "platform/Amount.h"
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace kvo {

// While one lives, a currency's quotation of a day, once found, is not read again: pricing one line
// asks for it for the cost, for the price in each list and for the check of those lists, and
// completing an Insert's lines asks for it for each line. A missing quotation is asked for every
// time, as before. Nested ones share the outermost.
class CotizacionesLeidas {
public:
    CotizacionesLeidas();
    ~CotizacionesLeidas();
    CotizacionesLeidas(const CotizacionesLeidas&) = delete;
    CotizacionesLeidas& operator=(const CotizacionesLeidas&) = delete;

private:
    friend std::optional<Amount> cotizacionDe(std::string moneda, std::string fecha);
    std::map<std::pair<std::string, std::string>, Amount> halladas_;   // by currency and day
    bool propia_ = false;
};

// The quotation of `moneda` on the day of `fecha` (ObtieneCotizacionMoneda), the one already found
// while a CotizacionesLeidas lives.
std::optional<Amount> cotizacionDe(std::string moneda, std::string fecha);

} // namespace kvo
