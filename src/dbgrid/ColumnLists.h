#pragma once
#include <string>
#include <vector>

namespace kvo {

// A field of the grid's SELECT as the database describes it.
struct FieldDesc {
    std::string name;
    int type = 0;   // ADO type code: 135 date, 203 long text, 205 long binary

    bool displayable() const { return type != 203 && type != 205; }
    bool isDate() const { return type == 135; }
};

// The column lists a paged grid builds from the fields of its SELECT (CargarCampos): the select
// list of the page statement, the bracketed list for the column chooser, the search field box and
// the marks of the date columns.
struct ColumnLists {
    std::string Campos;              // select list of every displayable column, then the key
    std::string TodosCampos;         // the same columns bracketed, then the key
    std::vector<std::string> campoBox;   // the search field box: "Todos", then the columns
    std::string MarcasFecha;         // "|" + position + "|" for each date column

    // `camposSel`: the chosen list in force (blank: none); `camposElegidos`: its bracketed form;
    // `clave`: the key column; `formatDate`: the CONVERT style of date columns.
    static ColumnLists CargarCampos(const std::vector<FieldDesc>& fields, const std::string& camposSel,
                                    const std::string& camposElegidos, const std::string& clave, int formatDate);

    // A date column's select-list item, as written while no choice is in force ("first": no comma).
    static std::string dateItem(const std::string& name, int formatDate, bool first);
    // For each item of a select list, in order: whether it is a date column converted to text.
    static std::vector<bool> dateItems(const std::string& selectList);
};

} // namespace kvo
