/*
 * Presents a ListaComprobantes to Qt views as a flat table and writes the user's ticks back into
 * it. Texts, icons and check states are read from the list on demand, while the row and column
 * counts are cached by recargar. After items or headers are added or removed, recargar must run so
 * that the view sees the new size.
 */
#include "vouchers/ModeloListaComprobantes.h"

namespace kvo {

// The list is held by reference and must outlive the model; the icons are owned here.
ModeloListaComprobantes::ModeloListaComprobantes(ListaComprobantes& lista, std::vector<QIcon> imagenes,
                                                 QObject* parent)
    : QAbstractTableModel(parent), lista_(lista), imagenes_(std::move(imagenes))
{
    recargar();
}

void ModeloListaComprobantes::recargar()
{
    // The counts change inside the reset, so views drop old indexes before asking for the new
    // size.
    beginResetModel();
    filas_ = static_cast<int>(lista_.ListItems.size());
    columnas_ = static_cast<int>(lista_.ColumnHeaders.size());
    endResetModel();
}

int ModeloListaComprobantes::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : filas_; }

int ModeloListaComprobantes::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnas_;
}

// Null for a row the logic no longer holds (a box shown in the middle of a fill may repaint the view).
const ListaComprobantes::Item* ModeloListaComprobantes::item(const QModelIndex& index) const
{
    // Checks against the live list, not filas_, which may still hold the earlier count.
    if (!index.isValid() || index.row() >= static_cast<int>(lista_.ListItems.size()))
        return nullptr;
    return &lista_.ListItems[static_cast<size_t>(index.row())];
}

QVariant ModeloListaComprobantes::data(const QModelIndex& index, int role) const
{
    const ListaComprobantes::Item* it = item(index);
    if (!it)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(it->columna(index.column()));
    case Qt::DecorationRole:
        // SmallIcon counts from 1: icon 1 is imagenes_[0], while 0 or a number past the end shows
        // none.
        if (index.column() == 0 && it->SmallIcon >= 1 && static_cast<size_t>(it->SmallIcon) <= imagenes_.size())
            return imagenes_[static_cast<size_t>(it->SmallIcon) - 1];
        return {};
    case Qt::CheckStateRole:
        if (index.column() == 0 && lista_.Checkboxes)
            return it->Checked ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool ModeloListaComprobantes::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || !lista_.Checkboxes || !item(index))
        return false;
    // A partially checked value is stored as unchecked. The signal below makes views repaint the
    // box.
    lista_.ListItems[static_cast<size_t>(index.row())].Checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ModeloListaComprobantes::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Set for every column, but a box appears just in column 0, where data returns a check state.
    if (lista_.Checkboxes)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeloListaComprobantes::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(lista_.ColumnHeaders.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromStdString(lista_.ColumnHeaders[static_cast<size_t>(section)].Text);
}

} // namespace kvo
