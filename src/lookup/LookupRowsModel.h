#pragma once
#include "lookup/LookupRows.h"
#include <QAbstractTableModel>
#include <QFont>

namespace kvo {

// Shows the list lookup's rows in a Qt view. It shows the rows it has been told of, so the
// loader can add rows in batches while the list is on screen.
class LookupRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LookupRowsModel(LookupRows& rows, QObject* parent = nullptr);

    void setCheckBoxes(bool on) { checkBoxes_ = on; }
    bool checkBoxes() const { return checkBoxes_; }

    // The columns have been set and the rows emptied.
    void reset();
    // Rows were added at the end.
    void rowsAdded();
    // Texts or ticks of rows changed, or their order.
    void rowChanged(std::size_t row);
    void orderChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    LookupRows& rows_;
    bool checkBoxes_ = false;
    int shownRows_ = 0;
    int shownColumns_ = 0;
};

} // namespace kvo
