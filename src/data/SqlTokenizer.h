#pragma once
#include "data/SqlToken.h"
#include <vector>

namespace kvo {

// The one reader of statement texts: splits T-SQL into tokens, knowing '...' strings (with ''
// inside and an N prefix), "..." and [...] names, -- and /* */ comments (nested, as T-SQL
// allows), numbers, words, "?" markers and symbols. The tokens' texts joined give back the input
// exactly. Never fails: an unclosed quote or comment runs to the end of the text (and says so).
class SqlTokenizer {
public:
    explicit SqlTokenizer(std::string_view text) : s_(text) {}

    // The next token into `t`; false at the end of the text.
    bool next(SqlToken& t);

    // Every token of the text, each made into a `Token` (SqlToken or a type built from one).
    template <class Token = SqlToken>
    static std::vector<Token> tokenize(std::string_view text)
    {
        std::vector<Token> out;
        out.reserve(text.size() / 3 + 4);
        SqlTokenizer lexer(text);
        for (SqlToken t; lexer.next(t);)
            out.emplace_back(t);
        return out;
    }

    // The "?" markers of the text, as a server counts them: none inside quoted values, quoted
    // names or comments.
    static size_t markers(std::string_view text);

private:
    std::string_view s_;
    size_t i_ = 0;
};

} // namespace kvo
