#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// A statement text cut into the pieces the text rewrites edit: words (names, keywords, numbers,
// "@Admin_" placeholders), quoted values, quoted names, comments, blanks and single punctuation
// characters, each holding its own text. The tokens of SqlTokenizer, made editable: joining the
// pieces' texts gives back the input exactly, so a rewrite can change some pieces and leave every
// other byte as it was. Unclosed quotes and comments run to the end of the text (and say so).
class SqlScan {
public:
    enum class Kind {
        Word,        // a word or a number; the N before a '...' is a word of its own
        Space,       // blanks, tabs, carriage returns, line feeds
        Literal,     // '...' with '' inside
        QuotedName,  // "..." with "" inside
        BracketName, // [...] with ]] inside
        Comment,     // -- to the end of the line, or /* ... */ (nested as T-SQL nests them)
        Punct,       // any other single character ("<=" is two)
    };

    struct Piece {
        Kind kind;
        std::string text;
        bool unclosed = false;   // a quote, bracket or comment that the text never closed

        bool isCode() const { return kind == Kind::Word || kind == Kind::Punct; }
        // Space or Comment: nothing a statement runs.
        bool isSpace() const { return kind == Kind::Space || kind == Kind::Comment; }
        // A word, a "..." name or a [...] name.
        bool isName() const { return kind == Kind::Word || kind == Kind::QuotedName || kind == Kind::BracketName; }
        // A name as the database knows it: a word as written, a quoted name without its quotes.
        std::string name() const { return kind == Kind::Word ? text : inner(); }
        bool is(char c) const { return kind == Kind::Punct && text.size() == 1 && text[0] == c; }
        // A word equal to `w` without regard to ASCII case.
        bool isWord(std::string_view w) const;
        // The content of a quoted value or name, quotes removed and doubled quotes made single.
        std::string inner() const;
    };

    static std::vector<Piece> scan(std::string_view text);
    static std::string join(const std::vector<Piece>& pieces);
    // The items of a list (a select list, an ORDER BY list) as written, blanks kept: the text cut
    // at the commas outside parentheses and quotes. An empty text is one empty item.
    static std::vector<std::string> listItems(std::string_view list);
    // The first piece after `i` (before `i`) that is not space, or npos.
    static size_t nextCode(const std::vector<Piece>& pieces, size_t i);
    static size_t prevCode(const std::vector<Piece>& pieces, size_t i);

    // ASCII case-insensitive search and replace-all (the comparisons themselves: sqltext).
    static size_t findNoCase(std::string_view text, std::string_view part, size_t from = 0);
    static std::string replaceAllNoCase(std::string_view text, std::string_view from, std::string_view to);
    // Blanks, tabs and line breaks removed at both ends.
    static std::string trim(std::string_view text);
};

} // namespace kvo
