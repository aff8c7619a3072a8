#pragma once
#include "vouchers/ListaComprobantes.h"
#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

namespace kvo {

// The list's items as the view asks for them: the view reads only the rows it paints, so a fill of
// many thousands makes nothing per row. Column 0 carries the image and, with check boxes on, the
// tick, which the user's click writes back to the item.
class ModeloListaComprobantes : public QAbstractTableModel {
public:
    // `imagenes` holds the image of index 1 at 0.
    ModeloListaComprobantes(ListaComprobantes& lista, std::vector<QIcon> imagenes, QObject* parent = nullptr);

    // The items or headers were rebuilt: the view forgets what it read.
    void recargar();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ListaComprobantes::Item* item(const QModelIndex& index) const;

    ListaComprobantes& lista_;
    std::vector<QIcon> imagenes_;
    // What the view was last told: the logic may change the items before it tells the view.
    int filas_ = 0;
    int columnas_ = 0;
};

} // namespace kvo
