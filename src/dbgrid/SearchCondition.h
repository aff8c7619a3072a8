#pragma once
#include "dbgrid/OleColor.h"
#include "dbgrid/PageSql.h"
#include <optional>
#include <string>
#include <vector>

namespace kvo {

class AliasTable;
class GridModel;

// The search of a paged grid: the SQL condition of a search over all pages, and the painting of
// the matching cells of the page shown. The typed text is always taken as text: its apostrophes
// are doubled and the LIKE wildcards in it stand for themselves.
class SearchCondition {
public:
    static constexpr OleColor kColorCoincidencia = ole::rgb(192, 232, 232);

    // The condition on the column the field box names (`indice` its position in the box, 1 for
    // the first column); nullopt when the column holds dates and the text is no date.
    static std::optional<std::string> forField(const std::string& campo, int indice, const std::string& texto,
                                               const std::string& marcasFecha, const AliasTable& alias,
                                               PageEngine engine);
    // The condition on every column of the grid (`titulos` are the titles of columns 1, 2, ...):
    // one LIKE per column, and an equality on the date columns when the text is a date. Empty when
    // no column can hold the text.
    static std::string forAll(const std::vector<std::string>& titulos, const std::string& texto,
                              const std::string& marcasFecha, const AliasTable& alias, PageEngine engine);
    // The accumulated condition with a new one joined by " and ".
    static std::string join(const std::string& anterior, const std::string& nueva);

    // The two kinds of terms.
    static std::string likeTerm(const std::string& expresion, const std::string& texto, PageEngine engine);
    static std::string dateTerm(const std::string& expresion, const std::string& texto);
    static bool isDate(const std::string& texto);

    // Page search: paints the cells that contain the text (letter case ignored) in the column titled
    // `campo`, or in every column for "Todos", leaving the last match current. False when no
    // column has that title.
    static bool marcarPagina(GridModel& grid, const std::string& campo, const std::string& texto);
};

} // namespace kvo
