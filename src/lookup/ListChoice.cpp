/*
 * Turns the ticked rows, or the selected one, into the values the list dialog returns, without
 * changing the rows.
 */
#include "lookup/ListChoice.h"
#include "platform/Trim.h"

namespace kvo {

ListChoice::Result ListChoice::accept(const LookupRows& rows, bool checkBoxes, std::string& campoDevuelto,
                                      const std::vector<std::string>& cmpsDevueltos)
{
    Result r;
    if (checkBoxes) {
        // Written into the caller's string, so the caption remains set for later calls.
        if (campoDevuelto.empty() && rows.columnCount() > 0)
            campoDevuelto = rows.columns().front().caption;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows.row(i).ticked)
                r.valores.push_back(std::string(rows.value(i, campoDevuelto)));
        return r;
    }
    if (!rows.selected || *rows.selected >= rows.size())
        return r;
    const std::size_t row = *rows.selected;
    std::string v;
    for (const std::string& caption : cmpsDevueltos) {
        v = rows.value(row, caption);
        r.valores.push_back(v);
    }
    // With 7 and 9 collected and a blank campoDevuelto, v stays 9.
    if (!trimmed(campoDevuelto).empty())
        v = rows.value(row, campoDevuelto);
    r.valorDevuelto = v;
    return r;
}

} // namespace kvo
