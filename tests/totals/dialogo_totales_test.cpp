#include "DialogoFixture.h"
#include "app/SessionValues.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "platform/NumberText.h"
#include "totals/GrillaMediosDePago.h"
#include "totals/PercentAmounts.h"
#include <algorithm>
#include <array>

namespace kvo::test {
namespace {

namespace G = GrillaMediosDePago;

// The same text with a decimal comma.
std::string conComa(std::string s)
{
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

class DialogoTotales : public DialogoFixture {
protected:
    // A sale of 1000 in a new dialog; `texto` typed into `campo` is refused with `mensaje` or, when
    // it is empty, taken.
    void valida(const char* campo, const char* texto, const char* mensaje)
    {
        SCOPED_TRACE(std::string(campo) + " " + texto);
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta("1000");
        f_->Form_Load();
        if (*mensaje)
            user_->expectMessage(mensaje);
        escribe(campo, texto);
        EXPECT_EQ(f_->mCampoInvalido, *mensaje != 0);
        if (*mensaje) {
            ASSERT_FALSE(user_->shown().empty());
            EXPECT_EQ(user_->shown().back().text, mensaje);
            EXPECT_EQ(user_->shown().back().title, "Aviso al operador!!");
        }
    }
};

// --- Footer recomputation -------------------------------------------------------------------

TEST_F(DialogoTotales, TheFooterFollowsDiscountsAdvancesAndCascadesUnderEitherDecimalSeparator)
{
    struct Caso {
        const char* nombre;
        std::function<void(TotalsDialogVars&)> prepara;
        std::vector<std::pair<const char*, const char*>> campos;
    };
    const Caso casos[] = {
        {"10 % global", [](TotalsDialogVars& v) { v.pDescuento = 10; },
         {{"Parcial", "1000.00"}, {"ImpDescuento", "100.00"}, {"SubTOTAL", "900.00"}, {"NetoGravado", "900.00"},
          {"ImporteIVA", "189.00"}, {"TOTAL", "1089.00"}}},
        // Each rate's net loses the tab's discount by its share of the taxed net, not the tab's
        // percentage of the rate's whole net.
        {"10 % on the services tab",
         [](TotalsDialogVars& v) {
             v.pServiciosSinIVA = v.pNetoGravadoServicios = amt("500");
             v.pRepuestosSinIVA = v.pNetoGravadoInsumos = amt("500");
             v.pDescuento1 = 10;
         },
         {{"ImpDescuento1", "50.00"}, {"Parcial", "950.00"}, {"SubTOTAL", "950.00"}, {"NetoGravado", "950.00"},
          {"ImporteIVA", "199.50"}}},
        // The net at the main rate takes the advance as the taxed net does.
        {"advance 300", [](TotalsDialogVars& v) { v.pImporteFCAnticipo = amt("300"); },
         {{"NetoGravado", "700.00"}, {"ImporteIVA", "147.00"}, {"SubTOTAL", "700.00"}, {"TOTAL", "847.00"}}},
        {"advance 1200 over both nets",
         [](TotalsDialogVars& v) {
             v.pImporteFCAnticipo = amt("1200");
             v.pNetoNoGravado = amt("500");
         },
         {{"NetoGravado", "0.00"}, {"NetoNoGravado", "300.00"}, {"ImporteIVA", "0.00"}}},
        // The cascade reaches the net at the main rate too: 855 at 21 %.
        {"cascade 10 and 5 on a purchase",
         [](TotalsDialogVars& v) {
             v.pEsProveedores = true;
             v.PorcMDescuento1 = 10;
             v.PorcMDescuento2 = 5;
         },
         {{"ImpMDescuento1", "900"}, {"ImpMDescuento2", "855"}, {"Parcial", "1000.00"}, {"NetoGravado", "855.00"},
          {"ImporteIVA", "179.55"}, {"PorcMDescuento1", "10.00"}}},
    };
    for (bool coma : {false, true}) {
        LocaleScope regional(coma ? argentineLocale() : LocaleSettings{});
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (coma ? " (decimal comma)" : ""));
            f_ = std::make_unique<FrmMvVentasTotales>();
            venta("1000");
            c.prepara(f_->vars);
            f_->Form_Load();
            for (const auto& [df, texto] : c.campos)
                EXPECT_EQ(campo(df), coma ? conComa(texto) : texto) << df;
            if (f_->vars.pEsProveedores) {
                EXPECT_EQ(f_->vars.ImpMDescuento1, amt("100"));
                EXPECT_EQ(f_->vars.ImpMDescuento2, amt("45"));
                EXPECT_EQ(f_->lblTotalDescontado, "145");
            }
        }
    }
}

TEST_F(DialogoTotales, TheAdvanceIsNotedAndTheNetStaysWithoutRecomputation)
{
    venta("1000");
    f_->vars.pImporteFCAnticipo = amt("300");
    f_->vars.pDescuento = 10;
    f_->Form_Load();
    EXPECT_EQ(f_->lblTotales2, regional("(Incluye Anticipo: 300.00)  SUBTOTAL: "));
    f_->CalcularTotales(false, false);
    EXPECT_EQ(campo("NetoGravado"), regional("1000.00"));
    EXPECT_EQ(campo("SubTOTAL"), regional("600.00"));
}

// Percentages keep the decimals they hold and read back as typed under a decimal comma.
TEST_F(DialogoTotales, PercentagesAndRatesReadBackAsTyped)
{
    {
        LocaleScope regional(argentineLocale());
        venta("1000");
        f_->Form_Load();
        escribe("PorcentDescuento", "12,5");
        EXPECT_FALSE(f_->mCampoInvalido);
        EXPECT_EQ(campo("PorcentDescuento"), "12,50");
        EXPECT_EQ(campo("ImpDescuento"), "125,00");
        escribe("AlicIva", "10,5");
        EXPECT_EQ(campo("AlicIva"), "10,50");
        EXPECT_EQ(campo("ImporteIVA"), "105,00");   // on the net as shown: a rate recomputes no net
        f_->CargarValores();
        EXPECT_DOUBLE_EQ(f_->vars.pDescuento, 12.5);
    }
    gCantidadDecimales = "1";
    f_ = std::make_unique<FrmMvVentasTotales>();
    venta("1000");
    f_->Form_Load();
    escribe("PorcentDescuento", "12.25");
    EXPECT_EQ(campo("PorcentDescuento"), regional("12.25"));
    EXPECT_EQ(campo("ImpDescuento"), regional("122.5"));
    f_->CargarValores();
    EXPECT_DOUBLE_EQ(f_->vars.pDescuento, 12.25);
}

// --- Field validation -------------------------------------------------------------------------

TEST_F(DialogoTotales, EachFieldRefusesWithItsOwnMessage)
{
    gMaxDto = amt("15");
    struct Caso { const char* campo; const char* texto; std::string mensaje; };
    const Caso casos[] = {
        // A rate of 0 is refused at the field when it leaves the taxed net without VAT, as accepting does.
        {"AlicIva", "0", "Datos no válidos, no puede haber neto gravado sin alícuotas de iva"},
        {"AlicIvaRec", "0", ""},
        {"AlicIva", "100", ""},
        {"AlicIva", "100.01", "La Alicuota de Iva debe ser >= 0 y <= 100"},
        {"AlicIva2", "-1", "La Alicuota de Iva debe ser >= 0 y <= 100"},
        // No rate passes as zero when it is no number.
        {"AlicIva", "abc", "El campo debe ser numerico!!!"},
        {"AlicIva2", "abc", "El campo debe ser numerico!!!"},
        {"AlicIva3", "abc", "El campo debe ser numerico!!!"},
        {"AlicIvaRec", "abc", "El campo debe ser numerico!!!"},
        {"ImporteIVA", "x", "El campo debe ser numerico!!!"},
        {"PercepIVA", "x", "El Campo debe ser numerico"},
        {"PorcentDescuento", "15", ""},
        {"PorcentDescuento", "15.01", "No se puede ingresar un descuento mayor al 15 %"},
        {"PorcentDescuento", "100", ""},
        {"PorcentDescuento", "101", "El Porcentaje debe ser >= 0 y <= 100"},
        {"PorcentDescuento1", "0", ""},
        {"PorcentDescuento1", "5", regional("No puede descontar Servicios porque el Importe es 0.00")},
        {"PorcentDescuento2", "1", ""},
        {"PorcentDescuento1", "1", regional("No puede descontar Servicios porque el Importe es 0.00")},
        {"PorcentDescuento1", "0.5", regional("No puede descontar Servicios porque el Importe es 0.00")},
        {"PorcentDescuento3", "5", regional("No puede descontar Otros Conceptos porque el Importe es 0.00")},
        {"ImpDescuento", "abc", "El Campo debe ser numerico"},
        {"ImpDescuento", "", ""},
        {"TOTAL", "xyz", "Debe Ingresar un valor numérico."},
        // Digits beyond the money type's range: refused on the field with its message.
        {"TOTAL", "99999999999999999999", "Debe Ingresar un valor numérico."},
        {"ImpDescuento", "99999999999999999999", "El Campo debe ser numerico"},
        {"PercepIVA", "99999999999999999999", "El Campo debe ser numerico"},
        {"ImporteIVA", "-99999999999999999999", "El campo debe ser numerico!!!"},
        {"NetoGravado", "99999999999999999999", "El Campo debe ser numerico"},
        {"NetoNoGravado", "99999999999999999999", "El Campo debe ser numerico"},
        {"TOTAL", "-5", ""},   // locked: only reformatted
    };
    for (const Caso& c : casos)
        valida(c.campo, c.texto, c.mensaje.c_str());
    // A refused tab discount is reset to zero; a refused maximum changes nothing.
    EXPECT_EQ(campo("TOTAL"), regional("-5.00"));
    f_ = std::make_unique<FrmMvVentasTotales>();
    venta("1000");
    f_->Form_Load();
    user_->expectMessage("Servicios");
    escribe("PorcentDescuento1", "5");
    EXPECT_EQ(campo("PorcentDescuento1"), regional("0.00"));
    user_->expectMessage("mayor al");
    escribe("PorcentDescuento", "20");
    EXPECT_DOUBLE_EQ(f_->vars.pDescuento, 0);
    EXPECT_EQ(f_->vars.pImporteDescuento, Amount());
}

// An amount beyond range left in a field stops no other field: a net typed beside it is taken.
TEST_F(DialogoTotales, ANetTypedBesideAnAmountBeyondRangeIsTaken)
{
    venta("1000");
    f_->vars.pEsProveedores = true;
    f_->Form_Load();
    f_->campo("ImpuestoInt").Text = "99999999999999999999";
    escribe("NetoGravado", "500");
    EXPECT_FALSE(f_->mCampoInvalido);
    EXPECT_EQ(f_->vars.pNetoGravado, amt("500"));
    EXPECT_EQ(campo("NetoGravado"), regional("500.00"));
}

// A purchase's partial and its subtotals by kind are taken as typed; an amount beyond the money
// type's range is refused with the field's message and changes nothing.
TEST_F(DialogoTotales, APurchasesPartialAndSubtotalsTakeWhatIsTypedWithinRange)
{
    venta("1000");
    f_->vars.pEsProveedores = true;
    f_->Form_Load();
    TotalsDialogVars& v = f_->vars;
    struct Caso { const char* campo; Amount* destino; };
    for (const Caso& c : {Caso{"Parcial", &v.pParcial}, Caso{"SubServicios", &v.pServiciosSinIVA},
                          Caso{"SubArticulos", &v.pRepuestosSinIVA}, Caso{"SubOtrosConceptos", &v.pOtrosSinIVA}}) {
        SCOPED_TRACE(c.campo);
        escribe(c.campo, "250");
        EXPECT_FALSE(f_->mCampoInvalido);
        EXPECT_EQ(*c.destino, amt("250"));
        user_->expectMessage("El Campo debe ser numerico");
        escribe(c.campo, "99999999999999999999");
        EXPECT_TRUE(f_->mCampoInvalido);
        EXPECT_EQ(*c.destino, amt("250"));
    }
    EXPECT_TRUE(user_->allAnswered());
}

// A refused discount changes nothing: typed as an amount beyond the partial or above the maximum,
// or as a percentage above the maximum, the discount in force stays and the footer with it.
TEST_F(DialogoTotales, ARefusedDiscountLeavesTheDiscountInForce)
{
    venta("1000");
    f_->Form_Load();
    const std::string importe = regional("El Importe de descuento debe ser >= 0 y <= 1000.00");
    user_->expectMessage(importe);
    escribe("ImpDescuento", "2000");
    EXPECT_TRUE(f_->mCampoInvalido);
    EXPECT_EQ(user_->shown().back().text, importe);
    EXPECT_DOUBLE_EQ(f_->vars.pDescuento, 0);
    EXPECT_EQ(campo("PorcentDescuento"), regional("0.00"));
    escribe("AlicIva", "10.5");
    EXPECT_EQ(campo("SubTOTAL"), regional("1000.00"));
    EXPECT_EQ(campo("ImpDescuento"), regional("0.00"));
    EXPECT_EQ(campo("TOTAL"), regional("1105.00"));

    escribe("AlicIva", "21");
    escribe("PorcentDescuento", "10");
    struct Caso { const char* campo; const char* texto; std::string mensaje; };
    const Caso casos[] = {{"ImpDescuento", "600", "No se puede ingresar un descuento mayor al 50 %"},
                          {"ImpDescuento", "2000", importe},
                          {"ImpDescuento", "-50", importe},
                          {"PorcentDescuento", "60", "No se puede ingresar un descuento mayor al 50 %"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        user_->expectMessage(c.mensaje);
        escribe(c.campo, c.texto);
        EXPECT_TRUE(f_->mCampoInvalido);
        EXPECT_EQ(user_->shown().back().text, c.mensaje);
        EXPECT_EQ(campo(c.campo), c.texto);   // kept for the user to correct
        EXPECT_DOUBLE_EQ(f_->vars.pDescuento, 10);
        if (std::string(c.campo) == "ImpDescuento")
            EXPECT_EQ(campo("PorcentDescuento"), regional("10.00"));
        f_->CalcularTotales(true, true);
        EXPECT_EQ(campo("ImpDescuento"), regional("100.00"));
        EXPECT_EQ(campo("TOTAL"), regional("1089.00"));
    }
    // Emptied, the amount shows the discount in force again.
    escribe("ImpDescuento", "");
    EXPECT_FALSE(f_->mCampoInvalido);
    EXPECT_EQ(campo("ImpDescuento"), regional("100.00"));
    // Accepting stops at the refused amount instead of dropping it.
    f_->campo("PorcentDescuento").Text = "10";
    f_->campo("ImpDescuento").Text = "2000";
    f_->TxtFields_GotFocus(f_->campo("ImpDescuento").Index);
    user_->expectMessage(importe);
    f_->Visible = true;
    f_->CmdAceptar_Click();
    EXPECT_TRUE(f_->Visible);
    EXPECT_FALSE(f_->vars.pAcepto);
    EXPECT_EQ(campo("ImpDescuento"), "2000");
}

// A configured rate is stored text: "21.000" is 21 % whatever the workstation's separators.
TEST_F(DialogoTotales, TheConfiguredRatesAreStoredText)
{
    setting("PIVA", "21.000");
    setting("PIVARec", "10.500");
    for (bool coma : {false, true}) {
        SCOPED_TRACE(coma ? "decimal comma" : "decimal point");
        LocaleScope regional(coma ? argentineLocale() : LocaleSettings{});
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta("1000");
        f_->vars.pAlicIVA = "";
        f_->vars.pCondicionIVA = "2";
        f_->Form_Load();
        EXPECT_EQ(typedAmount(f_->vars.pAlicIVA), amt("21"));
        EXPECT_EQ(typedAmount(f_->vars.pAlicIVARec), amt("10.5"));
        EXPECT_EQ(f_->vars.pImporteIVA, amt("210"));
        EXPECT_EQ(f_->vars.pTotal, amt("1210"));
        EXPECT_EQ(campo("AlicIva"), coma ? "21,00" : "21.00");
    }
}

// The range checks read what was typed under a decimal comma as the amount it stores.
TEST_F(DialogoTotales, RangeChecksReadTheDecimalComma)
{
    LocaleScope argentina(argentineLocale());
    gMaxDto = amt("12.5");
    const char* const iva = "La Alicuota de Iva debe ser >= 0 y <= 100";
    const char* const porcentaje = "El Porcentaje debe ser >= 0 y <= 100";
    struct Caso { const char* campo; const char* texto; const char* mensaje; };
    const Caso casos[] = {
        {"AlicIva", "-0,5", iva},           {"AlicIva", "100,9", iva},       {"AlicIvaRec", "-0,5", iva},
        {"AlicIva2", "-0,5", iva},          {"AlicIva3", "100,5", iva},      {"AlicIva", "10,5", ""},
        {"PorcentDescuento", "-0,5", porcentaje}, {"PorcentDescuento", "100,9", porcentaje},
        {"PorcentDescuento", "12,5", ""},   {"AlicIva", "12,5.3", "El campo debe ser numerico!!!"},
        // A point before three digits groups thousands: 1000 is no rate nor percentage.
        {"AlicIva", "1.000", iva},          {"PorcentDescuento", "1.000", porcentaje},
        // Numbers in messages as the user writes them.
        {"PorcentDescuento", "12,6", "No se puede ingresar un descuento mayor al 12,5 %"},
        {"PorcentDescuento1", "5", "No puede descontar Servicios porque el Importe es 0,00"},
        {"ImpDescuento", "-0,5", "El Importe de descuento debe ser >= 0 y <= 1000,00"},
    };
    for (const Caso& c : casos)
        valida(c.campo, c.texto, c.mensaje);
}

// A discount typed as an amount is a percentage of what it applies to: the partial after the tab
// discounts. With nothing to discount the dialog says so instead of failing.
TEST_F(DialogoTotales, ADiscountAmountBecomesThePercentageOfThePartial)
{
    venta("1000");
    f_->vars.pServiciosSinIVA = f_->vars.pNetoGravadoServicios = amt("500");
    f_->vars.pDescuento1 = 10;
    f_->Form_Load();
    escribe("ImpDescuento", "95");
    EXPECT_FALSE(f_->mCampoInvalido);
    EXPECT_EQ(campo("PorcentDescuento"), regional("10.00"));
    EXPECT_EQ(campo("ImpDescuento"), regional("95.00"));

    f_ = std::make_unique<FrmMvVentasTotales>();
    venta("0");
    f_->Form_Load();
    user_->expectMessage(regional("No puede descontar porque el Parcial es 0.00"));
    escribe("ImpDescuento", "10");
    EXPECT_TRUE(f_->mCampoInvalido);
    EXPECT_EQ(campo("PorcentDescuento"), regional("0.00"));
}

// The typed total gives the taxed net only when the dialog takes it.
TEST_F(DialogoTotales, AManualTotalDerivesTheNetOnlyWhenAccepted)
{
    venta("0");
    f_->vars.pTotalManual = true;
    f_->Form_Load();
    const int total = f_->campo("TOTAL").Index;
    EXPECT_TRUE(f_->campo("TOTAL").Locked);
    f_->TxtFields_GotFocus(f_->campo("SubArticulos").Index);
    EXPECT_FALSE(f_->campo("TOTAL").Locked);
    f_->campo("ImporteIVA").Text = "21.00";
    struct Caso { const char* total; const char* mensaje; const char* neto; };
    const Caso casos[] = {{"121", "", "100.00"}, {"10", "", "0.00"}, {"121", "", "100.00"},
                          {"-5", "Debe ingresar un positivo.", "100.00"}, {"0", "", "0.00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.total);
        if (*c.mensaje)
            user_->expectMessage(c.mensaje);
        f_->campo("TOTAL").Text = c.total;
        int tecla = 13;
        f_->TxtFields_KeyDown(total, tecla, 0);
        EXPECT_EQ(campo("NetoGravado"), regional(c.neto));
        EXPECT_EQ(f_->foco, *c.mensaje ? FrmMvVentasTotales::Foco::Campo : FrmMvVentasTotales::Foco::Aceptar);
    }
}

// --- Loading, tabs and keys -------------------------------------------------------------------

TEST_F(DialogoTotales, TheLoadTakesRatesCaptionsAndRowsFromTheSettings)
{
    venta("1000");
    f_->vars.pAlicIVA = "";
    f_->vars.pCondicionIVA = "2";
    f_->Form_Load();
    EXPECT_EQ(f_->vars.pAlicIVA, "21");
    EXPECT_EQ(f_->vars.pAlicIVARec, regional("10.5"));
    EXPECT_EQ(f_->lbldescServicios, "Servicios Tecnicos");
    EXPECT_EQ(f_->LblOtrosConceptos, "Otros Conceptos");
    EXPECT_FALSE(f_->campo("AlicIVA2").Visible);
    EXPECT_FALSE(f_->lblAlicIva3Visible);
    EXPECT_TRUE(f_->campo("PorcentDescuento1").Visible);
    EXPECT_TRUE(f_->campo("NetoGravado").Locked);
    EXPECT_FALSE(f_->campo("Parcial").Enabled);

    gCondIvaEmpresa = 5;
    f_ = std::make_unique<FrmMvVentasTotales>();
    venta("1000");
    f_->vars.pCondicionIVA = "2";
    f_->vars.pEsProveedores = true;
    f_->Form_Load();
    EXPECT_EQ(f_->vars.pAlicIVA, "0");
    EXPECT_EQ(f_->vars.pAlicIVARec, "0");
    EXPECT_FALSE(f_->campo("NetoGravado").Locked);
    EXPECT_TRUE(f_->campo("AlicIVA2").Visible);
    EXPECT_FALSE(f_->campo("PorcentDescuento1").Visible);
}

TEST_F(DialogoTotales, TheTabDecidesWidthAndCaption)
{
    struct Caso { const char* nombre; bool pagos, compra; int tab, ancho, marco; const char* titulo; };
    const Caso casos[] = {
        {"payments tab shown", true, false, 1, 9495, 5795, "Totales - Carga de Medios de Pago"},
        {"payments hidden", false, false, 0, 5895, 5795, "Totales"},
        {"purchase with cascading discounts", false, true, 0, 9495, 9255, "Totales"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta("1000", c.pagos);
        f_->vars.pEsProveedores = c.compra;
        f_->Form_Load();
        EXPECT_EQ(f_->Tab, c.tab);
        EXPECT_EQ(f_->Width, c.ancho);
        EXPECT_EQ(f_->FrameTotWidth, c.marco);
        EXPECT_EQ(f_->Caption, c.titulo);
    }
    // With payments shown the load proposes the cash row and opens the editor on it.
    f_ = std::make_unique<FrmMvVentasTotales>();
    venta("1000", true);
    f_->Form_Load();
    EXPECT_EQ(f_->MSFlexGrid2.TextMatrix(1, G::Cpte), "EF");
    EXPECT_EQ(f_->MSFlexGrid2.TextMatrix(1, G::Importe), regional("1210.00"));
    EXPECT_EQ(f_->foco, FrmMvVentasTotales::Foco::Editor);
    EXPECT_EQ(f_->txtEdit2.DataField, "MP_Cuenta");

    // Shift+Enter turns the tab round; the key goes no further.
    int tecla = 13;
    f_->Form_KeyDown(tecla, 1);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(f_->Tab, 0);
    EXPECT_EQ(f_->Width, 5895);
    tecla = 13;
    f_->Form_KeyDown(tecla, 1);
    EXPECT_EQ(f_->Tab, 1);
    tecla = 13;
    f_->Form_KeyDown(tecla, 0);
    EXPECT_EQ(tecla, 13);
    EXPECT_EQ(f_->Tab, 1);
}

// F2 accepts and copies the footer back; Esc cancels; both end the modal show.
TEST_F(DialogoTotales, F2AcceptsAndEscCancels)
{
    venta("1000");
    f_->vars.pDescuento = 10;
    user_->expectModal("FrmMvVentasTotales", [](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        int tecla = 113;
        f.Form_KeyDown(tecla, 0);
        EXPECT_FALSE(f.Visible);
    });
    f_->showModal();
    EXPECT_TRUE(f_->vars.pAcepto);
    EXPECT_EQ(f_->vars.pSubtotal, amt("900"));
    EXPECT_EQ(f_->vars.pTotal, amt("1089"));
    EXPECT_FALSE(f_->vars.pCargoMediosDePago);

    user_->expectModal("FrmMvVentasTotales", [](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        int tecla = 27;
        f.Form_KeyDown(tecla, 0);
    });
    f_->showModal();
    EXPECT_FALSE(f_->vars.pAcepto);
}

// A load left through the error dialog is not shown: the run sees a cancel.
TEST_F(DialogoTotales, ALoadLeftHalfWayIsNotShown)
{
    venta("1000");
    f_->vars.pAlicIVA = "99999999999999999999";
    f_->vars.pAcepto = true;
    user_->expectMessage("", mb::Abort);
    f_->showModal();
    EXPECT_FALSE(f_->vars.pAcepto);
    EXPECT_TRUE(user_->allAnswered());
}

// A dialog kept for its payments shows the footer of the run that shows it again; payments taken for
// another total are said to be so, and the cash row follows the new total (the same total says
// nothing).
TEST_F(DialogoTotales, AKeptDialogShowsItsNewFooterBesideTheOldPayments)
{
    venta("1000", true);
    user_->expectModal("FrmMvVentasTotales", [](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        f.CmdAceptar_Click();
    });
    f_->showModal();
    ASSERT_TRUE(f_->vars.pAcepto);
    ASSERT_TRUE(f_->vars.pCargoMediosDePago);
    f_->hide();

    // Shown again for the same total: nothing to say, the payments as they were accepted.
    venta("1000", true);
    f_->vars.YaPaso = true;
    f_->vars.pAcepto = false;
    std::string igual;
    user_->expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        igual = f.MSFlexGrid2.TextMatrix(1, G::Importe);
        f.CmdAceptar_Click();
    });
    f_->showModal();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(igual, regional("1210.00"));
    ASSERT_TRUE(f_->vars.pAcepto);
    f_->hide();

    venta("2000", true);
    f_->vars.YaPaso = true;
    f_->vars.pAcepto = false;
    std::string total, fila;
    int filas = 0;
    user_->expectMessage(regional("El total del comprobante cambió de 1210.00 a 2420.00 desde que se tomaron los pagos. Se "
                         "propone EF 2420.00 para el nuevo total: revise los pagos antes de aceptar."));
    user_->expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        total = f.campo("TOTAL").Text;
        fila = f.MSFlexGrid2.TextMatrix(1, G::Importe);
        filas = f.MSFlexGrid2.Rows();
        f.CmdCancelar_Click();
    });
    f_->showModal();
    EXPECT_EQ(total, regional("2420.00"));
    EXPECT_EQ(fila, regional("2420.00"));
    EXPECT_TRUE(f_->vars.YaPaso);
    // No row of its own for the difference: the cash row and the grid's free row.
    EXPECT_EQ(filas, 2);
}

// Payments accepted, then their cash row emptied and the dialog cancelled: once the voucher's total
// changes, the dialog opens again with nothing to review (no payment is left from the acceptance)
// and proposes the new total in cash.
TEST_F(DialogoTotales, AKeptDialogWithoutItsPaymentsAsksNothingOfThemOnANewTotal)
{
    venta("1000", true);
    user_->expectModal("FrmMvVentasTotales", [](ModalDialog& d) { static_cast<FrmMvVentasTotales&>(d).CmdAceptar_Click(); });
    f_->showModal();
    ASSERT_TRUE(f_->vars.pCargoMediosDePago);
    f_->hide();

    venta("1000", true);
    f_->vars.YaPaso = true;
    user_->expectModal("FrmMvVentasTotales", [](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        f.txtEdit2.Visible = false;
        for (int c = 0; c < f.MSFlexGrid2.Cols(); ++c)
            f.MSFlexGrid2.setTextMatrix(1, c, "");
        f.CmdCancelar_Click();
    });
    f_->showModal();

    venta("2000", true);
    f_->vars.YaPaso = true;
    std::vector<std::string> pagos;
    user_->expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        const GridModel& g = f.MSFlexGrid2;
        for (int r = 1; r < g.Rows(); ++r)
            pagos.push_back(g.TextMatrix(r, G::Cpte) + " " + g.TextMatrix(r, G::Importe));
        f.CmdCancelar_Click();
    });
    const auto mensajes = [&] {
        return std::count_if(user_->shown().begin(), user_->shown().end(),
                             [](const ScriptedUi::Shown& m) { return m.kind == "message"; });
    };
    const auto antes = mensajes();
    f_->showModal();
    EXPECT_EQ(mensajes(), antes);
    EXPECT_EQ(pagos, (std::vector<std::string>{regional("EF 2420.00")}));
}

// A total changed in the footer: the cash row the dialog proposed follows it (and goes when nothing
// is left for it); payments the user entered stay as they are, and accepting asks to review them
// once before an advance nobody typed is taken.
TEST_F(DialogoTotales, PaymentsFollowATotalChangedInTheFooterOrAreReviewedFirst)
{
    const struct {
        const char* caso;
        const char* primera;   // the first row, over the cash proposed at loading ("" keeps that)
        const char* descuento;
        const char* luego;     // a second discount typed after ("" none)
        std::vector<std::string> despues;
        const char* aviso;     // on accepting ("" none)
    } casos[] = {
        {"the proposal alone", "", "10", "", {"EF 1089.00"}, ""},
        {"beside a card", "TD 500", "10", "", {"TD 500.00", "EF 589.00"}, ""},
        {"nothing left for it", "TD 605", "50", "", {"TD 605.00"}, ""},
        {"a card for the old total", "TD 1210", "10", "", {"TD 1210.00"},
         "Los pagos suman 1210.00 y el total del comprobante cambió a 1089.00: revíselos antes de aceptar."},
        {"a card, the total changed and back", "TD 1210", "10", "0", {"TD 1210.00"}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta("1000", true);
        f_->Form_Load();
        f_->txtEdit2.Visible = false;
        GridModel& g = f_->MSFlexGrid2;
        if (*c.primera) {
            const std::string fila = c.primera;
            g.setTextMatrix(1, G::Cpte, fila.substr(0, 2));
            g.setTextMatrix(1, G::AuxMedioDePago, fila.substr(0, 2));
            g.setTextMatrix(1, G::Importe, fila.substr(3));
            g.setCurrentCell(1, G::Cpte);
            f_->MediosPagoDefault();
        }
        escribe("PorcentDescuento", c.descuento);
        if (*c.luego)
            escribe("PorcentDescuento", c.luego);
        std::vector<std::string> pagos;
        for (int r = 1; r < g.Rows(); ++r)
            pagos.push_back(g.TextMatrix(r, G::Cpte) + " " + g.TextMatrix(r, G::Importe));
        std::vector<std::string> esperados;
        for (const std::string& p : c.despues)
            esperados.push_back(regional(p));
        EXPECT_EQ(pagos, esperados);
        f_->Visible = true;
        if (*c.aviso) {
            user_->expectMessage(regional(c.aviso));
            f_->CmdAceptar_Click();
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_FALSE(f_->vars.pAcepto);
            EXPECT_EQ(f_->Tab, 1);
        }
        // Seen, the payments are the user's: accepting takes them.
        f_->CmdAceptar_Click();
        EXPECT_TRUE(f_->vars.pAcepto);
        EXPECT_FALSE(f_->Visible);
    }
}

// Payments the user has had a say on since the total changed are accepted as they stand, short of
// the total as they may be: an amount left by Enter or by F2, a row taken out. So are payments short
// of a total that did not change (recomputed to the same, or changed and then cancelled).
TEST_F(DialogoTotales, PaymentsTheUserHadASayOnAreAcceptedWithoutAReview)
{
    setting("MedioDePagoContado", "");   // no cash proposed: the rows are the user's alone
    setting("UsaDescuentoDiferencialPorSolapa", "SI");
    enum class Say { EnterOnAnAmount, F2OnAnAmount, DeleteARow, SameTotal, Cancelled };
    for (const Say say : {Say::EnterOnAnAmount, Say::F2OnAnAmount, Say::DeleteARow, Say::SameTotal, Say::Cancelled}) {
        SCOPED_TRACE(static_cast<int>(say));
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta("1000", true);
        f_->Form_Load();
        f_->txtEdit2.Visible = false;
        GridModel& g = f_->MSFlexGrid2;
        g.setRows(3);
        for (int r = 1; r <= 2; ++r) {
            g.setTextMatrix(r, G::Cpte, "TD");
            g.setTextMatrix(r, G::AuxMedioDePago, "TD");
            g.setTextMatrix(r, G::Importe, regional(r == 1 ? "1000.00" : "210.00"));
        }
        if (say == Say::SameTotal) {
            g.setTextMatrix(2, G::Importe, regional("100.00"));   // short of the total
            escribe("PorcentDescuento2", "0");   // recomputes the footer, the total as it was
        } else {
            escribe("PorcentDescuento", "10");
        }
        int tecla = 13;
        switch (say) {
        case Say::EnterOnAnAmount:
        case Say::F2OnAnAmount:
            g.setCurrentCell(2, G::Importe);
            f_->MsflexGridEdt(32);
            f_->txtEdit2.Text = regional("50.00");
            if (say == Say::EnterOnAnAmount)
                f_->txtEdit2_KeyDown(tecla, 0);
            break;
        case Say::DeleteARow:
            g.setCurrentCell(2, G::Cpte);
            tecla = 46;
            f_->MSFlexGrid2_KeyDown(tecla);
            break;
        case Say::SameTotal: break;
        case Say::Cancelled:
            f_->CmdCancelar_Click();
            f_->Form_Load();
            break;
        }
        f_->Visible = true;
        f_->CmdAceptar_Click();
        EXPECT_TRUE(f_->vars.pAcepto);
        EXPECT_FALSE(f_->Visible);
    }
}

// A proposed cash row keeps following the total when a row is added or taken out above it, and so
// does the cash row proposed for a kept dialog's new total.
TEST_F(DialogoTotales, TheProposedRowFollowsWhereverItMoves)
{
    venta("1000", true);
    f_->Form_Load();
    f_->txtEdit2.Visible = false;
    GridModel& g = f_->MSFlexGrid2;
    g.setTextMatrix(1, G::Cpte, "TD");
    g.setTextMatrix(1, G::AuxMedioDePago, "TD");
    g.setTextMatrix(1, G::Importe, "500");
    g.setCurrentCell(1, G::Cpte);
    f_->MediosPagoDefault();
    ASSERT_EQ(g.TextMatrix(2, G::Importe), regional("710.00"));
    // A row inserted above it, then the card's row taken out: the proposal is the second row.
    int tecla = 45;
    g.setCurrentCell(1, G::Cpte);
    f_->MSFlexGrid2_KeyDown(tecla);
    tecla = 46;
    g.setCurrentCell(1, G::Cpte);
    f_->MSFlexGrid2_KeyDown(tecla);
    escribe("PorcentDescuento", "10");
    EXPECT_EQ(g.TextMatrix(2, G::Cpte) + " " + g.TextMatrix(2, G::Importe), regional("EF 589.00"));

    f_ = std::make_unique<FrmMvVentasTotales>();
    venta("1000", true);
    user_->expectModal("FrmMvVentasTotales", [](ModalDialog& d) { static_cast<FrmMvVentasTotales&>(d).CmdAceptar_Click(); });
    f_->showModal();
    f_->hide();
    venta("2000", true);
    f_->vars.YaPaso = true;
    std::string fila;
    user_->expectMessage("Se propone EF");
    user_->expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        f.txtEdit2.Visible = false;
        escribe("PorcentDescuento", "10");
        fila = f.MSFlexGrid2.TextMatrix(1, G::Cpte) + " " + f.MSFlexGrid2.TextMatrix(1, G::Importe);
        f.CmdCancelar_Click();
    });
    f_->showModal();
    EXPECT_EQ(fila, regional("EF 2178.00"));
}

// A discount amount the dialog never saw left (accepted at once, as on activation) is checked on
// accepting as when it is left: refused, nothing goes out.
TEST_F(DialogoTotales, ADiscountAmountNotLeftIsCheckedOnAccepting)
{
    venta("1000");
    f_->Form_Load();
    f_->campo("ImpDescuento").Text = "-50";
    f_->Visible = true;
    user_->expectMessage(regional("El Importe de descuento debe ser >= 0 y <= 1000.00"));
    f_->CmdAceptar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_FALSE(f_->vars.pAcepto);
    EXPECT_TRUE(f_->Visible);
    // Typed in the field, the focus gone elsewhere since without leaving it: taken as Enter takes it.
    f_->TxtFields_GotFocus(f_->campo("ImpDescuento").Index);
    f_->campo("ImpDescuento").Text = "100";
    f_->foco = FrmMvVentasTotales::Foco::Grilla;
    f_->CmdAceptar_Click();
    EXPECT_TRUE(f_->vars.pAcepto);
    EXPECT_DOUBLE_EQ(f_->vars.pDescuento, 10);
    EXPECT_EQ(f_->vars.pTotal, amt("1089"));
}

// A foreign-currency payment is above zero (none of 0, none negative), at a quotation above zero
// (none of 0),
// however it got into the row: accepting refuses it.
TEST_F(DialogoTotales, AForeignCurrencyPaymentIsAboveZero)
{
    const struct {
        const char* cotizacion;
        const char* importe;
        const char* mensaje;
    } casos[] = {
        {"-1206.15", "-2412.30", "Campo Importe: El importe en moneda extranjera debe ser mayor a cero"},
        {"1206.15", "0.00", "Campo Importe: El importe en moneda extranjera debe ser mayor a cero"},
        {"0.00", "2412.30", "Campo Importe: La cotización debe ser mayor a cero"},
        {"-1206.15", "2412.30", "Campo Importe: La cotización debe ser mayor a cero"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cotizacion + std::string(" ") + c.importe);
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta("1000", true);
        f_->Form_Load();
        f_->txtEdit2.Visible = false;
        GridModel& g = f_->MSFlexGrid2;
        g.setRows(3);
        g.setTextMatrix(2, G::Cpte, "US");
        g.setTextMatrix(2, G::AuxMedioDePago, "EF");
        g.setTextMatrix(2, G::Moneda, "2");
        g.setTextMatrix(2, G::Cotizacion, regional(c.cotizacion));
        g.setTextMatrix(2, G::Importe, regional(c.importe));
        f_->Visible = true;
        user_->expectMessage(c.mensaje);
        f_->CmdAceptar_Click();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_FALSE(f_->vars.pAcepto);
        EXPECT_TRUE(f_->Visible);
    }
}

// Cash beside a debit card of 1000 for a voucher of 1210 that becomes 605: the card alone pays over
// the new total, so the cash row is taken out, and the message says so.
TEST_F(DialogoTotales, ACashRowTheNewTotalNoLongerNeedsIsTakenOut)
{
    venta("1000", true);
    user_->expectModal("FrmMvVentasTotales", [](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        f.Tab = 1;   // the payments tab, with its cash proposal, before the clerk types
        f.SSTab1_Click(0);
        GridModel& g = f.MSFlexGrid2;
        g.setRows(3);
        const char* filas[][2] = {{"EF", "210.00"}, {"TD", "1000.00"}};
        for (int r = 1; r <= 2; ++r) {
            g.setTextMatrix(r, G::Cpte, filas[r - 1][0]);
            g.setTextMatrix(r, G::AuxMedioDePago, filas[r - 1][0]);
            g.setTextMatrix(r, G::Importe, regional(filas[r - 1][1]));
            g.setTextMatrix(r, G::Moneda, "1");
            g.setTextMatrix(r, G::Cotizacion, "1");
        }
        f.CmdAceptar_Click();
    });
    f_->showModal();
    ASSERT_TRUE(f_->vars.pAcepto);
    ASSERT_TRUE(f_->vars.pCargoMediosDePago);
    f_->hide();

    venta("500", true);
    f_->vars.YaPaso = true;
    f_->vars.pAcepto = false;
    std::vector<std::string> pagos;
    user_->expectMessage(regional("El total del comprobante cambió de 1210.00 a 605.00 desde que se tomaron los pagos. Se "
                                  "quita el pago EF, que el nuevo total ya no necesita: revise los pagos antes de aceptar."));
    user_->expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        const GridModel& g = f.MSFlexGrid2;
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.TextMatrix(r, G::Cpte).empty())
                pagos.push_back(g.TextMatrix(r, G::Cpte) + " " + g.TextMatrix(r, G::Importe));
        f.CmdCancelar_Click();
    });
    f_->showModal();
    EXPECT_TRUE(user_->allAnswered());
    // What the card pays over the new total is proposed as change, as for any payment over it.
    EXPECT_EQ(pagos, (std::vector<std::string>{regional("TD 1000.00"), regional("EF -395.00")}));
}

// Which payment follows a new total: a sale's first cash row, by the difference (painted as its
// amount then is), taken out when nothing is left for it. A purchase's payments, a voucher without
// a cash account set up and payments that already make the new total are left as they are, the
// message asking to review them.
TEST_F(DialogoTotales, OnlyASalesFirstCashRowFollowsANewTotal)
{
    const struct {
        const char* caso;
        bool compra;
        const char* contado;   // the cash account set up
        std::vector<std::array<const char*, 2>> filas;   // accepted for 1210.00 (a free row last)
        const char* neto;      // the voucher's new net, at 21 %
        const char* total;
        const char* propuesta;
        std::vector<std::string> despues;
    } casos[] = {
        {"two cash rows", false, "EF", {{"EF", "500.00"}, {"EF", "710.00"}}, "2000", "2420.00",
         " Se propone EF 1710.00 para el nuevo total: revise los pagos antes de aceptar.", {"EF 1710.00", "EF 710.00"}},
        {"cash after a card", false, "EF", {{"TD", "1000.00"}, {"EF", "210.00"}}, "2000", "2420.00",
         " Se propone EF 1420.00 para el nuevo total: revise los pagos antes de aceptar.", {"TD 1000.00", "EF 1420.00"}},
        {"cash left at nothing", false, "EF", {{"TD", "605.00"}, {"EF", "605.00"}}, "500", "605.00",
         " Se quita el pago EF, que el nuevo total ya no necesita: revise los pagos antes de aceptar.", {"TD 605.00"}},
        {"a change row made cash again", false, "EF", {{"TD", "1500.00"}, {"EF", "-290.00"}}, "2000", "2420.00",
         " Se propone EF 920.00 para el nuevo total: revise los pagos antes de aceptar.", {"TD 1500.00", "EF 920.00"}},
        {"already the new total", false, "EF", {{"TD", "1920.00"}, {"EF", "500.00"}}, "2000", "2420.00",
         " Revise los pagos antes de aceptar.", {"TD 1920.00", "EF 500.00"}},
        {"a purchase", true, "EF", {{"EF", "1210.00"}}, "2000", "2420.00", " Revise los pagos antes de aceptar.",
         {"EF 1210.00"}},
        {"no cash account", false, "", {{"TD", "1210.00"}, {"", ""}}, "2000", "2420.00",
         " Revise los pagos antes de aceptar.", {"TD 1210.00", " 0.00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        setting("MedioDePagoContado", c.contado);
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta("1000", true);
        f_->vars.pEsProveedores = c.compra;
        user_->expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
            auto& f = static_cast<FrmMvVentasTotales&>(d);
            f.Tab = 1;
            f.SSTab1_Click(0);
            f.txtEdit2.Visible = false;   // the rows as the clerk left them, the editor closed
            GridModel& g = f.MSFlexGrid2;
            g.setRows(static_cast<int>(c.filas.size()) + 1);
            for (size_t i = 0; i < c.filas.size(); ++i) {
                const int r = static_cast<int>(i) + 1;
                g.setTextMatrix(r, G::Cpte, c.filas[i][0]);
                g.setTextMatrix(r, G::AuxMedioDePago, c.filas[i][0]);
                g.setTextMatrix(r, G::Importe, *c.filas[i][1] ? regional(c.filas[i][1]) : "");
                g.setTextMatrix(r, G::Moneda, *c.filas[i][0] ? "1" : "");
                g.setTextMatrix(r, G::Cotizacion, *c.filas[i][0] ? "1" : "");
            }
            f.PintarImportes();
            f.CmdAceptar_Click();
        });
        f_->showModal();
        ASSERT_TRUE(f_->vars.pAcepto);
        ASSERT_TRUE(f_->vars.pCargoMediosDePago);
        f_->hide();

        venta(c.neto, true);
        f_->vars.pEsProveedores = c.compra;
        f_->vars.YaPaso = true;
        f_->vars.pAcepto = false;
        std::vector<std::string> pagos;
        user_->expectMessage(regional(std::string("El total del comprobante cambió de 1210.00 a ") + c.total
                                      + " desde que se tomaron los pagos." + c.propuesta));
        user_->expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
            auto& f = static_cast<FrmMvVentasTotales&>(d);
            const GridModel& g = f.MSFlexGrid2;
            for (int r = 1; r < g.Rows(); ++r) {
                pagos.push_back(g.TextMatrix(r, G::Cpte) + " " + g.TextMatrix(r, G::Importe));
                // Painted red only while negative.
                EXPECT_EQ(g.CellBackColor(r, G::Importe) == 255,
                          gFunciones->TextoAMoneda(g.TextMatrix(r, G::Importe)) < Amount())
                    << r;
            }
            f.CmdCancelar_Click();
        });
        f_->showModal();
        EXPECT_TRUE(user_->allAnswered());
        std::vector<std::string> esperados;
        for (const std::string& p : c.despues)
            esperados.push_back(regional(p));
        EXPECT_EQ(pagos, esperados);
    }
}

// --- Means-of-payment grid ----------------------------------------------------------------------

TEST_F(DialogoTotales, TheGridIsLaidOutWithItsTitles)
{
    f_->InicializaGrids();
    const GridModel& g = f_->MSFlexGrid2;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 18);
    const char* titulos[] = {"Cpte", "Descripción", "Cod.Bco.", "Banco", "Serie", "Numero", "Vencimiento", "Importe",
                             "Clearing", "SocioNro", "CuponNro", "Cuotas", "Autorizacion", "Observaciones",
                             "AuxCuentaOrigen", "AuxMedioDePago", "Moneda", "Cotizacion"};
    for (int c = 0; c < 18; ++c) {
        EXPECT_EQ(g.TextMatrix(0, c), titulos[c]);
        EXPECT_EQ(g.ColWidth(c) > 0, c <= 8) << c;
        EXPECT_EQ(g.TextMatrix(1, c), "");
    }
    EXPECT_GT(g.ColWidth(G::Descripcion), g.ColWidth(G::Importe));
}

TEST_F(DialogoTotales, TheDefaultRowProposesTheBalanceOnce)
{
    // Total 1000 without VAT, payments 300 and granted discounts 100: 600 to settle.
    TotalsDialogVars& v = f_->vars;
    v.pNetoNoGravado = v.pParcial = amt("1000");
    v.pAlicIVA = "21";
    f_->Form_Load();
    GridModel& g = f_->MSFlexGrid2;
    g.setTextMatrix(1, G::Cpte, "EF");
    g.setTextMatrix(1, G::Importe, "300");
    f_->caja(PaymentBox::TxtTot_Descuentos).Text = "100";
    f_->MediosPagoDefault();
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, G::Cpte), "EF");
    EXPECT_EQ(g.TextMatrix(2, G::Descripcion), "Caja");
    EXPECT_EQ(g.TextMatrix(2, G::Importe), regional("600.00"));
    EXPECT_EQ(f_->caja(PaymentBox::TxtTot_Cobrado).Text, regional("1000.00"));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), G::Cpte);

    // The amount to collect is proposed once: a later proposal adds no second row of it.
    f_ = std::make_unique<FrmMvVentasTotales>();
    venta("1000", true);
    f_->vars.pTotalCobrarComanda = amt("500");
    f_->Form_Load();
    EXPECT_EQ(f_->MSFlexGrid2.TextMatrix(1, G::Importe), regional("500.00"));
    EXPECT_EQ(f_->caja(PaymentBox::TxtTot_Debitos).Text, regional("500.00"));
    EXPECT_TRUE(f_->vars.YaPaso);
    f_->MediosPagoDefault();
    EXPECT_EQ(f_->MSFlexGrid2.Rows(), 2);

    // No cash account: nothing proposed.
    setting("MedioDePagoContado", " ");
    f_ = std::make_unique<FrmMvVentasTotales>();
    venta("1000", true);
    f_->Form_Load();
    EXPECT_EQ(f_->MSFlexGrid2.TextMatrix(1, G::Cpte), "");
}

TEST_F(DialogoTotales, ARepeatedChequeIsFoundByBankSeriesAndNumber)
{
    GridModel& g = f_->MSFlexGrid2;
    g.setRows(5);
    auto cheque = [&](int fila, const char* banco, const char* serie, const char* numero) {
        g.setTextMatrix(fila, G::CodBco, banco);
        g.setTextMatrix(fila, G::Serie, serie);
        g.setTextMatrix(fila, G::Numero, numero);
    };
    cheque(2, "0007", "A1", "2");
    cheque(4, "0007", "a", "12");
    struct Caso { const char* serie; const char* numero; int actual; bool repetido; int fila; };
    const Caso casos[] = {
        {"A", "12", 1, true, 4},
        {"A", "12", 4, false, -1},   // only the current row holds it
        {"A1", "2", 1, true, 2},
        {"A", "2", 1, false, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.serie) + "-" + c.numero);
        g.setRow(c.actual);
        int fila = -1;
        EXPECT_EQ(f_->PagoCpteMPDuplicado("CH", "0007", c.serie, c.numero, fila), c.repetido);
        EXPECT_EQ(fila, c.fila);
    }
}

TEST_F(DialogoTotales, NegativeAmountsArePaintedWithoutMovingTheCurrentCell)
{
    GridModel& g = f_->MSFlexGrid2;
    g.setRows(3);
    g.setTextMatrix(1, G::Importe, "-50");
    g.setTextMatrix(2, G::Importe, "0");
    g.setCurrentCell(1, G::Cpte);
    f_->PintarImportes();
    EXPECT_EQ(g.CellBackColor(1, G::Importe), 255u);
    EXPECT_EQ(g.CellForeColor(1, G::Importe), 0xFFFFFFu);
    EXPECT_EQ(g.CellBackColor(2, G::Importe), 0xFFFFFFu);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), G::Cpte);
}

} // namespace
} // namespace kvo::test
