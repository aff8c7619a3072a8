#pragma once
#include "lookup/LookupRows.h"
#include <string>

namespace kvo {

class DB_Dll;

// F12 in an article lookup: the selected article is reported as missing from stock with a row
// of V_MV_FALTANTES, once the user confirms it.
class MissingArticleReport {
public:
    static std::string question(const std::string& codigo, const std::string& descripcion);
    // The row's statement; every value quoted with its apostrophes doubled. The code goes at its
    // key width (25).
    static std::string statement(const std::string& fechaHora, const std::string& codigo,
                                 const std::string& descripcion, const std::string& usuario);
    // Asks about the row's article (its "idarticulo" and "Descripcion" columns) and, on Yes,
    // writes the report through `db` with the current date and time and the database user.
    // Returns whether the statement was run.
    static bool report(const LookupRows& rows, std::size_t row, DB_Dll& db);
};

} // namespace kvo
