// Leaving a field of the totals dialog's footer, in the real window, every way a user does: the
// value the dialog hands back is the one the window shows, a refused value never goes out, and the
// next key typed goes to the field that has the focus.
#include "support/FormasDeSalir.h"
#include "DialogoFixture.h"
#include "app/SharedObjects.h"
#include "totals/TotalesVentana.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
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

// Aceptar (F2) takes the value in the field before it refuses for another reason (a taxed net
// without a rate): a value refused afterwards and left by a click gives back that one, the one the
// VAT shown was worked out with.
TEST_F(SalidaCampos, ARefusedValueGivesBackWhatARefusedAcceptanceTook)
{
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        QLineEdit* alicuota = v.TxtFields[f.campo("AlicIva").Index];
        const QLineEdit* iva = v.TxtFields[f.campo("ImporteIVA").Index];
        QTest::mouseClick(alicuota, Qt::LeftButton);
        espera();
        ASSERT_EQ(foco(), alicuota);
        alicuota->selectAll();
        QTest::keyClicks(foco(), "0");
        user_->expectMessage("no puede haber neto gravado sin alícuotas de iva");
        QTest::keyClick(foco(), Qt::Key_F2);
        espera();
        EXPECT_TRUE(user_->allAnswered());
        ASSERT_TRUE(v.isVisible());
        EXPECT_EQ(foco(), alicuota);
        EXPECT_EQ(importe(iva), Amount());
        alicuota->selectAll();
        QTest::keyClicks(foco(), "150");
        user_->expectMessage("");
        QTest::mouseClick(v.TxtFields[f.campo("PorcentDescuento").Index], Qt::LeftButton);
        espera();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(importe(alicuota), Amount());
        EXPECT_EQ(importe(iva), Amount());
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

} // namespace
} // namespace kvo::test
