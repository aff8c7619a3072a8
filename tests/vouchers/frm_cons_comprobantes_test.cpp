// The voucher selection dialog as the user drives it, through ConsultaComprobante.
#include "VouchersFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "support/EventosPendientes.h"
#include "support/ListaEnPantalla.h"
#include "support/LocaleScope.h"
#include "vouchers/FrmConsComprobantes.h"
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <cstdlib>

namespace kvo::test {
namespace {

struct Respuesta {
    std::string numero, complemento = "sin tocar", proveedor = "sin tocar";
};

class FrmConsComprobantesTest : public VouchersFixture {
protected:
    void SetUp() override
    {
        VouchersFixture::SetUp();
        instalaFrmConsComprobantes();
    }
    void TearDown() override
    {
        setFabricaSeleccion(nullptr);
        VouchersFixture::TearDown();
    }
    // Runs the selection of a mode; `jugar` plays the user on the shown dialog.
    Respuesta consulta(const std::string& modo, const std::function<void(FrmConsComprobantes&)>& jugar,
                       const std::optional<std::string>& filtro = std::nullopt)
    {
        user_->expectModal("FrmConsComprobantes", [&](ModalDialog& d) {
            auto& f = dynamic_cast<FrmConsComprobantes&>(d);
            f.mostrar();
            jugar(f);
        });
        Respuesta r;
        ClsCmnCptes().ConsultaComprobante(modo, r.numero, filtro, &r.complemento, &r.proveedor);
        return r;
    }
    static std::vector<std::string> columna(const FrmConsComprobantes& f, int c) { return textosColumna(f.ListView1(), c); }
    // The window active, as the user's: keys reach the focused widget.
    static void activa(FrmConsComprobantes& f)
    {
        f.ventana()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.ventana()));
    }
    static void tecla(Qt::Key k) { QTest::keyClick(foco(), k); }
    // The columns as wide as the logic says, the last not stretched; the first wider by the image and,
    // in the orders mode, the tick.
    static void anchos(FrmConsComprobantes& f, int delante)
    {
        const auto& columnas = f.motor().ListView1.ColumnHeaders;
        const QHeaderView* h = f.ListView1()->header();
        ASSERT_EQ(h->count(), static_cast<int>(columnas.size()));
        for (int c = 0; c < h->count(); ++c)
            EXPECT_EQ(h->sectionSize(c), twipsToPixels(columnas[static_cast<size_t>(c)].Width, 96) + (c ? 0 : delante)) << c;
    }
    // A click on a column's header, scrolled into view first.
    static void clicTitulo(FrmConsComprobantes& f, int c)
    {
        QTreeView* l = f.ListView1();
        QHeaderView* h = l->header();
        l->horizontalScrollBar()->setValue(h->sectionPosition(c));
        QApplication::processEvents();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2));
    }
    static void foto(FrmConsComprobantes& f, const std::string& nombre)
    {
        const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
        const std::string file = dir && *dir ? std::string(dir) + "/" + nombre : programFile(nombre);
        QApplication::processEvents();
        EXPECT_TRUE(f.ventana()->grab().save(QString::fromStdString(file), "PNG")) << file;
    }
};

TEST_F(FrmConsComprobantesTest, PendingNotesNarrowBySearchAndEnterInTheListAnswersTheNote)
{
    const Respuesta r = consulta("RM/PENDIENTES", [&](FrmConsComprobantes& f) {
        EXPECT_EQ(f.tc, "RM");
        EXPECT_EQ(f.ventana()->windowTitle().toStdString(), "Consulta de Comprobantes");
        EXPECT_EQ(columna(f, 1), (std::vector<std::string>{"000900000323X", "000900000321X", "000900000320X",
                                                            "000900000312X"}));
        EXPECT_FALSE(f.ListView1()->model()->index(0, 0).flags() & Qt::ItemIsUserCheckable);
        EXPECT_FALSE(f.ListView1()->model()->index(0, 0).data(Qt::CheckStateRole).isValid());
        anchos(f, 22);
        foto(f, "seleccion_rm_pendientes.png");
        f.TxtNumero()->setText("32");
        QTest::mouseClick(f.CmdBuscar(), Qt::LeftButton);
        EXPECT_EQ(f.tc, "RM");
        // Still the pending source: the delivered 311 and 322 stay out.
        EXPECT_EQ(columna(f, 1), (std::vector<std::string>{"000900000323X", "000900000321X", "000900000320X"}));
        // A click on the first row gives the list the focus; the arrow moves to the second.
        activa(f);
        clicFila(f.ListView1(), 0);
        ASSERT_EQ(foco(), f.ListView1());
        tecla(Qt::Key_Down);
        EXPECT_EQ(f.motor().ListView1.Selected, 1);
        EXPECT_EQ(f.ListView1()->selectionModel()->selectedRows(), QModelIndexList{f.ListView1()->model()->index(1, 0)});
        tecla(Qt::Key_Return);
        EXPECT_FALSE(f.ventana()->isVisible());
        EXPECT_EQ(filas(f.ListView1()), 0);
    });
    EXPECT_EQ(r.numero, "000900000321X");
    EXPECT_EQ(r.complemento, "");
    EXPECT_EQ(r.proveedor, "");
}

TEST_F(FrmConsComprobantesTest, PurchaseOrdersAnswerTheTickedOnesOrTheSelectedOne)
{
    Respuesta r = consulta("OC", [&](FrmConsComprobantes& f) {
        QTreeView* l = f.ListView1();
        ASSERT_EQ(filas(l), 4);
        EXPECT_TRUE(l->model()->index(0, 0).flags() & Qt::ItemIsUserCheckable);
        anchos(f, 44);
        activa(f);
        // One ticked by the space bar on the row clicked, two by clicks on their boxes.
        clicFila(l, 1);
        ASSERT_EQ(foco(), l);
        tecla(Qt::Key_Space);
        clicTilde(l, 2);
        clicTilde(l, 0);
        EXPECT_TRUE(tildada(l, 0) && tildada(l, 1) && tildada(l, 2));
        EXPECT_FALSE(tildada(l, 3));
        // A click on a box leaves the selection where it was; one on the row, not on its box,
        // leaves the tick.
        EXPECT_EQ(f.motor().ListView1.Selected, 1);
        clicFila(l, 2);
        EXPECT_TRUE(tildada(l, 2));
        EXPECT_EQ(f.motor().ListView1.Selected, 2);
        foto(f, "seleccion_oc.png");
        QTest::mouseClick(f.CmdAceptar(), Qt::LeftButton);
    });
    // The ticked ones, in list order, whichever is selected.
    EXPECT_EQ(r.numero, "000200000012X,000200000011X,000200000010X");
    EXPECT_EQ(r.complemento, "0");

    // A tick taken back by a second click is no longer answered.
    r = consulta("OC", [&](FrmConsComprobantes& f) {
        clicTilde(f.ListView1(), 0);
        clicTilde(f.ListView1(), 3);
        clicTilde(f.ListView1(), 0);
        EXPECT_FALSE(tildada(f.ListView1(), 0));
        clicFila(f.ListView1(), 1);
        QTest::mouseClick(f.CmdAceptar(), Qt::LeftButton);
    });
    EXPECT_EQ(r.numero, "000200000001X");

    // Ticks without a selected item choose nothing.
    r = consulta("OC", [&](FrmConsComprobantes& f) {
        clicTilde(f.ListView1(), 0);
        QTest::mouseClick(f.CmdAceptar(), Qt::LeftButton);
    });
    EXPECT_EQ(r.numero, "");

    r = consulta("OC", [&](FrmConsComprobantes& f) { QTest::mouseClick(f.CmdAceptar(), Qt::LeftButton); });
    EXPECT_EQ(r.numero, "");

    r = consulta("OC", [&](FrmConsComprobantes& f) {
        clicFila(f.ListView1(), 1);
        QTest::mouseClick(f.CmdAceptar(), Qt::LeftButton);
    });
    EXPECT_EQ(r.numero, "000200000011X");

    r = consulta("OC", [&](FrmConsComprobantes& f) {
        clicTilde(f.ListView1(), 0);
        clicFila(f.ListView1(), 1);
        QTest::mouseClick(f.CmdCancelar(), Qt::LeftButton);
    });
    EXPECT_EQ(r.numero, "");
    EXPECT_EQ(r.complemento, "");
}

TEST_F(FrmConsComprobantesTest, ASupplierInvoiceAnswersItsSupplierAndShowsTheGenericImage)
{
    const Respuesta r = consulta("FCC", [&](FrmConsComprobantes& f) {
        const auto& items = f.motor().ListView1.ListItems;
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[1].SmallIcon, f.motor().ObtieneIndiceImagen("Generico"));
        EXPECT_FALSE(f.ListView1()->model()->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        dobleClicFila(f.ListView1(), 1);
    });
    EXPECT_EQ(r.numero, "000300004410A");
    EXPECT_EQ(r.proveedor, "PR0001");
    EXPECT_EQ(r.complemento, "");
}

TEST_F(FrmConsComprobantesTest, HeaderClicksSortBothWaysAndASearchKeepsTheSort)
{
    consulta("RM/PENDIENTES", [&](FrmConsComprobantes& f) {
        QHeaderView* h = f.ListView1()->header();
        const auto clic = [&](int c) { QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                                                        QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2)); };
        clic(3);   // NOMBRE
        EXPECT_EQ(columna(f, 3), (std::vector<std::string>{"Almacén Don Tito", "Almacén Don Tito", "Kiosco O'Higgins",
                                                            "Supermercado La Esquina"}));
        clic(3);
        EXPECT_EQ(columna(f, 3).front(), "Supermercado La Esquina");
        clic(1);   // another column flips the one direction: ascending
        EXPECT_EQ(columna(f, 1).front(), "000900000312X");
        f.TxtNombre()->setText("o'higgins");
        QTest::mouseClick(f.CmdBuscar(), Qt::LeftButton);
        EXPECT_EQ(columna(f, 1), (std::vector<std::string>{"000900000312X"}));
        f.TxtNombre()->setText("a");
        QTest::mouseClick(f.CmdBuscar(), Qt::LeftButton);
        const auto ids = columna(f, 1);
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        EXPECT_GT(ids.size(), 1u);
        QTest::mouseClick(f.CmdCancelar(), Qt::LeftButton);
    });
}

// Dates day first and amounts with the workstation's decimal separator, as the program shows them
// everywhere; a header click orders them by value, not by their text.
TEST_F(FrmConsComprobantesTest, DatesAndAmountsShowAsEverywhereAndSortByValue)
{
    const LocaleScope argentina(argentineLocale());
    // By their text, the note of January would come before October's, and a million before 410.
    exec("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IdComplemento, SUCURSAL, NUMERO, LETRA, CUENTA, Nombre, FECHA, "
         "Importe) VALUES ('RM', '000900000330X', 0, '0009', '00000330', 'X', 'CL0001', 'Almacén Don Tito', "
         "'2027-01-05', 99.9), ('RM', '000900000331X', 0, '0009', '00000331', 'X', 'CL0002', "
         "'Supermercado La Esquina', '2026-10-30', 1000000)");
    const Respuesta r = consulta("RM", [&](FrmConsComprobantes& f) {
        EXPECT_EQ(f.ListView1()->model()->headerData(5, Qt::Horizontal).toString().toStdString(), "IMPORTE");
        // Rows start at the list's left edge, with no tree's branches before them.
        EXPECT_EQ(f.ListView1()->visualRect(f.ListView1()->model()->index(0, 0)).left(), 0);
        activa(f);
        clicFila(f.ListView1(), 0);
        const std::string elegida = celda(f.ListView1(), 0, 1);
        clicTitulo(f, 5);
        EXPECT_EQ(columna(f, 5), (std::vector<std::string>{"", "", "99,9", "410", "950,25", "8300", "12500,5",
                                                            "1000000"}));
        // The column sorted by stays in view, its arrow up, and the row chosen stays chosen where it went.
        const QHeaderView* h = f.ListView1()->header();
        EXPECT_GE(h->sectionViewportPosition(5), 0);
        EXPECT_LT(h->sectionViewportPosition(5), h->viewport()->width());
        EXPECT_TRUE(h->isSortIndicatorShown());
        EXPECT_EQ(h->sortIndicatorSection(), 5);
        EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
        ASSERT_TRUE(f.ListView1()->currentIndex().isValid());
        EXPECT_EQ(celda(f.ListView1(), f.ListView1()->currentIndex().row(), 1), elegida);
        EXPECT_EQ(f.motor().ListView1.Selected, f.ListView1()->currentIndex().row());
        foto(f, "seleccion_rm_por_importe.png");
        clicTitulo(f, 5);
        EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
        EXPECT_EQ(columna(f, 5).front(), "1000000");
        EXPECT_EQ(columna(f, 5).back(), "");
        clicTitulo(f, 0);   // FECHA, ascending again
        EXPECT_EQ(columna(f, 0), (std::vector<std::string>{"30/10/2026", "04/11/2026", "04/11/2026", "10/11/2026",
                                                            "11/11/2026", "12/11/2026", "13/11/2026", "05/01/2027"}));
        // The row chosen is the one shown there: the last, reached by the End key.
        ASSERT_EQ(foco(), f.ListView1());
        tecla(Qt::Key_End);
        EXPECT_EQ(f.ListView1()->currentIndex().row(), 7);
        tecla(Qt::Key_Return);
    });
    EXPECT_EQ(r.numero, "000900000330X");
}

TEST_F(FrmConsComprobantesTest, FocusSelectsThePlaceholderEnterMovesOnAndEscClosesNothing)
{
    consulta("RM/PENDIENTES", [&](FrmConsComprobantes& f) {
        f.ventana()->activateWindow();
        // On a display the window takes the focus only once it is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.ventana()));
        f.TxtNombre()->setFocus();
        QApplication::processEvents();
        QTest::keyClick(f.TxtNombre(), Qt::Key_T);
        EXPECT_EQ(f.TxtNombre()->text().toStdString(), "t");
        QTest::keyClick(f.TxtNombre(), Qt::Key_Return);
        EXPECT_TRUE(f.TxtNumero()->hasFocus());
        QTest::keyClick(f.TxtNumero(), Qt::Key_Return);
        EXPECT_TRUE(f.CmdBuscar()->hasFocus());
        EXPECT_TRUE(f.ventana()->isVisible());   // Enter there pressed nothing
        QTest::keyClick(f.ventana(), Qt::Key_Escape);
        QTest::keyClick(f.ListView1(), Qt::Key_Escape);
        EXPECT_TRUE(f.ventana()->isVisible());
        EXPECT_EQ(filas(f.ListView1()), 4);
        f.ventana()->close();   // the close box cancels
        EXPECT_FALSE(f.ventana()->isVisible());
    });
}

} // namespace
} // namespace kvo::test
