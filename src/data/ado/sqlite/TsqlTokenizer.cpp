/*
 * Cuts T-SQL text into tokens in one pass from left to right. The character at i, with the next
 * one where needed, picks a branch; that branch moves i past the token and pushes the span from b
 * to i. Blanks and comments become tokens too, so the token texts joined in order give back the
 * input. The order of the branches matters, since several of them accept the same first character.
 */
#include "data/ado/sqlite/TsqlTokenizer.h"
#include <cctype>

namespace kvo::ado::sqlite {
namespace {

// Bytes from 0x80 up count as word characters, so a UTF-8 letter of several bytes stays whole
// inside its word.
bool wordChar(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '@' || c == '#' || c == '$' || c >= 0x80;
}

} // namespace

bool TsqlToken::isWord(std::string_view upper) const
{
    // Only plain words match, so [select] is not the word SELECT. The size test also keeps
    // upper[i] in range. The argument must come in capitals, as only the token's side is folded.
    if (kind != Kind::Word || text.size() != upper.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(upper[i]))
            return false;
    return true;
}

std::vector<TsqlToken> tokenizeTsql(std::string_view s)
{
    std::vector<TsqlToken> out;
    out.reserve(s.size() / 3 + 4);
    size_t i = 0;
    const size_t n = s.size();
    auto push = [&](TsqlToken::Kind k, size_t b, size_t e, bool lb = false) {
        TsqlToken t;
        t.kind = k;
        t.text = s.substr(b, e - b);
        t.lineBreak = lb;
        out.push_back(std::move(t));
    };
    // For 'it''s' with b = 0, the pair at 3 and 4 is skipped and the quote at 6 closes, which
    // gives 7.
    auto quoted = [&](size_t b, char close) {   // index past the closing quote (doubled quotes stay inside)
        size_t j = b + 1;
        while (j < n) {
            if (s[j] == close) {
                if (j + 1 < n && s[j + 1] == close) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t b = i;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            bool lb = false;
            while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '\f' || s[i] == '\v')) {
                lb = lb || s[i] == '\r' || s[i] == '\n';
                ++i;
            }
            push(TsqlToken::Kind::Space, b, i, lb);
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            // Stops before the line break, which goes to the Space token that follows and sets
            // lineBreak there.
            while (i < n && s[i] != '\n' && s[i] != '\r')
                ++i;
            push(TsqlToken::Kind::Comment, b, i, false);
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            int depth = 0;
            bool lb = false;
            while (i < n) {
                if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
                    ++depth;
                    i += 2;
                } else if (s[i] == '*' && i + 1 < n && s[i + 1] == '/') {
                    i += 2;
                    if (--depth == 0)
                        break;
                } else {
                    lb = lb || s[i] == '\n' || s[i] == '\r';
                    ++i;
                }
            }
            push(TsqlToken::Kind::Comment, b, i, lb);
        } else if (c == '\'') {
            i = quoted(i, '\'');
            push(TsqlToken::Kind::String, b, i);
        } else if ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\''
                   && (out.empty() || out.back().kind != TsqlToken::Kind::Word || b == 0
                       || !wordChar(static_cast<unsigned char>(s[b - 1])))) {
            // The scan starts at the quote, one past the N, while b keeps the N in the token. The
            // word branch below would split the N from its string.
            i = quoted(i + 1, '\'');
            push(TsqlToken::Kind::String, b, i);
        } else if (c == '"') {
            i = quoted(i, '"');
            push(TsqlToken::Kind::QuotedName, b, i);
        } else if (c == '[') {
            i = quoted(i, ']');
            push(TsqlToken::Kind::QuotedName, b, i);
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            // Digits are word characters too, so this branch must come before the word branch:
            // 1abc gives the number 1 and the word abc.
            while (i < n && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'))
                ++i;
            // The exponent is taken only when a digit follows it: 1e-5 is one number, but 1e-x
            // gives 1, e, - and x.
            if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (s[j] == '+' || s[j] == '-'))
                    ++j;
                if (j < n && std::isdigit(static_cast<unsigned char>(s[j]))) {
                    i = j;
                    while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
                        ++i;
                }
            }
            push(TsqlToken::Kind::Number, b, i);
        } else if (wordChar(c)) {
            while (i < n && wordChar(static_cast<unsigned char>(s[i])))
                ++i;
            push(TsqlToken::Kind::Word, b, i);
        } else if (c == '?') {
            ++i;
            push(TsqlToken::Kind::Param, b, i);
        } else {
            static constexpr std::string_view twoChar[] = {"<=", ">=", "<>", "!=", "||", "!<", "!>", "=="};
            size_t len = 1;
            // Pairs are joined here because isComparison looks for "<=" or "<>" in a single token.
            if (i + 1 < n)
                for (std::string_view t : twoChar)
                    if (s[i] == t[0] && s[i + 1] == t[1])
                        len = 2;
            i += len;
            push(TsqlToken::Kind::Symbol, b, i);
        }
    }
    return out;
}

} // namespace kvo::ado::sqlite
