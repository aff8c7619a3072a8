#pragma once
#include "platform/Variant.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kvo {

// The text a grid cell shows for a database value: Null empty, numbers with the regional decimal
// separator and no grouping (so the windows read them back with TextoAMoneda), money with at least
// the currency's decimals ("5430,50"), dates day first with four-digit years (with the time when
// there is one), which read back as the same day under any settings.
std::string cellText(const Variant& valor, bool money = false);

// Characters of a UTF-8 text, which set a column's width. A page counts thousands of texts, so
// the continuation bytes (10xxxxxx) are counted eight at a time: a 1 in each such byte's lowest
// bit, summed bytewise over at most 31 words, whose total still fits in a byte.
inline int characters(std::string_view utf8)
{
    constexpr uint64_t kLowBits = 0x0101010101010101ULL;
    const size_t size = utf8.size();
    auto word = [&utf8](size_t at) {
        uint64_t bytes;
        std::memcpy(&bytes, utf8.data() + at, sizeof bytes);
        return ((bytes & ~(bytes << 1)) >> 7) & kLowBits;
    };
    size_t continuation = 0;
    if (size < 8) {
        for (unsigned char c : utf8)
            continuation += (c & 0xC0) == 0x80;
        return static_cast<int>(size - continuation);
    }
    size_t i = 0;
    while (i + 8 <= size) {
        uint64_t sums = 0;
        for (const size_t end = std::min(size, i + 8 * 31); i + 8 <= end; i += 8)
            sums += word(i);
        continuation += static_cast<size_t>((sums * kLowBits) >> 56);
    }
    // The last bytes: the text's last eight, less those already counted (little-endian: the
    // first of them lie in the low bytes).
    if (i < size) {
        const uint64_t rest = word(size - 8) >> (8 * (8 - (size - i)));
        continuation += static_cast<size_t>((rest * kLowBits) >> 56);
    }
    return static_cast<int>(size - continuation);
}

// Keeps the most characters of a text in a column; a text has no more characters than bytes, so
// most texts need no counting.
inline void measure(int& most, std::string_view text)
{
    if (text.size() > static_cast<size_t>(most))
        most = std::max(most, characters(text));
}

} // namespace kvo
