/*
 * Answers small questions about single tokens: whether one is a keyword, a comparison or a name,
 * and what a name is without its quoting. The functions keep no state, and isName builds on
 * isKeyword.
 */
#pragma once
// Words and names as the T-SQL rules read them (shared by the rules' files).
#include "data/ado/sqlite/TsqlToken.h"
#include <cstddef>
#include <string>
#include <string_view>

namespace kvo::ado::sqlite::tsql {

using Kind = TsqlToken::Kind;
inline constexpr size_t npos = static_cast<size_t>(-1);

inline bool isKeyword(const TsqlToken& t)
{
    return t.isAnyWord({"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "AS", "ON", "JOIN", "INNER", "OUTER", "CROSS",
                     "FULL", "GROUP", "ORDER", "BY", "HAVING", "UNION", "ALL", "DISTINCT", "TOP", "INTO", "VALUES",
                     "SET", "UPDATE", "INSERT", "DELETE", "WHEN", "THEN", "ELSE", "END", "IN", "IS", "LIKE",
                     "BETWEEN", "EXISTS", "ESCAPE", "COLLATE", "ASC", "DESC", "LIMIT", "OFFSET", "WITH", "CREATE",
                     "TABLE", "DROP", "ALTER", "ADD", "DEFAULT", "CONSTRAINT", "PRIMARY", "KEY", "REFERENCES",
                     "CHECK", "UNIQUE", "INDEX", "VIEW", "IF", "PERCENT", "LEFT", "RIGHT", "EXCEPT", "INTERSECT",
                     "CASE", "RETURN", "BEGIN", "WHILE", "DECLARE", "EXEC", "EXECUTE", "PRINT", "GO"});
}

// = < > <= >= <> != ==. Small enough to inline: every literal asks it of its neighbours.
inline bool isComparison(const TsqlToken& t)
{
    if (t.kind != Kind::Symbol)
        return false;
    const std::string_view s = t.text;
    if (s.size() == 1)
        return s[0] == '=' || s[0] == '<' || s[0] == '>';
    // The first half takes "<=" and "<>", the second ">=", "!=" and "==". Other pairs the
    // tokenizer joins, such as "||", give false.
    return s.size() == 2
           && ((s[0] == '<' && (s[1] == '=' || s[1] == '>')) || (s[1] == '=' && (s[0] == '>' || s[0] == '!' || s[0] == '=')));
}

inline bool isName(const TsqlToken& t)
{
    // Quoting lifts the keyword test: [Order] is a name, while a plain ORDER is not.
    return (t.kind == Kind::Word && !isKeyword(t)) || t.kind == Kind::QuotedName;
}

// A name without its brackets or double quotes.
inline std::string bare(std::string_view name)
{
    // The size test keeps a lone "[" or double quote as it is, since front and back would be the
    // same character. Both ends must be of one kind, so text with only an opening mark also comes
    // back unchanged.
    if (name.size() >= 2 && ((name.front() == '[' && name.back() == ']') || (name.front() == '"' && name.back() == '"')))
        name = name.substr(1, name.size() - 2);
    return std::string(name);
}

} // namespace kvo::ado::sqlite::tsql
