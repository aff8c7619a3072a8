/*
 * Builds the statement for a new search by splitting the current one into a head and a tail,
 * adding a LIKE condition to the head and putting the tail back. The list and tree variants share
 * cut, glue and likeLiteral, and differ in the tails they recognise and in how they choose the
 * field. The returned statement serves as the base of the next search, so successive searches keep
 * narrowing.
 */
#include "lookup/NarrowingStatement.h"
#include "data/SqlText.h"
#include "platform/Trim.h"
#include <algorithm>

namespace kvo {
namespace {

// Byte position of the first `word` (ASCII, any case) in `text`; npos when absent.
std::size_t findNoCase(std::string_view text, std::string_view word)
{
    // The position is found in upper-cased copies but used to cut the original text, so it relies
    // on upper keeping byte positions unchanged.
    return sqltext::upper(text).find(sqltext::upper(word));
}

// The statement cut before its first `word` (any case): the base and the tail.
bool cut(const std::string& sql, const char* word, std::string& base, std::string& tail)
{
    const std::size_t at = findNoCase(sql, word);
    if (at == std::string::npos)
        return false;
    base = sql.substr(0, at);
    tail = sql.substr(at);
    return true;
}

std::string glue(const std::string& sql)
{
    return sqltext::containsNoCase(sql, "where") ? " and " : " where ";
}

} // namespace

std::string NarrowingStatement::table(const std::string& sql)
{
    const std::size_t p = findNoCase(sql, "from");
    if (p == std::string::npos)
        return {};
    // From the character after "from" up to the first blank after that one.
    const std::size_t start = p + 4;
    // The search starts one past the character after "from", or that blank itself would end the
    // name. In "SELECT * FROM Clientes WHERE", "from" is at 9, start is 13 and the next blank is
    // at 22, so " Clientes" is cut and then trimmed.
    const std::size_t blank = sql.find(' ', start + 1);
    return std::string(trimmed(std::string_view(sql).substr(start, blank == std::string::npos ? std::string::npos : blank - start)));
}

std::string NarrowingStatement::likeLiteral(const std::string& before, const std::string& text,
                                            const std::string& after, bool wildcardStar)
{
    sqltext::LikeText like = sqltext::likeText(text);
    // This runs after the escaping, so the "%" made from "*" stays a wildcard while a "%" the user
    // typed is already escaped.
    if (wildcardStar)
        std::replace(like.pattern.begin(), like.pattern.end(), '*', '%');
    std::string literal = "'" + before + like.pattern + after + "'";
    if (like.escaped)
        literal += " ESCAPE '\\'";
    return literal;
}

NarrowingStatement::Result NarrowingStatement::list(const std::string& sql, const std::string& base,
                                                    const std::string& field, const std::string& text,
                                                    bool contains)
{
    std::string head = base;
    std::string tail;
    // GROUP BY is tried first because it stands before ORDER BY in a statement: cutting there
    // keeps both clauses in the tail. A failed cut leaves head and tail untouched.
    if (!cut(sql, "group by", head, tail) && !cut(sql, "order by", head, tail))
        head = base;

    // The field is qualified when the head mentions one of these tables followed by a dot;
    // v_ma_articulos wins when both appear.
    std::string prefix;
    if (sqltext::containsNoCase(head, "v_ma_articulos."))
        prefix = "v_ma_articulos.";
    else if (sqltext::containsNoCase(head, "stk_ma_articulos."))
        prefix = "stk_ma_articulos.";

    const std::string like = contains ? likeLiteral("%", text, "%", false) : likeLiteral("", text, "%", true);
    return {head + glue(sql) + prefix + field + " like " + like + " " + tail, tail};
}

NarrowingStatement::Result NarrowingStatement::tree(const std::string& sql, const std::string& base,
                                                    const std::string& text)
{
    std::string head = base;
    std::string tail;
    if (!cut(sql, "order by", head, tail))
        head = base;
    return {head + glue(head) + "Descripcion like " + likeLiteral("%", text, "%", false) + " " + tail, tail};
}

} // namespace kvo
