#pragma once
#include <string>

namespace kvo {

// The ORDER BY text of a paged grid, rebuilt at the start of every page load from the sort
// direction (`OrdenSent`), the mode (`Order`) and the sort column's term.
class OrderClause {
public:
    // OrdenSent: 0 the SELECT's own order, 1 ascending, 2 descending, 3 (or any other) keep.
    // Order: 1 one column, 2 a list of columns in which the column just sorted moves to the end.
    // `termino` is the sort column as the database knows it ("[Codigo]" or an expression).
    static std::string ArmarOrderBy(int ordenSent, int order, const std::string& orderBy, const std::string& sql,
                                    const std::string& termino);
    // The status bar's text for a clause.
    static std::string statusText(const std::string& orderBy) { return " Orden: " + orderBy; }
};

} // namespace kvo
