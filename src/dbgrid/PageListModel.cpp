/*
 * Answers a view's requests for rows and texts from a single page count.
 */
#include "dbgrid/PageListModel.h"
#include <climits>

namespace kvo {

void PageListModel::setPages(long pages)
{
    beginResetModel();
    // Clamped because Qt row counts are int; a negative count gives an empty list.
    pages_ = pages < 0 ? 0 : (pages > INT_MAX ? INT_MAX : pages);
    endResetModel();
}

int PageListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent has no rows under it.
    return parent.isValid() ? 0 : static_cast<int>(pages_);
}

QVariant PageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= pages_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return QString::number(static_cast<long long>(index.row()) + 1);
}

} // namespace kvo
