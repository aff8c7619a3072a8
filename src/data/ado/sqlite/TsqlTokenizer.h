#pragma once
#include "data/ado/sqlite/TsqlToken.h"
#include <vector>

namespace kvo::ado::sqlite {

// Splits T-SQL into tokens, knowing '...' strings (with '' inside and an N prefix), "..." and
// [...] names, -- and /* */ comments (nested, as T-SQL allows), numbers, words, "?" markers and
// symbols. Never fails: an unclosed quote or comment runs to the end of the text.
std::vector<TsqlToken> tokenizeTsql(std::string_view text);

} // namespace kvo::ado::sqlite
