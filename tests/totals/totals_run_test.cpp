// The totals run against a scripted totals dialog: what it hands the dialog and in which form,
// what it takes back, and when the dialog is kept, released, loaded or never shown.
#include "TotalsFixture.h"
#include "app/SessionValues.h"

namespace kvo::test {
namespace {

namespace T = GrillaTareas;
namespace A = GrillaArticulos;
namespace O = GrillaOtrosConceptos;

// Each test seeds the voucher state m_, sets up the dialog through alCrear before the run, calls
// the engine motor_ by way of totaliza, then checks what came back to m_ and what the scripted
// dialog recorded in vars, boxes and calls. Order matters: alCrear acts when a dialog is made, so
// a script set after that does not reach a dialog already kept in m_.FrmMvVTotales.
class TotalsRun : public TotalsFixture {
protected:
    void SetUp() override
    {
        TotalsFixture::SetUp();
        s_ = tareas();
        // 1:30 is an hour and a half, so the service nets 1.5 x 100.0034 = 150.0051. The fourth
        // decimal is there on purpose: it shows which values are cut to two decimals and which are
        // not.
        fila(*s_, 1, {{T::IdTarea, "T01"}, {T::HorasEstimadas, "1:30"}, {T::ImporteSinIVA, "100.0034"}});
        g_ = articulos(2);
        // This line carries its own rate, so its VAT is 200.125 x 10.5 % = 21.0131 and goes to the
        // second rate, apart from the 21 % of the services and other concepts.
        fila(*g_, 1, {{A::IdArticulo, "1"}, {A::AuxPrecioSinIVA, "200.125"}, {A::Cantidad, "1"}, {A::AuxTasaIVA, "10.5"},
                      {A::Impuestos, "3.3333"}});
        fila(*g_, 2, {{A::IdArticulo, "2"}, {A::AuxPrecioSinIVA, "50"}, {A::Cantidad, "1"}, {A::AuxEsExento, "1"}});
        o_ = otros();
        fila(*o_, 1, {{O::OCDescripcion, "Flete"}, {O::OCImporteSinIva, "10"}});
    }

    // A run with the dialog shown, as a sale voucher window makes it.
    void totaliza(const std::string& letra = "B", const std::string& condicion = "1", bool muestra = true,
                  const std::string& proveedor = "NOENVIADO", const std::string& condicionCpra = "")
    {
        // The grids are lent as raw pointers and stay owned by the fixture, so a test may replace
        // one before the run.
        motor_->Totalizar(s_.get(), g_.get(), o_.get(), condicion, letra, false, false, false, muestra, proveedor,
                          condicionCpra, false, "", "", false, "FA", "0001");
    }

    // Plays the user of every dialog made from now on while it is shown.
    void alMostrar(std::function<void(ScriptedTotalsDialog&)> jugada)
    {
        // The script is captured by value because it runs later, inside totaliza. Setting it
        // replaces the whole creation hook, so a test that needs other creation settings assigns
        // alCrear itself.
        alCrear = [jugada](ScriptedTotalsDialog& d) { d.onShow = jugada; };
    }

    std::unique_ptr<GridModel> s_, g_, o_;
};

// Services 150.0051 (+31.5011 VAT), articles 200.125 at 10.5 % (+21.0131) and 50 exempt, taxes
// 3.3333, other concepts 10 (+2.1 at the default rate).
TEST_F(TotalsRun, TheDialogGetsTheTotalsRoundedByTheLetterAndTheConfiguredDecimals)
{
    m_.mDescuento = 10.12345;
    m_.mImporteFCAnticipo = amt("15.555");
    m_.mTotalCobrarComanda = amt("-5");
    m_.mNoMostrarMediosDePago = true;
    m_.mEsFacturaContado = true;
    struct Caso { const char* letra; const char* parcial; const char* iva1; double descuento; const char* neto1; };
    // Letter B, in either case, keeps four decimals, while A goes to the two configured. The
    // partial is 150.0051 + 200.125 + 50 + 10 = 410.1301, the first VAT 31.5011 + 2.1 = 33.6011
    // and the first net 150.0051 + 10 = 160.0051, which A turns into 160.01.
    for (const Caso& c : {Caso{"B", "410.1301", "33.6011", 10.1234, "160.0051"},
                          Caso{"b", "410.1301", "33.6011", 10.1234, "160.0051"}, Caso{"A", "410.13", "33.6", 10.12, "160.01"}}) {
        SCOPED_TRACE(c.letra);
        TotalsDialogVars alMostrarse;
        // The variables are copied while the dialog is shown, so the checks below see exactly what
        // the user would have had in front of them.
        alMostrar([&](ScriptedTotalsDialog& d) { alMostrarse = d.vars; d.cancel(); });
        totaliza(c.letra);
        const TotalsDialogVars& v = alMostrarse;
        EXPECT_EQ(v.pParcial, amt(c.parcial));
        EXPECT_EQ(v.pImporteIVA, amt(c.iva1));
        EXPECT_EQ(v.pNetoGravado1, amt(c.neto1));
        EXPECT_DOUBLE_EQ(v.pDescuento, c.descuento);
        EXPECT_EQ(v.pAlicIVA, regional("21.00"));
        EXPECT_EQ(v.pAlicIVA2, regional("10.50"));
        EXPECT_EQ(v.pAlicIVA3, regional("0.00"));
        // The advance and the services go in with two decimals under either letter: 15.555 gives
        // 15.56 and 150.0051 gives 150.01.
        EXPECT_EQ(v.pImporteFCAnticipo, amt("15.56"));
        EXPECT_EQ(v.pServiciosSinIVA, amt("150.01"));
        EXPECT_EQ(v.pNetoNoGravado, amt("50"));
        EXPECT_EQ(v.pImpuestoInterno, std::string(c.letra) == "A" ? amt("3.33") : amt("3.3333"));
        EXPECT_EQ(v.pImporteIvaServicios, amt("31.5011"));   // the per-grid values go unrounded
        EXPECT_EQ(v.pCondicionIVA, "1");
        EXPECT_TRUE(v.pNoHabilitarMediosDePago);
        EXPECT_TRUE(v.pEsFacturaContado);
        EXPECT_FALSE(v.pEsProveedores);
        EXPECT_FALSE(v.pTieneTasaIVADiferencial);   // although a line has a rate of its own
        EXPECT_TRUE(motor_->accumulators().TieneTasaIVADiferencial);
        // Just before the show the amount to collect goes in whatever its sign.
        EXPECT_EQ(v.pTotalCobrarComanda, amt("-5"));
        // The amount to collect also takes the place of the computed total, so the dialog opens on
        // -5 and not on the sum of the grids.
        EXPECT_EQ(v.pTotal, amt("-5"));
        EXPECT_TRUE(v.YaPaso);
        EXPECT_EQ(v.TcCtrol, "FA");
        // The load came earlier (enabling the discount fields): it saw none of that yet.
        EXPECT_EQ(ultimo()->varsAtLoad.pTotalCobrarComanda, Amount());
        EXPECT_FALSE(ultimo()->varsAtLoad.YaPaso);
        // The net, unlike the amount to collect, is already in place when the load happens and is
        // not touched again before the show.
        EXPECT_EQ(ultimo()->varsAtLoad.pNetoGravado, v.pNetoGravado);
    }
}

TEST_F(TotalsRun, AcceptingCopiesEveryValueBackInItsRounding)
{
    // The values have more decimals than the run keeps, and many end in an exact half, so each
    // expectation below tells which rounding its field gets.
    alMostrar([](ScriptedTotalsDialog& d) {
        TotalsDialogVars& v = d.vars;
        v.pDescuento = 1.23456; v.pDescuento1 = 2; v.pDescuento2 = 3; v.pDescuento3 = 4;
        v.pImporteFCAnticipo = amt("1.23456");
        v.pImporteDescuento = amt("2.3456"); v.pImporteDescuento1 = amt("3.456"); v.pImporteDescuento2 = amt("4.56");
        v.pImporteDescuento3 = amt("5.6"); v.pSubtotal = amt("99.9999");
        v.pAlicIVA = "21,000"; v.pAlicIVARec = "10.5"; v.pAlicIVA2 = "27"; v.pAlicIVA3 = "2.5";
        v.pImporteIVA = amt("1.11115"); v.pImporteIVARec = amt("2.22225"); v.pImporteIVA2 = amt("3.3333");
        v.pImporteIVA3 = amt("4.4444");
        v.pPercepcionIVA = amt("12.3456"); v.pPercepcionIBrutos = amt("12.3456");
        v.pImpuestoInterno = amt("5.5555"); v.pimpuestoITC = amt("6.6666"); v.pNetoGravado = amt("700.7777");
        v.pNetoNoGravado = amt("80.8888"); v.pTotal = amt("999.995");
        v.pServiciosSinIVA = amt("1.005"); v.pRepuestosSinIVA = amt("2.015"); v.pOtrosSinIVA = amt("3.025");
        v.mTotalRetGan = amt("7.777"); v.mTotalRetIB = amt("8.888"); v.mTotalRetIVA = amt("9.999");
        v.pImprimirRecibo = true;
        v.PorcMDescuento1 = 1; v.PorcMDescuento5 = 5;
        v.ImpMDescuento1 = amt("1.1111"); v.ImpMDescuento5 = amt("5.5555");
        v.MpNombreEfectivo = "Efectivo"; v.MpNombreTarjeta = "Tarjeta";
        // The payment figures come back as the text of the boxes, written in the regional format,
        // and not through the variables.
        d.boxes[PaymentBox::TxtTot_Debitos] = regional("100.555");
        d.boxes[PaymentBox::TxtTot_Cobrado] = regional("50.5");
        // Left blank on purpose: an empty box has to be read back as a zero amount and not as a
        // failed conversion.
        d.boxes[PaymentBox::TxtTot_Creditos] = "";
        d.boxes[PaymentBox::TxtAnticipo] = regional("3.333");
        d.accept(true);
    });
    totaliza("B");
    ASSERT_TRUE(m_.Aceptar);
    EXPECT_DOUBLE_EQ(m_.mDescuento, 1.23456);   // percents come back unchanged
    EXPECT_DOUBLE_EQ(m_.mDescuento3, 4);
    EXPECT_EQ(m_.mImporteFCAnticipo, amt("1.2346"));
    EXPECT_EQ(m_.mImporteDescuento, amt("2.3456"));
    EXPECT_EQ(m_.mImporteDescuento3, amt("5.6"));
    EXPECT_EQ(m_.mSubtotal, amt("99.9999"));
    EXPECT_EQ(m_.mAlicIVA, "21,000");
    EXPECT_EQ(m_.mAlicIVARec, "10.5");
    EXPECT_EQ(m_.mAlicIVA2, "27");
    EXPECT_EQ(m_.mAlicIVA3, "2.5");
    // Halves go to the even digit: 1.11115 becomes 1.1112, and 2.22225 just below becomes 2.2222.
    EXPECT_EQ(m_.mImporteIVA, amt("1.1112"));
    EXPECT_EQ(m_.mImporteIVARec, amt("2.2222"));
    EXPECT_EQ(m_.mImporteIVA3, amt("4.4444"));
    // The gross-income perception is rounded to the configured decimals first, the VAT one is not.
    EXPECT_EQ(m_.mPercepcionIBrutos, amt("12.35"));
    EXPECT_EQ(m_.mPercepcionIVA, amt("12.3456"));
    EXPECT_EQ(m_.mImpuestoInterno, amt("5.5555"));
    EXPECT_EQ(m_.mImpuestoITC, amt("6.6666"));
    EXPECT_EQ(m_.mNetoGravado, amt("700.7777"));
    EXPECT_EQ(m_.mNetoNoGravado, amt("80.8888"));
    // From here the amounts come back with two decimals, halves again to the even digit: 999.995
    // gives 1000, 1.005 gives 1, 2.015 gives 2.02 and 3.025 gives 3.02.
    EXPECT_EQ(m_.mTotal, amt("1000"));
    EXPECT_EQ(m_.mServiciosSinIVA, amt("1"));
    EXPECT_EQ(m_.mRepuestosSinIVA, amt("2.02"));
    EXPECT_EQ(m_.mOtrosSinIVA, amt("3.02"));
    EXPECT_EQ(m_.mTotalDebitos, amt("100.56"));
    EXPECT_EQ(m_.mTotalCobrado, amt("50.5"));
    EXPECT_EQ(m_.mTotalCreditos, Amount());
    EXPECT_EQ(m_.mTotalDescuentos, Amount());
    EXPECT_EQ(ultimo()->boxes[PaymentBox::TxtTot_Descuentos], "0");   // an empty box becomes "0"
    EXPECT_EQ(m_.mTotalRetGan, amt("7.78"));
    EXPECT_EQ(m_.mTotalRetIB, amt("8.89"));
    EXPECT_EQ(m_.mTotalRetIVA, amt("10"));
    EXPECT_EQ(m_.mTotalAnticipo, amt("3.33"));
    EXPECT_TRUE(m_.mTienePagos);
    EXPECT_TRUE(m_.mImprimirRecibo);
    EXPECT_DOUBLE_EQ(m_.MPorcMDescuento1, 1);
    EXPECT_DOUBLE_EQ(m_.MPorcMDescuento5, 5);
    EXPECT_EQ(m_.MImpMDescuento1, amt("1.1111"));
    EXPECT_EQ(m_.MImpMDescuento5, amt("5.5555"));
    EXPECT_EQ(m_.MpNombreEfectivo, "Efectivo");
    EXPECT_EQ(m_.MpNombreTarjeta, "Tarjeta");
}

TEST_F(TotalsRun, CancellingCopiesNothingAndReleasesTheDialog)
{
    // The 7 is a marker that the run must leave alone. The receipt flag starts true for the
    // opposite reason: a cancel has to clear it, even though the dialog also holds it as true.
    m_.mImporteIVA = amt("7");
    m_.mImprimirRecibo = true;
    alMostrar([](ScriptedTotalsDialog& d) { d.vars.pTotal = amt("1"); d.vars.pImprimirRecibo = true; d.cancel(); });
    totaliza();
    EXPECT_FALSE(m_.Aceptar);
    EXPECT_EQ(m_.mImporteIVA, amt("7"));
    EXPECT_FALSE(m_.mImprimirRecibo);
    EXPECT_FALSE(m_.mTienePagos);
    // The total before perceptions stays.
    const TotalsAccumulators& a = motor_->accumulators();
    // This is the sum the engine worked out before the show. The 1 written by the script must not
    // replace it, since the dialog's total is taken only on acceptance.
    EXPECT_EQ(m_.mTotal, a.TotIVA + a.TotNetoGravado + a.TotNetoNoGravado + a.TotImpuestoInterno);
    EXPECT_FALSE(m_.FrmMvVTotales);
    // Guards the index below: with fewer than two calls the unsigned subtraction would wrap round.
    ASSERT_GE(ultimo()->calls.size(), 2u);
    EXPECT_EQ(ultimo()->calls[ultimo()->calls.size() - 2], "hide");
    EXPECT_EQ(ultimo()->calls.back(), "unload");
}

TEST_F(TotalsRun, ADialogWithPaymentsIsKeptAndTheNextRunReusesItWithoutItsLastAnswer)
{
    alMostrar([](ScriptedTotalsDialog& d) { d.accept(true); });
    totaliza();
    ASSERT_TRUE(m_.Aceptar);
    ASSERT_TRUE(m_.mTienePagos);
    // Accepting with payments leaves the dialog in m_, hidden and still loaded, so that the
    // payments entered are there for the next run.
    ASSERT_EQ(m_.FrmMvVTotales.get(), ultimo());
    ScriptedTotalsDialog* kept = ultimo();
    EXPECT_EQ(kept->calls.back(), "hide");
    EXPECT_TRUE(kept->loaded);

    // The next run shows the same dialog, loaded once; the user closes it without answering.
    kept->onShow = [](ScriptedTotalsDialog&) {};
    // The script was changed on the kept dialog itself because no new one is made. It answers
    // nothing, so if the acceptance of the first run were not cleared before this show, the run
    // would wrongly end as accepted.
    totaliza();
    EXPECT_EQ(creados(), 1u);
    EXPECT_EQ(std::count(kept->calls.begin(), kept->calls.end(), "load"), 1);
    EXPECT_EQ(std::count(kept->calls.begin(), kept->calls.end(), "show"), 2);
    EXPECT_FALSE(m_.Aceptar);
    EXPECT_FALSE(m_.mTienePagos);
    // Without an acceptance there are no payments to keep, so even a dialog that was being reused
    // is unloaded and let go.
    EXPECT_FALSE(m_.FrmMvVTotales);
    EXPECT_EQ(kept->calls.back(), "unload");
}

TEST_F(TotalsRun, HiddenTotalsLayTheDialogOutWithoutItsTotalsTab)
{
    m_.mOcultarTotales = true;
    alMostrar([](ScriptedTotalsDialog& d) { d.cancel(); });
    totaliza();
    std::vector<std::string> pasos;
    // The load and the field enabling are left out because they depend on the user's discount
    // right, which has its own test. Hiding the tab is expected twice, before the calculation and
    // again just before the show.
    for (const std::string& c : ultimo()->calls)
        if (c.rfind("setFieldEnabled", 0) != 0 && c != "load")
            pasos.push_back(c);
    EXPECT_EQ(pasos, (std::vector<std::string>{"setTabVisible 0 0", "CalcularTotales 11", "InicializaGrids",
                                                 "MediosPagoDefault", "setTabVisible 0 0", "show", "hide", "unload"}));
}

TEST_F(TotalsRun, TheUsersDiscountRightEnablesOrDisablesTheDiscountAndRateFields)
{
    alMostrar([](ScriptedTotalsDialog& d) { d.cancel(); });
    const std::vector<std::string> campos = {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"};
    struct Caso { const char* valor; std::optional<bool> habilitado; };
    // Three states, not two: 1 enables the five fields, 0 disables them, and a Null right touches
    // none, which differs from disabling them.
    for (const Caso& c : {Caso{"1", true}, Caso{"0", false}, Caso{"NULL", std::nullopt}}) {
        SCOPED_TRACE(c.valor);
        // The value is joined without quotes so that NULL arrives as the SQL null and not as text.
        // Each run cancels, so the next case starts with a new dialog and an empty record.
        exec(std::string("UPDATE ta_usuarios SET V_Descuentos = ") + c.valor + " WHERE Nombre = 'ADMIN'");
        totaliza();
        if (!c.habilitado) {
            EXPECT_TRUE(ultimo()->fieldEnabled.empty());
            continue;
        }
        ASSERT_EQ(ultimo()->fieldEnabled.size(), campos.size());
        for (const std::string& campo : campos)
            EXPECT_EQ(ultimo()->fieldEnabled[campo], *c.habilitado) << campo;
        // The fields are enabled in this order, before the show.
        EXPECT_EQ(ultimo()->calls[1], "setFieldEnabled PorcentDescuento " + std::string(*c.habilitado ? "1" : "0"));
    }
    // Nobody logged, or a purchase: the fields stay as the load leaves them.
    exec("UPDATE ta_usuarios SET V_Descuentos = 1");
    // The right was just put back to 1, so an untouched set of fields can only come from the
    // missing user and not from the Null of the last case.
    gUsuarioLogeado.clear();
    totaliza();
    EXPECT_TRUE(ultimo()->fieldEnabled.empty());
    // The user is logged in again so that the purchase alone explains the untouched fields.
    gUsuarioLogeado = "ADMIN";
    m_.mEsProveedores = true;
    totaliza();
    EXPECT_TRUE(ultimo()->fieldEnabled.empty());
    // A purchase shows the first rate as the grids gave it.
    EXPECT_EQ(ultimo()->fieldText["AlicIVA"], "21");
}

TEST_F(TotalsRun, APurchaseTakesTheSuppliersCascadingDiscountsForItsCondition)
{
    TotalsDialogVars visto;
    alMostrar([&](ScriptedTotalsDialog& d) { visto = d.vars; d.cancel(); });
    m_.mEsProveedores = true;
    m_.mUsaMultiplesDescuentosCompras = true;
    // Run before each case because a supplier's row overwrites these percents in m_: after the
    // first case they would be 5, 2, 0, 0, 0 and the later ones could not tell a kept value from a
    // replaced one.
    auto propios = [&] { m_.MPorcMDescuento1 = 9; m_.MPorcMDescuento2 = 8; m_.MPorcMDescuento3 = 7; m_.MPorcMDescuento4 = 6; m_.MPorcMDescuento5 = 5; };
    struct Caso { const char* nombre; std::string proveedor, condicion; bool ajuste; std::vector<double> m, dialogo; };
    // The two lists differ when no lookup is made: the caller's percents stay in m_ but the dialog
    // gets zeros. When the lookup is made and finds nothing, the dialog gets the caller's. The
    // lower-case noenviado counts as the default that means no supplier.
    const std::vector<Caso> casos = {
        {"the supplier's row", "PR0001", "1", true, {5, 2, 0, 0, 0}, {5, 2, 0, 0, 0}},
        {"no row for the condition: the caller's", "PR0001", "99", true, {9, 8, 7, 6, 5}, {9, 8, 7, 6, 5}},
        {"an apostrophe in the code finds nothing", "PR'01", "1", true, {9, 8, 7, 6, 5}, {9, 8, 7, 6, 5}},
        {"no supplier sent", "noenviado", "1", true, {9, 8, 7, 6, 5}, {0, 0, 0, 0, 0}},
        {"blank condition", "PR0001", "  ", true, {9, 8, 7, 6, 5}, {0, 0, 0, 0, 0}},
        {"setting off", "PR0001", "1", false, {9, 8, 7, 6, 5}, {0, 0, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        propios();
        m_.mUsaMultiplesDescuentosCompras = c.ajuste;
        totaliza("A", "1", true, c.proveedor, c.condicion);
        const std::vector<double> m = {m_.MPorcMDescuento1, m_.MPorcMDescuento2, m_.MPorcMDescuento3, m_.MPorcMDescuento4, m_.MPorcMDescuento5};
        const std::vector<double> d = {visto.PorcMDescuento1, visto.PorcMDescuento2, visto.PorcMDescuento3, visto.PorcMDescuento4, visto.PorcMDescuento5};
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.dialogo);
        EXPECT_EQ(visto.pAlicIVA, "21");
    }
    // A Null percent is reported; going on leaves that one as it was. A percent is the database's
    // number, every decimal of it.
    exec("INSERT INTO C_PROVEEDORES_CCOMPRA (IDPROVEEDOR, IDCOND_CPRA_VTA, PorDto1, PorDto2, PorDto3, PorDto4, PorDto5) "
         "VALUES ('PR0009', '2', 1.5, NULL, 3.125, 4, 5)");
    propios();
    // The last case of the loop left the setting off, and without it the row would not be read.
    m_.mUsaMultiplesDescuentosCompras = true;
    user_->expectMessage("Null", mb::Ignore);
    totaliza("A", "1", true, "PR0009", "2");
    EXPECT_EQ(visto.PorcMDescuento1, 1.5);
    // Ignore skips only the Null column: the second percent keeps the caller's 8, and the third is
    // still read from the row.
    EXPECT_EQ(visto.PorcMDescuento2, 8);
    EXPECT_EQ(visto.PorcMDescuento3, 3.125);
}

TEST_F(TotalsRun, WithoutTheDialogTheRunTakesItsTotalsAndForgetsIt)
{
    // The scripted totals are unlike anything the grids add up to, so finding them in m_ proves
    // that they were taken from the dialog.
    alCrear = [](ScriptedTotalsDialog& d) {
        d.onObtieneTotales = [](ScriptedTotalsDialog& dlg) { dlg.vars.pTotal = amt("123.456"); dlg.vars.pSubtotal = amt("1"); };
    };
    // Starts true so that the check below sees the run clear it.
    m_.mTienePagos = true;
    totaliza("A", "1", false);
    EXPECT_TRUE(m_.Aceptar);
    EXPECT_EQ(m_.mTotal, amt("123.46"));
    EXPECT_EQ(m_.mSubtotal, amt("1"));
    EXPECT_FALSE(m_.mTienePagos);   // nobody entered payments
    EXPECT_FALSE(m_.FrmMvVTotales);
    EXPECT_EQ(std::count(ultimo()->calls.begin(), ultimo()->calls.end(), "ObtieneTotales"), 1);
    EXPECT_EQ(std::count(ultimo()->calls.begin(), ultimo()->calls.end(), "hide"), 0);
    EXPECT_EQ(std::count(ultimo()->calls.begin(), ultimo()->calls.end(), "unload"), 0);
}

TEST_F(TotalsRun, ATotalsOnlyRunMakesTheDialogButNeverUsesIt)
{
    // Both flags start true to show that a totals-only run leaves the state of an earlier dialog
    // run alone, where a full run would reset them.
    m_.Aceptar = true;
    m_.mTienePagos = true;
    const Amount total = motor_->ObtieneImporte(s_.get(), g_.get(), o_.get(), "2", "B");
    EXPECT_EQ(total, m_.mTotal);
    EXPECT_TRUE(m_.Aceptar);
    EXPECT_TRUE(m_.mTienePagos);
    ASSERT_TRUE(m_.FrmMvVTotales);
    EXPECT_TRUE(ultimo()->calls.empty());
    // The condition is the value handed over here; the net stays at zero because the totals go to
    // m_ and not to the dialog.
    EXPECT_EQ(ultimo()->vars.pCondicionIVA, "2");
    EXPECT_EQ(ultimo()->vars.pNetoGravado, Amount());
    EXPECT_EQ(m_.mAlicIVA, regional("21.00"));
    EXPECT_EQ(m_.mServiciosSinIVA, amt("150.01"));
    // A grid that is not there counts nothing; the others still do.
    const Amount sinServicios = motor_->ObtieneImporte(nullptr, g_.get(), o_.get(), "1", "B");
    // 200.125 + 21.0131 + 50 + 3.3333 + 10 + 2.1 = 286.5714, rounded to two decimals.
    EXPECT_EQ(sinServicios, amt("286.57"));
}

// A show that fails is a cancel, and a run that ends early leaves no earlier acceptance standing.
TEST_F(TotalsRun, AFailedShowOrAnAbandonedRunAcceptsNothing)
{
    struct Caso { const char* nombre; bool modal; int respuesta; bool mensaje; };
    for (const Caso& c : {Caso{"another modal window open", true, 0, false}, Caso{"going on after the error", false, mb::Ignore, true},
                          Caso{"leaving the run", false, mb::Abort, true}}) {
        SCOPED_TRACE(c.nombre);
        m_.Aceptar = true;
        m_.mImporteIVA = amt("7");
        // Everything here leans towards acceptance: the flag is already set and the script would
        // accept if shown. Only a run that clears the flag first and treats the failed show as a
        // cancel ends without accepting.
        alCrear = [&](ScriptedTotalsDialog& d) {
            d.vars.pAcepto = true;
            d.modalOpen = c.modal;
            d.failShows = c.modal ? 0 : 1;
            d.onShow = [](ScriptedTotalsDialog& dlg) { dlg.accept(); };
        };
        if (c.mensaje)
            user_->expectMessage("No se pudo mostrar", c.respuesta);
        totaliza();
        EXPECT_FALSE(m_.Aceptar);
        EXPECT_EQ(m_.mImporteIVA, amt("7"));
        // Drops whatever dialog the run left, so that the next case makes a new one and its own
        // creation hook applies.
        m_.FrmMvVTotales.reset();
    }
    // Retrying shows it again.
    alCrear = [](ScriptedTotalsDialog& d) {
        d.failShows = 1;
        d.onShow = [](ScriptedTotalsDialog& dlg) { dlg.accept(); };
    };
    // Only the first show fails, so one message is expected; Retry then reaches the script, which
    // accepts.
    user_->expectMessage("No se pudo mostrar", mb::Retry);
    totaliza();
    EXPECT_TRUE(m_.Aceptar);
}

TEST_F(TotalsRun, AFourthVatRateStopsADialogRunWithAMessage)
{
    // The services and other concepts bring 21 %, and these three lines add 10.5, 27 and 2.5. That
    // makes four rates, while the dialog has room for three.
    g_ = articulos(3);
    fila(*g_, 1, {{A::IdArticulo, "1"}, {A::AuxPrecioSinIVA, "10"}, {A::Cantidad, "1"}, {A::AuxTasaIVA, "10.5"}});
    fila(*g_, 2, {{A::IdArticulo, "2"}, {A::AuxPrecioSinIVA, "10"}, {A::Cantidad, "1"}, {A::AuxTasaIVA, "27"}});
    fila(*g_, 3, {{A::IdArticulo, "3"}, {A::AuxPrecioSinIVA, "10"}, {A::Cantidad, "1"}, {A::AuxTasaIVA, "2.5"}});
    // An acceptance left from before must not outlive a run that stops before the show.
    m_.Aceptar = true;
    user_->expectMessage(regional("más de tres alícuotas de IVA distintas (21, 10.5, 27, 2.5)"));
    totaliza();
    EXPECT_FALSE(m_.Aceptar);
    EXPECT_EQ(std::count(ultimo()->calls.begin(), ultimo()->calls.end(), "show"), 0);
    EXPECT_FALSE(m_.FrmMvVTotales);
    // Totals only counts it all the same: 150.0051 + 31.5011 + 30 + 4 + 10 + 2.1.
    EXPECT_EQ(motor_->ObtieneImporte(s_.get(), g_.get(), o_.get()), amt("227.61"));
}

} // namespace
} // namespace kvo::test
