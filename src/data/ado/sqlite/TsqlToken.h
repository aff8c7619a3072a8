#pragma once
#include <string>
#include <string_view>

namespace kvo::ado::sqlite {

// One token of a T-SQL text, pointing into the text. The adapter edits tokens by giving them a
// replacement text and text to put before or after them; the tokens put back together (with
// their edits) are the adapted text.
struct TsqlToken {
    enum class Kind { Space, Comment, Word, QuotedName, String, Number, Param, Symbol };
    Kind kind = Kind::Space;
    std::string_view text;      // as written (a String includes its quotes and any N prefix)
    bool lineBreak = false;     // Space or Comment holding a line break

    // Edits.
    bool replaced = false;
    std::string replacement;
    std::string before, after;

    bool isSpace() const { return kind == Kind::Space || kind == Kind::Comment; }
    bool is(char symbol) const { return kind == Kind::Symbol && text.size() == 1 && text[0] == symbol; }
    bool isSymbol(std::string_view s) const { return kind == Kind::Symbol && text == s; }
    // A word compared without regard to case ("select" is SELECT).
    bool isWord(std::string_view upper) const;
    void replace(std::string text) { replaced = true; replacement = std::move(text); }
    void remove() { replace({}); }
};

} // namespace kvo::ado::sqlite
