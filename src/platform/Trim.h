#pragma once
#include <string_view>

namespace kvo {

// Blanks, tabs and line breaks: what trimmed() takes off unless told otherwise.
inline constexpr std::string_view kBlanks = " \t\r\n";

// The text without the characters of `blanks` at either end.
inline std::string_view trimmed(std::string_view text, std::string_view blanks = kBlanks)
{
    if (blanks.size() == 1) {
        // One blank (codes are trimmed of spaces on every cell and key): a plain walk from each end.
        const char blank = blanks.front();
        size_t from = 0, to = text.size();
        while (from < to && text[from] == blank)
            ++from;
        while (to > from && text[to - 1] == blank)
            --to;
        return text.substr(from, to - from);
    }
    const size_t b = text.find_first_not_of(blanks);
    if (b == std::string_view::npos)
        return {};
    return text.substr(b, text.find_last_not_of(blanks) - b + 1);
}

// The length of the blank of any kind that starts `text` (0 when none): the ASCII white space and,
// in UTF-8, the Unicode spaces a pasted text brings (no-break U+00A0, U+2000 to U+200A, narrow
// no-break U+202F, U+205F, U+3000, and the byte order mark U+FEFF).
inline size_t leadingBlankSize(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto c = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    if (std::string_view(" \t\r\n\v\f").find(text[0]) != std::string_view::npos)
        return 1;
    if (text.size() >= 2 && c(0) == 0xC2 && c(1) == 0xA0)
        return 2;
    if (text.size() < 3)
        return 0;
    const bool generalSpace = c(0) == 0xE2 && c(1) == 0x80 && (c(2) <= 0x8A || c(2) == 0xAF);
    const bool other = (c(0) == 0xE2 && c(1) == 0x81 && c(2) == 0x9F) || (c(0) == 0xE3 && c(1) == 0x80 && c(2) == 0x80)
        || (c(0) == 0xEF && c(1) == 0xBB && c(2) == 0xBF);
    return generalSpace || other ? 3 : 0;
}

// The text without blanks of any kind (leadingBlankSize) at either end: how a typed or pasted
// value is trimmed before it is read.
inline std::string_view trimmedBlanks(std::string_view text)
{
    while (size_t n = leadingBlankSize(text))
        text.remove_prefix(n);
    for (bool found = true; found && !text.empty();) {
        found = false;
        for (size_t n = 1; n <= 3 && n <= text.size(); ++n)
            if (leadingBlankSize(text.substr(text.size() - n)) == n) {
                text.remove_suffix(n);
                found = true;
                break;
            }
    }
    return text;
}

} // namespace kvo
