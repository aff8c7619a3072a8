/*
 * Chooses the ORDER BY text by sort direction: cut out of the SELECT, kept as given, or rewritten
 * with the sort term in it.
 */
#include "dbgrid/OrderClause.h"
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include <algorithm>

namespace kvo {
namespace {

std::string naturalOrder(const std::string& sql)
{
    if (!sqltext::containsNoCase(sql, "Order by"))
        return {};
    size_t p = SqlScan::findNoCase(sql, " Order by");
    if (p != std::string::npos)
        return sql.substr(p);
    // The clause right after a line break or a parenthesis: it still starts with its blank.
    return " " + sql.substr(SqlScan::findNoCase(sql, "Order by"));
}

} // namespace

std::string OrderClause::ArmarOrderBy(int ordenSent, int order, const std::string& orderBy, const std::string& sql,
                                      const std::string& termino)
{
    if (ordenSent == 0)
        return naturalOrder(sql);
    if (ordenSent != 1 && ordenSent != 2)
        return orderBy;

    const std::string sentido = ordenSent == 1 ? " Asc " : " Desc ";
    if (order == 1 || sqltext::trim(orderBy).empty())
        return " Order by " + termino + sentido;

    // The term is taken out in both directions first, so that it moves to the end: " Order by A
    // Asc , B Asc " sorted by A descending becomes " Order by  B Asc , A Desc ".
    std::string resto = orderBy;
    for (const char* dir : {"Asc", "Desc"}) {
        const std::string d = dir;
        // The patterns with a comma come first; otherwise the term would go and its comma stay
        // behind.
        for (const std::string& quitar : {termino + " " + d + " ,", ", " + termino + " " + d + " ",
                                          ", " + termino + " " + d, " " + termino + " " + d + " ",
                                          " " + termino + " " + d})
            resto = SqlScan::replaceAllNoCase(resto, quitar, "");
    }
    // When the term removed was the only one, just the words Order by remain, and a comma after
    // them would be a syntax error.
    const std::string separador = sqltext::equalsNoCase(sqltext::trim(resto), "Order by") ? " " : ", ";
    return resto + separador + termino + sentido;
}

} // namespace kvo
