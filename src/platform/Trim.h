#pragma once
#include <string_view>

namespace kvo {

// Blanks, tabs and line breaks: what trimmed() takes off unless told otherwise.
inline constexpr std::string_view kBlanks = " \t\r\n";

// The text without the characters of `blanks` at either end.
inline std::string_view trimmed(std::string_view text, std::string_view blanks = kBlanks)
{
    const size_t b = text.find_first_not_of(blanks);
    if (b == std::string_view::npos)
        return {};
    return text.substr(b, text.find_last_not_of(blanks) - b + 1);
}

} // namespace kvo
