// Leaving a field of the totals dialog's footer, in the real window, every way a user does: the
// value the dialog hands back is the one the window shows, a refused value never goes out, and the
// next key typed goes to the field that has the focus.
#include "support/FormasDeSalir.h"
#include "DialogoFixture.h"
#include "app/SharedObjects.h"
#include "platform/NumberText.h"
#include "totals/GrillaMediosDePago.h"
#include "totals/TotalesVentana.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>

namespace kvo::test {
namespace {

// A kind of field: a value it takes, one it refuses, and the field a click leaves it for.
struct Clase {
    const char* campo;
    const char* bueno;
    const char* malo;
    const char* otro;
};

class SalidaCampos : public DialogoFixture {
protected:
    void SetUp() override
    {
        DialogoFixture::SetUp();
        setting("UsaDescuentoDiferencialPorSolapa", "SI");
    }

    static Amount importe(const QLineEdit* e) { return gFunciones->TextoAMoneda(e->text().toStdString()); }

    // A fresh sale of 1000 at 21 % shown in its window; `jugada` plays the user on it.
    void muestra(const std::function<void(TotalesVentana&, FrmMvVentasTotales&)>& jugada)
    {
        enSuVentana("1000", false, jugada);
    }

    // What the accepted dialog hands back agrees with itself and with what its window shows.
    void entregaLoQueMuestra(const TotalesVentana& v, const std::string& caso)
    {
        const TotalsDialogVars& r = f_->vars;
        const auto muestra = [&](const char* c) { return importe(v.TxtFields[f_->campo(c).Index]); };
        EXPECT_EQ(r.pImporteDescuento, muestra("ImpDescuento")) << caso;
        EXPECT_EQ(r.pImporteIVA, muestra("ImporteIVA")) << caso;
        EXPECT_EQ(r.pTotal, muestra("TOTAL")) << caso;
        EXPECT_EQ(r.pSubtotal, muestra("SubTOTAL")) << caso;
        EXPECT_EQ(gFunciones->TextoAMoneda(r.pAlicIVA), muestra("AlicIva")) << caso;
        EXPECT_NEAR(r.pDescuento, gFunciones->TextoADoble(v.TxtFields[f_->campo("PorcentDescuento").Index]->text().toStdString()),
                    0.005) << caso;
        // The discount is the percentage of the partial; the total is the net and its VAT.
        EXPECT_NEAR(r.pImporteDescuento.toDouble(), r.pParcial.toDouble() * r.pDescuento / 100, 0.01) << caso;
        EXPECT_EQ(r.pSubtotal, r.pParcial - r.pImporteDescuento) << caso;
        EXPECT_NEAR(r.pImporteIVA.toDouble(),
                    r.pNetoGravado.toDouble() * gFunciones->TextoADoble(r.pAlicIVA) / 100, 0.01) << caso;
        EXPECT_EQ(r.pTotal, r.pNetoGravado + r.pNetoNoGravado + r.pImporteIVA + r.pImporteIVARec + r.pPercepcionIVA
                                + r.pPercepcionIBrutos + r.pImpuestoInterno) << caso;
    }
};

// Each kind of footer field a sale edits, each way of leaving it, with a value it takes and one
// it refuses: a click puts the cursor in the field clicked, Enter and the arrows move on as the
// form's order goes, a refused value keeps the field (by the keyboard) or goes back to the one
// stored (by the mouse), and Aceptar never takes a refused value.
TEST_F(SalidaCampos, EveryWayOfLeavingAFieldHandsBackWhatTheWindowShows)
{
    const Clase clases[] = {
        {"PorcentDescuento", "10", "60", "AlicIva"},
        {"ImpDescuento", "100", "2000", "AlicIva"},
        {"AlicIva", "10", "150", "PorcentDescuento"},
        {"PorcentDescuento2", "10", "150", "PorcentDescuento"},
    };
    for (const Clase& clase : clases)
        for (const bool acepta : {true, false})
            for (const Salida salida : kSalidas) {
                const std::string tecleado = acepta ? clase.bueno : clase.malo;
                const std::string caso = std::string(clase.campo) + " " + tecleado + " left by " + nombre(salida);
                std::string antes;
                muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
                    QLineEdit* caja = v.TxtFields[f.campo(clase.campo).Index];
                    QLineEdit* otra = v.TxtFields[f.campo(clase.otro).Index];
                    ASSERT_TRUE(caja->isVisible()) << caso;
                    antes = caja->text().toStdString();
                    // A click puts the cursor in the field, whatever field had it.
                    QTest::mouseClick(caja, Qt::LeftButton);
                    espera();
                    ASSERT_EQ(foco(), caja) << caso;
                    caja->selectAll();
                    QTest::keyClicks(foco(), QString::fromStdString(tecleado));
                    ASSERT_EQ(caja->text().toStdString(), tecleado) << caso;
                    if (!acepta && salida != Salida::Cierre)
                        user_->expectMessage("");
                    sale(salida, {.clicCelda = [&] { QTest::mouseClick(otra, Qt::LeftButton); },
                                  .clicBoton = [&] { QTest::mouseClick(v.CmdAceptar, Qt::LeftButton); },
                                  .teclaMando = [] { QTest::keyClick(foco(), Qt::Key_F2); },
                                  .cierre = [&] { v.close(); }});
                    EXPECT_TRUE(user_->allAnswered()) << caso;
                    if (!v.isVisible())
                        return;
                    if (!acepta) {
                        // Refused: by the keyboard the field keeps the typing and the focus; else
                        // the stored value is back.
                        const bool teclado = salida != Salida::ClicCelda;
                        EXPECT_EQ(caja->text().toStdString(), teclado ? tecleado : antes) << caso;
                        EXPECT_EQ(foco(), teclado ? caja : otra) << caso;
                    } else if (salida == Salida::ClicCelda) {
                        EXPECT_EQ(foco(), otra) << caso;
                    } else {
                        EXPECT_NE(foco(), caja) << caso;
                    }
                    // The next key goes to the field that has the focus, and only there.
                    auto* enfocada = qobject_cast<QLineEdit*>(foco());
                    ASSERT_NE(enfocada, nullptr) << caso;
                    ASSERT_EQ(f.foco, FrmMvVentasTotales::Foco::Campo) << caso;
                    EXPECT_EQ(v.TxtFields[f.focoIndice], enfocada) << caso;
                    std::vector<QString> textos;
                    for (QLineEdit* e : v.TxtFields)
                        textos.push_back(e->text());
                    // The key typed is the first figure shown, which the field takes.
                    const QString tecla = enfocada->text().left(1).toStdString().find_first_of("0123456789") == 0
                        ? enfocada->text().left(1)
                        : QStringLiteral("0");
                    enfocada->selectAll();
                    QTest::keyClicks(enfocada, tecla);
                    espera();
                    EXPECT_EQ(foco(), enfocada) << caso;
                    for (size_t i = 0; i < textos.size(); ++i)
                        if (v.TxtFields[i] != enfocada)
                            EXPECT_EQ(v.TxtFields[i]->text(), textos[i]) << caso << " field " << i;
                    // A locked field takes no typing.
                    EXPECT_EQ(enfocada->text(), enfocada->isReadOnly() ? textos[f.focoIndice] : tecla) << caso;
                    QTest::mouseClick(v.CmdAceptar, Qt::LeftButton);
                    espera();
                });
                if (salida == Salida::Cierre) {
                    EXPECT_FALSE(f_->vars.pAcepto) << caso;
                    continue;
                }
                ASSERT_TRUE(f_->vars.pAcepto) << caso;
                const TotalesVentana& v = f_->ventana();
                entregaLoQueMuestra(v, caso);
                // A refused value never goes out.
                const std::string vale = v.TxtFields[f_->campo(clase.campo).Index]->text().toStdString();
                if (!acepta)
                    EXPECT_NE(gFunciones->TextoAMoneda(vale), gFunciones->TextoAMoneda(tecleado)) << caso;
            }
}

// The ways a footer field of a dialog with its payments tab is left, beyond those of every surface.
enum class Deja { Enter, Tab, ShiftEnter, ClicCampo, ClicSolapa, F2 };

const char* nombre(Deja d)
{
    switch (d) {
    case Deja::Enter: return "Enter";
    case Deja::Tab: return "Tab";
    case Deja::ShiftEnter: return "Shift+Enter";
    case Deja::ClicCampo: return "a click on another field";
    case Deja::ClicSolapa: return "a click on the payments tab";
    case Deja::F2: return "F2";
    }
    return "";
}

class SalidaConPagos : public SalidaCampos {
protected:
    // A sale of 1000 (1210 with VAT) opened on its payments tab, the proposed cash row's cell open
    // as the dialog opens it; the user goes to the footer and types `tecleado` into `campo`.
    void tecleaEnElPie(TotalesVentana& v, FrmMvVentasTotales& f, const char* campo, const std::string& tecleado)
    {
        ASSERT_TRUE(f.txtEdit2.Visible);
        QTabBar* solapas = v.SSTab1->tabBar();
        QTest::mouseClick(solapas, Qt::LeftButton, {}, solapas->tabRect(0).center());
        espera();
        QLineEdit* caja = v.TxtFields[f.campo(campo).Index];
        QTest::mouseClick(caja, Qt::LeftButton);
        espera();
        ASSERT_EQ(foco(), caja);
        caja->selectAll();
        QTest::keyClicks(foco(), QString::fromStdString(tecleado));
    }

    static void deja(Deja d, TotalesVentana& v, FrmMvVentasTotales& f, const char* otro)
    {
        switch (d) {
        case Deja::Enter: QTest::keyClick(foco(), Qt::Key_Return); break;
        case Deja::Tab: QTest::keyClick(foco(), Qt::Key_Tab); break;
        case Deja::ShiftEnter: QTest::keyClick(foco(), Qt::Key_Return, Qt::ShiftModifier); break;
        case Deja::ClicCampo: QTest::mouseClick(v.TxtFields[f.campo(otro).Index], Qt::LeftButton); break;
        case Deja::ClicSolapa: {
            QTabBar* solapas = v.SSTab1->tabBar();
            QTest::mouseClick(solapas, Qt::LeftButton, {}, solapas->tabRect(1).center());
            break;
        }
        case Deja::F2: QTest::keyClick(foco(), Qt::Key_F2); break;
        }
        espera();
    }

    // F2 until the dialog hides (the first acceptance from the footer shows the payments), at most three.
    static void aceptaHastaCerrar(TotalesVentana& v)
    {
        for (int i = 0; i < 3 && v.isVisible(); ++i) {
            QTest::keyClick(foco() ? foco() : static_cast<QWidget*>(&v), Qt::Key_F2);
            espera();
        }
    }
};

// A refused value never goes out, whichever way its field is left and the dialog then accepted, the
// payments' cell still open (the path: F2 first closes that cell). The discount amount
// outside the partial is refused with a message about an amount; a rate of 0 that would leave the
// taxed net without VAT is refused at the field. By the keyboard the field keeps what was typed and
// F2 refuses it again; by a click the stored value is back, and that is what goes out.
TEST_F(SalidaConPagos, ARefusedValueNeverGoesOutWhicheverWayTheFieldIsLeft)
{
    const std::string importe = "El Importe de descuento debe ser >= 0 y <= " + regional("1000.00");
    const std::string sinIva = "Datos no válidos, no puede haber neto gravado sin alícuotas de iva";
    struct Caso {
        const char* campo;
        const char* tecleado;
        const std::string& mensaje;
        Deja deja;
    };
    const Caso casos[] = {
        {"ImpDescuento", "-50", importe, Deja::Enter},      {"ImpDescuento", "2000", importe, Deja::Tab},
        {"ImpDescuento", "-50", importe, Deja::ShiftEnter}, {"ImpDescuento", "-50", importe, Deja::ClicCampo},
        {"ImpDescuento", "-50", importe, Deja::ClicSolapa}, {"ImpDescuento", "-50", importe, Deja::F2},
        {"AlicIva", "0", sinIva, Deja::Enter},               {"AlicIva", "0", sinIva, Deja::ClicCampo},
        {"AlicIva", "0", sinIva, Deja::F2},
    };
    for (const Caso& c : casos) {
        const std::string caso = std::string(c.campo) + " " + c.tecleado + " left by " + nombre(c.deja);
        const bool teclado = c.deja != Deja::ClicCampo && c.deja != Deja::ClicSolapa;
        enSuVentana("1000", true, [&](TotalesVentana& v, FrmMvVentasTotales& f) {
            tecleaEnElPie(v, f, c.campo, c.tecleado);
            user_->expectMessage(c.mensaje);
            deja(c.deja, v, f, "PorcentDescuento");
            ASSERT_TRUE(user_->allAnswered()) << caso;
            ASSERT_TRUE(v.isVisible()) << caso;
            const QLineEdit* caja = v.TxtFields[f.campo(c.campo).Index];
            if (teclado) {
                EXPECT_EQ(caja->text().toStdString(), c.tecleado) << caso;
                EXPECT_EQ(foco(), caja) << caso;
                // Accepting refuses it again; closing hands nothing back.
                user_->expectMessage(c.mensaje);
                QTest::keyClick(foco(), Qt::Key_F2);
                espera();
                EXPECT_TRUE(user_->allAnswered()) << caso;
                EXPECT_TRUE(v.isVisible()) << caso;
                v.close();
                return;
            }
            aceptaHastaCerrar(v);
            EXPECT_TRUE(user_->allAnswered()) << caso;
        });
        const TotalsDialogVars& r = f_->vars;
        EXPECT_EQ(r.pAcepto, !teclado) << caso;
        if (!r.pAcepto)
            continue;
        EXPECT_EQ(r.pImporteDescuento, Amount()) << caso;
        EXPECT_EQ(typedAmount(r.pAlicIVA), amt("21")) << caso;
        EXPECT_EQ(r.pTotal, amt("1210")) << caso;
    }
}

// A total changed in the footer takes the proposed cash row with it, however the field is left: the
// payments handed back are the new total, with no advance the user did not type.
TEST_F(SalidaConPagos, TheProposedCashRowFollowsATotalChangedInTheFooter)
{
    for (const Deja d : {Deja::Enter, Deja::ClicCampo, Deja::ClicSolapa, Deja::F2}) {
        const std::string caso = std::string("10.5 % left by ") + nombre(d);
        enSuVentana("1000", true, [&](TotalesVentana& v, FrmMvVentasTotales& f) {
            tecleaEnElPie(v, f, "PorcentDescuento", regional("10.5"));
            deja(d, v, f, "AlicIva");
            aceptaHastaCerrar(v);
        });
        const FrmMvVentasTotales& f = *f_;
        EXPECT_TRUE(f.vars.pAcepto) << caso;
        EXPECT_EQ(f.vars.pTotal, amt("1082.95")) << caso;
        EXPECT_EQ(f.MSFlexGrid2.TextMatrix(1, GrillaMediosDePago::Cpte), "EF") << caso;
        EXPECT_EQ(f.MSFlexGrid2.TextMatrix(1, GrillaMediosDePago::Importe), regional("1082.95")) << caso;
        EXPECT_EQ(f.cajasPago[static_cast<int>(PaymentBox::TxtTot_Cobrado)].Text, regional("1082.95")) << caso;
        EXPECT_EQ(f.cajasPago[static_cast<int>(PaymentBox::TxtAnticipo)].Text, regional("0.00")) << caso;
    }
}

// A value typed in the footer and accepted at once with F2 (the payments' cell still open) is taken
// as Enter takes it: what goes out is the footer worked out with it, and the cash row follows.
TEST_F(SalidaConPagos, AValueAcceptedWithF2IsTakenAsEnterTakesIt)
{
    const struct {
        const char* campo;
        const char* tecleado;
        const char* total;
        double descuento;
    } casos[] = {{"AlicIva", "10", "1100", 0}, {"ImpDescuento", "100", "1089", 10}};
    for (const auto& c : casos) {
        enSuVentana("1000", true, [&](TotalesVentana& v, FrmMvVentasTotales& f) {
            tecleaEnElPie(v, f, c.campo, c.tecleado);
            deja(Deja::F2, v, f, "");
            aceptaHastaCerrar(v);
        });
        const FrmMvVentasTotales& f = *f_;
        EXPECT_TRUE(f.vars.pAcepto) << c.campo;
        EXPECT_EQ(f.vars.pTotal, amt(c.total)) << c.campo;
        EXPECT_DOUBLE_EQ(f.vars.pDescuento, c.descuento) << c.campo;
        EXPECT_EQ(gFunciones->TextoAMoneda(f.MSFlexGrid2.TextMatrix(1, GrillaMediosDePago::Importe)), amt(c.total))
            << c.campo;
    }
}

// Aceptar (F2) checks the value in the field as Enter does: a rate of 0 that would leave the taxed
// net without VAT is refused there and nothing of it is taken (the VAT shown stays); a value refused
// afterwards and left by a click gives back the one stored, the one the VAT shown was worked out with.
TEST_F(SalidaCampos, ARefusedValueGivesBackWhatTheFieldLastTook)
{
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        QLineEdit* alicuota = v.TxtFields[f.campo("AlicIva").Index];
        const QLineEdit* iva = v.TxtFields[f.campo("ImporteIVA").Index];
        QTest::mouseClick(alicuota, Qt::LeftButton);
        espera();
        ASSERT_EQ(foco(), alicuota);
        alicuota->selectAll();
        QTest::keyClicks(foco(), "0");
        user_->expectMessage("Datos no válidos, no puede haber neto gravado sin alícuotas de iva");
        QTest::keyClick(foco(), Qt::Key_F2);
        espera();
        EXPECT_TRUE(user_->allAnswered());
        ASSERT_TRUE(v.isVisible());
        EXPECT_EQ(foco(), alicuota);
        EXPECT_EQ(alicuota->text(), "0");
        EXPECT_EQ(importe(iva), amt("210"));
        alicuota->selectAll();
        QTest::keyClicks(foco(), "150");
        user_->expectMessage("");
        QTest::mouseClick(v.TxtFields[f.campo("PorcentDescuento").Index], Qt::LeftButton);
        espera();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(importe(alicuota), amt("21"));
        EXPECT_EQ(importe(iva), amt("210"));
    });
    EXPECT_FALSE(f_->vars.pAcepto);
}

// Keys that type nothing (Home, End, the side arrows) move the cursor in a footer field as in any
// box: the figures typed after them go where the cursor went.
TEST_F(SalidaCampos, KeysThatTypeNothingMoveTheCursorInAField)
{
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        QLineEdit* caja = v.TxtFields[f.campo("ImpDescuento").Index];
        QTest::mouseClick(caja, Qt::LeftButton);
        espera();
        ASSERT_EQ(foco(), caja);
        caja->selectAll();
        QTest::keyClicks(foco(), "50");
        QTest::keyClick(foco(), Qt::Key_Home);
        QTest::keyClicks(foco(), "1");
        QTest::keyClick(foco(), Qt::Key_End);
        QTest::keyClick(foco(), Qt::Key_Left);
        QTest::keyClicks(foco(), "2");
        EXPECT_EQ(caja->text(), "1520");
        EXPECT_EQ(foco(), caja);
        caja->selectAll();
        QTest::keyClicks(foco(), "100");
    });
}

// A discount amount up to the partial is taken, as the message refusing one above it says: the
// whole partial of 1000,00 is a discount of 100 % and a total of 0,00; a cent more is refused and
// the total stays 1210,00.
TEST_F(SalidaCampos, ADiscountAmountUpToThePartialIsTaken)
{
    const struct {
        const char* tecleado;
        const char* mensaje;   // nullptr: taken
        const char* total;
    } casos[] = {{"1000", nullptr, "0.00"},
                 {"1000.01", "El Importe de descuento debe ser >= 0 y <= 1000.00", "1210.00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
            QLineEdit* caja = v.TxtFields[f.campo("ImpDescuento").Index];
            tecleaEn(caja, regional(c.tecleado));
            if (c.mensaje)
                user_->expectMessage(regional(c.mensaje));
            QTest::keyClick(foco(), Qt::Key_Return);
            espera();
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_EQ(v.TxtFields[f.campo("TOTAL").Index]->text().toStdString(), regional(c.total));
            EXPECT_EQ(foco() == caja, c.mensaje != nullptr) << "a refused amount keeps the field";
            v.close();
        });
    }
}

} // namespace
} // namespace kvo::test
