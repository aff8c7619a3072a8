#pragma once
#include <string>
#include <string_view>

namespace kvo::ado::sqlite {

// Text comparison as SQL Server's default collation does it: case, accents and trailing blanks do
// not count ('USR1 ' = 'usr1', 'Peña' = 'PENA'). The order is that of the folded characters, so it
// is a consistent total order for indexes. Invalid UTF-8 bytes compare as themselves.
inline constexpr const char* kCollationName = "CI_AI";

int compareCiAi(std::string_view a, std::string_view b);
// T-SQL LIKE under the same rules: % _ [abc] [a-z] [^abc], an optional escape character
// (0 for none); trailing blanks of the value are ignored, those of the pattern count.
bool likeCiAi(std::string_view value, std::string_view pattern, char32_t escape = 0);

} // namespace kvo::ado::sqlite
