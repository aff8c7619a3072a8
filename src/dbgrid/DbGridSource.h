#pragma once
#include "dbgrid/ColumnLists.h"
#include "dbgrid/PageSql.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

class GridModel;
namespace ado {
class Dialect;
}

// What a paged grid reads from the database, always over the program's shared main connection
// (gDB), which it only uses: it never opens, closes or releases it here. Failures to open a
// statement are reported by the database layer itself; the callers only learn that it failed.
class DbGridSource {
public:
    // The engine the page statements are written for: Oracle when the provider says so, the
    // connection's dialect for SQLite, SQL Server otherwise.
    static PageEngine engine();
    // The connection's dialect, or null when the connection is closed.
    static const ado::Dialect* dialect();

    // The fields of a SELECT, learned from a statement that returns no row; nullopt on failure.
    static std::optional<std::vector<FieldDesc>> campos(const std::string& sql);
    // The value of a COUNT(*) statement; nullopt on failure.
    static std::optional<int64_t> contar(const std::string& sentencia);
    // The rows of a statement that cannot be counted on the server (a procedure).
    static std::optional<int64_t> contarFilas(const std::string& sentencia);

    enum class Carga { Filas, Vacia, Fallo };
    // Opens a page statement and copies its rows into the grid: titles in row 0 from column 1,
    // column 0 fixed for the row numbers (each row's written as the row is, counted on from
    // `filasAnteriores`), one row per record. A statement that names a column the table lacks (native error
    // 207) is run again as `sqlEntera`, the host's SELECT whole. An empty result leaves the titles
    // and one empty row. On a failure the grid is left as it was.
    // `campos` receives the fields of the statement run; `caracteres` the most characters of a text
    // in each column of the rows copied, titles included (counted during the copy, while the texts
    // are at hand).
    static Carga cargarPagina(const std::string& sentencia, const std::string& sqlEntera, GridModel& grid,
                              std::vector<FieldDesc>& campos, std::vector<int>& caracteres,
                              int64_t filasAnteriores);

    // The titles-only view of a grid: the fields' names over one empty row.
    static void soloTitulos(GridModel& grid, const std::vector<FieldDesc>& campos);
};

} // namespace kvo
