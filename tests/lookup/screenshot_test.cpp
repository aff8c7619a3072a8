// The lookups over the demo articles and families as the user sees them: every caption, cell and
// node shown whole, the search boxes side by side above their columns. Each window is also saved
// as a picture (in KVO_SCREENSHOT_DIR when set, else in the program folder) to be looked at.
#include "DialogFixture.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/CreaMascarasConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ProgramFolder.h"
#include <QComboBox>
#include <QHeaderView>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kvo {
namespace {

// Each test prepares the settings, registers a function for the window with lista or arbol, and
// then starts the lookup with ConsultaSearch. The function measures the live window, saves its
// picture and presses CmdCancelar, so that the lookup can end. The list tests share check for
// measuring, while the tree test measures its nodes itself. Sizes come from the font and style in
// use, not from fixed pixel counts.
class Screenshot : public test::DialogFixture {
protected:
    // An empty variable counts as unset. The folder it names is not created here, so it has to
    // exist.
    static std::string picture(const std::string& name)
    {
        const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
        return dir && *dir ? std::string(dir) + "/" + name : programFile(name);
    }

    // Nothing cut or overlapping, then the picture.
    static void check(Lib_FrmCons3& f, const std::string& name)
    {
        QTreeView* list = f.ListView1;
        QHeaderView* header = list->header();
        const int columns = list->model()->columnCount();
        // Without columns or rows the loops below would pass with nothing measured. A failed
        // ASSERT leaves only this function, so the caller still presses CmdCancelar and the window
        // closes.
        ASSERT_GT(columns, 0);
        ASSERT_GT(list->model()->rowCount(), 0);
        const QFontMetrics metrics(list->font());
        // The room a cell keeps on both sides of its text: a style margin of 2 gives 2 x (2 + 1) =
        // 6 pixels.
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int c = 0; c < columns; ++c) {
            const QString caption = list->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << caption.toStdString();
            for (int r = 0; r < list->model()->rowCount(); ++r) {
                const QString text = list->model()->index(r, c).data().toString();
                // The column must hold the text plus its margin; an exact fit passes.
                EXPECT_LE(metrics.horizontalAdvance(text) + margin, header->sectionSize(c))
                    << caption.toStdString() << ": " << text.toStdString();
            }
            // The search box above its column, clear of the next one.
            const QRect box = f.CmbSearch[static_cast<std::size_t>(c)]->geometry();
            // The last column has no neighbour to compare with. QRect::right() is the last pixel
            // inside, so touching boxes pass: one at 0 with width 100 ends at 99, and the next may
            // start at 100.
            if (c + 1 < columns)
                EXPECT_LT(box.right(), f.CmbSearch[static_cast<std::size_t>(c + 1)]->geometry().left()) << c;
        }
        const std::string file = picture(name);
        EXPECT_TRUE(f.grab().save(QString::fromStdString(file), "PNG")) << file;
        std::printf("picture: %s\n", file.c_str());
    }
};

TEST_F(Screenshot, TheStockArticleLookup)
{
    // The levels are configured before the lookup, which reads them when it hands its settings to
    // the dialog.
    config("Stk_Nivel1", "32768");
    config("Stk_Nivel2", "10485760");
    config("Stk_Nivel3", "25800");
    config("Stk_Nivel4", "192");
    lista([](Lib_FrmCons3& f) {
        check(f, "lookup_articulos_stock.png");
        f.CmdCancelar->click();
    });
    gConsultas->ConsultaSearch("SELECT IDARTICULO, DESCRIPCION, MARCA, PRECIO1, PRECIO2, PUNTOPEDIDO, Stock "
                               "FROM STK_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION");
}

TEST_F(Screenshot, TheArticleLookupOfTheMasksFile)
{
    mascarasEnUso();
    // Written before the lookup, which is given just the table name and takes its columns from
    // this file.
    ArchivoMascaras::escribe(rutaMascaras(), mascarasPorDefecto());
    lista([](Lib_FrmCons3& f) {
        check(f, "lookup_articulos.png");
        f.CmdCancelar->click();
    });
    gConsultas->ConsultaSearch("V_MA_ARTICULOS");
}

TEST_F(Screenshot, TheFamiliesTree)
{
    gConsultas->CampoDevuelto = "IDFAMILIA";
    gConsultas->Checks = true;
    arbol([](Lib_FrmCons3Tree& f) {
        // Nodes under a closed parent have no visible rectangle and would fail the width check.
        f.TreeV->expandAll();
        const QFontMetrics metrics(f.TreeV->font());
        for (int i = 0; i < f.arbol().size(); ++i) {
            QTreeWidgetItem* item = f.item(i);
            const QRect r = f.TreeV->visualItemRect(item);
            EXPECT_GE(r.width(), metrics.horizontalAdvance(item->text(0))) << item->text(0).toStdString();
        }
        // One ticked node shows both states of the check boxes in the picture.
        f.item(2)->setCheckState(0, Qt::Checked);
        const std::string file = picture("lookup_familias.png");
        EXPECT_TRUE(f.grab().save(QString::fromStdString(file), "PNG")) << file;
        std::printf("picture: %s\n", file.c_str());
        f.CmdCancelar->click();
    });
    // The final true asks for the tree instead of the list.
    gConsultas->ConsultaSearch("V_TA_FAMILIAS", nullptr, {}, nullptr, nullptr, {}, true);
}

} // namespace
} // namespace kvo
