#pragma once
#include <QAbstractListModel>

namespace kvo {

// The entries of the page selector, "1" to the number of pages, made when shown rather than
// stored: a large table with small pages lists many pages.
class PageListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    long pages() const { return pages_; }
    void setPages(long pages);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    long pages_ = 0;
};

} // namespace kvo
