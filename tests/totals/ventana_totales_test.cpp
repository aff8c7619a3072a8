// The totals dialog's window over its logic, offscreen, played through the UI service. Both tabs
// are also saved as pictures (in KVO_SCREENSHOT_DIR when set, else the program folder).
#include "DialogoFixture.h"
#include "support/DialogosGuionados.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "app/SessionValues.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "totals/GrillaMediosDePago.h"
#include "totals/TotalesVentana.h"
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace kvo::test {
namespace {

namespace G = GrillaMediosDePago;

class VentanaTotales : public DialogoFixture {
protected:
    // Shows the window as the modal show would, and lets `jugada` act on it.
    void muestra(std::function<void(TotalesVentana&, FrmMvVentasTotales&)> jugada)
    {
        user_->expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
            auto& f = static_cast<FrmMvVentasTotales&>(d);
            TotalesVentana& v = f.ventana();
            v.show();
            v.sync();
            QApplication::processEvents();
            jugada(v, f);
            v.hide();
        });
        f_->showModal();
    }

    static int px(const QWidget& w, int twips) { return twipsToPixels(twips, w.logicalDpiX()); }

    static void foto(QWidget& w, const char* nombre)
    {
        const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
        const std::string file = dir && *dir ? std::string(dir) + "/" + nombre : programFile(nombre);
        EXPECT_TRUE(w.grab().save(QString::fromStdString(file), "PNG")) << file;
        std::printf("picture: %s\n", file.c_str());
    }
};

TEST_F(VentanaTotales, ThePaymentsTabOpensWideWithTheDefaultRow)
{
    venta("1000", true);
    f_->vars.pDescuento = 10;
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        EXPECT_EQ(v.width(), px(v, 9495));
        EXPECT_EQ(v.windowTitle(), "Totales - Carga de Medios de Pago");
        EXPECT_EQ(v.SSTab1->currentIndex(), 1);
        EXPECT_EQ(f.MSFlexGrid2.TextMatrix(1, G::Cpte), "EF");
        EXPECT_EQ(f.MSFlexGrid2.TextMatrix(1, G::Importe), regional("1089.00"));
        EXPECT_TRUE(v.txtEdit2->isVisible());
        foto(v, "totales_medios_de_pago.png");
        // Shift+Enter turns to the footer, narrow for a sale.
        QTest::keyClick(v.txtEdit2, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(v.SSTab1->currentIndex(), 0);
        EXPECT_EQ(v.width(), px(v, 5895));
        EXPECT_EQ(v.windowTitle(), "Totales");
        EXPECT_EQ(v.TxtFields[f.campo("ImpDescuento").Index]->text(), QString::fromStdString(regional("100.00")));
        // The focused subtotal lights the label of its row.
        f.TxtFields_GotFocus(f.campo("SubTOTAL").Index);
        const QLabel& rotulo = *v.etiquetas[f.campo("PorcentDescuento").Index];
        EXPECT_TRUE(rotulo.font().bold());
        EXPECT_EQ(rotulo.palette().color(QPalette::WindowText), QColor(Qt::blue));
        foto(v, "totales_pie.png");
        // Esc in a footer field cancels.
        QTest::keyClick(v.TxtFields[1], Qt::Key_Escape);
        EXPECT_FALSE(f.Visible);
    });
    EXPECT_FALSE(f_->vars.pAcepto);
}

TEST_F(VentanaTotales, WithoutPaymentsTheFooterIsNarrowAndF2Accepts)
{
    venta("1000");
    muestra([&](TotalesVentana& v, FrmMvVentasTotales&) {
        EXPECT_EQ(v.width(), px(v, 5895));
        EXPECT_FALSE(v.SSTab1->isTabVisible(1));
        // A footer field takes only what a number is written with.
        v.TxtFields[1]->selectAll();
        QTest::keyClicks(v.TxtFields[1], "1x0");
        EXPECT_EQ(v.TxtFields[1]->text(), "10");
        QTest::keyClick(v.TxtFields[1], Qt::Key_Return);
        QTest::keyClick(v.TxtFields[1], Qt::Key_F2);
    });
    EXPECT_TRUE(f_->vars.pAcepto);
    EXPECT_DOUBLE_EQ(f_->vars.pDescuento, 10);
    EXPECT_EQ(f_->vars.pTotal, amt("1089"));
}

TEST_F(VentanaTotales, APurchaseWithCascadingDiscountsShowsTheirFrame)
{
    venta("1000");
    f_->vars.pEsProveedores = true;
    f_->vars.PorcMDescuento1 = 10;
    f_->vars.PorcMDescuento2 = 5;
    muestra([&](TotalesVentana& v, FrmMvVentasTotales&) {
        EXPECT_EQ(v.width(), px(v, 9495));
        EXPECT_TRUE(v.Frame1->isVisible());
        EXPECT_LE(v.Frame1->geometry().right(), v.FrameTot->width());
        foto(v, "totales_compra_descuentos.png");
        QTest::keyClick(v.TxtFields[1], Qt::Key_Escape);
    });
}

// A negative default row is painted red and the user's cell stays current.
TEST_F(VentanaTotales, ANegativeBalanceIsPaintedRedWithTheCurrentCellUnmoved)
{
    venta("1000", true);
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        GridModel& g = f.MSFlexGrid2;
        g.setTextMatrix(1, G::Importe, "1260");   // 50 over the total
        g.setCurrentCell(1, G::Descripcion);
        f.MediosPagoDefault();
        ASSERT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(2, G::Importe), regional("-50.00"));
        EXPECT_EQ(g.CellBackColor(2, G::Importe), 255u);
        EXPECT_EQ(g.CellForeColor(2, G::Importe), 0xFFFFFFu);
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.Col(), G::Cpte);
        g.setCurrentCell(1, G::Descripcion);
        f.PintarImportes();
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), G::Descripcion);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Escape);
    });
}

// The window paints a field as the logic last coloured it, each time it changes: the focus colours
// while focused, white or yellow when left; a kept dialog's run with an advance notes it beside the
// subtotal in yellow on grey.
TEST_F(VentanaTotales, TheWindowShowsTheColoursTheLogicLastGaveEachField)
{
    gColorFondo = 0x80FF80;
    gColorLetra = 0x0000FF;
    using Colores = std::pair<QColor, QColor>;
    const auto colores = [](const QLineEdit* e) {
        return Colores(e->palette().color(QPalette::Base), e->palette().color(QPalette::Text));
    };
    const Colores blanco{QColor(Qt::white), QColor(Qt::black)};
    const Colores amarillo{QColor(0xFF, 0xFF, 0xC0), QColor(Qt::black)};
    const Colores enfocado{QColor(0x80, 0xFF, 0x80), QColor(0xFF, 0x00, 0x00)};
    venta("1000", true);
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        const struct {
            const char* campo;
            Colores reposo;
        } casos[] = {{"PorcentDescuento", blanco}, {"TOTAL", amarillo}, {"AlicIva", blanco}};
        for (const auto& c : casos) {
            const int i = f.campo(c.campo).Index;
            EXPECT_EQ(colores(v.TxtFields[i]), c.reposo) << c.campo;
            f.TxtFields_GotFocus(i);
            EXPECT_EQ(colores(v.TxtFields[i]), enfocado) << c.campo;
            f.TxtFields_LostFocus(i);
            EXPECT_EQ(colores(v.TxtFields[i]), c.reposo) << c.campo;
        }
        EXPECT_EQ(v.etiquetas[f.campo("AlicIVA3").Index]->styleSheet(), "");
        QTest::mouseClick(v.CmdAceptar, Qt::LeftButton);
    });
    ASSERT_TRUE(f_->vars.pCargoMediosDePago);
    venta("1000", true);
    f_->vars.YaPaso = true;
    f_->vars.pImporteFCAnticipo = amt("300");
    user_->expectMessage(regional("El total del comprobante cambió de 1210.00 a 847.00"));
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        const QLabel* nota = v.etiquetas[f.campo("AlicIVA3").Index];
        EXPECT_EQ(nota->text(), QString::fromStdString(regional("(Incluye Anticipo: 300.00)  SUBTOTAL: ")));
        EXPECT_EQ(nota->styleSheet(), "color: #FFFF00; background: #808080;");
        // The label lit by its field's focus keeps the note's yellow.
        user_->expectMessage(regional("El total del comprobante cambió de 1210.00 a 802.90"));
        f.TxtFields_GotFocus(f.campo("ImpIVA3").Index);
        EXPECT_EQ(nota->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x00));
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Escape);
    });
}

// The focus colours set with a background equal to the rest one: the clerk's click on a field shows
// its text in the focus colour, and the field it left has its black text back.
TEST_F(VentanaTotales, AFieldsFocusTextColourShowsOverTheSameBackground)
{
    gColorFondo = 0xFFFFFF;
    gColorLetra = 0x0000FF;
    enSuVentana("1000", false, [&](TotalesVentana& v, FrmMvVentasTotales& f) {
        QLineEdit* descuento = v.TxtFields[f.campo("PorcentDescuento").Index];
        QLineEdit* alicuota = v.TxtFields[f.campo("AlicIva").Index];
        const auto letra = [](const QLineEdit* e) { return e->palette().color(QPalette::Text); };
        // The dialog opens on the discount: the rate is clicked, then the discount again.
        for (QLineEdit* clic : {alicuota, descuento}) {
            QLineEdit* dejado = clic == alicuota ? descuento : alicuota;
            QTest::mouseClick(clic, Qt::LeftButton);
            espera();
            ASSERT_EQ(foco(), clic);
            EXPECT_EQ(clic->palette().color(QPalette::Base), QColor(Qt::white));
            EXPECT_EQ(letra(clic), QColor(0xFF, 0x00, 0x00));
            EXPECT_EQ(letra(dejado), QColor(Qt::black));
        }
        v.close();
    });
}

// The payment totals are the dialog's own figures: typing on them changes none of them; only the
// discounts box takes what the clerk types.
TEST_F(VentanaTotales, OnlyTheDiscountsBoxOfThePaymentTotalsTakesTyping)
{
    enSuVentana("1000", true, [&](TotalesVentana& v, FrmMvVentasTotales&) {
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);   // the proposed cash's cell, open
        espera();
        for (int i = 0; i < 5; ++i) {
            QLineEdit* caja = v.cajasPago[i];
            const QString antes = caja->text();
            QTest::mouseClick(caja, Qt::LeftButton);
            espera();
            ASSERT_EQ(foco(), caja) << i;
            QTest::keyClick(foco(), Qt::Key_End);
            QTest::keyClicks(foco(), "9");
            EXPECT_EQ(caja->text() != antes, i == static_cast<int>(PaymentBox::TxtTot_Descuentos)) << i;
        }
        v.close();
    });
}

// A sale with an untaxed net of 200 beside the taxed 1000 at 21 %: the general discount the clerk
// types takes its share of each net, and the footer shows both nets, the VAT and the total after it.
TEST_F(VentanaTotales, TheGeneralDiscountReachesTheUntaxedNetToo)
{
    venta("1000");
    f_->vars.pParcial = amt("1200");
    f_->vars.pNetoNoGravado = amt("200");
    user_->expectModal("FrmMvVentasTotales", enSuVentanaDe<FrmMvVentasTotales, TotalesVentana>(
                                                 [&](TotalesVentana& v, FrmMvVentasTotales& f) {
        const auto muestra = [&](const char* c) { return v.TxtFields[f.campo(c).Index]->text().toStdString(); };
        ASSERT_EQ(muestra("NetoNoGravado"), regional("200.00"));
        tecleaEn(v.TxtFields[f.campo("PorcentDescuento").Index], "10");
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
        EXPECT_EQ(muestra("ImpDescuento"), regional("120.00"));
        EXPECT_EQ(muestra("NetoGravado"), regional("900.00"));
        EXPECT_EQ(muestra("NetoNoGravado"), regional("180.00"));
        EXPECT_EQ(muestra("ImporteIVA"), regional("189.00"));
        EXPECT_EQ(muestra("TOTAL"), regional("1269.00"));
        v.close();
    }));
    f_->showModal();
}

// The window is kept between shows: the second one shows the new footer, and the cash row taken for
// the old total follows the new one, as the message says.
TEST_F(VentanaTotales, AKeptDialogShowsItsNewFooterBesideTheOldPayments)
{
    venta("1000", true);
    muestra([&](TotalesVentana& v, FrmMvVentasTotales&) { QTest::mouseClick(v.CmdAceptar, Qt::LeftButton); });
    ASSERT_TRUE(f_->vars.pCargoMediosDePago);
    TotalesVentana* primera = &f_->ventana();
    venta("2000", true);
    f_->vars.YaPaso = true;
    user_->expectMessage(regional("El total del comprobante cambió de 1210.00 a 2420.00"));
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        EXPECT_EQ(&v, primera);
        EXPECT_EQ(v.TxtFields[f.campo("TOTAL").Index]->text(), QString::fromStdString(regional("2420.00")));
        EXPECT_EQ(f.MSFlexGrid2.TextMatrix(1, G::Importe), regional("2420.00"));
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Escape);
    });
}

// A cash invoice opens on its payments with the balance in cash; an amount typed over it and F2
// accept with the payments and close the window.
TEST_F(VentanaTotales, ACashInvoiceTakesATypedAmountAndF2Accepts)
{
    venta("1000", true);
    f_->vars.pEsFacturaContado = true;
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        GridModel& g = f.MSFlexGrid2;
        EXPECT_EQ(v.SSTab1->currentIndex(), 1);
        EXPECT_EQ(g.TextMatrix(1, G::Cpte), "EF");
        EXPECT_EQ(g.TextMatrix(1, G::Importe), regional("1210.00"));
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);   // leaves the editor, not the dialog
        ASSERT_TRUE(f.Visible);
        g.setCurrentCell(1, G::Importe);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Return);
        ASSERT_TRUE(v.txtEdit2->isVisible());
        v.txtEdit2->selectAll();
        QTest::keyClicks(v.txtEdit2, "1000");
        QTest::keyClick(v.txtEdit2, Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(1, G::Importe), regional("1000.00"));
        // The rest of a cash invoice goes to a cash row of its own.
        EXPECT_EQ(g.TextMatrix(2, G::Cpte), "EF");
        EXPECT_EQ(g.TextMatrix(2, G::Importe), regional("210.00"));
        // A click on another cell takes what the editor holds as Enter does: the balance is proposed
        // in cash, and the totals follow.
        g.setCurrentCell(2, G::Importe);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Return);
        v.txtEdit2->selectAll();
        QTest::keyClicks(v.txtEdit2, "110");
        QTest::mouseClick(v.MSFlexGrid2->viewport(), Qt::LeftButton, {},
                          v.MSFlexGrid2->cellRect(1, G::Descripcion).center());
        EXPECT_FALSE(v.txtEdit2->isVisible());
        EXPECT_EQ(g.TextMatrix(2, G::Importe), regional("110.00"));
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.TextMatrix(3, G::Cpte), "EF");
        EXPECT_EQ(g.TextMatrix(3, G::Importe), regional("100.00"));
        EXPECT_EQ(v.cajasPago[static_cast<int>(PaymentBox::TxtTot_Cobrado)]->text(), QString::fromStdString(regional("1210.00")));
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_F2);
        EXPECT_FALSE(f.Visible);
        EXPECT_FALSE(v.isVisible());
    });
    EXPECT_TRUE(f_->vars.pAcepto);
    EXPECT_TRUE(f_->vars.pCargoMediosDePago);
    EXPECT_EQ(f_->caja(PaymentBox::TxtTot_Cobrado).Text, regional("1210.00"));
}

// Keys the cell editor does not take are not the grid's: Shift pressed between capitals leaves the
// caret where the typing is, and Insert adds no payment row under the cell being edited.
TEST_F(VentanaTotales, KeysTheEditorLeavesDoNotActOnTheGrid)
{
    venta("1000", true);
    f_->vars.pEsProveedores = true;
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        GridModel& g = f.MSFlexGrid2;
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
        g.setCurrentCell(1, G::Cpte);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Return);
        ASSERT_TRUE(v.txtEdit2->isVisible());
        v.txtEdit2->selectAll();
        QTest::keyClick(v.txtEdit2, Qt::Key_Shift);
        QTest::keyClick(v.txtEdit2, 'C');
        QTest::keyClick(v.txtEdit2, Qt::Key_Shift);
        QTest::keyClick(v.txtEdit2, 'H');
        QTest::keyClick(v.txtEdit2, Qt::Key_Insert);
        EXPECT_EQ(v.txtEdit2->text(), "CH");
        EXPECT_EQ(g.Rows(), 2);
        QTest::keyClick(v.txtEdit2, Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(1, G::Cpte), "CH");
        EXPECT_EQ(g.Col(), G::CodBco);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Escape);
    });
}

// In a purchase F5 on the series cell of a cheque row looks the portfolio up; the cheque chosen
// fills the row. Beside a cash and a card payment, it is also saved as a picture.
TEST_F(VentanaTotales, F5OnAPurchasesSeriesFillsTheRowFromThePortfolio)
{
    DialogosGuionados dialogos;
    LookupDialogsScope consultas(dialogos);
    venta("1000", true);
    f_->vars.pEsProveedores = true;
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        GridModel& g = f.MSFlexGrid2;
        ASSERT_EQ(v.SSTab1->currentIndex(), 1);
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
        // Typed in a cell and left with Enter.
        const auto escribe = [&](int fila, int col, const char* texto) {
            if (g.Rows() <= fila)
                g.setRows(fila + 1);
            g.setCurrentCell(fila, col);
            QTest::keyClick(v.MSFlexGrid2, Qt::Key_Return);
            v.txtEdit2->selectAll();
            QTest::keyClicks(v.txtEdit2, texto);
            QTest::keyClick(v.txtEdit2, Qt::Key_Return);
        };
        escribe(1, G::Cpte, "EF");
        escribe(1, G::Importe, "500");
        escribe(2, G::Cpte, "TD");
        escribe(2, G::Importe, "350");
        escribe(3, G::Cpte, "CH");
        g.setCurrentCell(3, G::Serie);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Return);
        ASSERT_TRUE(v.txtEdit2->isVisible());
        std::string devuelto;
        eligeEnLista(*user_, "C-4471", {"20", "0"}, nullptr, &devuelto);
        QTest::keyClick(v.txtEdit2, Qt::Key_F5);
        EXPECT_EQ(devuelto, "NROCOMPROBANTEBANCARIO");
        const std::pair<int, const char*> esperado[] = {{G::CodBco, "20"},        {G::Banco, "Banco del Litoral"},
                                                        {G::Serie, "C"},         {G::Numero, "4471"},
                                                        {G::Importe, "1830.75"}, {G::Vencimiento, "02/04/2024"},
                                                        {G::Clearing, "48"}};
        for (const auto& [c, t] : esperado)
            EXPECT_EQ(g.TextMatrix(3, c), regional(t)) << c;
        EXPECT_EQ(g.Row(), 4);
        EXPECT_EQ(g.TextMatrix(1, G::Descripcion), "Caja");
        EXPECT_EQ(g.TextMatrix(2, G::Descripcion), "Tarjetas de debito");
        EXPECT_EQ(v.cajasPago[static_cast<int>(PaymentBox::TxtTot_Cobrado)]->text(), QString::fromStdString(regional("2680.75")));
        foto(v, "totales_pagos_efectivo_tarjeta_cheque.png");
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_Escape);
    });
}

} // namespace
} // namespace kvo::test
