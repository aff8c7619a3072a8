#include "lookup/NarrowingStatement.h"
#include "lookup/LookupText.h"

namespace kvo {
namespace {

constexpr char kEscape = '\\';

// The statement cut before its first `word` (any case): the base and the tail.
bool cut(const std::string& sql, const char* word, std::string& base, std::string& tail)
{
    const std::size_t at = lookuptext::findNoCase(sql, word);
    if (at == std::string::npos)
        return false;
    base = sql.substr(0, at);
    tail = sql.substr(at);
    return true;
}

std::string glue(const std::string& sql)
{
    return lookuptext::findNoCase(sql, "where") == std::string::npos ? " where " : " and ";
}

} // namespace

std::string NarrowingStatement::table(const std::string& sql)
{
    const std::size_t p = lookuptext::findNoCase(sql, "from");
    if (p == std::string::npos)
        return {};
    // From the character after "from" up to the first blank after that one.
    const std::size_t start = p + 4;
    const std::size_t blank = sql.find(' ', start + 1);
    return lookuptext::trim(sql.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
}

std::string NarrowingStatement::likeLiteral(const std::string& before, const std::string& text,
                                            const std::string& after, bool wildcardStar)
{
    std::string body;
    bool escaped = false;
    for (char c : text) {
        switch (c) {
        case '\'':
            body += "''";
            break;
        case '%':
        case '_':
        case '[':
        case kEscape:
            body += kEscape;
            body += c;
            escaped = true;
            break;
        case '*':
            body += wildcardStar ? '%' : '*';
            break;
        default:
            body += c;
        }
    }
    std::string literal = "'" + before + body + after + "'";
    if (escaped)
        literal += " ESCAPE '\\'";
    return literal;
}

NarrowingStatement::Result NarrowingStatement::list(const std::string& sql, const std::string& base,
                                                    const std::string& field, const std::string& text,
                                                    bool contains)
{
    std::string head = base;
    std::string tail;
    if (!cut(sql, "group by", head, tail) && !cut(sql, "order by", head, tail))
        head = base;

    std::string prefix;
    if (lookuptext::findNoCase(head, "v_ma_articulos.") != std::string::npos)
        prefix = "v_ma_articulos.";
    else if (lookuptext::findNoCase(head, "stk_ma_articulos.") != std::string::npos)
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
