#pragma once
#include <string>
#include <string_view>

namespace kvo {

// The text with the value of every password property of a connection text ("Pwd=...;",
// "Password=...;", "Jet OLEDB:Database Password=...;") masked. Used on whatever goes to the
// error log or to an error row, which other people read.
std::string maskPasswords(std::string_view text);

} // namespace kvo
