#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kvo::sqltext {

// Small text rules shared by the statement builders and the query helpers.

// Blanks (spaces only, as the statements are written) removed at both ends.
std::string trim(std::string_view text);
// Whether `text` is blanks only, or nothing: what trim empties, told without making the trimmed text.
bool blank(std::string_view text);
// ASCII upper case; statement keywords and table names are compared this way.
std::string upper(std::string_view text);
// Whether `text` holds `part`, ignoring ASCII case.
bool containsNoCase(std::string_view text, std::string_view part);
bool equalsNoCase(std::string_view a, std::string_view b);

// A table hint of T-SQL ("NOLOCK" in "WITH (NOLOCK)"), which other engines refuse.
bool isTableHint(std::string_view word);

// The value with every occurrence of `quote` doubled, so that it stays inside a literal
// enclosed by that quote character ("D'Angelo" -> "D''Angelo").
std::string doubled(std::string_view value, char quote = '\'');
// The value as a text literal: between apostrophes, inner apostrophes doubled.
std::string quoted(std::string_view value);
// The text inside a literal ('...' or N'...'), its doubled apostrophes made single; nullopt for
// anything else (NULL, a number, an unclosed quote).
std::optional<std::string> unquoted(std::string_view literal);

// A typed text as the inside of a LIKE pattern that matches it literally: apostrophes doubled,
// and "%", "_", the escape character "\" and (where brackets are a wildcard, as on SQL Server)
// "[" each preceded by "\". When `escaped`, the pattern needs " ESCAPE '\'" after it.
struct LikeText {
    std::string pattern;
    bool escaped = false;
};
LikeText likeText(std::string_view text, bool bracketWildcard = true);

// A number read from text by the program's number reader (leading number, "." as the point,
// 0 when there is none) and written back in general form: no grouping, "." as the point,
// at most 15 significant digits, no blanks.
std::string generalNumber(std::string_view text);
std::string generalNumber(double value);

} // namespace kvo::sqltext
