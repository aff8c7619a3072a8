#pragma once
#include <optional>
#include <string>

namespace kvo {

namespace ado {
class Dialect;
}

// How page statements are written: the SQL Server and Oracle texts, or through the connection's
// dialect for engines that page with LIMIT and OFFSET.
enum class PageEngine { SqlServer, Oracle, Dialect };

// What one page statement is built from.
struct PageRequest {
    std::string sql;          // the host's SELECT
    std::string clave;        // key column; an empty one counts as "ID"
    long pageSize = 0;
    long pagina = 1;          // 1-based
    std::string orderBy;      // the ORDER BY text (with its words), or empty
    std::string filtro;       // the search condition, or empty
    int find = 2;             // 1 page search, 2 all-pages search
};

// The statements of a paged grid, written by text surgery on the host's SELECT (one table after
// the first FROM, an optional WHERE, then an optional ORDER BY).
class PageSql {
public:
    // The message that refuses a SELECT the grid cannot page (" join ", " group by "), or nullopt.
    static std::optional<std::string> refusal(const std::string& sql);
    // The word after the first occurrence of `fromWord` ("FROM " or " FROM "), letter case ignored.
    static std::string tableName(const std::string& sql, const std::string& fromWord = "FROM ");
    // The WHERE part: the SELECT's own condition and the search condition, joined with AND.
    static std::string ArmarWhere(const std::string& sql, const std::string& filtro);
    // The order every page uses: the chosen order, then the key, so that pages never share or
    // skip a row; " Order by " + key for the natural order of a SELECT without one.
    static std::string keyOrder(const std::string& orderBy, const std::string& clave);
    // The ORDER BY with every plain column name qualified ("Paginacion.[Fecha]"): a select list
    // that shows a column converted under its own name would otherwise give the order.
    static std::string qualifiedOrder(const std::string& orderBy, const std::string& qualifier);
    // The FROM text of a page on SQL Server or Oracle: the derived table "Paginacion" holding the
    // page's rows, the rows of earlier pages skipped by key.
    static std::string ArmarFromPaginado(const PageRequest& request, PageEngine engine);
    // The whole page statement; `columnas` is the expanded select list. `dialect` is used (and
    // needed) for PageEngine::Dialect.
    static std::string pageStatement(const std::string& columnas, const PageRequest& request, PageEngine engine,
                                     const ado::Dialect* dialect = nullptr);
    // The SELECT's own WHERE condition, without the word WHERE and the ORDER BY.
    static std::string condition(const std::string& sql);
    // The record count of the rows the pages go through.
    static std::string countStatement(const std::string& sql, const std::string& filtro);
    // The SELECT made to return no row, for learning its fields.
    static std::string fieldQuery(const std::string& sql);
    // A statement that runs a procedure: shown whole, never paged.
    static bool isExec(const std::string& sql);
};

} // namespace kvo
