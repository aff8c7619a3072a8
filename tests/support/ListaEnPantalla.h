#pragma once
#include <QAbstractItemModel>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>
#include <string>
#include <vector>

namespace kvo::test {

// A list view as the user reads and drives it: the texts its rows show, clicks on a row or on its tick.

inline int filas(const QTreeView* v) { return v->model()->rowCount(); }

inline std::string celda(const QTreeView* v, int fila, int columna)
{
    return v->model()->index(fila, columna).data().toString().toStdString();
}

inline std::vector<std::string> textosColumna(const QTreeView* v, int columna)
{
    std::vector<std::string> r;
    for (int i = 0; i < filas(v); ++i)
        r.push_back(celda(v, i, columna));
    return r;
}

inline bool tildada(const QTreeView* v, int fila)
{
    return v->model()->index(fila, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// A click on the row's first cell, away from its tick and image.
inline void clicFila(QTreeView* v, int fila)
{
    const QModelIndex i = v->model()->index(fila, 0);
    v->scrollTo(i);
    const QRect r = v->visualRect(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
}

inline void dobleClicFila(QTreeView* v, int fila)
{
    const QModelIndex i = v->model()->index(fila, 0);
    const QRect r = v->visualRect(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
}

// A click on the row's tick box, where the style draws it.
inline void clicTilde(QTreeView* v, int fila)
{
    const QModelIndex i = v->model()->index(fila, 0);
    v->scrollTo(i);
    QStyleOptionViewItem o;
    o.initFrom(v->viewport());
    o.rect = v->visualRect(i);
    o.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                 QStyleOptionViewItem::HasDisplay;
    const QRect tilde = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, v);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, tilde.center());
}

} // namespace kvo::test
