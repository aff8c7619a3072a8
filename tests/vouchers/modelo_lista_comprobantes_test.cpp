// The list's model: what the view reads of the logic's items, and the ticks it writes back.
#include "vouchers/ModeloListaComprobantes.h"
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kvo::test {
namespace {

ListaComprobantes tresNotas(bool casillas)
{
    ListaComprobantes l;
    l.ColumnHeaders = {{"FECHA", 900}, {"COMPROBANTE", 1500}};
    for (const char* n : {"0001", "0002", "0003"})
        l.ListItems.push_back({"10/11/2026", {n}, 1, false, {}});
    l.ListItems[1].SmallIcon = 2;   // beyond the images
    l.ListItems[2].SmallIcon = 0;
    l.Checkboxes = casillas;
    return l;
}

std::vector<QIcon> unaImagen()
{
    QPixmap p(16, 16);
    p.fill(Qt::red);
    return {QIcon(p)};
}

TEST(ModeloListaComprobantes, ShowsTheItemsTextsImagesAndHeaders)
{
    ListaComprobantes l = tresNotas(false);
    ModeloListaComprobantes m(l, unaImagen());
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.columnCount(), 2);
    EXPECT_EQ(m.rowCount(m.index(0, 0)), 0);   // a flat list
    EXPECT_EQ(m.columnCount(m.index(0, 0)), 0);
    EXPECT_FALSE(m.data(QModelIndex()).isValid());
    EXPECT_EQ(m.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "COMPROBANTE");
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toInt(), 3);   // beyond the headers, Qt's own
    EXPECT_EQ(m.headerData(0, Qt::Vertical).toInt(), 1);
    EXPECT_EQ(m.index(1, 1).data().toString(), "0002");
    EXPECT_EQ(m.index(1, 0).data().toString(), "10/11/2026");
    EXPECT_FALSE(m.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(m.index(0, 1).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(m.index(1, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(m.index(2, 0).data(Qt::DecorationRole).isValid());   // an item without image
}

// The tick is on the first column only, and only with check boxes on; the view's write reaches the item.
TEST(ModeloListaComprobantes, TicksOnlyWithCheckBoxesAndOnlyInTheFirstColumn)
{
    struct Caso {
        bool casillas;
        int columna;
        bool escribe;
    };
    for (const Caso c : {Caso{true, 0, true}, Caso{true, 1, false}, Caso{false, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.casillas << " " << c.columna);
        ListaComprobantes l = tresNotas(c.casillas);
        ModeloListaComprobantes m(l, unaImagen());
        const QModelIndex i = m.index(1, c.columna);
        QSignalSpy cambios(&m, &QAbstractItemModel::dataChanged);
        EXPECT_EQ(i.data(Qt::CheckStateRole).isValid(), c.escribe);
        EXPECT_EQ(m.setData(i, Qt::Checked, Qt::CheckStateRole), c.escribe);
        EXPECT_EQ(l.ListItems[1].Checked, c.escribe);
        EXPECT_EQ(cambios.size(), c.escribe ? 1 : 0);   // the view repaints the box
        EXPECT_EQ(m.setData(i, Qt::Checked, Qt::DisplayRole), false);
        if (c.escribe) {
            EXPECT_EQ(i.data(Qt::CheckStateRole).toInt(), Qt::Checked);
            EXPECT_TRUE(m.setData(i, Qt::Unchecked, Qt::CheckStateRole));
            EXPECT_FALSE(l.ListItems[1].Checked);
        }
    }
}

// The logic may empty its list before it tells the view (a box shown in the middle of a fill lets the
// view repaint): the view keeps the rows it was told, blank, until the reload.
TEST(ModeloListaComprobantes, RowsGoneBeforeTheReloadReadBlank)
{
    ListaComprobantes l = tresNotas(true);
    ModeloListaComprobantes m(l, unaImagen());
    l.ListItems.resize(1);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.index(0, 1).data().toString(), "0001");
    EXPECT_FALSE(m.index(1, 1).data().isValid());
    EXPECT_FALSE(m.index(2, 1).data().isValid());
    EXPECT_FALSE(m.setData(m.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    m.recargar();
    EXPECT_EQ(m.rowCount(), 1);
}

} // namespace
} // namespace kvo::test
