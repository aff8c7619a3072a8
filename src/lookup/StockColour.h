#pragma once
#include "platform/Variant.h"
#include <array>
#include <cstdint>
#include <optional>

namespace kvo {

// The stock colouring of article rows: a level from the row's re-order point and stock, and the
// text colour configured for that level.
class StockColour {
public:
    // 1: no re-order point and stock; 2: stock above the point; 3: stock below it; 4: any other
    // case (no stock without a point, a negative point, stock at the point). A Null point or
    // stock counts as 0.
    static int level(const Variant& puntoPedido, const Variant& stock);
    // The colour a level value names (an OLE colour number, 0x00BBGGRR); none for a blank or
    // non-numeric value, which leaves the row in the list's own colour.
    static std::optional<uint32_t> colour(const Variant& levelValue);
    // The colour of a row, from the four configured level values.
    static std::optional<uint32_t> rowColour(const Variant& puntoPedido, const Variant& stock,
                                             const std::array<Variant, 4>& levels);
};

} // namespace kvo
