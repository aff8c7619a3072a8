#pragma once
#include <string>
#include <string_view>

namespace kvo {

// The text with the value of every password property of a connection text ("Pwd=...;",
// "Password=...;", "Jet OLEDB:Database Password=...;") masked, a quoted value ("Pwd=\"a;b\";") up
// to its closing quote. Used on whatever goes to the error log or to an error row, which other
// people read.
std::string maskPasswords(std::string_view text);

} // namespace kvo
