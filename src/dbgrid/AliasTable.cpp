#include "dbgrid/AliasTable.h"
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include <algorithm>

namespace kvo {
namespace {

std::string without(std::string text, std::string_view chars)
{
    std::erase_if(text, [&](char c) { return chars.find(c) != std::string_view::npos; });
    return text;
}

std::string bracketed(const std::string& text)
{
    if (text.find('[') != std::string::npos)
        return text;
    return "[" + sqltext::trim(text) + "]";
}

// The name after " as ": a bracketed name whole, else up to a comma or blank, whichever is first.
std::string rawAlias(const std::string& r)
{
    if (!r.empty() && r[0] == '[') {
        size_t close = r.find(']');
        return close == std::string::npos ? r : r.substr(0, close + 1);
    }
    size_t comma = r.find(',');
    size_t blank = r.find(' ');
    if (comma != std::string::npos && (blank == std::string::npos || comma < blank))
        return r.substr(0, comma);
    return blank == std::string::npos ? r : r.substr(0, blank);
}

// The expression before " as ": a bracketed name whole, else the last word or list item.
std::string rawExpression(const std::string& e)
{
    if (!e.empty() && e.back() == ']') {
        size_t open = e.rfind('[');
        return open == std::string::npos ? e : e.substr(open);
    }
    size_t comma = e.rfind(',');
    size_t blank = e.rfind(' ');
    if (comma != std::string::npos && (blank == std::string::npos || comma > blank))
        return e.substr(comma + 1);
    return blank == std::string::npos ? e : e.substr(blank + 1);
}

} // namespace

void AliasTable::ArmarEquivalencias(const std::string& sql)
{
    items_.assign(1, ParAlias{});
    std::string x = sql;
    for (size_t pos = SqlScan::findNoCase(x, " as "); pos != std::string::npos; pos = SqlScan::findNoCase(x, " as ")) {
        const std::string alias = rawAlias(sqltext::trim(x.substr(pos + 4)));
        const std::string expresion = rawExpression(sqltext::trim(x.substr(0, pos)));
        items_.back() = {bracketed(without(expresion, ",()")), bracketed(without(alias, ","))};
        items_.emplace_back();

        std::string rest = SqlScan::replaceAllNoCase(x, expresion + " as " + alias, " ");
        // Blanks around " as " that the pair's text does not hold would leave it found again.
        if (rest == x)
            rest = x.substr(pos + 4);
        x = std::move(rest);
    }
}

std::string AliasTable::EquiCampo(const std::string& campo, bool equivalencia) const
{
    for (const ParAlias& par : items_) {
        if (equivalencia && sqltext::equalsNoCase(par.Expresion, campo))
            return par.Alias;
        if (!equivalencia && sqltext::equalsNoCase(par.Alias, campo))
            return par.Expresion;
    }
    return campo;
}

std::string AliasTable::ExpandirAlias(std::string lista) const
{
    std::string trabajo = SqlScan::replaceAllNoCase(lista, ", ", "|") + "|";
    while (!sqltext::trim(trabajo).empty()) {
        const size_t bar = trabajo.find('|');
        const std::string item = trabajo.substr(0, bar);
        const std::string expresion = EquiCampo(item, false);
        if (!sqltext::equalsNoCase(expresion, item))
            lista = SqlScan::replaceAllNoCase(lista, item, expresion + " as " + item);
        trabajo.erase(0, bar == std::string::npos ? trabajo.size() : bar + 1);
    }
    // A date column is listed converted to text: an alias inside the conversion stands for its
    // expression there (the alias is no column of the table).
    const std::string convert = "CONVERT(NVARCHAR,";
    for (size_t at = SqlScan::findNoCase(lista, convert); at != std::string::npos;
         at = SqlScan::findNoCase(lista, convert, at + convert.size())) {
        const size_t b = at + convert.size();
        const size_t e = lista.find(',', b);
        if (e == std::string::npos)
            break;
        const std::string argumento = lista.substr(b, e - b);
        const std::string expresion = EquiCampo(sqltext::trim(argumento), false);
        if (!sqltext::equalsNoCase(expresion, sqltext::trim(argumento)))
            lista.replace(b, e - b, expresion);
    }
    return lista;
}

} // namespace kvo
