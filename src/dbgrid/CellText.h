#pragma once
#include "platform/Variant.h"
#include <algorithm>
#include <string>
#include <string_view>

namespace kvo {

// The text a grid cell shows for a database value: Null empty, numbers with the regional decimal
// separator and no grouping (so the windows read them back with TextoAMoneda), money with at least
// the currency's decimals ("5430,50"), dates day first with four-digit years (with the time when
// there is one), which read back as the same day under any settings.
std::string cellText(const Variant& valor, bool money = false);

// Characters of a UTF-8 text, which set a column's width.
inline int characters(std::string_view utf8)
{
    int continuation = 0;
    for (unsigned char c : utf8)
        continuation += (c & 0xC0) == 0x80;
    return static_cast<int>(utf8.size()) - continuation;
}

// Keeps the most characters of a text in a column; a text has no more characters than bytes, so
// most texts need no counting.
inline void measure(int& most, std::string_view text)
{
    if (text.size() > static_cast<size_t>(most))
        most = std::max(most, characters(text));
}

} // namespace kvo
