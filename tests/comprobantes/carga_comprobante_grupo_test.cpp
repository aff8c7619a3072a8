// The box "Cargar comprobante" of the page "Comprobante de prueba" on the demo data, and a picture
// of a loaded order.
#include "HostFixture.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "comprobantes/ComprobantesWindow.h"
#include "platform/GrillasComprobante.h"
#include "support/EventosPendientes.h"
#include "support/ListaEnPantalla.h"
#include "support/LocaleScope.h"
#include "vouchers/FrmConsComprobantes.h"
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

// Plays the page "Comprobante de prueba" through its own widgets, found by object name, and checks
// the text boxes, the results text and the grid models behind them. A button click runs its whole
// operation before returning, so each message or dialog is announced to ui_ before the click that
// raises it. The steps for the selection dialog are handed over the same way and run inside that
// click. The last test loads an order in the full window for a picture.
class GrupoCarga : public HostAdmin {
protected:
    void TearDown() override
    {
        // The tests that search install the real selection dialog. Without this reset it could
        // outlast them, while the first test counts on finding none.
        setFabricaSeleccion(nullptr);
        HostAdmin::TearDown();
    }
    static QString texto(QWidget& page, const char* nombre) { return page.findChild<QLineEdit*>(nombre)->text(); }
    // The user in the selection dialog that "Buscar…" opens.
    void enLaSeleccion(const std::function<void(FrmConsComprobantes&)>& jugar)
    {
        // The steps run later, when a click opens the dialog and this method has returned, so they
        // are captured by copy. What they capture by reference must still live at that click.
        ui_.expectModal("FrmConsComprobantes", [jugar](ModalDialog& d) {
            // A cast to a reference throws if another kind of dialog opens, so the steps never run
            // on the wrong one.
            auto& f = dynamic_cast<FrmConsComprobantes&>(d);
            f.mostrar();
            jugar(f);
        });
    }
    static std::vector<std::string> columna(const FrmConsComprobantes& f, int c) { return textosColumna(f.ListView1(), c); }
    static void clicTitulo(FrmConsComprobantes& f, int c)
    {
        QHeaderView* h = f.ListView1()->header();
        // The column may lie outside the visible part, so the list is scrolled to it first. The
        // scroll bar stops at its maximum, so the column need not end up at the left edge, and the
        // click below asks for its position after scrolling.
        f.ListView1()->horizontalScrollBar()->setValue(h->sectionPosition(c));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2));
    }
    static void pone(QWidget& page, const char* nombre, const QString& texto)
    {
        page.findChild<QLineEdit*>(nombre)->setText(texto);
    }
    static void pulsa(QWidget& page, const char* nombre) { page.findChild<QPushButton*>(nombre)->click(); }
};

TEST_F(GrupoCarga, LoadsAnOrderRecordsTheActionAndShowsItsRelatedVouchers)
{
    comprobantes::ComprobantePruebaPage page;
    pone(page, "txtNumeroOrigen", "000900000045X");
    // The order has 45 lines and a sheet takes 20, so it needs 3 sheets. One sheet is loaded:
    // articles fill rows 1 to 20 and row 21 stays blank.
    ui_.expectMessage("necesita 3 Hojas");
    pulsa(page, "cmdCargarComprobante");
    const GridModel& g = page.comprobante().articulos;
    EXPECT_EQ(g.Cols(), A::Columnas);
    EXPECT_EQ(g.TextMatrix(20, A::IdArticulo), "100020");
    EXPECT_EQ(g.TextMatrix(21, A::IdArticulo), "");
    // The test never typed this letter: the load filled it in.
    EXPECT_EQ(page.findChild<QLineEdit*>("txtLetraDestino")->text(), "A");
    const QString r = page.resultados()->toPlainText();
    EXPECT_TRUE(r.contains("NP 000900000045X en FC A:\n  20 artículos")) << r.toStdString();
    EXPECT_TRUE(r.contains("Pedido por hojas de CL0002")) << r.toStdString();

    page.findChild<QCheckBox*>("chkAlta")->setChecked(true);
    pulsa(page, "cmdRegistrarAccion");
    // The match is with the whole list, so the order must have exactly one action, the one just
    // recorded.
    EXPECT_EQ(column("SELECT Tipo_accion FROM V_MV_CPTEACCIONES WHERE IdComprobante = '000900000045X'"),
              std::vector<std::string>{"A"});
    EXPECT_TRUE(page.resultados()->toPlainText().startsWith("Acción registrada\n"));

    // The lookup goes by the number in the box, not by the voucher in the grids, which still hold
    // the order loaded above.
    pone(page, "txtNumeroOrigen", "000900000001X");
    pulsa(page, "cmdRelacionados");
    const QString rel = page.resultados()->toPlainText();
    EXPECT_TRUE(rel.contains("Con comprobantes derivados: Sí")) << rel.toStdString();
    EXPECT_TRUE(rel.contains("Cargos reales CL0001: 1750")) << rel.toStdString();

    // No selection dialog is installed in this test, so the search can only say so and choose
    // nothing.
    ui_.expectMessage("no está disponible");
    pulsa(page, "cmdBuscarComprobante");
    EXPECT_TRUE(page.resultados()->toPlainText().startsWith("Ningún comprobante elegido"));

    // The grids laid out for an order to prepare: no amounts.
    pone(page, "txtDestino", "OP");
    pulsa(page, "cmdDisponerGrillas");
    // A width of 0 hides the column; it stays in the model, so the column numbers do not shift.
    EXPECT_EQ(page.comprobante().articulos.ColWidth(A::TotalConImpuestos), 0);
    EXPECT_TRUE(ui_.allAnswered());
}

// The loading leaves the grids its own number of rows (the order has no tasks): the sample written
// after it has every row it writes.
TEST_F(GrupoCarga, TheSampleAfterALoadedOrderStartsFromTheGridsFirstRows)
{
    comprobantes::ComprobantePruebaPage page;
    pone(page, "txtNumeroOrigen", "000900000045X");
    ui_.expectMessage("necesita 3 Hojas");
    pulsa(page, "cmdCargarComprobante");
    pulsa(page, "cmdEjemplo");
    const comprobantes::ComprobantePrueba& c = page.comprobante();
    EXPECT_EQ(c.tareas.TextMatrix(2, 0), "T02");
    EXPECT_EQ(c.articulos.Rows(), comprobantes::ComprobantePrueba::kFilasArticulos);
    EXPECT_EQ(c.articulos.TextMatrix(4, A::IdArticulo), "100901");
    // The loaded order had an article in row 5 and the sample ends at row 4, so a blank here shows
    // that the old lines were cleared, not just written over.
    EXPECT_EQ(c.articulos.TextMatrix(5, A::IdArticulo), "");
    EXPECT_TRUE(ui_.allAnswered());
}

// "Buscar…" shows the delivery notes sorted by amount at a header click; then two orders of the
// supplier given, ticked together, are loaded into one voucher.
TEST_F(GrupoCarga, TheSelectionSortsByAmountAndTwoOrdersChosenLoadIntoOneVoucher)
{
    // The amounts expected below have a decimal comma, so this scope must last while the dialog is
    // open.
    const LocaleScope argentina(argentineLocale());
    instalaFrmConsComprobantes();
    comprobantes::ComprobantePruebaPage page;
    pone(page, "txtTipoOrigen", "RM");
    enLaSeleccion([](FrmConsComprobantes& f) {
        clicTitulo(f, 5);   // IMPORTE
        // This is the order of the values, blanks first: sorted as text, "12500,5" would come
        // before "410".
        EXPECT_EQ(columna(f, 5), (std::vector<std::string>{"", "", "410", "950,25", "8300", "12500,5"}));
        f.ventana()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.ventana()));
        // List rows count from 0, so this is the fifth one, with the amount 8300.
        clicFila(f.ListView1(), 4);
        ASSERT_EQ(foco(), f.ListView1());
        QTest::keyClick(foco(), Qt::Key_Return);
    });
    pulsa(page, "cmdBuscarComprobante");
    EXPECT_EQ(texto(page, "txtNumeroOrigen"), "000900000321X");

    pone(page, "txtTipoOrigen", "OC");
    page.findChild<QCheckBox*>("chkCompras")->setChecked(true);
    pone(page, "txtProveedorOrigen", "PR0001");
    pone(page, "txtDestino", "FCC");
    enLaSeleccion([](FrmConsComprobantes& f) {
        // The number is in column 2 of this purchase list; in the list of sales orders it is in
        // column 1.
        EXPECT_EQ(columna(f, 2), (std::vector<std::string>{"000200000010X", "000200000001X"}));
        for (int i = 0; i < 2; ++i)
            clicTilde(f.ListView1(), i);
        EXPECT_TRUE(tildada(f.ListView1(), 0) && tildada(f.ListView1(), 1));
        // Only one row is clicked, yet both numbers come back: the ticks decide, not the current
        // row.
        clicFila(f.ListView1(), 1);
        QTest::mouseClick(f.CmdAceptar(), Qt::LeftButton);
    });
    pulsa(page, "cmdBuscarComprobante");
    EXPECT_EQ(texto(page, "txtNumeroOrigen"), "000200000010X,000200000001X");
    pulsa(page, "cmdCargarComprobante");
    const GridModel& g = page.comprobante().articulos;
    std::vector<std::string> codigos;
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, A::IdArticulo).empty())
            codigos.push_back(g.TextMatrix(r, A::IdArticulo));
    // The articles follow the order of the numbers in the box: the first two come from
    // 000200000010X, the last two from 000200000001X.
    EXPECT_EQ(codigos, (std::vector<std::string>{"100007", "100008", "100001", "100002"}));
    const QString r = page.resultados()->toPlainText();
    EXPECT_TRUE(r.contains("OC 000200000010X en FCC:\n  2 artículos")) << r.toStdString();
    EXPECT_TRUE(r.contains("OC 000200000001X en FCC:\n  2 artículos")) << r.toStdString();
    EXPECT_TRUE(ui_.allAnswered());
}

// The user narrows "Buscar…" by a part of the customer's name (Enter, Enter and the space bar on
// "Buscar"), then by a part of the number (a click on "Buscar"), double-clicks the order left and
// loads it.
TEST_F(GrupoCarga, AnOrderSearchedByNameAndNumberAndDoubleClickedLoads)
{
    const LocaleScope argentina(argentineLocale());
    instalaFrmConsComprobantes();
    comprobantes::ComprobantePruebaPage page;
    page.show();
    // The page starts with a number of its own; emptied here, the box can only get the one checked
    // at the end from the search.
    pone(page, "txtNumeroOrigen", "");
    std::vector<std::vector<std::string>> listas;
    enLaSeleccion([&](FrmConsComprobantes& f) {
        QApplication::setActiveWindow(f.ventana());
        listas.push_back(columna(f, 1));
        // Each box is clicked, the event loop placing its selection as for a user, and typed into.
        const auto escribe = [](QLineEdit* caja, const char* texto) {
            QTest::mouseClick(caja, Qt::LeftButton);
            QApplication::processEvents();
            // The keys go to whatever has the focus, not to the box passed in, so the typing also
            // proves that the click moved the focus there.
            QTest::keyClicks(QApplication::focusWidget(), texto);
        };
        escribe(f.TxtNombre(), "esquina");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The space bar presses the button only if the two Enters before it have moved the focus
        // from the name box to "Buscar".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        listas.push_back(columna(f, 1));
        // Of the three orders left by the name, only 000900000045X contains "0045".
        escribe(f.TxtNumero(), "0045");
        QTest::mouseClick(f.CmdBuscar(), Qt::LeftButton);
        listas.push_back(columna(f, 3));
        ASSERT_EQ(filas(f.ListView1()), 1);
        dobleClicFila(f.ListView1(), 0);
        // Checked inside the steps, so it is the double click itself that has closed the dialog.
        EXPECT_FALSE(f.ventana()->isVisible());
    });
    pulsa(page, "cmdBuscarComprobante");
    using V = std::vector<std::string>;
    EXPECT_EQ(listas, (std::vector<V>{{"000900000050X", "000900000045X", "000900000040X", "000900000020X", "000900000001X"},
                                      {"000900000045X", "000900000040X", "000900000020X"},
                                      {"Supermercado La Esquina"}}));
    EXPECT_EQ(texto(page, "txtNumeroOrigen"), "000900000045X");
    ui_.expectMessage("necesita 3 Hojas");
    pulsa(page, "cmdCargarComprobante");
    EXPECT_TRUE(page.resultados()->toPlainText().contains("NP 000900000045X en FC A:\n  20 artículos"))
        << page.resultados()->toPlainText().toStdString();
    EXPECT_EQ(page.comprobante().articulos.TextMatrix(20, A::IdArticulo), "100020");
    EXPECT_TRUE(ui_.allAnswered());
}

// No number is typed, so the page loads the one it starts with.
TEST_F(GrupoCarga, Picture)
{
    comprobantes::ComprobantesWindow window;
    auto* page = qobject_cast<comprobantes::ComprobantePruebaPage*>(pagina(*window.tabs(), "Comprobante de prueba"));
    ASSERT_NE(page, nullptr);
    // The order partly delivered: its open quantities, its tasks and its insurance.
    pulsa(*page, "cmdCargarComprobante");
    pulsa(*page, "cmdRelacionados");
    picture(window, *page, "scrComprobantePrueba", "comprobante_cargado.png");
}

} // namespace
} // namespace kvo::test
