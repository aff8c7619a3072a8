// The card coupon and quotation dialogs' windows, and the payments tab filled by keys, offscreen,
// played through the UI service. Pictures go to KVO_SCREENSHOT_DIR when set, else the program
// folder.
#include "DialogoFixture.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "platform/ProgramFolder.h"
#include "platform/QtUi.h"
#include "totals/CotizVentana.h"
#include "totals/DatosTarjetaVentana.h"
#include "totals/FrmCotiz.h"
#include "totals/FrmDatosTarjeta.h"
#include "totals/GrillaMediosDePago.h"
#include "totals/ModMediosDePago.h"
#include "totals/TotalesVentana.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace kvo::test {
namespace {

namespace G = GrillaMediosDePago;

void foto(QWidget& w, const char* nombre)
{
    const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
    const std::string file = dir && *dir ? std::string(dir) + "/" + nombre : programFile(nombre);
    EXPECT_TRUE(w.grab().save(QString::fromStdString(file), "PNG")) << file;
    std::printf("picture: %s\n", file.c_str());
}

// Shows a dialog's window as the modal show would and lets `jugada` act on it.
template <class Form, class Ventana>
std::function<void(ModalDialog&)> enVentana(std::function<void(Ventana&, Form&)> jugada)
{
    return [jugada](ModalDialog& d) {
        auto& f = static_cast<Form&>(d);
        Ventana& v = f.ventana();
        v.show();
        v.sync();
        QApplication::processEvents();
        jugada(v, f);
        v.hide();
    };
}

// Acts on the modal window of type V once its loop has shown it.
template <class V>
void alAbrirse(std::function<void(V&)> jugada)
{
    auto* espera = new QTimer;
    espera->setInterval(0);
    QObject::connect(espera, &QTimer::timeout, [espera, jugada] {
        if (auto* v = qobject_cast<V*>(QApplication::activeModalWidget())) {
            espera->stop();
            espera->deleteLater();
            jugada(*v);
        }
    });
    espera->start();
}

class DialogosPago : public DialogoFixture {
protected:
    void tarjeta(std::function<void(DatosTarjetaVentana&, FrmDatosTarjeta&)> jugada)
    {
        user_->expectModal("FrmDatosTarjeta", enVentana<FrmDatosTarjeta, DatosTarjetaVentana>(std::move(jugada)));
    }
    void cotizacion(std::function<void(CotizVentana&, FrmCotiz&)> jugada)
    {
        user_->expectModal("FrmCotiz", enVentana<FrmCotiz, CotizVentana>(std::move(jugada)));
    }

    // The coupon values in and out of the dialog.
    std::string socio, cupon, cuotas, autorizacion, observaciones;
    bool pideTarjeta() { return PideDatosTarjetaCredito("110102", "Tarjetas de credito", socio, cupon, cuotas,
                                                        autorizacion, observaciones); }
};

TEST_F(DialogosPago, ACardReadFillsNumberAndHolderAndTheNumberLeavesMasked)
{
    tarjeta([&](DatosTarjetaVentana& v, FrmDatosTarjeta& f) {
        EXPECT_EQ(v.windowTitle(), "Datos Tarjeta de Crédito");
        EXPECT_EQ(v.lblTarjeta->text(), "110102 - Tarjetas de credito");
        auto* numero = static_cast<QLineEdit*>(v.TxtFields[FrmDatosTarjeta::iSocio]);
        QTest::keyClicks(numero, "%b4509950000001234&PEREZ/JUAN&2612");
        QTest::keyClick(numero, Qt::Key_Return);
        EXPECT_EQ(numero->text(), "4509950000001234");
        EXPECT_EQ(static_cast<QPlainTextEdit*>(v.TxtFields[FrmDatosTarjeta::iObservaciones])->toPlainText(),
                  "PEREZ/JUAN");
        EXPECT_EQ(f.foco, FrmDatosTarjeta::iCupon);
        QTest::keyClicks(v.TxtFields[FrmDatosTarjeta::iCupon], "000123");
        QTest::keyClicks(v.TxtFields[FrmDatosTarjeta::iCuotas], "3");
        QTest::keyClicks(v.TxtFields[FrmDatosTarjeta::iAutorizacion], "A9");
        foto(v, "tarjeta_cupon.png");
        QTest::mouseClick(v.CmdAceptar, Qt::LeftButton);
    });
    ASSERT_TRUE(pideTarjeta());
    EXPECT_EQ(socio, "************1234");
    EXPECT_EQ(observaciones, "PEREZ/JUAN");
    EXPECT_EQ(cupon, "000123");
    EXPECT_EQ(cuotas, "3");
    EXPECT_EQ(autorizacion, "A9");
}

TEST_F(DialogosPago, AReadThatCannotBeTakenApartIsCleared)
{
    for (const char* lectura : {"%b4509950000001234", "%B4&PEREZ&"}) {
        SCOPED_TRACE(lectura);
        tarjeta([&](DatosTarjetaVentana& v, FrmDatosTarjeta& f) {
            auto* numero = static_cast<QLineEdit*>(v.TxtFields[FrmDatosTarjeta::iSocio]);
            QTest::keyClicks(numero, lectura);
            user_->expectMessage("No se pudo leer la tarjeta");
            QTest::keyClick(numero, Qt::Key_Return);
            EXPECT_EQ(numero->text(), "");
            EXPECT_EQ(f.foco, FrmDatosTarjeta::iSocio);
            QTest::keyClick(numero, Qt::Key_Escape);
        });
        EXPECT_FALSE(pideTarjeta());
    }
}

TEST_F(DialogosPago, MissingCouponDataAsksFirstAndCancelReturnsNothing)
{
    // A number typed with blanks loses them, and is kept whole.
    tarjeta([&](DatosTarjetaVentana& v, FrmDatosTarjeta& f) {
        auto* numero = static_cast<QLineEdit*>(v.TxtFields[FrmDatosTarjeta::iSocio]);
        QTest::keyClicks(numero, "4509 9500 0000 1234");
        QTest::keyClick(numero, Qt::Key_Return);
        EXPECT_EQ(numero->text(), "4509950000001234");
        // Yes: the dialog stays for the user to complete it.
        user_->expectMessage("Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son "
                             "Obligatorios",
                             mb::Yes);
        QTest::mouseClick(v.CmdAceptar, Qt::LeftButton);
        EXPECT_TRUE(v.isVisible());
        EXPECT_FALSE(f.Aceptado);
        // A number left with the mouse leaves masked too.
        numero->clear();
        QTest::keyClicks(numero, "5399 1111 2222 3333");
        user_->expectMessage("¿Desea completarlos ahora?", mb::No);
        QTest::mouseClick(v.CmdAceptar, Qt::LeftButton);
        EXPECT_FALSE(v.isVisible());
    });
    ASSERT_TRUE(pideTarjeta());
    EXPECT_EQ(socio, "**** **** **** 3333");
    EXPECT_EQ(cupon, "");
    EXPECT_EQ(user_->shown()[1].title, "Confirmación");

    // Esc cancels: what came in goes back as it was.
    socio = "****1111";
    cupon = "77";
    tarjeta([&](DatosTarjetaVentana& v, FrmDatosTarjeta&) {
        EXPECT_EQ(static_cast<QLineEdit*>(v.TxtFields[FrmDatosTarjeta::iCupon])->text(), "77");
        QTest::keyClicks(v.TxtFields[FrmDatosTarjeta::iCupon], "8");
        QTest::keyClick(v.TxtFields[FrmDatosTarjeta::iCupon], Qt::Key_Escape);
    });
    EXPECT_FALSE(pideTarjeta());
    EXPECT_EQ(socio, "****1111");
    EXPECT_EQ(cupon, "77");
}

TEST_F(DialogosPago, TheQuotationDialogProposesTheDaysRateAndComputesTheAmount)
{
    cotizacionDeHoy("3.5");
    cotizacion([&](CotizVentana& v, FrmCotiz&) {
        EXPECT_EQ(v.windowTitle(), "Ingrese Moneda y Cotización");
        EXPECT_FALSE(v.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(v.CmbMoneda->currentText(), "Dólares estadounidenses");
        EXPECT_FALSE(v.CmbMoneda->isEnabled());
        EXPECT_EQ(v.TxtCotiz->text(), QString::fromStdString(regional("3.5")));
        QTest::keyClicks(v.TxtCantidad, "100");
        QTest::keyClick(v.TxtCantidad, Qt::Key_Return);
        EXPECT_EQ(v.TxtImporte->text(), QString::fromStdString(regional("350.00")));
        foto(v, "cotizacion.png");
        // Esc does nothing.
        QTest::keyClick(v.TxtCantidad, Qt::Key_Escape);
        EXPECT_TRUE(v.isVisible());
        // Bad quotations are refused; a changed one recomputes the amount on Accept.
        for (const auto& [texto, mensaje] : {std::pair{"abc", "El campo cotización debe ser numérico"},
                                             std::pair{"", "El campo cotización debe ser numérico"},
                                             std::pair{"0", "La cotización no puede ser un Cero (0)"}}) {
            v.TxtCotiz->clear();
            QTest::keyClicks(v.TxtCotiz, texto);
            user_->expectMessage(mensaje);
            QTest::mouseClick(v.CmdOK, Qt::LeftButton);
            EXPECT_TRUE(v.isVisible()) << texto;
            EXPECT_EQ(user_->shown().back().text, mensaje);
            EXPECT_EQ(user_->shown().back().title, "Aviso al operador");
        }
        v.TxtCotiz->clear();
        QTest::keyClicks(v.TxtCotiz, "4");
        QTest::mouseClick(v.CmdOK, Qt::LeftButton);
    });
    std::string moneda = "2", cot, cantidad, importe, dia;
    ASSERT_TRUE(PideCotizacionMedioDePago(moneda, cot, cantidad, importe, dia));
    EXPECT_EQ(moneda, "2");
    EXPECT_EQ(cot, "4");
    EXPECT_EQ(cantidad, "100");
    EXPECT_EQ(importe, regional("400.00"));
}

TEST_F(DialogosPago, TheQuotationDialogKeepsEachCurrencysCodeAndCancelReturnsNothing)
{
    // Without Dollars the Euro is second in the list and keeps its code 3; with no rate of the day
    // the quotation is left to type.
    exec("DELETE FROM TA_MONEDAS WHERE CODIGO = 2");
    exec("DELETE FROM ta_cotizacion");
    cotizacion([&](CotizVentana& v, FrmCotiz& f) {
        EXPECT_EQ(v.CmbMoneda->currentIndex(), 1);
        EXPECT_EQ(v.CmbMoneda->currentText(), "Euros");
        EXPECT_EQ(v.TxtCotiz->text(), "");
        EXPECT_EQ(f.foco, FrmCotiz::Foco::Cotizacion);
        QTest::keyClicks(v.TxtCotiz, "1100");
        QTest::keyClicks(v.TxtCantidad, "2");
        QTest::mouseClick(v.CmdOK, Qt::LeftButton);
    });
    std::string moneda = "3", cot, cantidad, importe, dia;
    ASSERT_TRUE(PideCotizacionMedioDePago(moneda, cot, cantidad, importe, dia));
    EXPECT_EQ(moneda, "3");
    EXPECT_EQ(importe, regional("2200.00"));

    cotizacion([&](CotizVentana& v, FrmCotiz&) {
        QTest::keyClicks(v.TxtCotiz, "5");
        QTest::keyClicks(v.TxtCantidad, "10");
        QTest::mouseClick(v.CmdCancelar, Qt::LeftButton);
    });
    moneda = "4", cot = "x", cantidad = "y", importe = "z";
    EXPECT_FALSE(PideCotizacionMedioDePago(moneda, cot, cantidad, importe, dia));
    EXPECT_EQ(moneda + cot + cantidad + importe, "4xyz");
}

// In the program's own UI service the dialogs run their modal loops and close on their buttons.
TEST_F(DialogosPago, TheDialogsCloseTheirModalLoopsInTheProgram)
{
    QtUi qt;
    UiScope enPrograma(qt);
    alAbrirse<DatosTarjetaVentana>([](DatosTarjetaVentana& v) {
        QTest::keyClicks(v.TxtFields[FrmDatosTarjeta::iSocio], "4509950000001234");
        QTest::keyClicks(v.TxtFields[FrmDatosTarjeta::iCupon], "1");
        QTest::keyClicks(v.TxtFields[FrmDatosTarjeta::iCuotas], "1");
        QTest::keyClicks(v.TxtFields[FrmDatosTarjeta::iAutorizacion], "1");
        v.CmdAceptar->click();
    });
    ASSERT_TRUE(pideTarjeta());
    EXPECT_EQ(socio, "************1234");

    cotizacionDeHoy("3.5");
    alAbrirse<CotizVentana>([](CotizVentana& v) {
        QTest::keyClicks(v.TxtCantidad, "2");
        v.CmdCancelar->click();
    });
    std::string moneda = "2", cot, cantidad, importe, dia;
    EXPECT_FALSE(PideCotizacionMedioDePago(moneda, cot, cantidad, importe, dia));
    EXPECT_EQ(cantidad, "");

    // Enter on the quantity goes on to the amount, and Enter there accepts; other keys there do not.
    alAbrirse<CotizVentana>([](CotizVentana& v) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
        QTest::keyClicks(v.TxtCantidad, "2");
        QTest::keyClick(v.TxtCantidad, Qt::Key_Return);
        if (QApplication::focusWidget() != v.TxtImporte) {
            ADD_FAILURE() << "the amount has not the focus";
            v.CmdCancelar->click();
            return;
        }
        QTest::keyClick(v.TxtImporte, Qt::Key_End);
        if (!v.isVisible())
            ADD_FAILURE() << "a key other than Enter in the amount accepted";
        QTest::keyClick(v.TxtImporte, Qt::Key_Return);
        if (v.isVisible()) {
            ADD_FAILURE() << "Enter in the amount did not accept";
            v.CmdCancelar->click();
        }
    });
    ASSERT_TRUE(PideCotizacionMedioDePago(moneda, cot, cantidad, importe, dia));
    EXPECT_EQ(importe, regional("7.00"));
}

// A purchase's payments typed cell by cell: cash, a card with its coupon, an own cheque against
// the chequebooks, a received cheque from the portfolio and dollars at the day's rate.
TEST_F(DialogosPago, ThePaymentsTabIsFilledByKeys)
{
    cotizacionDeHoy("1000");
    venta("1000", true);
    f_->vars.pEsProveedores = true;
    user_->expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        TotalesVentana& v = f.ventana();
        v.show();
        v.sync();
        QApplication::processEvents();
        GridModel& g = f.MSFlexGrid2;
        ASSERT_EQ(v.SSTab1->currentIndex(), 1);
        // Each cell: typed and Enter, or opened and left with Enter ("").
        auto fila = [&](std::initializer_list<const char*> celdas) {
            for (const char* c : celdas) {
                if (*c) {
                    QTest::keyClick(v.MSFlexGrid2, c[0]);
                    QTest::keyClicks(v.txtEdit2, c + 1);
                } else {
                    QTest::keyClick(v.MSFlexGrid2, Qt::Key_Return);
                }
                ASSERT_TRUE(f.txtEdit2.Visible) << c;
                QTest::keyClick(v.txtEdit2, Qt::Key_Return);
                ASSERT_FALSE(f.mCampoInvalido) << c;
            }
        };
        g.setCurrentCell(1, G::Cpte);
        // Enter passes over what each kind of row does not take.
        fila({"EF", "500"});
        tarjeta([&](DatosTarjetaVentana&, FrmDatosTarjeta& t) {
            t.campo("SOCIO").Text = "4509950000001234";
            t.campo("CUPONNRO").Text = "1021";
            t.campo("CUOTAS").Text = "1";
            t.campo("AUTORIZACION").Text = "X77";
            t.CmdAceptar_Click();
        });
        fila({"TJ", "250"});
        fila({"BC7", "", "A", "1500", "15/01/2027", "300", ""});
        // A received cheque comes whole from the portfolio: its due date, amount and clearing
        // are closed, so the user goes on to the row the cheque added.
        fila({"CH", "20", "C", "4471"});
        g.setCurrentCell(5, G::Cpte);
        cotizacion([&](CotizVentana&, FrmCotiz& c) {
            c.TxtCantidad.Text = "0.5";
            c.CmdOK_Click();
        });
        fila({"US"});
        const std::vector<std::vector<std::pair<int, const char*>>> esperado = {
            {{G::Cpte, "EF"}, {G::Descripcion, "Caja"}, {G::Importe, "500.00"}},
            {{G::Cpte, "TJ"}, {G::Importe, "250.00"}, {G::SocioNro, "************1234"}, {G::CuponNro, "1021"}},
            {{G::Cpte, "BC7"}, {G::CodBco, "7"}, {G::Banco, "Banco del Centro"}, {G::Numero, "1500"},
             {G::Clearing, "48"}},
            {{G::Cpte, "CH"}, {G::Banco, "Banco del Litoral"}, {G::Importe, "1830.75"}, {G::Vencimiento, "02/04/2024"}},
            {{G::Cpte, "US"}, {G::Moneda, "2"}, {G::Cotizacion, "1000"}, {G::Importe, "500.00"}},
        };
        for (size_t r = 0; r < esperado.size(); ++r)
            for (const auto& [c, t] : esperado[r])
                EXPECT_EQ(g.TextMatrix(static_cast<int>(r) + 1, c), regional(t)) << "row " << r + 1 << " column " << c;
        // The foreign amount is taken from the quotation: Enter went on to it, closed.
        EXPECT_EQ(g.Row(), 5);
        EXPECT_EQ(g.Col(), G::Importe);
        f.ObtieneTotales();
        v.sync();
        QApplication::processEvents();
        foto(v, "totales_medios_de_pago_cargados.png");
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_F2);
    });
    f_->showModal();
    EXPECT_TRUE(f_->vars.pAcepto);
    EXPECT_EQ(f_->caja(PaymentBox::TxtTot_Cobrado).Text, regional("3380.75"));
}

} // namespace
} // namespace kvo::test
