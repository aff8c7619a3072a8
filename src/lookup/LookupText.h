#pragma once
#include <string>
#include <string_view>

namespace kvo::lookuptext {

// Text rules of the lookup dialogs: captions, codes and typed texts are compared without regard
// to case (accents kept), statement keywords are found without regard to ASCII case.

// Blanks, tabs and line ends removed at both ends.
std::string trim(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view start);
// Byte position of the first `word` (ASCII, any case) in `text`; npos when absent.
std::size_t findNoCase(std::string_view text, std::string_view word);

} // namespace kvo::lookuptext
