#pragma once
// Amounts in test failure messages as their text, not their bytes.
#include "platform/Amount.h"
#include <ostream>

namespace kvo {

inline void PrintTo(const Amount& a, std::ostream* os)
{
    *os << a.toPlainString();
}

} // namespace kvo
