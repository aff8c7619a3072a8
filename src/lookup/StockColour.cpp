/*
 * Picks the text colour of an article row: the re-order point and stock give a level, and the
 * level selects which configured value is read as the colour.
 */
#include "lookup/StockColour.h"
#include "platform/Trim.h"
#include "platform/NumberText.h"

namespace kvo {

int StockColour::level(const Variant& puntoPedido, const Variant& stock)
{
    const Amount p = puntoPedido.toAmount();   // Null reads as 0
    const Amount s = stock.toAmount();
    if (p.isZero() && s > Amount())
        return 1;
    if (p > Amount() && s > p)
        return 2;
    if (p > Amount() && s < p)
        return 3;
    return 4;
}

std::optional<uint32_t> StockColour::colour(const Variant& levelValue)
{
    if (levelValue.isEmpty() || levelValue.isNull())
        return std::nullopt;
    // The mask keeps the low 24 bits, so -1 gives 0xFFFFFF.
    if (levelValue.isNumeric())
        return static_cast<uint32_t>(levelValue.toInt() & 0xFFFFFF);
    const auto number = NumberText::exact(trimmed(levelValue.toText()));
    if (!number)
        return std::nullopt;
    return static_cast<uint32_t>(number->toIntSaturated() & 0xFFFFFF);
}

std::optional<uint32_t> StockColour::rowColour(const Variant& puntoPedido, const Variant& stock,
                                               const std::array<Variant, 4>& levels)
{
    // The level runs from 1 to 4 and the array from 0 to 3; a fifth level would need a longer
    // array.
    return colour(levels[static_cast<std::size_t>(level(puntoPedido, stock) - 1)]);
}

} // namespace kvo
