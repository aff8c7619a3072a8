#pragma once
#include "data/SqlToken.h"
#include <string>

namespace kvo::ado::sqlite {

// A token of the T-SQL text (made by kvo::SqlTokenizer) with the adapter's edits: a replacement
// text and text to put before or after it. The tokens put back together (with their edits) are
// the adapted text.
struct TsqlToken : SqlToken {
    explicit TsqlToken(const SqlToken& token) : SqlToken(token) {}

    bool replaced = false;
    std::string replacement;
    std::string before, after;
    // A call (marked at its name) whose result is a date, or text: CONVERT/CAST to such a type, DATEADD.
    bool yieldsDate = false, yieldsText = false;
    // CONVERT/CAST (marked at its name): the type converted to, as written ("MONEY", "NUMERIC(10,3)").
    std::string convertTo;

    void replace(std::string text) { replaced = true; replacement = std::move(text); }
    void remove() { replace({}); }
};

} // namespace kvo::ado::sqlite
