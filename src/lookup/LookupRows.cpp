#include "lookup/LookupRows.h"
#include "app/Formato.h"
#include "platform/Trim.h"
#include <QString>
#include <algorithm>
#include <numeric>

namespace kvo {

void LookupRows::clear()
{
    columns_.clear();
    rows_.clear();
    selected.reset();
}

void LookupRows::setColumns(std::vector<LookupColumn> columns)
{
    columns_ = std::move(columns);
}

const std::string& LookupRows::value(std::size_t row, int column) const
{
    static const std::string none;
    const LookupRow& r = rows_.at(row);
    if (column < 1 || static_cast<std::size_t>(column) > r.cells.size())
        return none;
    return r.cells[static_cast<std::size_t>(column - 1)];
}

const std::string& LookupRows::value(std::size_t row, const std::string& caption) const
{
    return value(row, IndiceColumna(caption));
}

void LookupRows::setValue(std::size_t row, int column, std::string text)
{
    LookupRow& r = rows_.at(row);
    if (column < 1)
        return;
    if (r.cells.size() < static_cast<std::size_t>(column))
        r.cells.resize(static_cast<std::size_t>(column));
    r.cells[static_cast<std::size_t>(column - 1)] = std::move(text);
}

int LookupRows::IndiceColumna(const std::string& Columna) const
{
    const std::string_view wanted = trimmed(Columna);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (igualSinMayusculas(trimmed(columns_[i].caption), wanted))
            return static_cast<int>(i + 1);
    return 0;
}

long LookupRows::Busqueda(int Clave, const std::string& QueValor) const
{
    const QString wanted = QString::fromStdString(std::string(trimmed(QueValor)));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const QString text = QString::fromStdString(value(i, Clave + 1)).trimmed();
        if (text.startsWith(wanted, Qt::CaseInsensitive))
            return static_cast<long>(i + 1);
    }
    return 0;
}

void LookupRows::sort(int column, bool descending)
{
    std::vector<QString> keys;
    keys.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
        keys.push_back(QString::fromStdString(value(i, column)));
    std::vector<std::size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = keys[a].compare(keys[b], Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    std::vector<LookupRow> sorted;
    sorted.reserve(rows_.size());
    std::optional<std::size_t> newSelected;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (selected && order[i] == *selected)
            newSelected = i;
        sorted.push_back(std::move(rows_[order[i]]));
    }
    rows_ = std::move(sorted);
    selected = newSelected;
}

} // namespace kvo
