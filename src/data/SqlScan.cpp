#include "data/SqlScan.h"
#include "data/SqlText.h"

namespace kvo {
namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

char upperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The end of a quoted piece opened at `pos` by `open` and closed by `close`, where a doubled
// `close` stands for one inside it; `unclosed` tells whether the text ended first.
size_t quotedEnd(std::string_view text, size_t pos, char close, bool& unclosed)
{
    size_t i = pos + 1;
    while (i < text.size()) {
        if (text[i] == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                i += 2;
                continue;
            }
            unclosed = false;
            return i + 1;
        }
        ++i;
    }
    unclosed = true;
    return text.size();
}

size_t blockCommentEnd(std::string_view text, size_t pos, bool& unclosed)
{
    int depth = 0;
    size_t i = pos;
    while (i + 1 < text.size()) {
        if (text[i] == '/' && text[i + 1] == '*') {
            ++depth;
            i += 2;
        } else if (text[i] == '*' && text[i + 1] == '/') {
            i += 2;
            if (--depth == 0) {
                unclosed = false;
                return i;
            }
        } else {
            ++i;
        }
    }
    unclosed = true;
    return text.size();
}

} // namespace

bool SqlScan::isWordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@'
        || c == '#' || c == '$' || u >= 0x80;
}

bool SqlScan::Piece::isWord(std::string_view w) const
{
    return kind == Kind::Word && sqltext::equalsNoCase(text, w);
}

std::string SqlScan::Piece::inner() const
{
    if (kind != Kind::Literal && kind != Kind::QuotedName && kind != Kind::BracketName)
        return text;
    const char close = kind == Kind::Literal ? '\'' : kind == Kind::QuotedName ? '"' : ']';
    std::string_view body(text);
    body.remove_prefix(1);
    if (!unclosed && !body.empty())
        body.remove_suffix(1);
    std::string out;
    out.reserve(body.size());
    for (size_t i = 0; i < body.size(); ++i) {
        out += body[i];
        if (body[i] == close && i + 1 < body.size() && body[i + 1] == close)
            ++i;
    }
    return out;
}

std::vector<SqlScan::Piece> SqlScan::scan(std::string_view text)
{
    std::vector<Piece> out;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        size_t end = i + 1;
        Kind kind = Kind::Punct;
        bool unclosed = false;
        if (isSpace(c)) {
            kind = Kind::Space;
            while (end < text.size() && isSpace(text[end]))
                ++end;
        } else if (isWordChar(c)) {
            kind = Kind::Word;
            while (end < text.size() && isWordChar(text[end]))
                ++end;
        } else if (c == '\'') {
            kind = Kind::Literal;
            end = quotedEnd(text, i, '\'', unclosed);
        } else if (c == '"') {
            kind = Kind::QuotedName;
            end = quotedEnd(text, i, '"', unclosed);
        } else if (c == '[') {
            kind = Kind::BracketName;
            end = quotedEnd(text, i, ']', unclosed);
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            kind = Kind::Comment;
            end = text.find('\n', i);
            end = end == std::string_view::npos ? text.size() : end;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            kind = Kind::Comment;
            end = blockCommentEnd(text, i, unclosed);
        }
        out.push_back(Piece{kind, std::string(text.substr(i, end - i)), unclosed});
        i = end;
    }
    return out;
}

std::string SqlScan::join(const std::vector<Piece>& pieces)
{
    std::string out;
    for (const Piece& p : pieces)
        out += p.text;
    return out;
}

size_t SqlScan::findNoCase(std::string_view text, std::string_view part, size_t from)
{
    if (part.empty())
        return from <= text.size() ? from : std::string_view::npos;
    for (size_t i = from; i + part.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < part.size() && upperChar(text[i + k]) == upperChar(part[k]))
            ++k;
        if (k == part.size())
            return i;
    }
    return std::string_view::npos;
}

std::string SqlScan::replaceAllNoCase(std::string_view text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return std::string(text);
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t hit = findNoCase(text, from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string SqlScan::trim(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b]))
        ++b;
    while (e > b && isSpace(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

} // namespace kvo
