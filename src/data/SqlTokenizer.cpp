/*
 * Splits a statement text into tokens, one per call of `next`. Each call looks up the class of the
 * character at `i_`, consumes the whole run that character begins, and leaves `i_` just past it.
 * Tokens are views into the text, without copies, so the text must outlive them. Every branch
 * consumes at least one character and adjoining tokens leave no gap, which is why a loop over
 * `next` ends and the tokens joined give back the input. `markers` is such a loop, counting the
 * "?" tokens.
 */
#include "data/SqlTokenizer.h"
#include "data/SqlText.h"
#include <array>
#include <cstring>

namespace kvo {
namespace {

// What a character can begin; a table, as every character of a long text is looked at.
enum Class : unsigned char { Other, Blank, Minus, Slash, Quote, NLetter, DoubleQuote, Bracket, Digit, Dot, WordChar, Question };

// Built at compile time. Characters not assigned below stay 0, which is Other, and become symbols.
constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> c{};
    for (unsigned char b : {' ', '\t', '\r', '\n', '\f', '\v'})
        c[b] = Blank;
    // Letters, digits, "_", "@" (variables, "@Admin_"), "#" (temporary tables), "$" and any byte
    // beyond ASCII make words.
    for (int b = 'a'; b <= 'z'; ++b)
        c[b] = c[b - 'a' + 'A'] = WordChar;
    for (int b = 0x80; b < 0x100; ++b)
        c[b] = WordChar;
    for (unsigned char b : {'_', '@', '#', '$'})
        c[b] = WordChar;
    for (int b = '0'; b <= '9'; ++b)
        c[b] = Digit;
    // Must follow the letter loop, which has just made these two WordChar. They need a class of
    // their own because an apostrophe after them makes a string.
    c['N'] = c['n'] = NLetter;
    c['-'] = Minus;
    c['/'] = Slash;
    c['\''] = Quote;
    c['"'] = DoubleQuote;
    c['['] = Bracket;
    c['.'] = Dot;
    c['?'] = Question;
    return c;
}();

Class classOf(char c)
{
    // Where char is signed, a byte from 0x80 up would be a negative index without the cast to
    // unsigned char.
    return static_cast<Class>(kClasses[static_cast<unsigned char>(c)]);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What may continue a word, which is wider than what may begin one: digits count here, so "CAJA2"
// is one word.
bool isWordChar(char c)
{
    const Class k = classOf(c);
    return k == WordChar || k == NLetter || k == Digit;
}

// Index past the quote `close` that ends the quoted text opened at `open` (a doubled quote stays
// inside); the text's end, marked unclosed, without one.
size_t quotedEnd(std::string_view s, size_t open, char close, SqlToken& t)
{
    const size_t n = s.size();
    size_t j = open + 1;
    while (j < n) {
        // A run without the quote is skipped at once: a long literal costs no loop of its own.
        const void* q = std::memchr(s.data() + j, close, n - j);
        if (!q)
            break;
        j = static_cast<size_t>(static_cast<const char*>(q) - s.data());
        // In 'a''b' the search stops at 2, sees the pair and goes on from 4, then finds the
        // closing quote at 5 and returns 6. A quote that is the text's last character has no twin
        // and closes.
        if (j + 1 < n && s[j + 1] == close) {
            j += 2;
            continue;
        }
        return j + 1;
    }
    t.unclosed = true;
    return n;
}

// One symbol character, or one of <= >= <> != || !< !> ==.
size_t symbolEnd(std::string_view s, size_t i)
{
    if (i + 1 >= s.size())
        return i + 1;
    const char a = s[i], b = s[i + 1];
    // Other operators come out as separate characters: "+=" is two symbols, and "<=>" is "<=" and
    // ">".
    const bool pair = (a == '<' && (b == '=' || b == '>')) || (a == '>' && b == '=')
                      || (a == '!' && (b == '=' || b == '<' || b == '>')) || (a == '|' && b == '|') || (a == '=' && b == '=');
    return i + (pair ? 2 : 1);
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
    // The caller reuses `t` from call to call, and the branches set these flags without clearing
    // an earlier token's.
    t.lineBreak = false;
    t.unclosed = false;
    const char c = s[i];
    // At the text's last character this is '\0', which matches none of the tests on `after`.
    const char after = i + 1 < n ? s[i + 1] : '\0';
    switch (classOf(c)) {
    case Blank:
        t.kind = SqlToken::Kind::Space;
        while (i < n && classOf(s[i]) == Blank) {
            t.lineBreak = t.lineBreak || s[i] == '\r' || s[i] == '\n';
            ++i;
        }
        break;
    case Minus:
        if (after != '-') {
            t.kind = SqlToken::Kind::Symbol;
            i = symbolEnd(s, i);
            break;
        }
        // Up to the line's end, which may be a carriage return alone.
        t.kind = SqlToken::Kind::Comment;
        // The line break is left for the Space token that follows, which is where `lineBreak` is
        // reported.
        while (i < n && s[i] != '\n' && s[i] != '\r')
            ++i;
        break;
    case Slash: {
        if (after != '*') {
            t.kind = SqlToken::Kind::Symbol;
            i = symbolEnd(s, i);
            break;
        }
        t.kind = SqlToken::Kind::Comment;
        int depth = 0;
        // Assumed until the outermost comment closes; running out of text leaves it set.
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
        break;
    }
    case Quote:
        t.kind = SqlToken::Kind::String;
        i = quotedEnd(s, i, '\'', t);
        break;
    case DoubleQuote:
        t.kind = SqlToken::Kind::QuotedName;
        i = quotedEnd(s, i, '"', t);
        break;
    case Bracket:
        t.kind = SqlToken::Kind::QuotedName;
        i = quotedEnd(s, i, ']', t);
        break;
    case Dot:
        // A point begins a number only before a digit: ".5" is a number, the point in
        // "dbo.MA_CUENTAS" a symbol.
        if (!isDigit(after)) {
            t.kind = SqlToken::Kind::Symbol;
            i = symbolEnd(s, i);
            break;
        }
        [[fallthrough]];
    case Digit:
        t.kind = SqlToken::Kind::Number;
        // Points are not counted, so "1.2.3" is a single Number.
        while (i < n && (isDigit(s[i]) || s[i] == '.'))
            ++i;
        if (i < n && (s[i] == 'e' || s[i] == 'E')) {
            size_t j = i + 1;
            if (j < n && (s[j] == '+' || s[j] == '-'))
                ++j;
            // The exponent is taken only when it has a digit. "1e-3" is one token, while "1e" is
            // the number 1 and the word "e".
            if (j < n && isDigit(s[j])) {
                i = j;
                while (i < n && isDigit(s[i]))
                    ++i;
            }
        }
        break;
    case NLetter:
        // Applies to an N that starts the token. In "xN'a'" the N has already been consumed by the
        // word "xN", and a plain string follows.
        if (after == '\'') {
            t.kind = SqlToken::Kind::String;
            i = quotedEnd(s, i + 1, '\'', t);
            break;
        }
        [[fallthrough]];
    case WordChar:
        t.kind = SqlToken::Kind::Word;
        while (i < n && isWordChar(s[i]))
            ++i;
        break;
    case Question:
        t.kind = SqlToken::Kind::Param;
        ++i;
        break;
    default:
        t.kind = SqlToken::Kind::Symbol;
        i = symbolEnd(s, i);
        break;
    }
    // Runs from the token's start, so quotes, comment marks and the N prefix are included.
    t.text = std::string_view(s.data() + b, i - b);
    i_ = i;
    return true;
}

size_t SqlTokenizer::markers(std::string_view text)
{
    size_t n = 0;
    SqlTokenizer lexer(text);
    for (SqlToken t; lexer.next(t);)
        n += t.kind == SqlToken::Kind::Param ? 1 : 0;
    return n;
}

} // namespace kvo
