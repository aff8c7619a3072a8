#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// The 8-bit character set of the files the suite shares between workstations (one byte per
// character). The program works in UTF-8; these convert at the file's edge.
class Windows1252 {
public:
    // Every byte gives one character. The five bytes the code page leaves undefined (81, 8D, 8F,
    // 90, 9D) come through as the control characters of the same number, as Windows reads them.
    static std::string decode(std::string_view bytes);
    // nullopt when the text holds a character the code page cannot write (or is not UTF-8).
    static std::optional<std::string> encode(std::string_view utf8);
};

} // namespace kvo
