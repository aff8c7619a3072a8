/*
 * Builds a paged grid's column texts in one pass over the fields of its SELECT, skipping those
 * that cannot be shown. Whether camposSel is blank decides two things: how date columns are
 * written, and whether the search box is filled from the fields or from camposElegidos. dateItems
 * reads a select list back and finds the date columns in either form.
 */
#include "dbgrid/ColumnLists.h"
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include <algorithm>

namespace kvo {

std::string ColumnLists::dateItem(const std::string& name, int formatDate, bool first)
{
    return std::string(first ? " " : ", ") + "CONVERT(NVARCHAR,[" + name + "]," + std::to_string(formatDate)
        + ") AS [" + name + "]";
}

std::vector<bool> ColumnLists::dateItems(const std::string& selectList)
{
    std::vector<bool> out;
    // Trimming drops the space dateItem puts before a first item, and ignoring case also matches
    // the lower-case "convert(nvarchar," that CargarCampos writes under a choice.
    for (const std::string& item : SqlScan::listItems(selectList))
        out.push_back(SqlScan::findNoCase(SqlScan::trim(item), "CONVERT(NVARCHAR,") == 0);
    return out;
}

ColumnLists ColumnLists::CargarCampos(const std::vector<FieldDesc>& fields, const std::string& camposSel,
                                      const std::string& camposElegidos, const std::string& clave, int formatDate)
{
    ColumnLists r;
    r.campoBox.push_back("Todos");
    const bool eleccion = !sqltext::trim(camposSel).empty();
    // Positions among the listed columns, which are the grid's columns 1, 2, ... in order.
    int posicion = 0;
    for (const FieldDesc& f : fields) {
        if (!f.displayable())
            continue;
        const std::string bracket = "[" + f.name + "]";
        const bool primero = r.TodosCampos.empty();
        if (f.isDate()) {
            r.TodosCampos += (primero ? "" : ",") + bracket;
            if (eleccion) {
                r.Campos += std::string(r.Campos.empty() ? "" : ",") + "convert(nvarchar," + bracket + ","
                    + std::to_string(formatDate) + ") as " + bracket;
            } else {
                r.Campos += dateItem(f.name, formatDate, r.Campos.empty());
                // Counted from 0 over the displayable columns, so position p is grid column p + 1.
                // For a text column followed by two dates the marks are "|1||2|"; under a choice
                // they stay empty.
                r.MarcasFecha += "|" + std::to_string(posicion) + "|";
            }
        } else {
            r.TodosCampos += (primero ? "" : ", ") + bracket;
            r.Campos += (r.Campos.empty() ? "" : ", ") + bracket;
        }
        if (!eleccion)
            r.campoBox.push_back(f.name);
        ++posicion;
    }
    const std::string k = clave.empty() ? std::string("ID") : clave;
    r.TodosCampos += (r.TodosCampos.empty() ? "" : ", ") + k;
    r.Campos += (r.Campos.empty() ? "" : ", ") + k;

    if (eleccion) {
        // The chosen columns, the last of which is the key.
        size_t start = 0;
        for (;;) {
            size_t comma = camposElegidos.find(',', start);
            std::string piece = camposElegidos.substr(start, comma == std::string::npos ? std::string::npos
                                                                                        : comma - start);
            std::erase(piece, '[');
            std::erase(piece, ']');
            r.campoBox.push_back(sqltext::trim(piece));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        r.campoBox.pop_back();
    }
    return r;
}

} // namespace kvo
