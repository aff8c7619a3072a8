/*
 * Turns a host's SELECT into the statements a paged grid runs, by finding FROM, WHERE and ORDER BY
 * in its text. tableName and condition cut parts out, ArmarWhere adds the search filter and
 * keyOrder completes the sort; pageStatement then assembles them, through ArmarFromPaginado or a
 * dialect. Page and count statements both take their WHERE from ArmarWhere, so a change there
 * affects both. The builders do not call refusal, so a caller has to ask it first.
 */
#include "dbgrid/PageSql.h"
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include "data/ado/Dialect.h"
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace kvo {
namespace {

const std::string kSegundaLinea = "De persistir el inconveniente comuníquese con el administrador del sistema.";

std::string trimRight(const std::string& text)
{
    size_t e = text.find_last_not_of(" \t\r\n");
    return e == std::string::npos ? std::string() : text.substr(0, e + 1);
}

std::string keyName(const std::string& clave)
{
    return clave.empty() ? std::string("ID") : clave;
}

// Reduces a sort term to a name that can be compared: "[Codigo] Desc" and "Codigo" both give
// "Codigo".
std::string bareName(std::string term)
{
    term = SqlScan::trim(term);
    for (const char* dir : {" asc", " desc"}) {
        const std::string d = dir;
        if (term.size() > d.size() && sqltext::equalsNoCase(term.substr(term.size() - d.size()), d)) {
            term = SqlScan::trim(term.substr(0, term.size() - d.size()));
            break;
        }
    }
    std::erase(term, '[');
    std::erase(term, ']');
    return term;
}

// Gives the terms without the words Order by; a text that lacks those words is taken as the list
// itself.
std::string orderList(const std::string& orderBy)
{
    std::string list = SqlScan::trim(orderBy);
    if (list.size() >= 8 && sqltext::equalsNoCase(list.substr(0, 8), "Order by"))
        list = SqlScan::trim(list.substr(8));
    return list;
}

// A column name alone ("ID", "[Fecha de alta]"), which a qualifier may go before.
bool plainName(const std::string& term)
{
    // The first closing bracket must be the last character, so "[a].[b]" is not taken for one
    // name.
    if (term.size() >= 2 && term.front() == '[' && term.back() == ']')
        return term.find(']') == term.size() - 1;
    if (term.empty() || std::isdigit(static_cast<unsigned char>(term.front())))
        return false;
    // A dot, blank or parenthesis fails here, which keeps expressions and names already qualified
    // from getting a qualifier; bytes from 0x80 up let accented UTF-8 letters through.
    return std::all_of(term.begin(), term.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
    });
}

// The term split into what it orders by and its direction (" Asc", " Desc" or nothing).
std::pair<std::string, std::string> termParts(const std::string& term)
{
    // Unlike bareName, this keeps the brackets and the direction as written, because both parts go
    // back into the SQL.
    std::string t = SqlScan::trim(term);
    for (const char* dir : {" asc", " desc"}) {
        const std::string d = dir;
        if (t.size() > d.size() && sqltext::equalsNoCase(t.substr(t.size() - d.size()), d))
            return {SqlScan::trim(t.substr(0, t.size() - d.size())), t.substr(t.size() - d.size())};
    }
    return {t, {}};
}

} // namespace

std::string PageSql::qualifiedOrder(const std::string& orderBy, const std::string& qualifier)
{
    const std::string list = orderList(orderBy);
    if (list.empty())
        return orderBy;
    std::string out;
    for (const std::string& term : SqlScan::listItems(list)) {
        // With the qualifier Paginacion, "[Fecha] Desc, ID" becomes "Paginacion.[Fecha] Desc,
        // Paginacion.ID".
        auto [what, direction] = termParts(term);
        if (plainName(what))
            what = qualifier + "." + what;
        out += (out.empty() ? "" : ", ") + what + direction;
    }
    return " Order by " + out;
}

std::optional<std::string> PageSql::refusal(const std::string& sql)
{
    if (sqltext::containsNoCase(sql, " join "))
        return "El objeto KvoDbGrid no admite la palabra reservada ''JOIN'' dentro de la sentencia SQL de selección.\n"
            + kSegundaLinea;
    if (sqltext::containsNoCase(sql, " group by "))
        return "El objeto KvoDbGrid no admite la palabra reservada ''GROUP BY'' dentro de la sentencia SQL de "
               "selección.\n"
            + kSegundaLinea;
    return std::nullopt;
}

std::string PageSql::tableName(const std::string& sql, const std::string& fromWord)
{
    size_t p = SqlScan::findNoCase(sql, fromWord);
    if (p == std::string::npos)
        return {};
    size_t b = sql.find_first_not_of(" \t\r\n", p + fromWord.size());
    if (b == std::string::npos)
        return {};
    size_t e = sql.find_first_of(" \t\r\n", b);
    return sql.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

std::string PageSql::condition(const std::string& sql)
{
    size_t p = SqlScan::findNoCase(sql, "WHERE");
    if (p == std::string::npos)
        return {};
    // The search starts at WHERE, so an earlier match cannot make the length below negative; the 5
    // is the length of the word WHERE.
    size_t e = SqlScan::findNoCase(sql, "order by", p);
    return SqlScan::trim(sql.substr(p + 5, e == std::string::npos ? std::string::npos : e - p - 5));
}

// The filter is added as it comes, so one with an OR needs its own parentheses. "WHERE a=1 OR b=2"
// with the filter "c=3" gives "WHERE (a=1 OR b=2) AND c=3".
std::string PageSql::ArmarWhere(const std::string& sql, const std::string& filtro)
{
    size_t p = SqlScan::findNoCase(sql, "WHERE");
    if (p == std::string::npos)
        return filtro.empty() ? std::string() : " where " + filtro;
    size_t e = SqlScan::findNoCase(sql, "order by", p);
    std::string propio = sql.substr(p, e == std::string::npos ? std::string::npos : e - p);
    if (filtro.empty())
        return propio;
    // The SELECT's own condition in parentheses: an OR in it must not swallow the search.
    return propio.substr(0, 5) + " (" + condition(sql) + ") AND " + filtro;
}

std::string PageSql::keyOrder(const std::string& orderBy, const std::string& clave)
{
    const std::string k = keyName(clave);
    const std::string list = orderList(orderBy);
    if (list.empty())
        return " Order by " + k;
    // A key already among the terms, in either direction and with or without brackets, leaves the
    // order as it is; otherwise " Order by Nombre Asc " becomes " Order by Nombre Asc, ID".
    for (const std::string& term : SqlScan::listItems(list))
        if (sqltext::equalsNoCase(bareName(term), bareName(k)))
            return orderBy;
    return trimRight(orderBy) + ", " + k;
}

// The innermost query lists the keys of the rows to skip, and the query around it takes the next
// pageSize rows whose key is not among them. Both need the same order, or pages would overlap. The
// key has to be unique and not null: a NULL in the NOT IN list leaves the page without rows, and a
// repeated key drops its other rows too.
std::string PageSql::ArmarFromPaginado(const PageRequest& r, PageEngine engine)
{
    const std::string t = tableName(r.sql);
    const std::string k = keyName(r.clave);
    const std::string s = std::to_string(r.pageSize);
    // Rows to skip: page 3 with 50 rows a page gives 100. The cast widens before the
    // multiplication, since long has 32 bits on some platforms.
    const std::string n = std::to_string((static_cast<int64_t>(r.pagina) - 1) * r.pageSize);
    const std::string w = ArmarWhere(r.sql, r.filtro);
    const std::string o = keyOrder(r.orderBy, k);
    // Any find but 1 narrows the rows before the page is cut; with find 1 the WHERE that
    // pageStatement appends filters the rows of the page.
    const std::string a = (r.find != 1 && !r.filtro.empty()) ? " and " + r.filtro : std::string();
    const std::string propia = condition(r.sql);
    // The parentheses keep an OR in the SELECT's own condition from undoing the NOT IN before it.
    const std::string b = propia.empty() ? std::string() : " and (" + propia + ")";

    if (engine == PageEngine::Oracle)
        // ROWNUM is given before ORDER BY is applied: each limit wraps an ordered query.
        return " FROM (SELECT * FROM (SELECT *  FROM " + t + " WHERE " + k + " NOT IN (SELECT " + k + " FROM (SELECT "
            + k + " FROM " + t + " " + w + " " + o + ") WHERE ROWNUM<=" + n + ") " + a + b + " " + o
            + ") WHERE ROWNUM<=" + s + ")  Paginacion ";
    return " FROM (SELECT TOP " + s + " *  FROM " + t + " WHERE " + k + " NOT IN (SELECT TOP " + n + " " + k + " FROM "
        + t + " " + w + " " + o + ") " + a + b + " " + o + ") AS Paginacion ";
}

std::string PageSql::pageStatement(const std::string& columnas, const PageRequest& r, PageEngine engine,
                                   const ado::Dialect* dialect)
{
    if (isExec(r.sql))
        return r.sql;
    const std::string w = ArmarWhere(r.sql, r.filtro);
    const std::string o = keyOrder(r.orderBy, r.clave);
    // The select list shows date columns converted to text under their own names: the order
    // names the table's columns, so that dates sort as dates.
    if (engine == PageEngine::Dialect && dialect) {
        const std::string t = tableName(r.sql);
        const std::string select = "SELECT  " + columnas + " FROM " + t + " " + w;
        const int64_t salto = (static_cast<int64_t>(r.pagina) - 1) * r.pageSize;
        return dialect->pageStatement(trimRight(select), orderList(qualifiedOrder(o, t)), static_cast<long>(salto),
                                      r.pageSize);
    }
    // The order is stated again outside because SQL does not promise that the order of a derived
    // table survives in the outer query.
    return "SELECT  " + columnas + " " + ArmarFromPaginado(r, engine) + w + " " + qualifiedOrder(o, "Paginacion");
}

std::string PageSql::countStatement(const std::string& sql, const std::string& filtro)
{
    return "SELECT COUNT(*) FROM " + tableName(sql) + " " + ArmarWhere(sql, filtro);
}

// Only the first SELECT word is changed: "SELECT DISTINCT TOP 10 a" becomes "SELECT DISTINCT TOP 0
// a", and "SELECT a" becomes "SELECT TOP 0 a".
std::string PageSql::fieldQuery(const std::string& sql)
{
    if (isExec(sql))
        return sql;
    std::vector<SqlScan::Piece> pieces = SqlScan::scan(sql);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].isWord("SELECT"))
            continue;
        size_t j = SqlScan::nextCode(pieces, i);
        if (j < pieces.size() && (pieces[j].isWord("DISTINCT") || pieces[j].isWord("ALL"))) {
            // TOP is written after DISTINCT or ALL, so i moves onto that word for the insertion
            // below.
            i = j;
            j = SqlScan::nextCode(pieces, j);
        }
        if (j < pieces.size() && pieces[j].isWord("TOP")) {
            size_t c = SqlScan::nextCode(pieces, j);
            if (c < pieces.size() && pieces[c].is('(')) {
                size_t close = c;
                while (close < pieces.size() && !pieces[close].is(')'))
                    ++close;
                pieces.erase(pieces.begin() + c + 1, pieces.begin() + std::min(close, pieces.size()));
                pieces.insert(pieces.begin() + c + 1, SqlScan::Piece{SqlScan::Kind::Word, "0"});
            } else if (c < pieces.size()) {
                pieces[c].text = "0";
            }
        } else {
            pieces[i].text += " TOP 0";
        }
        break;
    }
    return SqlScan::join(pieces);
}

bool PageSql::isExec(const std::string& sql)
{
    return sqltext::containsNoCase(sql, "exec ");
}

} // namespace kvo
