// The footer with more than one VAT rate, a tab discount shared over the rates, a discount typed as
// an amount, and final prices with both perceptions.
#include "DialogoFixture.h"
#include "app/SessionValues.h"
#include <array>
#include <tuple>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

class TasasYDescuentos : public DialogoFixture {
protected:
    // A sale of articles only, its taxed net split over the rates given (net, rate, VAT).
    void ventaPorTasas(std::initializer_list<std::tuple<const char*, const char*, const char*>> tasas)
    {
        TotalsDialogVars& v = f_->vars;
        Amount neto;
        Amount* netos[] = {&v.pNetoGravado1, &v.pNetoGravado2, &v.pNetoGravado3};
        Amount* ivas[] = {&v.pImporteIVA, &v.pImporteIVA2, &v.pImporteIVA3};
        std::string* alicuotas[] = {&v.pAlicIVA, &v.pAlicIVA2, &v.pAlicIVA3};
        int k = 0;
        for (const auto& [n, tasa, iva] : tasas) {
            *netos[k] = amt(n);
            *alicuotas[k] = tasa;
            *ivas[k] = amt(iva);
            neto += amt(n);
            ++k;
        }
        v.pParcial = v.pNetoGravado = v.pRepuestosSinIVA = v.pNetoGravadoInsumos = neto;
        v.pImporteIvaInsumos = v.pImporteIVA + v.pImporteIVA2 + v.pImporteIVA3;
        v.pCondicionIVA = "1";
        v.pNoHabilitarMediosDePago = true;
    }
};

TEST_F(TasasYDescuentos, TheTotalCountsTheVatOfEveryRate)
{
    ventaPorTasas({{"1000", "21", "210"}, {"300", "10.5", "31.5"}, {"200", "27", "54"}});
    f_->Form_Load();
    EXPECT_EQ(campo("ImporteIVA"), regional("210.00"));
    EXPECT_EQ(campo("ImpIVA2"), regional("31.50"));
    EXPECT_EQ(campo("ImpIVA3"), regional("54.00"));
    EXPECT_EQ(campo("TOTAL"), regional("1795.50"));
    EXPECT_EQ(f_->vars.pTotal, amt("1795.50"));
}

// Each rate shows the VAT the run handed in for it (a line priced with VAT makes it a cent or two off
// the net at the rate), whatever the other rates hold, and a general discount scales each with its net.
TEST_F(TasasYDescuentos, EachRateShowsTheRunsVatAndADiscountScalesIt)
{
    setting("PIVARec", "10.5");
    struct Caso {
        const char* nombre;
        std::initializer_list<std::tuple<const char*, const char*, const char*>> tasas;
        const char* recargo;   // the run's surcharge VAT
        const char* descuento;
        std::array<const char*, 4> ivas;   // main, second, third, surcharge
    };
    const Caso casos[] = {
        {"three rates", {{"1000", "21", "210.01"}, {"300", "10.5", "31.49"}, {"200", "27", "54.02"}}, "157.51", "",
         {"210.01", "31.49", "54.02", "157.51"}},
        {"three rates, 10 % off", {{"1000", "21", "210.01"}, {"300", "10.5", "31.49"}, {"200", "27", "54.02"}},
         "157.51", "10", {"189.01", "28.34", "48.62", "141.76"}},
        {"nothing at the main rate", {{"0", "21", "0"}, {"300", "10.5", "31.5"}}, "0", "", {"0.00", "31.50", "0.00", "0.00"}},
        {"a return at the main rate", {{"-100", "21", "-21"}, {"300", "10.5", "31.5"}}, "0", "",
         {"-21.00", "31.50", "0.00", "0.00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f_ = std::make_unique<FrmMvVentasTotales>();
        ventaPorTasas(c.tasas);
        f_->vars.pImporteIVARec = amt(c.recargo);
        f_->Form_Load();
        if (*c.descuento)
            escribe("PorcentDescuento", c.descuento);
        EXPECT_EQ(campo("ImporteIVA"), regional(c.ivas[0]));
        EXPECT_EQ(campo("ImpIVA2"), regional(c.ivas[1]));
        EXPECT_EQ(campo("ImpIVA3"), regional(c.ivas[2]));
        EXPECT_EQ(campo("ImpIVARec"), regional(c.ivas[3]));
    }
}

// A purchase handed in without a taxed net: the net the user types, discounted, takes its VAT at the
// rate, there being no VAT of the run to scale.
TEST_F(TasasYDescuentos, ANetTypedWhereTheRunHadNoneTakesTheRate)
{
    ventaPorTasas({{"0", "21", "0"}});
    f_->vars.pEsProveedores = true;
    f_->Form_Load();
    escribe("NetoGravado", "1000");
    escribe("PorcentDescuento", "10");
    EXPECT_FALSE(f_->mCampoInvalido);
    EXPECT_EQ(campo("NetoGravado"), regional("900.00"));
    EXPECT_EQ(campo("ImporteIVA"), regional("189.00"));
}

// The tab's discount reaches each rate's net by the rate's share of the taxed net.
TEST_F(TasasYDescuentos, ATabDiscountIsSharedOverTheRatesByTheirNets)
{
    ventaPorTasas({{"1000", "21", "210"}, {"500", "10.5", "52.5"}});
    f_->vars.pDescuento2 = 10;
    f_->Form_Load();
    EXPECT_EQ(campo("ImpDescuento2"), regional("150.00"));
    EXPECT_EQ(campo("NetoGravado"), regional("1350.00"));
    EXPECT_EQ(campo("ImporteIVA"), regional("189.00"));   // 21 % of 900
    EXPECT_EQ(campo("ImpIVA2"), regional("47.25"));       // 10.5 % of 450
    EXPECT_EQ(campo("TOTAL"), regional("1586.25"));
}

TEST_F(TasasYDescuentos, ADiscountTypedAsAnAmountIsTheDiscountApplied)
{
    venta("1000000");
    f_->Form_Load();
    escribe("ImpDescuento", "333.33");
    EXPECT_FALSE(f_->mCampoInvalido);
    EXPECT_EQ(f_->vars.pImporteDescuento, amt("333.33"));
    EXPECT_EQ(campo("ImpDescuento"), regional("333.33"));
    EXPECT_EQ(campo("SubTOTAL"), regional("999666.67"));
    EXPECT_EQ(campo("NetoGravado"), regional("999666.67"));
    // Passing through the percentage as shown keeps the amount; accepting copies it back.
    escribe("PorcentDescuento", campo("PorcentDescuento"));
    EXPECT_EQ(campo("ImpDescuento"), regional("333.33"));
    f_->CargarValores();
    EXPECT_EQ(f_->vars.pImporteDescuento, amt("333.33"));
    // The percentage handed back is the one applied, not the one shown: the next run gives 333.33 again.
    EXPECT_EQ(campo("PorcentDescuento"), regional("0.0333"));
    EXPECT_EQ(amountOf(f_->vars.pDescuento * 1000000 / 100), amt("333.33"));
    // A percentage typed anew is taken as typed.
    escribe("PorcentDescuento", "1");
    EXPECT_EQ(campo("ImpDescuento"), regional("10000.00"));
}

// A line priced with VAT: the dialog shows the VAT the run computed (the price with VAT less the
// net), not the net at the rate rounded again, and a discount takes its share of that VAT.
TEST_F(TasasYDescuentos, TheDialogShowsTheRunsVatOfALinePricedWithVat)
{
    instalaDialogoTotales();
    auto g = articulos(1);
    fila(*g, 1, {{A::IdArticulo, "100001"}, {A::AuxPrecioSinIVA, "8.26"}, {A::AuxPrecioConIVA, "10.00"},
                 {A::Cantidad, "3"}});
    EXPECT_EQ(motor_->ObtieneImporte(nullptr, g.get(), nullptr, "1", "A"), amt("30"));
    user_->expectModal("FrmMvVentasTotales", [](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        const auto muestra = [&](const char* iva, const char* total) {
            EXPECT_EQ(f.campo("ImporteIVA").Text, regional(iva));
            EXPECT_EQ(f.campo("TOTAL").Text, regional(total));
        };
        muestra("5.22", "30.00");
        for (const auto& [porcentaje, iva, total] : {std::tuple{"10", "4.70", "27.00"}, std::tuple{"0", "5.22", "30.00"}}) {
            SCOPED_TRACE(porcentaje);
            f.campo("PorcentDescuento").Text = porcentaje;
            f.CampoValida(f.campo("PorcentDescuento"));
            muestra(iva, total);
        }
        f.CmdAceptar_Click();
    });
    m_.mNoMostrarMediosDePago = true;
    motor_->Totalizar(nullptr, g.get(), nullptr, "1", "A", false, false, false, true, "NOENVIADO", "", false, "", "",
                      false, "FC", "0001");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_TRUE(m_.Aceptar);
    EXPECT_EQ(m_.mImporteIVA, amt("5.22"));
    EXPECT_EQ(m_.mTotal, amt("30"));
}

// Final prices: the total the user saw stays whatever perceptions are charged inside it.
TEST_F(TasasYDescuentos, FinalPricesKeepTheirTotalWithBothPerceptions)
{
    m_.mPreciosFinales = true;
    exec("INSERT INTO V_Ta_Percepcion (IdPercepcion, Percepcion, MinimoNoImponible) VALUES ('PV3', 3, 0), "
         "('IB25', 2.5, 0)");
    struct Caso { const char* nombre; const char* percIB; const char* percIVA; };
    const Caso casos[] = {{"VAT perception", "", "PV3"}, {"gross-income perception", "IB25", ""},
                          {"both perceptions", "IB25", "PV3"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto g = articulos(1);
        fila(*g, 1, {{A::IdArticulo, "100001"}, {A::AuxPrecioSinIVA, "1000"}, {A::Cantidad, "1"}});
        motor_->ObtieneImporte(nullptr, g.get(), nullptr, "1", "A", c.percIB, c.percIVA);
        EXPECT_EQ(m_.mTotal, amt("1210"));
    }
    const TotalsAccumulators& a = motor_->accumulators();
    EXPECT_EQ(a.TotNetoGravado, amt("956.5217"));
    EXPECT_EQ(a.TotPercepcionIVA, amt("28.70"));
    EXPECT_EQ(a.TotPercepcionIBrutos, amt("23.91"));
}

} // namespace
} // namespace kvo::test
