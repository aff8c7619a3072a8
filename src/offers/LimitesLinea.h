#pragma once
#include "platform/Amount.h"

namespace kvo::limites {

// What a line's quantity, offer and markup may hold. A line's offer times its quantity stays under
// 10^14, so that each line fits an amount (about 9.2 x 10^14); a sum of many lines near the limits
// can still leave that range, and the totals then say so. A code typed by mistake into a quantity
// (thirteen digits) is refused.
inline constexpr int64_t kCantidad = 999999;
inline constexpr int64_t kOferta = 99999999;
inline constexpr int64_t kMarkup = 999999;

inline bool excede(Amount valor, int64_t limite) { return valor > Amount::fromInt(limite); }

} // namespace kvo::limites
