#include "data/SqlTokenizer.h"
#include "data/SqlText.h"
#include <cstring>

namespace kvo {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Letters, digits, "_", "@" (variables, "@Admin_"), "#" (temporary tables), "$" and any byte
// beyond ASCII.
bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '@' || c == '#'
        || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

} // namespace

bool SqlTokenizer::next(SqlToken& t)
{
    const std::string_view s = s_;
    const size_t n = s.size();
    size_t i = i_;
    if (i >= n)
        return false;
    const size_t b = i;
    const char c = s[i];
    t.lineBreak = false;
    t.unclosed = false;
    // Index past the quote closing the one at `open` (a doubled quote stays inside).
    auto quoted = [&](size_t open, char close) {
        size_t j = open + 1;
        while (j < n) {
            // A run without the quote is skipped at once: a long literal costs no loop of its own.
            const void* q = std::memchr(s.data() + j, close, n - j);
            if (!q)
                break;
            j = static_cast<size_t>(static_cast<const char*>(q) - s.data());
            if (j + 1 < n && s[j + 1] == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        t.unclosed = true;
        return n;
    };
    if (isBlank(c)) {
        t.kind = SqlToken::Kind::Space;
        while (i < n && isBlank(s[i])) {
            t.lineBreak = t.lineBreak || s[i] == '\r' || s[i] == '\n';
            ++i;
        }
    } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
        // Up to the line's end, which may be a carriage return alone.
        t.kind = SqlToken::Kind::Comment;
        while (i < n && s[i] != '\n' && s[i] != '\r')
            ++i;
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
        t.kind = SqlToken::Kind::Comment;
        int depth = 0;
        t.unclosed = true;
        while (i < n) {
            if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
                ++depth;
                i += 2;
            } else if (s[i] == '*' && i + 1 < n && s[i + 1] == '/') {
                i += 2;
                if (--depth == 0) {
                    t.unclosed = false;
                    break;
                }
            } else {
                t.lineBreak = t.lineBreak || s[i] == '\n' || s[i] == '\r';
                ++i;
            }
        }
    } else if (c == '\'') {
        t.kind = SqlToken::Kind::String;
        i = quoted(i, '\'');
    } else if ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'') {
        t.kind = SqlToken::Kind::String;
        i = quoted(i + 1, '\'');
    } else if (c == '"') {
        t.kind = SqlToken::Kind::QuotedName;
        i = quoted(i, '"');
    } else if (c == '[') {
        t.kind = SqlToken::Kind::QuotedName;
        i = quoted(i, ']');
    } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(s[i + 1]))) {
        t.kind = SqlToken::Kind::Number;
        while (i < n && (isDigit(s[i]) || s[i] == '.'))
            ++i;
        if (i < n && (s[i] == 'e' || s[i] == 'E')) {
            size_t j = i + 1;
            if (j < n && (s[j] == '+' || s[j] == '-'))
                ++j;
            if (j < n && isDigit(s[j])) {
                i = j;
                while (i < n && isDigit(s[i]))
                    ++i;
            }
        }
    } else if (isWordChar(c)) {
        t.kind = SqlToken::Kind::Word;
        while (i < n && isWordChar(s[i]))
            ++i;
    } else if (c == '?') {
        t.kind = SqlToken::Kind::Param;
        ++i;
    } else {
        static constexpr std::string_view twoChar[] = {"<=", ">=", "<>", "!=", "||", "!<", "!>", "=="};
        t.kind = SqlToken::Kind::Symbol;
        size_t len = 1;
        if (i + 1 < n && c != ',' && c != '(' && c != ')')   // the commonest symbols begin no pair
            for (std::string_view two : twoChar)
                if (s[i] == two[0] && s[i + 1] == two[1])
                    len = 2;
        i += len;
    }
    t.text = s.substr(b, i - b);
    i_ = i;
    return true;
}

} // namespace kvo
