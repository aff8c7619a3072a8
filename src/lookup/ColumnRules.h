#pragma once
#include "data/ado/ColumnInfo.h"
#include "lookup/LookupColumn.h"
#include <functional>
#include <string>
#include <vector>

namespace kvo {

// The columns of a list lookup from the fields of its statement: each field's caption and its
// width in letters "X" by its type and defined size.
class ColumnRules {
public:
    // A configuration reader (Cfg in the program).
    using Config = std::function<std::string(const std::string& key)>;

    // Whether the statement reads the article master (its price columns then carry the names
    // of the price classes).
    static bool isArticleStatement(const std::string& sql);
    // Letters "X" of a field: its defined size (12 for currency and numeric fields), at most 60;
    // 10 more when `valoresDefault` is "@10" outside article statements.
    static int letters(const ado::ColumnInfo& field, bool articleStatement, const std::string& valoresDefault);
    // The caption: the field's name; in article statements PRECIO1 .. PRECIO8 take the values of
    // NOM_PCLASE1 .. NOM_PCLASE8.
    static std::string caption(const std::string& field, bool articleStatement, const Config& cfg);
    // Every field's column, widths in letters only.
    static std::vector<LookupColumn> columns(const std::vector<ado::ColumnInfo>& fields, const std::string& sql,
                                             const std::string& valoresDefault, const Config& cfg);
};

} // namespace kvo
