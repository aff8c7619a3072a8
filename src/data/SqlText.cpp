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

} // namespace

std::string trim(std::string_view text)
{
    return std::string(trimmed(text, " "));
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
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                          [](char a, char b) { return upperChar(a) == upperChar(b); });
    return it != text.end();
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperChar(x) == upperChar(y); });
}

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
    if (value.find(quote) == std::string_view::npos)   // most values hold none: one copy
        return std::string(value);
    std::string out;
    out.reserve(value.size() + 2);
    for (char c : value) {
        out += c;
        if (c == quote)
            out += c;
    }
    return out;
}

std::string quoted(std::string_view value)
{
    return "'" + doubled(value, '\'') + "'";
}

std::optional<std::string> unquoted(std::string_view t)
{
    if (!t.empty() && (t[0] == 'N' || t[0] == 'n'))
        t.remove_prefix(1);
    if (t.size() < 2 || t.front() != '\'')
        return std::nullopt;
    std::string out;
    for (size_t i = 1; i < t.size();) {
        if (t[i] != '\'') {
            out += t[i++];
        } else if (i + 1 == t.size()) {
            return out;   // the closing apostrophe
        } else if (t[i + 1] == '\'') {
            out += '\'';
            i += 2;
        } else {
            return std::nullopt;   // an apostrophe inside that is not doubled
        }
    }
    return std::nullopt;
}

LikeText likeText(std::string_view text, bool bracketWildcard)
{
    LikeText out;
    out.pattern.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\' || (c == '[' && bracketWildcard)) {
            out.pattern += '\\';
            out.escaped = true;
        } else if (c == '\'') {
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
    if (!std::isfinite(value))
        return "0";
    if (value == 0.0)
        return "0";   // also for -0
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return buf;
}

} // namespace kvo::sqltext
