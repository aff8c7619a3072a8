// The totals dialog's payment totals and its acceptance on the demo database, without windows: the
// payment side recomputed from the grid, the withholdings by kind, the redirects to the payments
// tab, the taxed net without rates and the order in which fields and rows are checked.
#include "DialogoFixture.h"
#include "data/ConfigValues.h"
#include "totals/GrillaMediosDePago.h"

namespace kvo::test {
namespace {

namespace G = GrillaMediosDePago;

class Aceptacion : public DialogoFixture {
protected:
    void carga(bool conPagos, bool compra = false) { cargaSinFilas(conPagos, compra); }
    GridModel& g() { return f_->MSFlexGrid2; }
    void fila(int r, std::initializer_list<std::pair<int, std::string>> celdas)
    {
        if (g().Rows() <= r)
            g().setRows(r + 1);
        for (const auto& [c, t] : celdas)
            g().setTextMatrix(r, c, t);
    }
    std::string caja(PaymentBox b) { return f_->caja(b).Text; }
};

TEST_F(Aceptacion, ThePaymentSideSumsRowsAndDiscountsAndTheAdvanceIsNeverNegative)
{
    struct Caso { const char* debitos; const char* anticipo; };
    for (const Caso& c : {Caso{"150", "10.50"}, Caso{"200", "0.00"}}) {
        SCOPED_TRACE(c.debitos);
        carga(true);
        fila(1, {{G::Cpte, "EF"}, {G::Importe, "100"}});
        fila(2, {{G::Cpte, "RB"}, {G::Importe, "50.5"}, {G::AuxMedioDePago, "rb "}});
        fila(3, {});
        f_->caja(PaymentBox::TxtTot_Descuentos).Text = "10";
        f_->caja(PaymentBox::TxtTot_Debitos).Text = c.debitos;
        f_->ObtieneTotales();
        EXPECT_EQ(caja(PaymentBox::TxtTot_Cobrado), regional("160.50"));
        EXPECT_EQ(caja(PaymentBox::TxtTot_Creditos), regional("0.00"));
        EXPECT_EQ(caja(PaymentBox::TxtAnticipo), regional(c.anticipo));
        EXPECT_EQ(g().TextMatrix(1, G::Importe), regional("100.00"));
        EXPECT_EQ(g().TextMatrix(3, G::Importe), regional("0.00"));   // a blank row's amount written as zero
        EXPECT_EQ(f_->vars.mTotalRetIB, amt("50.5"));
        EXPECT_TRUE(f_->vars.mTotalRetIVA.isZero());
        EXPECT_TRUE(f_->vars.mTotalRetGan.isZero());
    }
    // Each kind to its own total; other kinds count in none.
    fila(1, {{G::AuxMedioDePago, " ri"}, {G::Importe, "7"}});
    fila(2, {{G::AuxMedioDePago, "RG"}, {G::Importe, "3"}});
    fila(3, {{G::AuxMedioDePago, "CH"}, {G::Importe, "99"}});
    f_->Tot_Retenciones();
    EXPECT_EQ(f_->vars.mTotalRetIVA, amt("7"));
    EXPECT_EQ(f_->vars.mTotalRetGan, amt("3"));
    EXPECT_TRUE(f_->vars.mTotalRetIB.isZero());
}

// Where each acceptance leaves the dialog: the payments tab is shown twice at most before a
// voucher goes without payments; with a payment on the payments tab it closes at once.
TEST_F(Aceptacion, AcceptingRedirectsToThePaymentsTabTwiceAtMost)
{
    struct Caso { const char* nombre; bool conPagos; int tab; bool conFila; bool visible; int tabFinal; };
    const Caso casos[] = {
        {"tab 0 with payments visible", true, 0, false, true, 1},
        {"tab 1 with a row", true, 1, true, false, 1},
        {"payments tab hidden", false, 0, false, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        carga(c.conPagos);
        if (c.conFila)
            fila(1, {{G::Cpte, "EF"}, {G::Importe, "1210"}});
        f_->Tab = c.tab;
        f_->ChkImprimeCobranza = true;
        f_->Visible = true;
        f_->vars.mTotalRetIB = amt("5");
        f_->CmdAceptar_Click();
        EXPECT_TRUE(f_->vars.pAcepto);
        EXPECT_FALSE(f_->mAceptando);
        EXPECT_EQ(f_->Visible, c.visible);
        EXPECT_EQ(f_->Tab, c.tabFinal);
        EXPECT_EQ(f_->vars.pImprimirRecibo, c.conFila);
        EXPECT_EQ(f_->vars.pCargoMediosDePago, c.conFila);
        if (!c.conFila) {
            EXPECT_TRUE(f_->vars.mTotalRetIB.isZero());
        }
        EXPECT_EQ(f_->vars.pTotal, amt("1210"));
    }

    // The third acceptance without payments closes; a cancel after a redirect is a cancel.
    carga(true);
    f_->Visible = true;
    f_->CmdAceptar_Click();
    f_->CmdAceptar_Click();
    EXPECT_TRUE(f_->Visible);
    EXPECT_EQ(f_->mIntentosAceptar, 2);
    f_->CmdCancelar_Click();
    EXPECT_FALSE(f_->vars.pAcepto);
    f_->Visible = true;
    f_->CmdAceptar_Click();
    EXPECT_FALSE(f_->Visible);
    EXPECT_TRUE(f_->vars.pAcepto);

    // From the totals tab with a withholding entered: shown the payments, the withholding kept.
    carga(true);
    fila(1, {{G::Cpte, "RG"}, {G::Importe, "20"}, {G::AuxMedioDePago, "RG"}});
    f_->CmdAceptar_Click();
    EXPECT_EQ(f_->Tab, 1);
    EXPECT_EQ(f_->vars.mTotalRetGan, amt("20"));
    EXPECT_FALSE(f_->vars.pImprimirRecibo);
}

// The withholding rows reach the totals run as entered: the acceptance's re-check of the perception
// fields does not put the perceptions in their place. Typing a perception still shows it there.
TEST_F(Aceptacion, TheAcceptedWithholdingsAreThoseOfThePaymentRows)
{
    carga(true);
    f_->campo("PercepIVA").Text = "12";
    f_->CampoValida(f_->campo("PercepIVA"));
    EXPECT_EQ(f_->vars.mTotalRetIVA, amt("12"));
    fila(1, {{G::Cpte, "EF"}, {G::Importe, "1140"}});
    fila(2, {{G::Cpte, "RI"}, {G::Importe, "50"}, {G::AuxMedioDePago, "RI"}});
    fila(3, {{G::Cpte, "RB"}, {G::Importe, "20"}, {G::AuxMedioDePago, "RB"}});
    f_->Tab = 1;
    f_->Visible = true;
    f_->CmdAceptar_Click();
    EXPECT_FALSE(f_->Visible);
    EXPECT_EQ(f_->vars.mTotalRetIVA, amt("50"));
    EXPECT_EQ(f_->vars.mTotalRetIB, amt("20"));
    EXPECT_EQ(f_->vars.pPercepcionIVA, amt("12"));
}

TEST_F(Aceptacion, ATaxedNetWithoutRatesIsRefusedUnlessTheCompanyIsExempt)
{
    const int16_t antes = gCondIvaEmpresa;
    for (int16_t condicion : {1, 5, 7}) {
        SCOPED_TRACE(condicion);
        gCondIvaEmpresa = condicion;
        setting("PIVA", "0");
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta("10");
        f_->vars.pAlicIVA = "0";
        f_->vars.pImporteIVA = Amount();
        f_->Form_Load();
        ASSERT_EQ(campo("NetoGravado"), regional("10.00"));
        f_->Visible = true;
        const bool refusa = condicion == 1;
        if (refusa)
            user_->expectMessage("Datos no válidos, no puede haber neto gravado sin alícuotas de iva");
        f_->CmdAceptar_Click();
        EXPECT_EQ(f_->Visible, refusa);
        EXPECT_FALSE(f_->mAceptando);
        if (refusa) {
            ASSERT_FALSE(user_->shown().empty());
            EXPECT_EQ(user_->shown().back().title, "Aviso al Usuario");
            // No net, no rate needed.
            f_->vars.pNetoGravado = f_->vars.pNetoGravado1 = Amount();
            f_->vars.pNetoNoGravado = amt("10");
            f_->CalcularTotales(false, false);
            ASSERT_EQ(campo("NetoGravado"), regional("0.00"));
            f_->CmdAceptar_Click();
            EXPECT_FALSE(f_->Visible);
        }
    }
    gCondIvaEmpresa = antes;
}

// A refused acceptance leaves the recomputations on: the corrected discount recomputes the
// footer and the next acceptance copies the new totals. The refused discount stops the acceptance
// at its own message.
TEST_F(Aceptacion, ARefusedAcceptanceLetsTheCorrectedValuesBeRecomputed)
{
    carga(false);
    f_->campo("PorcentDescuento").Text = "60";
    user_->expectMessage("No se puede ingresar un descuento mayor al");
    f_->Visible = true;
    f_->CmdAceptar_Click();
    EXPECT_TRUE(f_->Visible);
    EXPECT_FALSE(f_->mAceptando);
    EXPECT_FALSE(f_->vars.pAcepto);

    f_->campo("PorcentDescuento").Text = "10";
    f_->CampoValida(f_->campo("PorcentDescuento"));
    f_->CmdAceptar_Click();
    EXPECT_FALSE(f_->Visible);
    EXPECT_EQ(f_->vars.pSubtotal, amt("900"));
    EXPECT_EQ(f_->vars.pTotal, amt("1089"));
    EXPECT_DOUBLE_EQ(f_->vars.pDescuento, 10);
}

// A typed total is accepted as typed; one refused, or beyond the money type's range, is refused
// again on accepting instead of giving way to the computed total.
TEST_F(Aceptacion, ATypedTotalIsAcceptedAsTypedAndARefusedOneIsNeverDropped)
{
    f_ = std::make_unique<FrmMvVentasTotales>();
    venta("1000");
    f_->vars.pTotalManual = true;
    f_->Form_Load();
    f_->TxtFields_GotFocus(f_->campo("SubArticulos").Index);
    const int total = f_->campo("TOTAL").Index;
    f_->TxtFields_GotFocus(total);
    f_->Visible = true;
    for (const char* texto : {"99999999999999999999", "abc"}) {
        SCOPED_TRACE(texto);
        f_->campo("TOTAL").Text = texto;
        user_->expectMessage("Debe Ingresar un valor numérico.");
        int tecla = 13;
        f_->TxtFields_KeyDown(total, tecla, 0);
        EXPECT_TRUE(f_->mCampoInvalido);
        user_->expectMessage("Debe Ingresar un valor numérico.");
        f_->CmdAceptar_Click();
        EXPECT_TRUE(f_->Visible);
        EXPECT_FALSE(f_->vars.pAcepto);
        EXPECT_EQ(f_->campo("TOTAL").Text, texto);
    }
    f_->campo("TOTAL").Text = "1500";
    int tecla = 13;
    f_->TxtFields_KeyDown(total, tecla, 0);
    EXPECT_EQ(f_->campo("NetoGravado").Text, regional("1290.00"));
    f_->CmdAceptar_Click();
    EXPECT_FALSE(f_->Visible);
    EXPECT_TRUE(f_->vars.pAcepto);
    EXPECT_EQ(f_->vars.pTotal, amt("1500"));
    EXPECT_EQ(f_->vars.pNetoGravado, amt("1290"));
}

// Rows are checked in order, within a row the account, number, amount, due date, bank and
// clearing; a row blank after trimming is no payment and blocks nothing.
TEST_F(Aceptacion, RowsAreCheckedInOrderAndABlankRowIsSkipped)
{
    carga(true, true);
    fila(1, {{G::Cpte, "   "}, {G::Numero, "x"}});
    fila(2, {{G::Cpte, "CH"}, {G::Numero, "x"}, {G::Vencimiento, "zz"}, {G::Importe, "5"}});
    fila(3, {{G::Cpte, "EF"}, {G::Importe, "1205"}});
    g().setCurrentCell(3, G::Importe);
    user_->expectMessage("Numero Comprobante: Se requiere un valor numerico");
    EXPECT_FALSE(f_->DatosValidos());
    EXPECT_EQ(g().Row(), 2);

    fila(2, {{G::Numero, ""}, {G::Cpte, "EF"}, {G::Vencimiento, "zz"}});
    user_->expectMessage("Campo Vencimiento: Se requiere una Fecha");
    EXPECT_FALSE(f_->DatosValidos());

    // A bank that a mouse move left unchecked.
    fila(2, {{G::Vencimiento, ""}, {G::CodBco, "9999"}});
    user_->expectMessage("Codigo de Banco Inexistente");
    EXPECT_FALSE(f_->DatosValidos());

    fila(2, {{G::CodBco, ""}});
    g().setCurrentCell(3, G::Importe);
    EXPECT_TRUE(f_->DatosValidos());
    EXPECT_EQ(g().Row(), 3);
    EXPECT_EQ(g().Col(), G::Importe);
    g().setRows(2);
    EXPECT_FALSE(f_->CargoMediosDePago());   // only the blank row
}

} // namespace
} // namespace kvo::test
