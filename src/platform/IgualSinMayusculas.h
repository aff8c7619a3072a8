#pragma once
#include <string_view>

namespace kvo {

// Text equality without regard to case (accented letters included).
bool igualSinMayusculas(std::string_view a, std::string_view b);

} // namespace kvo
