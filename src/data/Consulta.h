#pragma once
#include "platform/Variant.h"
#include <string>
#include <vector>

namespace kvo {

// A statement with "?" markers and the values bound to them, in order.
struct Consulta {
    std::string texto;
    std::vector<Variant> valores{};
};

} // namespace kvo
