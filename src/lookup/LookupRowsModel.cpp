/*
 * Serves the row store to a Qt view while keeping its own counts of the rows and columns announced
 * so far. The store is changed first and the matching method called afterwards; until then
 * rowCount and data keep added rows out of the view. Qt numbers columns from 0 and the store from
 * 1, so reading a text adds one.
 */
#include "lookup/LookupRowsModel.h"
#include <QColor>

namespace kvo {

LookupRowsModel::LookupRowsModel(LookupRows& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows)
{
}

void LookupRowsModel::reset()
{
    beginResetModel();
    shownColumns_ = rows_.columnCount();
    shownRows_ = static_cast<int>(rows_.size());
    endResetModel();
}

void LookupRowsModel::rowsAdded()
{
    const int now = static_cast<int>(rows_.size());
    // Only growth is announced here; a list that was emptied needs reset. With 100 rows shown and
    // 150 stored, rows 100 to 149 are inserted.
    if (now <= shownRows_)
        return;
    beginInsertRows({}, shownRows_, now - 1);
    // The count rises between the begin and end calls, because Qt expects rowCount to change only
    // inside that pair.
    shownRows_ = now;
    endInsertRows();
}

void LookupRowsModel::rowChanged(std::size_t row)
{
    // A row not yet announced needs no signal, as the view reads its current state once it is
    // inserted.
    if (static_cast<int>(row) < shownRows_ && shownColumns_ > 0)
        emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), shownColumns_ - 1));
}

void LookupRowsModel::orderChanged()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

int LookupRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows_;
}

int LookupRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownColumns_;
}

QVariant LookupRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shownRows_)
        return {};
    const std::size_t r = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return rows_.shownText(r, index.column() + 1);
    case Qt::CheckStateRole:
        if (checkBoxes_ && index.column() == 0)
            return rows_.row(r).ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        // The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255. A row without a
        // colour returns an empty value, which leaves the view's own.
        if (const auto c = rows_.row(r).colour)
            return QColor(static_cast<int>(*c & 0xFF), static_cast<int>((*c >> 8) & 0xFF),
                          static_cast<int>((*c >> 16) & 0xFF));
        return {};
    default:
        return {};
    }
}

bool LookupRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !checkBoxes_ || !index.isValid() || index.column() != 0)
        return false;
    // Only the fully checked state ticks the row; a partial one counts as unticked.
    rows_.row(static_cast<std::size_t>(index.row())).ticked = value.toInt() == Qt::Checked;
    rowChanged(static_cast<std::size_t>(index.row()));
    return true;
}

Qt::ItemFlags LookupRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (checkBoxes_ && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant LookupRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= shownColumns_)
        return {};
    return QString::fromStdString(rows_.columns()[static_cast<std::size_t>(section)].caption);
}

} // namespace kvo
