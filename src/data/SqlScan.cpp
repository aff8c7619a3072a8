/*
 * Cuts a statement text into editable pieces, joins them back, and offers searches that ignore
 * ASCII case. `scan` draws tokens from SqlTokenizer and copies each into one or more pieces, so
 * the pieces own their text and outlive the input. A rewrite changes some pieces' texts and calls
 * `join`; `nextCode` and `prevCode` let it look around blanks and comments. `replaceAllNoCase` is
 * built on `findNoCase`, and `listItems` on `scan`.
 */
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include "data/SqlTokenizer.h"
#include "platform/Trim.h"
#include <algorithm>

namespace kvo {
namespace {

char upperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

// Quoted names do not match: [select] is a name, not the keyword. Numbers do, being Word pieces
// too.
bool SqlScan::Piece::isWord(std::string_view w) const
{
    return kind == Kind::Word && sqltext::equalsNoCase(text, w);
}

std::string SqlScan::Piece::inner() const
{
    // Words, blanks, comments and punctuation have no quotes to strip.
    if (kind != Kind::Literal && kind != Kind::QuotedName && kind != Kind::BracketName)
        return text;
    const char close = kind == Kind::Literal ? '\'' : kind == Kind::QuotedName ? '"' : ']';
    std::string_view body(text);
    body.remove_prefix(1);
    // An unclosed piece has just its opening quote; its last character is content and must stay.
    if (!unclosed && !body.empty())
        body.remove_suffix(1);
    std::string out;
    out.reserve(body.size());
    for (size_t i = 0; i < body.size(); ++i) {
        out += body[i];
        // Skips the second of two closing quotes: [a]]b] gives a]b. A doubled opening bracket is
        // left alone.
        if (body[i] == close && i + 1 < body.size() && body[i + 1] == close)
            ++i;
    }
    return out;
}

std::vector<SqlScan::Piece> SqlScan::scan(std::string_view text)
{
    std::vector<Piece> out;
    SqlTokenizer lexer(text);
    for (SqlToken t; lexer.next(t);) {
        switch (t.kind) {
        case SqlToken::Kind::Space:
            out.push_back(Piece{Kind::Space, std::string(t.text)});
            break;
        case SqlToken::Kind::Comment:
            out.push_back(Piece{Kind::Comment, std::string(t.text), t.unclosed});
            break;
        case SqlToken::Kind::Word:
        case SqlToken::Kind::Number:
            out.push_back(Piece{Kind::Word, std::string(t.text)});
            break;
        case SqlToken::Kind::String:
            // `inner` drops exactly one leading character, so the literal has to start at its
            // apostrophe. The prefix keeps its case, which `join` needs to give back the input.
            if (t.text[0] != '\'') {   // the N prefix stands as a word of its own here
                out.push_back(Piece{Kind::Word, std::string(t.text.substr(0, 1))});
                t.text.remove_prefix(1);
            }
            out.push_back(Piece{Kind::Literal, std::string(t.text), t.unclosed});
            break;
        case SqlToken::Kind::QuotedName:
            // The tokenizer has one kind for both forms; the first character tells which closing
            // quote `inner` must undouble.
            out.push_back(Piece{t.text[0] == '[' ? Kind::BracketName : Kind::QuotedName, std::string(t.text), t.unclosed});
            break;
        case SqlToken::Kind::Param:
        case SqlToken::Kind::Symbol:
            for (char c : t.text)   // "<=" and the like as single characters
                out.push_back(Piece{Kind::Punct, std::string(1, c)});
            break;
        }
    }
    return out;
}

// Texts include their quotes, so a rewrite of a quoted piece must put them back itself.
std::string SqlScan::join(const std::vector<Piece>& pieces)
{
    std::string out;
    for (const Piece& p : pieces)
        out += p.text;
    return out;
}

// Starts after `i`, so passing npos wraps round to the first piece.
size_t SqlScan::nextCode(const std::vector<Piece>& pieces, size_t i)
{
    for (size_t k = i + 1; k < pieces.size(); ++k)
        if (!pieces[k].isSpace())
            return k;
    return std::string_view::npos;
}

size_t SqlScan::prevCode(const std::vector<Piece>& pieces, size_t i)
{
    // The decrement comes before the body, so piece `i` itself is left out and piece 0 is still
    // tried. An `i` past the end, npos included, starts at the last piece.
    for (size_t k = std::min(i, pieces.size()); k-- > 0;)
        if (!pieces[k].isSpace())
            return k;
    return std::string_view::npos;
}

size_t SqlScan::findNoCase(std::string_view text, std::string_view part, size_t from)
{
    if (part.empty())
        return from <= text.size() ? from : std::string_view::npos;
    // Must precede the subtraction below, which would wrap for a part longer than the text.
    if (part.size() > text.size())
        return std::string_view::npos;
    const size_t last = text.size() - part.size();
    const char first = upperChar(part[0]);
    // A first character without case ("@Admin_") is looked for with the library's fast search.
    const bool caseless = first == part[0] && !(first >= 'A' && first <= 'Z');
    for (size_t i = from; i <= last; ++i) {
        if (caseless) {
            i = text.find(first, i);
            if (i == std::string_view::npos || i > last)
                return std::string_view::npos;
        } else if (upperChar(text[i]) != first) {
            continue;
        }
        size_t k = 1;
        while (k < part.size() && upperChar(text[i + k]) == upperChar(part[k]))
            ++k;
        if (k == part.size())
            return i;
    }
    return std::string_view::npos;
}

std::string SqlScan::replaceAllNoCase(std::string_view text, std::string_view from, std::string_view to)
{
    // An empty `from` would match at every position without moving `pos`, and the loop would not
    // end.
    if (from.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());   // the size it has when what goes in is no longer: one allocation
    size_t pos = 0;
    for (;;) {
        size_t hit = findNoCase(text, from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // Resumes after the match in the source text, so inserted text is not searched again:
        // "aaa" with "aa" replaced by "b" gives "ba".
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::vector<std::string> SqlScan::listItems(std::string_view list)
{
    std::vector<std::string> items(1);
    int depth = 0;
    for (const Piece& p : scan(list)) {
        if (p.is('('))
            ++depth;
        else if (p.is(')'))
            --depth;
        // Commas in quotes or comments lie inside other pieces and cannot match here. "a, f(b, c),
        // d" gives "a", " f(b, c)" and " d".
        if (depth == 0 && p.is(','))
            items.emplace_back();
        else
            items.back() += p.text;
    }
    return items;
}

// Strips tabs and line breaks too, where sqltext::trim strips spaces alone.
std::string SqlScan::trim(std::string_view text)
{
    return std::string(trimmed(text, " \t\r\n\f\v"));
}

} // namespace kvo
