#pragma once
#include <string>

namespace kvo {

// Thrown by a branch of the totals dialog's field check that refuses the value, with the message
// the check shows.
struct RechazoCampo {
    std::string mensaje;
};

} // namespace kvo
