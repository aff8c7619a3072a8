// The page "Comprobante de prueba" on the demo data: typing into the grids, "Totalizar" and the
// status bar, and a picture of the voucher totalled.
#include "HostFixture.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "comprobantes/ComprobantesWindow.h"
#include "comprobantes/PanelCaptura.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "platform/GrillasComprobante.h"
#include "stock/FrmLoteyPosicion.h"
#include "support/FixedClock.h"
#include "support/LocaleScope.h"
#include "totals/FrmMvVentasTotales.h"
#include "totals/GrillaMediosDePago.h"
#include "totals/TotalesVentana.h"
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

class Pagina : public HostAdmin {
protected:
    // Types into a cell of a grid as a user does: the first character opens the editor, the rest
    // go into it, and `fin` (Return, Tab, Escape...) leaves it.
    static void escribe(GridView& vista, int fila, int columna, const QString& texto, Qt::Key fin = Qt::Key_Return)
    {
        vista.model()->setCurrentCell(fila, columna);
        vista.setFocus();
        QTest::keyClicks(&vista, texto.left(1));
        auto* editor = vista.findChild<CellEditor*>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, fin);
    }

    // The page shown with article 100005 typed on line 5 of its articles grid; the grid's view.
    static GridView& conArticulo(comprobantes::ComprobantePruebaPage& page)
    {
        page.show();
        QApplication::setActiveWindow(&page);
        GridView& vista = *page.vista(1);
        escribe(vista, 5, A::IdArticulo, "100005");
        return vista;
    }

    // The totals dialog's window, shown as its modal show shows it.
    static TotalesVentana& ventanaMostrada(FrmMvVentasTotales& f)
    {
        TotalesVentana& v = f.ventana();
        v.show();
        v.sync();
        QApplication::processEvents();
        return v;
    }

    static QString panel(QStatusBar& barra, int n)
    {
        auto* l = barra.findChild<QLabel*>(QStringLiteral("panel%1").arg(n));
        return l ? l->text() : QString();
    }
};

TEST_F(Pagina, TypingAnArticleTakesItsDataAndLeavingACellTotalsTheLine)
{
    LocaleScope punto(LocaleSettings{});   // the figures as a workstation with a decimal point shows them
    comprobantes::ComprobantePruebaPage page;
    GridView& vista = conArticulo(page);
    GridModel& g = page.comprobante().articulos;
    EXPECT_EQ(g.TextMatrix(5, A::Descripcion), "Aceite de girasol Campo Sur 900 ml");
    EXPECT_EQ(g.TextMatrix(5, A::AuxPrecioSinIVA), "1950.51");
    EXPECT_EQ(g.TextMatrix(5, A::Cantidad), "1");
    EXPECT_EQ(g.TextMatrix(5, A::ArtImporte), "2360.12");
    EXPECT_EQ(g.TextMatrix(5, A::TotalConImpuestos), "2360.12");

    escribe(vista, 5, A::Cantidad, "3", Qt::Key_Tab);
    EXPECT_EQ(g.TextMatrix(5, A::TotalConImpuestos), "7080.36");
    // Tab went on to the next column shown, the discount.
    EXPECT_EQ(g.Col(), A::PorcDtoArticulo);
    // A quantity that is not a number is refused; the editor keeps it until Escape gives it up.
    ui_.expectMessage("Campo Cantidad: Se requiere un valor numerico");
    escribe(vista, 5, A::Cantidad, "tres");
    QTest::keyClick(vista.findChild<CellEditor*>(), Qt::Key_Escape);
    EXPECT_EQ(g.TextMatrix(5, A::Cantidad), "3");
    EXPECT_EQ(g.TextMatrix(5, A::TotalConImpuestos), "7080.36");
    // Escape drops what was typed.
    escribe(vista, 5, A::Cantidad, "9", Qt::Key_Escape);
    EXPECT_EQ(g.TextMatrix(5, A::Cantidad), "3");

    ui_.expectMessage("No existe el artículo 999999");
    escribe(vista, 6, A::IdArticulo, "999999");
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(g.TextMatrix(6, A::Descripcion), "");
}

TEST_F(Pagina, AnArticleTypedOverALineTakesAwayTheFormerArticlesLotsSerialsAndPositions)
{
    comprobantes::ComprobantePruebaPage page;
    page.show();
    QApplication::setActiveWindow(&page);
    GridView& vista = *page.vista(1);
    GridModel& g = page.comprobante().articulos;
    auto& panel = *page.findChild<comprobantes::PanelCaptura*>("grpStockLinea");
    escribe(vista, 5, A::IdArticulo, "100156");
    escribe(vista, 5, A::Cantidad, "5");
    page.findChild<QLineEdit*>("txtDepositoStock")->setText("2");
    ui_.expectModal("FrmLoteyPosicion", [](ModalDialog& d) {
        dynamic_cast<FrmLoteyPosicion&>(d).MSFlexGrid1.setTextMatrix(2, 4, "5");
        dynamic_cast<FrmLoteyPosicion&>(d).CmdAceptar_Click();
    });
    g.setCurrentCell(5, A::Cantidad);
    panel.posiciones();
    ASSERT_FALSE(panel.captura().posicionesDe(5).posiciones.empty());
    g.setTextMatrix(5, A::AuxNroLote, "|L2406|L2407|");
    g.setTextMatrix(5, A::AuxNroSerie, "|5|0|");

    // The same article typed again keeps them; another takes them away, for good.
    escribe(vista, 5, A::IdArticulo, " 100156");
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroLote), "|L2406|L2407|");
    for (const char* articulo : {"400005", "100156"}) {
        escribe(vista, 5, A::IdArticulo, articulo);
        EXPECT_EQ(g.TextMatrix(5, A::AuxNroLote), "");
        EXPECT_EQ(g.TextMatrix(5, A::AuxNroSerie), "");
        EXPECT_TRUE(panel.captura().posicionesDe(5).posiciones.empty());
    }
    EXPECT_TRUE(ui_.allAnswered());
}

// Keys the cell editor has no use for are not the grid's: F2 would open the edit again over what
// was typed and a page key would move the grid's cell from under the editor.
TEST_F(Pagina, KeysTheEditorLeavesDoNotActOnTheGrid)
{
    comprobantes::ComprobantePruebaPage page;
    page.show();
    QApplication::setActiveWindow(&page);
    GridView& vista = *page.vista(1);
    GridModel& g = page.comprobante().articulos;
    const int filas = g.Rows();
    g.setCurrentCell(5, A::Descripcion);
    vista.setFocus();
    QTest::keyClick(&vista, 'A', Qt::ShiftModifier);
    auto* editor = vista.findChild<CellEditor*>();
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClick(editor, 'b');
    QTest::keyClick(editor, 'C', Qt::ShiftModifier);
    for (Qt::Key k : {Qt::Key_Insert, Qt::Key_F2, Qt::Key_F3, Qt::Key_PageDown})
        QTest::keyClick(editor, k);
    QTest::keyClick(editor, 'd');
    EXPECT_EQ(editor->text(), "AbCd");
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(g.Rows(), filas);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(5, A::Descripcion), "AbCd");
}

TEST_F(Pagina, TotalizarShowsTheTotalsAndFillsTheStatusBar)
{
    LocaleScope punto(LocaleSettings{});   // the figures as a workstation with a decimal point shows them
    comprobantes::ComprobantePruebaPage page;
    page.findChild<QPushButton*>("cmdTotalizar")->click();
    const QString r = page.resultados()->toPlainText();
    EXPECT_TRUE(r.contains(QRegularExpression("IVA al 10.50 % +1575.58\n"))) << r.toStdString();
    EXPECT_TRUE(r.contains(QRegularExpression("TOTAL +93377.09\n"))) << r.toStdString();
    QStatusBar& barra = *page.barra();
    EXPECT_EQ(panel(barra, 2), "M3: 0.00");
    EXPECT_EQ(panel(barra, 3), "BL: 19.00");
    EXPECT_EQ(panel(barra, 4), "KG: 37.00");
    EXPECT_EQ(panel(barra, 5), "93377.09");

    // Emptied and totalled again: nothing is worth anything.
    page.findChild<QPushButton*>("cmdVaciar")->click();
    page.findChild<QPushButton*>("cmdTotalizar")->click();
    EXPECT_EQ(panel(barra, 3), "BL: 0.00");
    EXPECT_EQ(panel(barra, 5), "0.00");
}

TEST_F(Pagina, TotalesRefusesABadAmountAndListsTheDialogsAnswer)
{
    comprobantes::ComprobantePruebaPage page;
    QPushButton& totales = *page.findChild<QPushButton*>("cmdTotales");
    page.findChild<QLineEdit*>("txtAnticipo")->setText("abc");
    ui_.expectMessage("El anticipo debe ser un importe no negativo: abc");
    totales.click();
    EXPECT_TRUE(ui_.allAnswered());

    page.findChild<QLineEdit*>("txtAnticipo")->setText("");
    page.findChild<QLineEdit*>("txtFechaCpte")->setText("31/02/2024");
    ui_.expectMessage("La fecha del comprobante debe ser una fecha (dd/mm/aaaa): 31/02/2024");
    totales.click();
    EXPECT_TRUE(ui_.allAnswered());

    // The voucher's date reaches the dialog, which checks the due dates against it.
    instalaDialogoTotales();
    page.findChild<QLineEdit*>("txtFechaCpte")->setText("15/03/2024");
    ui_.expectModal("FrmMvVentasTotales", [](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        EXPECT_EQ(f.vars.pFechaCpte, "15/03/2024");
        f.CmdCancelar_Click();
    });
    totales.click();
    setTotalsDialogMaker(nullptr);
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_TRUE(page.resultados()->toPlainText().contains(QRegularExpression("Aceptar +No\n")));
}

// Under a decimal point a comma that is no thousands separator is the decimal separator: "1,5"
// is one and a half in the advance and in a quantity, never 15.
TEST_F(Pagina, ACommaTypedUnderADecimalPointIsNeverDropped)
{
    LocaleScope punto(LocaleSettings{});
    comprobantes::ComprobantePruebaPage page;
    GridView& vista = conArticulo(page);
    GridModel& g = page.comprobante().articulos;
    escribe(vista, 5, A::Cantidad, "1,5");
    EXPECT_EQ(g.TextMatrix(5, A::TotalConImpuestos), "3540.18");

    instalaDialogoTotales();
    page.findChild<QLineEdit*>("txtAnticipo")->setText("1,5");
    ui_.expectModal("FrmMvVentasTotales", [](ModalDialog& d) { static_cast<FrmMvVentasTotales&>(d).CmdCancelar_Click(); });
    page.findChild<QPushButton*>("cmdTotales")->click();
    setTotalsDialogMaker(nullptr);
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(page.comprobante().opciones.anticipo, *Amount::parse("1.5"));
}

// A quantity that is no amount, or one beyond the money type's range, is refused in its cell: the
// editor keeps the text for the user to correct, and Escape leaves the cell as it was.
TEST_F(Pagina, AQuantityBeyondTheRangeIsRefusedInItsCell)
{
    comprobantes::ComprobantePruebaPage page;
    GridView& vista = conArticulo(page);
    GridModel& g = page.comprobante().articulos;
    const std::string antes = g.TextMatrix(5, A::Cantidad);
    ui_.expectMessage("Campo Cantidad: Se requiere un valor numerico");
    escribe(vista, 5, A::Cantidad, "99999999999999999999");
    EXPECT_TRUE(ui_.allAnswered());
    auto* editor = vista.findChild<CellEditor*>();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "99999999999999999999");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(g.TextMatrix(5, A::Cantidad), antes);
    escribe(vista, 5, A::Cantidad, "2");
    EXPECT_EQ(g.TextMatrix(5, A::Cantidad), "2");
}

// Each grid's number cells refuse a text that is no number, naming the column by its title; its
// text cells take it. Refused, the editor keeps the text and Escape leaves the cell as it was.
TEST_F(Pagina, EachGridsNumberCellsRefuseATextByTheColumnsTitle)
{
    struct Caso {
        int grilla;
        int columna;
        const char* titulo;    // the column's, in the refusal; none: a text cell, which takes it
    };
    const Caso casos[] = {
        {0, GrillaTareas::ImporteSinIVA, "Hora sin IVA"},
        {0, GrillaTareas::Descripcion, nullptr},
        {1, A::Cantidad, "Cantidad"},
        {1, A::AuxCantidadUD, "2ª unidad"},
        {1, A::Descripcion, nullptr},
        {2, GrillaOtrosConceptos::OCImporteSinIva, "Importe sin IVA"},
        {2, GrillaOtrosConceptos::OCDescripcion, nullptr},
    };
    comprobantes::ComprobantePruebaPage page;
    page.show();
    QApplication::setActiveWindow(&page);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.grilla) + " " + std::to_string(caso.columna));
        GridView& vista = *page.vista(caso.grilla);
        GridModel& g = *vista.model();
        ASSERT_GT(g.ColWidth(caso.columna), 0);
        const std::string antes = g.TextMatrix(1, caso.columna);
        if (caso.titulo)
            ui_.expectMessage(std::string("Campo ") + caso.titulo + ": Se requiere un valor numerico");
        escribe(vista, 1, caso.columna, QStringLiteral("1,2,3"));
        EXPECT_TRUE(ui_.allAnswered());
        auto* editor = vista.findChild<CellEditor*>();
        if (!caso.titulo) {
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(g.TextMatrix(1, caso.columna), "1,2,3");
            continue;
        }
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text(), "1,2,3");
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(g.TextMatrix(1, caso.columna), antes);
    }
}

// An error inside the comprobantes program is titled with its name, not the Insert program's.
TEST_F(Pagina, AnErrorIsTitledWithTheProgramThatRuns)
{
    const QString antes = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("comprobantes"));
    comprobantes::ComprobantePruebaPage page;
    // A quantity beyond range that did not come through the cell's check.
    page.comprobante().articulos.setTextMatrix(1, A::Cantidad, "99999999999999999999");
    ui_.expectMessage("Desbordamiento");
    page.findChild<QPushButton*>("cmdTotalizar")->click();
    QCoreApplication::setApplicationName(antes);
    EXPECT_TRUE(ui_.allAnswered());
    ASSERT_FALSE(ui_.shown().empty());
    EXPECT_EQ(ui_.shown().front().title.rfind("comprobantes - Totalizar", 0), 0u) << ui_.shown().front().title;
}

// "Totales…" on a sale, typed in the dialog's window: a customer's cheque typed a second time is
// refused. Ticked as a purchase, the voucher's dialog starts from its own payments.
TEST_F(Pagina, AChequeIsRefusedTheSecondTimeAndAPurchaseStartsFromItsOwnPayments)
{
    namespace M = GrillaMediosDePago;
    LocaleScope punto(LocaleSettings{});   // the figures as a workstation with a decimal point shows them
    comprobantes::ComprobantePruebaPage page;
    page.show();
    instalaDialogoTotales();
    const std::string vence = testNow().addDays(30).toDayFirst();
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        TotalesVentana& v = ventanaMostrada(f);
        GridModel& g = f.MSFlexGrid2;
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
        // Typed in a cell and left with Enter.
        const auto escribePago = [&](int fila, int col, const std::string& texto) {
            if (g.Rows() <= fila)
                g.setRows(fila + 1);
            g.setCurrentCell(fila, col);
            QTest::keyClick(v.MSFlexGrid2, Qt::Key_Return);
            v.txtEdit2->selectAll();
            QTest::keyClicks(v.txtEdit2, QString::fromStdString(texto));
            QTest::keyClick(v.txtEdit2, Qt::Key_Return);
        };
        escribePago(1, M::Cpte, "EF");
        escribePago(1, M::Importe, "300");
        for (int fila : {2, 3}) {
            escribePago(fila, M::Cpte, "CH");
            escribePago(fila, M::CodBco, "20");
            escribePago(fila, M::Serie, "C");
            if (fila == 3)
                ui_.expectMessage("El Cheque Informado Ya fue Cargado en la Fila 2");
            escribePago(fila, M::Numero, "4471");
        }
        // Refused: the editor stays on the cell with the number, which the row does not take.
        EXPECT_TRUE(v.txtEdit2->isVisible());
        EXPECT_EQ(g.Row(), 3);
        EXPECT_EQ(g.TextMatrix(3, M::Numero), "");
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Delete);
        escribePago(2, M::Vencimiento, vence);
        escribePago(2, M::Importe, "200");
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_F2);
        EXPECT_FALSE(f.Visible);
    });
    QPushButton& totales = *page.findChild<QPushButton*>("cmdTotales");
    totales.click();
    EXPECT_TRUE(ui_.allAnswered());
    const QString venta = page.resultados()->toPlainText();
    EXPECT_EQ(venta.count(QStringLiteral("C-4471")), 1) << venta.toStdString();
    EXPECT_TRUE(venta.contains(QRegularExpression("CH 20 C-4471 +200.00\n"))) << venta.toStdString();

    page.findChild<QCheckBox*>("chkCompra")->setChecked(true);
    page.findChild<QLineEdit*>("txtProveedor")->setText("PR0001");
    page.findChild<QLineEdit*>("txtCondicionCompra")->setText("1");
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        TotalesVentana& v = ventanaMostrada(f);
        for (int fila = 1; fila < f.MSFlexGrid2.Rows(); ++fila)
            EXPECT_EQ(f.MSFlexGrid2.TextMatrix(fila, M::Cpte), "") << fila;
        EXPECT_EQ(v.cajasPago[static_cast<int>(PaymentBox::TxtTot_Cobrado)]->text(), "0.00");
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Escape);
        EXPECT_FALSE(f.Visible);
    });
    totales.click();
    setTotalsDialogMaker(nullptr);
    EXPECT_TRUE(ui_.allAnswered());
}

// A purchase paid with an own cheque typed row by row: its account proposes the bank, and the row
// handed back holds the bank, the cheque's series and number, its due date and its amount; the
// dialog opened again shows it as it was.
TEST_F(Pagina, APurchasesOwnChequeComesBackWithItsBankNumberAndDueDate)
{
    namespace M = GrillaMediosDePago;
    LocaleScope punto(LocaleSettings{});
    comprobantes::ComprobantePruebaPage page;
    page.show();
    instalaDialogoTotales();
    page.findChild<QCheckBox*>("chkCompra")->setChecked(true);
    page.findChild<QLineEdit*>("txtProveedor")->setText("PR0001");
    page.findChild<QLineEdit*>("txtCondicionCompra")->setText("1");
    const std::string vence = testNow().addDays(30).toDayFirst();
    const auto filaUno = [](const GridModel& g) {
        std::vector<std::string> v;
        for (int c = M::Cpte; c < M::Clearing; ++c)
            v.push_back(g.TextMatrix(1, c));
        return v;
    };
    const std::vector<std::string> esperada{"BC7", "Banco del Centro cuenta corriente", "7", "Banco del Centro", "A",
                                            "1500", vence, "200.00"};
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        TotalesVentana& v = ventanaMostrada(f);
        GridModel& g = f.MSFlexGrid2;
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
        for (const auto& [col, texto] : {std::pair{M::Cpte, std::string("BC7")}, std::pair{M::Serie, std::string("A")},
                                         std::pair{M::Numero, std::string("1500")}, std::pair{M::Vencimiento, vence},
                                         std::pair{M::Importe, std::string("200")}}) {
            g.setCurrentCell(1, col);
            QTest::keyClick(v.MSFlexGrid2, Qt::Key_Return);
            v.txtEdit2->selectAll();
            QTest::keyClicks(v.txtEdit2, QString::fromStdString(texto));
            QTest::keyClick(v.txtEdit2, Qt::Key_Return);
        }
        EXPECT_EQ(filaUno(g), esperada);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_F2);
        EXPECT_FALSE(f.Visible);
    });
    QPushButton& totales = *page.findChild<QPushButton*>("cmdTotales");
    totales.click();
    EXPECT_TRUE(ui_.allAnswered());
    const QString compra = page.resultados()->toPlainText();
    EXPECT_TRUE(compra.contains(QRegularExpression(
        QString::fromStdString("Cobrado +200.00\n(.*\n)*  BC7 7 A-1500 +200.00\n    vence " + vence + " *\n"))))
        << compra.toStdString();

    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        TotalesVentana& v = ventanaMostrada(f);
        EXPECT_EQ(filaUno(f.MSFlexGrid2), esperada);
        EXPECT_EQ(f.MSFlexGrid2.Rows(), 2);
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Escape);
    });
    totales.click();
    setTotalsDialogMaker(nullptr);
    EXPECT_TRUE(ui_.allAnswered());
}

// The voucher's date as the user types it, blanks of any kind around and a two-digit year read as
// typed dates are, reaches the dialog with the whole year, which the due dates are checked against.
TEST_F(Pagina, TheVouchersDateTypedReachesTheDialogWithTheWholeYear)
{
    comprobantes::ComprobantePruebaPage page;
    QPushButton& totales = *page.findChild<QPushButton*>("cmdTotales");
    instalaDialogoTotales();
    const std::pair<const char*, const char*> casos[] = {{"1/2/30\u00a0", "01/02/2030"},
                                                         {" 15/03/2024 ", "15/03/2024"}};
    for (const auto& [tecleada, recibida] : casos) {
        SCOPED_TRACE(tecleada);
        page.findChild<QLineEdit*>("txtFechaCpte")->setText(QString::fromUtf8(tecleada));
        std::string vista;
        ui_.expectModal("FrmMvVentasTotales", [&vista](ModalDialog& d) {
            auto& f = static_cast<FrmMvVentasTotales&>(d);
            vista = f.vars.pFechaCpte;
            f.CmdCancelar_Click();
        });
        totales.click();
        EXPECT_TRUE(ui_.allAnswered());
        EXPECT_EQ(vista, recibida);
    }
    setTotalsDialogMaker(nullptr);
}

// A purchase's payments are its supplier's: another supplier's purchase starts from none, the same
// supplier's finds them again.
TEST_F(Pagina, APurchasesPaymentsAreItsSuppliers)
{
    namespace M = GrillaMediosDePago;
    comprobantes::ComprobantePruebaPage page;
    page.show();
    instalaDialogoTotales();
    page.findChild<QCheckBox*>("chkCompra")->setChecked(true);
    page.findChild<QLineEdit*>("txtCondicionCompra")->setText("1");
    QPushButton& totales = *page.findChild<QPushButton*>("cmdTotales");
    const auto pagos = [&](const char* proveedor, const std::string& hay, const char* escribe) {
        SCOPED_TRACE(proveedor);
        page.findChild<QLineEdit*>("txtProveedor")->setText(proveedor);
        ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
            auto& f = static_cast<FrmMvVentasTotales&>(d);
            TotalesVentana& v = ventanaMostrada(f);
            EXPECT_EQ(f.MSFlexGrid2.TextMatrix(1, M::Cpte), hay);
            QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
            if (escribe) {
                escribePago(f, 1, M::Cpte, "EF");
                escribePago(f, 1, M::Importe, escribe);
            }
            // Accepted while it holds payments; one without any is left by Escape.
            QTest::keyClick(v.MSFlexGrid2, escribe || !hay.empty() ? Qt::Key_F2 : Qt::Key_Escape);
            EXPECT_FALSE(f.Visible);
        });
        totales.click();
        EXPECT_TRUE(ui_.allAnswered());
    };
    pagos("PR0001", "", "300");
    pagos("PR0001", "EF", nullptr);
    pagos("PR0002", "", nullptr);
    setTotalsDialogMaker(nullptr);
}

TEST_F(Pagina, Picture)
{
    comprobantes::ComprobantesWindow window;
    auto* page = qobject_cast<comprobantes::ComprobantePruebaPage*>(pagina(*window.tabs(), "Comprobante de prueba"));
    ASSERT_NE(page, nullptr);
    page->findChild<QPushButton*>("cmdTotalizar")->click();
    picture(window, *page, "scrComprobantePrueba", "comprobante_prueba.png");
}

// "Totales…" on a purchase paid in cash, by debit card and with a cheque from the portfolio: the
// results list the payments and their totals.
TEST_F(Pagina, PictureOfAPurchasesPayments)
{
    namespace M = GrillaMediosDePago;
    comprobantes::ComprobantesWindow window;
    auto* page = qobject_cast<comprobantes::ComprobantePruebaPage*>(pagina(*window.tabs(), "Comprobante de prueba"));
    ASSERT_NE(page, nullptr);
    instalaDialogoTotales();
    page->findChild<QCheckBox*>("chkCompra")->setChecked(true);
    ui_.expectModal("FrmMvVentasTotales", [](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        escribePago(f, 1, M::Cpte, "EF");
        escribePago(f, 1, M::Importe, "50000");
        escribePago(f, 2, M::Cpte, "TD");
        escribePago(f, 2, M::Importe, "37994.48");
        escribePago(f, 3, M::Cpte, "CH");
        f.MSFlexGrid2.setCurrentCell(3, M::Serie);
        f.AgregaCheque("20", "C-4471");
        f.CmdAceptar_Click();
    });
    page->findChild<QPushButton*>("cmdTotales")->click();
    setTotalsDialogMaker(nullptr);
    EXPECT_TRUE(ui_.allAnswered());
    const QString resultados = page->resultados()->toPlainText();
    for (const char* linea : {"Cobrado +89825.23\n", "EF Caja +50000.00\n", "TD Tarjetas de debito +37994.48\n",
                              "CH 20 C-4471 +1830.75\n"})
        EXPECT_TRUE(resultados.contains(QRegularExpression(linea))) << linea;
    picture(window, *page, "scrComprobantePrueba", "comprobante_prueba_pagos.png");
}

} // namespace
} // namespace kvo::test
