#pragma once
#include <string_view>

namespace kvo {

// The character 255 (U+00FF) that joins a lot and a serial in one packed-list item. Texts are
// UTF-8, so it takes two bytes: search and replace it as this text, never as one byte.
inline constexpr std::string_view kCaracter255 = "\xC3\xBF";

} // namespace kvo
