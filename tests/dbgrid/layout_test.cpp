// The control over the demo articles at its design size and larger: every child inside its bar,
// no text cut, the bars and the grid apart. The picture is left in the program folder
// ("kvodbgrid_<width>.png") for a look.
#include "GridFixture.h"
#include "platform/ProgramFolder.h"
#include <QFrame>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace kvo::test {
namespace {

class Layout : public GridFixture, public testing::WithParamInterface<QSize> {};

TEST_P(Layout, NothingIsCutOrOverlapping)
{
    grid = std::make_unique<KvoDbGrid>();
    KvoDbGrid& g = *grid;
    g.resize(GetParam());
    g.setSQL("SELECT IDARTICULO, DESCRIPCION, PRESENTACION, IDTIPO, COSTO, PRECIO1 FROM V_MA_ARTICULOS ORDER BY "
             "DESCRIPCION");
    g.setPrimaryKey("IDARTICULO");
    g.setPageSize(20);
    g.show();
    g.LoadKvoDBGrid();
    g.MsFlexGrid().setCol(2);
    g.ImgOrdenAsc_Click();
    ASSERT_GT(g.UltimaPagina(), 1);
    QApplication::processEvents();

    for (const char* bar : {"FrmFiltros", "FrmComandos"}) {
        auto* frame = child<QFrame>(bar);
        for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                continue;
            EXPECT_TRUE(frame->rect().contains(w->geometry())) << bar << " / " << w->objectName().toStdString();
            if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) {
                EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
            }
            if (auto* label = qobject_cast<QLabel*>(w)) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
    }
    const QRect view = g.MsFlexGridView().geometry();
    for (const char* other : {"FrmFiltros", "FrmComandos", "StatusBar1"})
        EXPECT_FALSE(view.intersects(child<QWidget>(other)->geometry())) << other;
    EXPECT_FALSE(child<QWidget>("FrmFiltros")->geometry().intersects(child<QWidget>("FrmComandos")->geometry()));
    EXPECT_TRUE(g.rect().contains(child<QWidget>("StatusBar1")->geometry()));

    const std::string file = programFile("kvodbgrid_" + std::to_string(GetParam().width()) + ".png");
    EXPECT_TRUE(g.grab().save(QString::fromStdString(file)));
}

// Every button shows its own picture of the style, in the first grid built and in the next.
TEST_F(GridFixture, EachButtonShowsItsOwnPictureOfTheStyle)
{
    const struct {
        const char* nombre;
        QStyle::StandardPixmap dibujo;
    } botones[] = {
        {"cmdPrimero", QStyle::SP_MediaSkipBackward}, {"cmdAnterior", QStyle::SP_MediaSeekBackward},
        {"cmdSiguiente", QStyle::SP_MediaSeekForward}, {"cmdUltimo", QStyle::SP_MediaSkipForward},
        {"ImgOrdenAsc", QStyle::SP_ArrowUp},           {"ImgOrdenDesc", QStyle::SP_ArrowDown},
        {"Orden", QStyle::SP_FileDialogListView},
    };
    for (int vez = 0; vez < 2; ++vez) {
        grid = std::make_unique<KvoDbGrid>();
        for (const auto& b : botones) {
            SCOPED_TRACE(b.nombre);
            const QImage visto = child<QToolButton>(b.nombre)->icon().pixmap(16, 16).toImage();
            EXPECT_FALSE(visto.isNull());
            EXPECT_EQ(visto, grid->style()->standardIcon(b.dibujo).pixmap(16, 16).toImage());
        }
        EXPECT_EQ(action("ACTUALIZAR")->icon().pixmap(16, 16).toImage(),
                  grid->style()->standardIcon(QStyle::SP_BrowserReload).pixmap(16, 16).toImage());
    }
}

// The design size (8265 x 5370 twips) and the size the Insert window gives it.
INSTANTIATE_TEST_SUITE_P(Sizes, Layout, testing::Values(QSize(551, 358), QSize(900, 480)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace
} // namespace kvo::test
