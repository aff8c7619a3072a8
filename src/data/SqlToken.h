#pragma once
#include "data/SqlText.h"
#include <initializer_list>
#include <string_view>

namespace kvo {

// One token of a T-SQL text, pointing into the text (see SqlTokenizer).
struct SqlToken {
    enum class Kind : unsigned char {
        Space,       // blanks, tabs, carriage returns, line feeds
        Comment,     // -- to the end of the line, or /* ... */ (nested as T-SQL nests them)
        Word,        // letters, digits, "_", "@", "#", "$" and any non-ASCII byte, not starting with a digit
        QuotedName,  // "..." with "" inside, or [...] with ]] inside
        String,      // '...' with '' inside, with its N prefix when it has one
        Number,      // digits with a point and an exponent: 12, 1.5, .5, 1e-3
        Param,       // "?"
        Symbol,      // one character, or one of <= >= <> != || !< !> ==
    };
    // The text first and the kind in a byte: a long text has tens of thousands of tokens.
    std::string_view text;   // as written, quotes included
    Kind kind = Kind::Space;
    bool lineBreak = false;  // a Space or Comment holding a line break
    bool unclosed = false;   // a quote, bracket or comment that the text never closed

    // Space or Comment: nothing a statement runs.
    bool isSpace() const { return kind == Kind::Space || kind == Kind::Comment; }
    bool is(char symbol) const { return kind == Kind::Symbol && text.size() == 1 && text[0] == symbol; }
    bool isSymbol(std::string_view s) const { return kind == Kind::Symbol && text == s; }
    // A word equal to `w` without regard to ASCII case ("select" is SELECT).
    bool isWord(std::string_view w) const
    {
        return kind == Kind::Word && text.size() == w.size() && sqltext::equalsNoCase(text, w);
    }
    // A word equal to any of `words`, as isWord compares. Inline, and out at once for a token that
    // is no word: the adapter asks it of every token, several times over.
    bool isAnyWord(std::initializer_list<std::string_view> words) const
    {
        if (kind != Kind::Word)
            return false;
        for (std::string_view w : words)
            if (text.size() == w.size() && sqltext::equalsNoCase(text, w))
                return true;
        return false;
    }
};

} // namespace kvo
