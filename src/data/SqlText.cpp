/*
 * Holds stateless text helpers for building and reading SQL: comparisons without regard to ASCII
 * case, quoting and unquoting of literals, LIKE patterns and number formatting. The comparisons
 * all fold case through `upperChar`, so they do not depend on the locale and bytes beyond ASCII
 * must match exactly. `quoted` and `doubled` share `appendDoubled`, and `unquoted` undoes what
 * `quoted` writes. Both forms of `generalNumber` end in the one that takes a double.
 */
#include "data/SqlText.h"
#include "platform/NumberText.h"
#include "platform/Trim.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kvo::sqltext {
namespace {

char upperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The value with each `quote` doubled, appended: the runs between them at once (most values hold
// none, one copy).
void appendDoubled(std::string& out, std::string_view value, char quote)
{
    for (size_t at = 0;;) {
        const size_t found = value.find(quote, at);
        if (found == std::string_view::npos) {
            out.append(value.substr(at));
            return;
        }
        // The run includes the quote found, and the next line adds its twin: D'Angelo is appended
        // as "D'", "'" and then "Angelo".
        out.append(value.substr(at, found + 1 - at));
        out += quote;
        at = found + 1;
    }
}

} // namespace

std::string trim(std::string_view text)
{
    return std::string(trimmed(text, " "));
}

// A tab or line break counts as content here.
bool blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upperChar(c);
    return out;
}

bool containsNoCase(std::string_view text, std::string_view part)
{
    if (part.empty())
        return true;
    // Asked of every statement run: the places of the first letter in either case are found by
    // find (a library scan), the rest compared only there.
    const char upper = upperChar(part.front());
    // A first character without case gets the same value in both, and one search then serves for
    // the two.
    const char lower = upper >= 'A' && upper <= 'Z' ? static_cast<char>(upper - 'A' + 'a') : upper;
    const std::string_view rest = part.substr(1);
    size_t nextUpper = text.find(upper), nextLower = lower == upper ? nextUpper : text.find(lower);
    for (;;) {
        const size_t at = std::min(nextUpper, nextLower);
        // `at` is the earliest candidate left, so when the part does not fit here it fits nowhere
        // later.
        if (at == std::string_view::npos || text.size() - at < part.size())
            return false;
        if (equalsNoCase(text.substr(at + 1, rest.size()), rest))
            return true;
        // Only the cursor just used moves on. For "MV_" in "xmMv_", the "m" at 1 fails, then the
        // "M" at 2 matches. This step must come before the next one, which may copy `nextUpper`.
        if (at == nextUpper)
            nextUpper = text.find(upper, at + 1);
        if (at == nextLower)
            nextLower = lower == upper ? nextUpper : text.find(lower, at + 1);
    }
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // The size test also guards std::equal, which reads as many characters of `b` as `a` has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperChar(x) == upperChar(y); });
}

// Matches one bare word; blanks or parentheses around it give false.
bool isTableHint(std::string_view word)
{
    static constexpr std::string_view hints[] = {"NOLOCK", "READUNCOMMITTED", "ROWLOCK", "UPDLOCK", "HOLDLOCK",
                                                 "TABLOCK", "TABLOCKX", "PAGLOCK", "READPAST", "XLOCK", "NOWAIT",
                                                 "READCOMMITTED", "REPEATABLEREAD", "SERIALIZABLE", "FASTFIRSTROW",
                                                 "NOEXPAND"};
    for (std::string_view h : hints)
        if (equalsNoCase(word, h))
            return true;
    return false;
}

std::string doubled(std::string_view value, char quote)
{
    std::string out;
    appendDoubled(out, value, quote);
    return out;
}

std::string quoted(std::string_view value)
{
    std::string out;
    // The exact size when the value holds no apostrophe. An empty value becomes ''.
    out.reserve(value.size() + 2);
    out += '\'';
    appendDoubled(out, value, '\'');
    out += '\'';
    return out;
}

std::optional<std::string> unquoted(std::string_view t)
{
    // Dropped without checking what follows: NULL becomes "ULL", which the next test refuses for
    // lacking an apostrophe.
    if (!t.empty() && (t[0] == 'N' || t[0] == 'n'))
        t.remove_prefix(1);
    if (t.size() < 2 || t.front() != '\'')
        return std::nullopt;
    std::string out;
    out.reserve(t.size() - 2);
    // Starts past the opening apostrophe. 'it''s' gives it's, and '' gives an empty text rather
    // than nullopt.
    for (size_t i = 1; i < t.size();) {
        if (t[i] != '\'') {
            // The run up to the next apostrophe at once.
            const size_t apostrofe = std::min(t.find('\'', i), t.size());
            out.append(t.substr(i, apostrofe - i));
            i = apostrofe;
        } else if (i + 1 == t.size()) {
            return out;   // the closing apostrophe
        } else if (t[i + 1] == '\'') {
            out += '\'';
            i += 2;
        } else {
            return std::nullopt;   // an apostrophe inside that is not doubled
        }
    }
    // The text ran out before a closing apostrophe, as in 'abc or in 'a'' where the last two count
    // as a doubled one.
    return std::nullopt;
}

// The result has no enclosing apostrophes; the caller adds them. Running it through `quoted` would
// double the inner ones again.
LikeText likeText(std::string_view text, bool bracketWildcard)
{
    LikeText out;
    out.pattern.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\' || (c == '[' && bracketWildcard)) {
            out.pattern += '\\';
            out.escaped = true;
        } else if (c == '\'') {
            // Doubling serves the literal, not LIKE, so `escaped` stays as it was: O'Neil becomes
            // O''Neil with no ESCAPE needed, while 5% becomes 5\% and needs it.
            out.pattern += '\'';
        }
        out.pattern += c;
    }
    return out;
}

std::string generalNumber(std::string_view text)
{
    return generalNumber(NumberText::leading(text).toDouble());
}

std::string generalNumber(double value)
{
    // Infinity and NaN would print as words, which are no number in a statement.
    if (!std::isfinite(value))
        return "0";
    if (value == 0.0)
        return "0";   // also for -0
    char buf[40];
    // Rounds to 15 significant digits and drops trailing zeros: 0.1 + 0.2 gives 0.3, and 1e20
    // gives 1E+20. The longest result is well under the buffer's 40 characters.
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return buf;
}

} // namespace kvo::sqltext
