#pragma once
#include "platform/Locale.h"
#include "platform/Variant.h"
#include <algorithm>
#include <charconv>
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
// The same text written into a cell, whose buffer it reuses, under the regional settings given: a
// page load writes every cell so, the settings read once for the page.
void writeCellText(std::string& celda, const Variant& valor, bool money, const LocaleSettings& regionales);

// Characters of a UTF-8 text, which set a column's width. A page counts thousands of texts, so
// the continuation bytes (10xxxxxx) are counted eight at a time: a 1 in each such byte's lowest
// bit, summed bytewise over at most 255 words, then the eight bytes' sums added in pairs.
inline int characters(std::string_view utf8)
{
    constexpr uint64_t kLowBits = 0x0101010101010101ULL;
    constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFULL;
    const size_t size = utf8.size();
    if (size < 8) {
        size_t continuation = 0;
        for (unsigned char c : utf8)
            continuation += (c & 0xC0) == 0x80;
        return static_cast<int>(size - continuation);
    }
    auto word = [&utf8](size_t at) {
        uint64_t bytes;
        std::memcpy(&bytes, utf8.data() + at, sizeof bytes);
        return ((bytes & ~(bytes << 1)) >> 7) & kLowBits;
    };
    auto total = [](uint64_t sums) {
        sums = (sums & kEvenBytes) + ((sums >> 8) & kEvenBytes);
        return static_cast<size_t>((sums * 0x0001000100010001ULL) >> 48);
    };
    size_t continuation = 0;
    uint64_t sums = 0;
    size_t i = 0;
    for (unsigned left = 255; i + 8 <= size; i += 8) {
        sums += word(i);
        if (--left == 0) {
            continuation += total(sums);
            sums = 0;
            left = 255;
        }
    }
    // The last bytes: the text's last eight, less those already counted (little-endian: the
    // first of them lie in the low bytes).
    if (i < size)
        sums += word(size - 8) >> (8 * (8 - (size - i)));
    return static_cast<int>(size - continuation - total(sums));
}

// Keeps the most characters of a text in a column; a text has no more characters than bytes, so
// most texts need no counting.
inline void measure(int& most, std::string_view text)
{
    if (text.size() > static_cast<size_t>(most))
        most = std::max(most, characters(text));
}

// The texts of the numbers of consecutive rows, from `first` on. Nine numbers in ten differ from
// the one before in their last digit alone, so each is the one before counted up.
class RowNumbers {
public:
    explicit RowNumbers(int64_t first) : next_(first) {}

    std::string_view next()
    {
        if (length_ > 0 && next_ > 0 && text_[length_ - 1] != '9')
            ++text_[length_ - 1];
        else
            length_ = static_cast<size_t>(std::to_chars(text_, text_ + sizeof text_, next_).ptr - text_);
        ++next_;
        return {text_, length_};
    }

private:
    int64_t next_;
    char text_[24];
    size_t length_ = 0;
};

} // namespace kvo
