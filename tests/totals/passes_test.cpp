// The grid passes of a totals run: nets, VAT by rate slot, surcharge, taxes, units and perceptions.
#include "TotalsFixture.h"
#include "app/SessionValues.h"
#include "data/ConfigValues.h"

namespace kvo::test {
namespace {

namespace T = GrillaTareas;
namespace A = GrillaArticulos;
namespace O = GrillaOtrosConceptos;

// Helpers that fill grids and run the fixture's engine `motor_`. Results come from two places: the
// accumulators of the run, and the `m_` members such as `mTotal`, which the engine fills as well.
// A test that makes several runs has to read the accumulators before starting the next one.
class Passes : public TotalsFixture {
protected:
    // A totals-only run over the grids given (null: none), as ObtieneImporte makes it.
    const TotalsAccumulators& totaliza(GridModel* servicios, GridModel* arts, GridModel* otrosC,
                                       const std::string& condicion = "1", const std::string& percIB = "",
                                       const std::string& percIVA = "")
    {
        // The gross-income code goes before the VAT one, here and in the helper's own parameters.
        // Both are strings, so swapping them compiles and charges the wrong perception. The letter
        // is fixed at "A"; a test needing other arguments calls the engine itself.
        motor_->ObtieneImporte(servicios, arts, otrosC, condicion, "A", percIB, percIVA);
        return motor_->accumulators();
    }

    // One articles grid with its line in row 1. `mas` is written last, so it can add cells or
    // replace the three set here. With no `AuxTasaIVA` given, the line is taxed at the default 21
    // %.
    std::unique_ptr<GridModel> unArticulo(const std::string& precio, const std::string& cantidad,
                                          std::initializer_list<std::pair<int, std::string>> mas = {})
    {
        auto g = articulos();
        fila(*g, 1, {{A::IdArticulo, "100001"}, {A::AuxPrecioSinIVA, precio}, {A::Cantidad, cantidad}});
        fila(*g, 1, mas);
        return g;
    }

    // The three slots must add up to the taxed totals. This holds while a run meets at most three
    // rates: a fourth goes into the totals but into no slot, so a test with four rates cannot call
    // this.
    static void sumasDeRanuras(const TotalsAccumulators& a)
    {
        EXPECT_EQ(a.ImporteIVA1 + a.ImporteIVA2 + a.ImporteIVA3, a.TotIVA);
        EXPECT_EQ(a.NetoGravado1 + a.NetoGravado2 + a.NetoGravado3, a.TotNetoGravado);
    }
};

TEST_F(Passes, AServicesRowIsHoursByHourlyValueWithVatAndHalfRateSurchargeForConditionsTwoAndSix)
{
    auto g = tareas();
    // "1:30" is an hour and a half, not 1.30: 1.5 x 100 = 150 of net, 31.5 of VAT at 21 % and,
    // where the surcharge applies, half of that, 15.75.
    fila(*g, 1, {{T::IdTarea, "T01"}, {T::HorasEstimadas, "1:30"}, {T::ImporteSinIVA, "100"}});
    for (const char* condicion : {"2", "6", "1", ""}) {
        SCOPED_TRACE(condicion);
        const TotalsAccumulators& a = totaliza(g.get(), nullptr, nullptr, condicion);
        EXPECT_EQ(a.TotNetoGravado, amt("150"));
        EXPECT_EQ(a.TotServiciosSinIVA, amt("150"));
        EXPECT_EQ(a.TotIVA, amt("31.5"));
        EXPECT_EQ(a.TotIvaServicios, amt("31.5"));
        // Conditions "1" and "" stand for the buyers without surcharge; the empty one checks that
        // a missing condition is not taken for a paying one.
        const bool paga = std::string(condicion) == "2" || std::string(condicion) == "6";
        EXPECT_EQ(a.TotIVARec, paga ? amt("15.75") : Amount());
        EXPECT_EQ(a.AlicIVA1, 21.0f);
        sumasDeRanuras(a);
    }
}

// A row of no hours has no VAT, and one of negative hours a VAT that follows its net: never the
// VAT of the whole hourly value.
TEST_F(Passes, ServicesRowsOfNoOrNegativeHoursCarryTheVatOfTheirNet)
{
    struct Caso { const char* horas; const char* neto; const char* iva; };
    // Hours may come as h:mm or as a plain number, and an empty cell counts as 0. "-1:00" gives
    // -100 of net and -21 of VAT; "-2" gives -200 and -42.
    for (const Caso& c : {Caso{"0", "0", "0"}, Caso{"", "0", "0"}, Caso{"-1:00", "-100", "-21"}, Caso{"-2", "-200", "-42"}}) {
        SCOPED_TRACE(c.horas);
        auto g = tareas();
        fila(*g, 1, {{T::IdTarea, "T01"}, {T::HorasEstimadas, c.horas}, {T::ImporteSinIVA, "100"}});
        const TotalsAccumulators& a = totaliza(g.get(), nullptr, nullptr, "2");
        EXPECT_EQ(a.TotNetoGravado, amt(c.neto));
        EXPECT_EQ(a.TotIVA, amt(c.iva));
        // The surcharge keeps the sign of the VAT: -21 carries -10.5. Doubling the surcharge
        // avoids dividing an amount, and the check also holds for the rows at zero.
        EXPECT_EQ(a.TotIVARec * 2, a.TotIVA);
        sumasDeRanuras(a);
    }
}

TEST_F(Passes, AnArticlesRowTakesItsVatFromTheRateOrFromThePriceWithVat)
{
    struct Caso { const char* nombre; const char* conIva; const char* iva; };
    // The net is 100 x 3 less 10 % = 270 in both cases. At the default rate the VAT is 21 % of it,
    // 56.7. A price with VAT is used as it stands, without the line's discount: 121 x 3 = 363,
    // less the 270 of net, leaves 93.
    for (const Caso& c : {Caso{"at the default rate", "0", "56.7"}, Caso{"from the price with VAT", "121", "93"}}) {
        SCOPED_TRACE(c.nombre);
        auto g = unArticulo("100", "3", {{A::PorcDtoArticulo, "10"}, {A::AuxPrecioConIVA, c.conIva}, {A::Impuestos, "2"}, {A::ITC, "0.5"}});
        const TotalsAccumulators& a = totaliza(nullptr, g.get(), nullptr);
        EXPECT_EQ(a.TotNetoGravado, amt("270"));
        EXPECT_EQ(a.TotRepuestosSinIVA, amt("270"));
        EXPECT_EQ(a.TotParcial, amt("270"));
        EXPECT_EQ(a.TotIVA, amt(c.iva));
        // Internal taxes and ITC are amounts per unit, multiplied by the quantity and untouched by
        // the discount: 2 x 3 = 6 and 0.5 x 3 = 1.5. Together they are the 7.5 added to the total
        // below.
        EXPECT_EQ(a.TotImpuestoInterno, amt("6"));
        EXPECT_EQ(a.TotImpuestoITC, amt("1.5"));
        EXPECT_EQ(a.AlicIVA1, 21.0f);
        EXPECT_FALSE(a.TieneTasaIVADiferencial);
        sumasDeRanuras(a);
        EXPECT_EQ(m_.mTotal, amt("270") + amt(c.iva) + amt("7.5"));
    }
}

// Letter A, a line at the default rate: its line total gives it a price with VAT, from which the
// pass takes its VAT (it had none when that price equalled the net).
TEST_F(Passes, ADefaultRateLineTotalledUnderLetterACarriesItsVat)
{
    // The price with VAT starts at "0" so that totalling the line has to supply it. That call must
    // come before the run, which reads the cell it writes.
    auto g = unArticulo("100", "2", {{A::PorcDtoArticulo, "10"}, {A::AuxPrecioConIVA, "0"}});
    std::string letra = "A";
    motor_->TotalizaLineaArticulos(*g, 1, letra, "100001");
    // The price stored already has the discount in it: 100 less 10 % is 90, and with 21 % it is
    // 108.9. The run then takes 108.9 x 2 - 180 = 37.8, exactly 21 % of the net.
    EXPECT_EQ(g->TextMatrix(1, A::AuxPrecioConIVA), regional("108.9"));
    const TotalsAccumulators& a = totaliza(nullptr, g.get(), nullptr);
    EXPECT_EQ(a.TotIVA, amt("37.8"));
    EXPECT_EQ(a.ImporteIVA1, amt("37.8"));
    EXPECT_EQ(a.AlicIVA1, 21.0f);
}

TEST_F(Passes, RatesTakeTheSlotsInTheOrderMetAndAFourthCountsOnlyInTheTotals)
{
    // The service is met before the articles, so its 21 % takes the first slot; 10.5 and 27 follow
    // in row order and 2.5 finds no slot left.
    auto s = tareas();
    fila(*s, 1, {{T::IdTarea, "T01"}, {T::HorasEstimadas, "1"}, {T::ImporteSinIVA, "100"}});
    auto g = articulos(3);
    fila(*g, 1, {{A::IdArticulo, "1"}, {A::AuxPrecioSinIVA, "100"}, {A::Cantidad, "1"}, {A::AuxTasaIVA, "10.5"}});
    fila(*g, 2, {{A::IdArticulo, "2"}, {A::AuxPrecioSinIVA, "100"}, {A::Cantidad, "1"}, {A::AuxTasaIVA, "27"}});
    fila(*g, 3, {{A::IdArticulo, "3"}, {A::AuxPrecioSinIVA, "100"}, {A::Cantidad, "1"}, {A::AuxTasaIVA, "2.5"}});
    const TotalsAccumulators& a = totaliza(s.get(), g.get(), nullptr);
    EXPECT_EQ(a.AlicIVA1, 21.0f);
    EXPECT_EQ(a.AlicIVA2, 10.5f);
    EXPECT_EQ(a.AlicIVA3, 27.0f);
    EXPECT_EQ(a.extraRates, std::vector<float>{2.5f});
    // 21 + 10.5 + 27 + 2.5 = 61, while the slots stop at 58.5: the 2.5 missing there is the VAT of
    // the fourth rate. The total to pay uses the full 61.
    EXPECT_EQ(a.TotIVA, amt("61"));
    EXPECT_EQ(a.TotNetoGravado, amt("400"));
    EXPECT_EQ(a.ImporteIVA1 + a.ImporteIVA2 + a.ImporteIVA3, amt("58.5"));
    EXPECT_TRUE(a.TieneTasaIVADiferencial);
    EXPECT_EQ(m_.mTotal, amt("461"));
    EXPECT_EQ(m_.mAlicIVA, regional("21.00"));
}

// Each line lands in the slot of the rate its VAT was computed at: an other concept at the default
// rate whatever its own column says, and a return at the default rate in the default slot.
TEST_F(Passes, EveryTaxedLineLandsInTheSlotOfItsVatRateSoTheSlotsAddUpToTheTotals)
{
    // Row 1 opens slot 1 with 200 of net at 10.5 % and row 3 takes 50 back from it. Row 2, without
    // a rate of its own, opens slot 2 at 21 % with -100.
    auto g = articulos(3);
    fila(*g, 1, {{A::IdArticulo, "1"}, {A::AuxPrecioSinIVA, "100"}, {A::Cantidad, "2"}, {A::AuxTasaIVA, "10.5"}});
    fila(*g, 2, {{A::IdArticulo, "2"}, {A::AuxPrecioSinIVA, "100"}, {A::Cantidad, "-1"}});
    fila(*g, 3, {{A::IdArticulo, "3"}, {A::AuxPrecioSinIVA, "50"}, {A::Cantidad, "-1"}, {A::AuxTasaIVA, "10.5"}});
    auto o = otros(1);
    // The concept's own column says 10.5, yet its VAT is 21 on 100. Filing it by that column would
    // put 21 % VAT in the 10.5 % slot.
    fila(*o, 1, {{O::OCDescripcion, "Flete"}, {O::OCImporteSinIva, "100"}, {O::OCTasaIVA, "10.5"}});
    const TotalsAccumulators& a = totaliza(nullptr, g.get(), o.get());
    EXPECT_EQ(a.AlicIVA1, 10.5f);
    // Slot 2 keeps its rate even though its net and VAT cancel out to zero.
    EXPECT_EQ(a.AlicIVA2, 21.0f);
    EXPECT_EQ(a.ImporteIVA1, amt("15.75"));    // 21 - 5.25
    EXPECT_EQ(a.NetoGravado1, amt("150"));
    EXPECT_EQ(a.ImporteIVA2, amt("0"));        // the return (-21) and the other concept (+21)
    EXPECT_EQ(a.NetoGravado2, amt("0"));
    EXPECT_EQ(a.TotIvaOtrosC, amt("21"));
    EXPECT_TRUE(a.TieneTasaIVADiferencial);
    sumasDeRanuras(a);
}

TEST_F(Passes, ExemptLinesCountInTheUntaxedNetAndInNoSlot)
{
    auto s = tareas(2);
    // The exempt mark is read with blanks around it, and "-1" in the article below counts as set
    // just like "1". The rates on both exempt lines are there to show that they take no slot.
    fila(*s, 1, {{T::IdTarea, "T02"}, {T::HorasEstimadas, "2"}, {T::ImporteSinIVA, "50"}, {T::AuxEsExento, " 1 "}, {T::AuxTasaIVA, "10.5"}});
    fila(*s, 2, {{T::IdTarea, "T01"}, {T::HorasEstimadas, "1"}, {T::ImporteSinIVA, "10"}});
    auto g = articulos(1);
    fila(*g, 1, {{A::IdArticulo, "1"}, {A::AuxPrecioSinIVA, "100"}, {A::Cantidad, "1"}, {A::AuxEsExento, "-1"}, {A::AuxTasaIVA, "27"}});
    const TotalsAccumulators& a = totaliza(s.get(), g.get(), nullptr);
    // 2 hours x 50 plus 1 x 100. The 10 of the taxed service stays apart, in the taxed net.
    EXPECT_EQ(a.TotNetoNoGravado, amt("200"));
    EXPECT_EQ(a.TotNetoNOGravadoServicios, amt("100"));
    EXPECT_EQ(a.TotNetoNOGravadoInsumos, amt("100"));
    EXPECT_EQ(a.TotNetoGravado, amt("10"));
    EXPECT_EQ(a.AlicIVA1, 21.0f);
    EXPECT_EQ(a.AlicIVA2, 0.0f);
    EXPECT_TRUE(a.TieneTasaIVADiferencial);   // the exempt service with a rate of its own
    sumasDeRanuras(a);

    // A whole grid exempt for the voucher: no VAT, no slot.
    motor_->ObtieneImporte(s.get(), g.get(), nullptr, "1", "A", "", "", true, true);
    // The two flags exempt the services and the articles as a whole, so even the T01 row, taxed in
    // the run before, leaves nothing in the taxed net.
    EXPECT_EQ(motor_->accumulators().TotNetoGravado, Amount());
    EXPECT_EQ(motor_->accumulators().TotIVA, Amount());
    EXPECT_EQ(motor_->accumulators().AlicIVA1, 0.0f);
}

TEST_F(Passes, QuantitiesAreTotalledInTheConfiguredUnits)
{
    auto g = articulos(3);
    fila(*g, 1, {{A::IdArticulo, "1"}, {A::Cantidad, "4"}, {A::AuxCantidadM3, " 1.5 "}, {A::AuxCantidadBL, ""}, {A::AuxCantidadKG, "10"}});
    fila(*g, 2, {{A::IdArticulo, "2"}, {A::Cantidad, "2"}, {A::AuxCantidadM3, "0.5"}, {A::AuxCantidadBL, "7"}, {A::AuxCantidadKG, "2"}});
    // A row without an article code is skipped: its 100 must not show up in any of the totals.
    fila(*g, 3, {{A::IdArticulo, ""}, {A::Cantidad, "100"}, {A::AuxCantidadBL, "100"}});
    gUnidadBL = "BL";
    gUnidadKG = "KG";
    totaliza(nullptr, g.get(), nullptr);
    EXPECT_EQ(m_.mTotalM3, Amount());       // no M3 unit configured
    EXPECT_EQ(m_.mTotalBL, amt("11"));      // 4 (no BL quantity) + 7
    // 10 + 2: the kilograms are those of the whole line and are not multiplied by its quantity.
    EXPECT_EQ(m_.mTotalKG, amt("12"));
    // The units are read at each run, so changing them here is enough: M3 now adds 1.5 + 0.5, and
    // BL falls back to the quantities 4 + 2.
    gUnidadM3 = "M3";
    gUnidadBL.clear();
    totaliza(nullptr, g.get(), nullptr);
    EXPECT_EQ(m_.mTotalM3, amt("2"));
    EXPECT_EQ(m_.mTotalBL, amt("6"));       // no BL unit: the quantities
    // A run without grids must clear the totals of the run before, not leave its 2 in place.
    totaliza(nullptr, nullptr, nullptr);
    EXPECT_EQ(m_.mTotalM3, Amount());
}

// One run with a single line and what it must give. The last two fields are the percents left in
// `m_`, not amounts; they stay at 0 when the minimum is not passed or the code is unknown. VAT
// comes first here, while `totaliza` takes gross income first.
struct PercepcionCaso {
    const char* nombre;
    const char* neto;         // one articles line at 21 %
    const char* impuestos;    // its internal taxes
    const char* percIVA;
    const char* percIB;
    const char* esperadoIVA;
    const char* esperadoIB;
    const char* porcRetIVA;
    const char* porcRetIB;
};

TEST_F(Passes, PerceptionsApplyAboveTheirMinimumOnTheNetAndTheTaxes)
{
    // The third column is the minimum that the base has to exceed. No row is called XX, which the
    // unknown-code case relies on.
    exec("INSERT INTO V_Ta_Percepcion (IdPercepcion, Percepcion, MinimoNoImponible) VALUES "
         "('PV3', 3, 0), ('PV0', 0, 0), ('PMIN', 3, 1000), ('IB2', 2.5, 0), ('IBM', 2, 5000)");
    // Taxes join the base: 3 % of 1050 is 31.5 and 2.5 % is 26.25. Once the minimum is passed the
    // whole base pays, not the excess: 1000.01 gives 30.0003, rounded to 30. The quote in "XX'1"
    // must not break the lookup.
    const std::vector<PercepcionCaso> casos = {
        {"VAT 3 % on 1000 plus 50 of taxes", "1000", "50", "PV3", "", "31.5", "0", "3", "0"},
        {"a net equal to the minimum pays none", "1000", "0", "PMIN", "", "0", "0", "0", "0"},
        {"a net above the minimum pays", "1000.01", "0", "PMIN", "", "30", "0", "3", "0"},
        {"a percent of 0 charges nothing but is recorded", "1000", "0", "PV0", "", "0", "0", "0", "0"},
        {"an unknown code charges nothing", "1000", "0", "XX'1", "XX", "0", "0", "0", "0"},
        {"gross income 2.5 % on net and taxes", "1000", "50", "", "IB2", "0", "26.25", "0", "2.5"},
        {"both, gross income below its minimum", "4000", "0", "PV3", "IBM", "120", "0", "3", "0"},
        {"codes with blanks around", "4000", "0", " PV3 ", " IB2 ", "120", "100", "3", "2.5"},
    };
    for (const PercepcionCaso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto g = unArticulo(c.neto, "1", {{A::Impuestos, c.impuestos}});
        const TotalsAccumulators& a = totaliza(nullptr, g.get(), nullptr, "1", c.percIB, c.percIVA);
        EXPECT_EQ(a.TotPercepcionIVA, amt(c.esperadoIVA));
        EXPECT_EQ(a.TotPercepcionIBrutos, amt(c.esperadoIB));
        EXPECT_EQ(m_.mPorcentajeRetIVA, amt(c.porcRetIVA));
        EXPECT_EQ(m_.mPorcentajeRetIB, amt(c.porcRetIB));
        // Net, VAT and internal taxes are all that these lines have; a case with exempt net, ITC
        // or surcharge would need them added here.
        const Amount antes = a.TotNetoGravado + a.TotIVA + a.TotImpuestoInterno;
        // Rounding comes once, after the sum: 1000.01 + 210.0021 + 30 = 1240.0121 becomes 1240.01.
        EXPECT_EQ(m_.mTotal, (antes + a.TotPercepcionIVA + a.TotPercepcionIBrutos).round(2));
    }
}

TEST_F(Passes, TheOnLinePercentReplacesTheGrossIncomeOneAndPurchasesCarryNoPerceptions)
{
    exec("INSERT INTO V_Ta_Percepcion (IdPercepcion, Percepcion, MinimoNoImponible) VALUES ('PV3', 3, 0), ('IB2', 2.5, 0)");
    auto g = unArticulo("1000", "1");
    // 4 % replaces the 2.5 % of IB2, giving 40 rather than 25. The VAT perception still follows
    // its own code, 3 % of 1000.
    gPorcPercepcionOnLine = "4";
    const TotalsAccumulators& a = totaliza(nullptr, g.get(), nullptr, "1", "IB2", "PV3");
    EXPECT_EQ(a.TotPercepcionIBrutos, amt("40"));
    EXPECT_EQ(a.TotPercepcionIVA, amt("30"));
    // The on-line percent is a setting, written with the point whatever the workstation's separators.
    for (const LocaleSettings& s : {argentineLocale(), LocaleSettings{}}) {
        LocaleScope scope(s);
        SCOPED_TRACE(s.decimalSeparator);
        // Under the Argentine settings the point groups thousands, so a regional reading would
        // make this 2500 %. It must be 2.5 % under both settings.
        gPorcPercepcionOnLine = "2.500";
        EXPECT_EQ(totaliza(nullptr, g.get(), nullptr, "1", "IB2", "PV3").TotPercepcionIBrutos, amt("25"));
    }

    // Both codes and the on-line percent are still set, so the purchase flag alone drops the
    // perceptions, leaving 1000 + 210.
    m_.mEsProveedores = true;
    totaliza(nullptr, g.get(), nullptr, "1", "IB2", "PV3");
    EXPECT_EQ(motor_->accumulators().TotPercepcionIVA, Amount());
    EXPECT_EQ(motor_->accumulators().TotPercepcionIBrutos, Amount());
    EXPECT_EQ(m_.mTotal, amt("1210"));
}

TEST_F(Passes, PerceptionsAreRoundedToTheConfiguredDecimals)
{
    exec("INSERT INTO V_Ta_Percepcion (IdPercepcion, Percepcion, MinimoNoImponible) VALUES ('PV3', 3, 0)");
    auto g = unArticulo("100.1555", "1");
    // 3 % of 100.1555 is 3.004665: 3.00 at two decimals here, 3.0047 once the setting is 4. The
    // setting is read at each run, since the engine and the grid stay the same.
    EXPECT_EQ(totaliza(nullptr, g.get(), nullptr, "1", "", "PV3").TotPercepcionIVA, amt("3"));
    gCantidadDecimales = "4";
    EXPECT_EQ(totaliza(nullptr, g.get(), nullptr, "1", "", "PV3").TotPercepcionIVA, amt("3.0047"));
}

// Final prices: the total stands and the net at the first rate is derived back from it.
TEST_F(Passes, FinalPricesDeriveTheNetFromTheTotalAndKeepWhatLiesOutsideTheFirstRate)
{
    m_.mPreciosFinales = true;
    exec("INSERT INTO V_Ta_Percepcion (IdPercepcion, Percepcion, MinimoNoImponible) VALUES "
         "('PV0', 0, 0), ('PV3', 3, 0), ('IB2', 2.5, 0)");
    {
        // A perception of 0 % must change nothing: 1210 / 1.21 gives back the 1000.
        SCOPED_TRACE("one line of 1000 at 21 %, VAT perception of 0 %");
        auto g = unArticulo("1000", "1");
        const TotalsAccumulators& a = totaliza(nullptr, g.get(), nullptr, "1", "", "PV0");
        EXPECT_EQ(a.TotNetoGravado, amt("1000"));
        EXPECT_EQ(a.TotIVA, amt("210"));
        EXPECT_EQ(m_.mTotal, amt("1210"));
    }
    struct Caso { const char* nombre; const char* percIB; const char* percIVA; };
    for (const Caso& c : {Caso{"VAT perception", "", "PV3"}, Caso{"gross-income perception", "IB2", ""}}) {
        SCOPED_TRACE(c.nombre);
        auto g = articulos(3);
        fila(*g, 1, {{A::IdArticulo, "1"}, {A::AuxPrecioSinIVA, "1000"}, {A::Cantidad, "1"}});
        fila(*g, 2, {{A::IdArticulo, "2"}, {A::AuxPrecioSinIVA, "100"}, {A::Cantidad, "1"}, {A::AuxEsExento, "1"}});
        fila(*g, 3, {{A::IdArticulo, "3"}, {A::AuxPrecioSinIVA, "200"}, {A::Cantidad, "1"}, {A::AuxTasaIVA, "10.5"}});
        auto s = tareas();
        // The service shares the 21 % slot with the first article, which makes 1080 of net there
        // before anything is derived back.
        fila(*s, 1, {{T::IdTarea, "T01"}, {T::HorasEstimadas, "1"}, {T::ImporteSinIVA, "80"}});
        // 1000 + 210, 100 exempt, 200 + 21 at 10.5 %, 80 + 16.8 of services, 123.9 of surcharge (condition 2)
        motor_->ObtieneImporte(s.get(), g.get(), nullptr, "2", "A", c.percIB, c.percIVA);
        const TotalsAccumulators& a = motor_->accumulators();
        // 1210 + 100 + 221 + 96.8 + 123.9. The perception is not added on top, since under final
        // prices this is what the user was quoted.
        EXPECT_EQ(m_.mTotal, amt("1751.70"));
        EXPECT_EQ(a.TotNetoNoGravado, amt("100"));
        // The second rate, the exempt net and the surcharge keep their amounts; only the net at
        // the first rate gives way.
        EXPECT_EQ(a.NetoGravado2, amt("200"));
        EXPECT_EQ(a.ImporteIVA2, amt("21"));
        EXPECT_EQ(a.TotIVARec, amt("123.9"));
        // The perception has to fit inside the fixed total, so this net drops below its original
        // 1080.
        EXPECT_LT(a.NetoGravado1, amt("1080"));
        sumasDeRanuras(a);
    }
    {
        SCOPED_TRACE("net 1000 at 21 % plus an exempt 100, VAT perception 3 %");
        auto g = articulos(2);
        fila(*g, 1, {{A::IdArticulo, "1"}, {A::AuxPrecioSinIVA, "1000"}, {A::Cantidad, "1"}});
        fila(*g, 2, {{A::IdArticulo, "2"}, {A::AuxPrecioSinIVA, "100"}, {A::Cantidad, "1"}, {A::AuxEsExento, "1"}});
        const TotalsAccumulators& a = totaliza(nullptr, g.get(), nullptr, "1", "", "PV3");
        EXPECT_EQ(m_.mTotal, amt("1310"));
        // (1310 - 100) / (1 + 0.21 + 0.03) = 975.8065. The exempt 100 comes out first, as it bears
        // neither VAT nor perception, and 3 % of the result is the 29.27 below.
        EXPECT_EQ(a.TotNetoGravado, amt("975.8065"));
        EXPECT_EQ(a.TotPercepcionIVA, amt("29.27"));
    }
}

// Final prices with internal taxes and a line at another rate: the taxes and the other rate's net
// come out of the total with their VAT perception, which is charged on the net and the taxes; the
// parts add up to the total the user saw.
TEST_F(Passes, FinalPricesTakeTheTaxesOutWithTheirVatPerception)
{
    m_.mPreciosFinales = true;
    exec("INSERT INTO V_Ta_Percepcion (IdPercepcion, Percepcion, MinimoNoImponible) VALUES ('PV3', 3, 0)");
    auto g = articulos(2);
    fila(*g, 1, {{A::IdArticulo, "1"}, {A::AuxPrecioSinIVA, "1000"}, {A::Cantidad, "1"}, {A::Impuestos, "50"}});
    fila(*g, 2, {{A::IdArticulo, "2"}, {A::AuxPrecioSinIVA, "200"}, {A::Cantidad, "1"}, {A::AuxTasaIVA, "10.5"}});
    // 1000 + 210 + 50 of taxes, 200 + 21 at 10.5 %: 1481 stands.
    const TotalsAccumulators& a = totaliza(nullptr, g.get(), nullptr, "1", "", "PV3");
    // (1481 - 221 - 50 - 3 % of (200 + 50)) / (1 + 21 % + 3 %)
    EXPECT_EQ(a.NetoGravado1, amt("969.7581"));
    // 21 % of the derived net, not of the 1000 typed. With the 21 of the other rate, the 50 of
    // taxes and the perception, the parts sum to 1480.9973, which rounds to 1481.
    EXPECT_EQ(a.ImporteIVA1, amt("203.6492"));
    EXPECT_EQ(a.TotNetoGravado, amt("1169.7581"));
    EXPECT_EQ(a.TotPercepcionIVA, amt("36.59"));   // 3 % of 1169.7581 + 50
    EXPECT_EQ(m_.mTotal, amt("1481"));
    sumasDeRanuras(a);
}

// Final prices and the gross-income perception: derived from the total, charged on the net alone,
// except at the branch that is the tax office's point of sale, whose lines keep their net and pay
// on the net and the taxes.
TEST_F(Passes, TheTaxOfficesPointOfSaleKeepsItsNetUnderFinalPrices)
{
    m_.mPreciosFinales = true;
    exec("INSERT INTO V_Ta_Percepcion (IdPercepcion, Percepcion, MinimoNoImponible) VALUES ('IB2', 2.5, 0)");
    // An UPDATE only works if the key is already in the demo database; without that row every
    // branch would be treated as an ordinary one.
    exec("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'PuntoVentaRentas'");
    auto g = unArticulo("1000", "1", {{A::Impuestos, "50"}});
    struct Caso { const char* sucursal; const char* neto; const char* percepcion; const char* total; };
    // Branch 0002 derives its net: (1260 - 50) / (1 + 0.21 + 0.025) = 979.7571, and pays 2.5 % of
    // it. Branch 1 keeps 1000 and pays 2.5 % of 1050, which goes on top of the 1260. "0001" and "
    // 1" must both match the configured "1".
    const Caso casos[] = {{"0002", "979.7571", "24.49", "1260"}, {"0001", "1000", "26.25", "1286.25"},
                          {" 1", "1000", "26.25", "1286.25"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sucursal);
        // Called directly because the branch, its last argument, is not among those that
        // `totaliza` passes on.
        motor_->Totalizar(nullptr, g.get(), nullptr, "1", "A", false, false, false, false, "NOENVIADO", "", true,
                          "IB2", "", false, "", c.sucursal);
        const TotalsAccumulators& a = motor_->accumulators();
        EXPECT_EQ(a.TotNetoGravado, amt(c.neto));
        EXPECT_EQ(a.TotPercepcionIBrutos, amt(c.percepcion));
        EXPECT_EQ(m_.mTotal, amt(c.total));
    }
}

TEST_F(Passes, TheVatOfAnAmountAndTheSurchargeOutsideARun)
{
    // Without a rate the default 21 % applies; a rate given as second argument replaces it.
    EXPECT_DOUBLE_EQ(motor_->ImporteIVA(Amount::fromInt(100)), 21.0);
    EXPECT_DOUBLE_EQ(motor_->ImporteIVA(Amount::fromInt(100), 10.5), 10.5);
    // Outside a run there is no buyer, so no surcharge.
    EXPECT_EQ(motor_->ImporteIVAREC(Amount::fromInt(100)), Amount());
    // Within one, the default surcharge rate for condition 6.
    auto o = otros();
    fila(*o, 1, {{O::OCDescripcion, "Flete"}, {O::OCImporteSinIva, "100"}});
    EXPECT_EQ(totaliza(nullptr, nullptr, o.get(), "6").TotIVARec, amt("10.5"));
    // The buyer's condition does not outlive the run: right after one for condition 6 the same
    // amount has no surcharge again.
    EXPECT_EQ(motor_->ImporteIVAREC(Amount::fromInt(100)), Amount());
}

TEST_F(Passes, PerceptionsAreSharedOutOverTheLinesWithAPositiveTotal)
{
    // Lines with a total of 10, 5 and 1 count; the 0 and the -5 do not.
    auto s = tareas(2);
    fila(*s, 1, {{T::Total, "10"}});
    fila(*s, 2, {{T::Total, "0"}});
    auto g = articulos(2);
    fila(*g, 1, {{A::Total, "5"}});
    fila(*g, 2, {{A::Total, "-5"}});
    auto o = otros();
    fila(*o, 1, {{O::OCImporte, "1"}});
    m_.mPercepcionIVA = amt("20");
    m_.mPercepcionIBrutos = amt("7");
    m_.mRetencionGanancias = amt("3");
    // 20 + 7 + 3 = 30 over three lines. The share is the same for each line, whatever its total.
    EXPECT_EQ(motor_->ImporteProporcionalPercep(s.get(), g.get(), o.get()), amt("10"));
    // No line above zero: nothing to share among.
    auto vacia = otros();
    // What remains is an empty cell, a 0, a -5 and an unfilled concept, so the count of lines is
    // zero. The result must be zero too, not a division by it.
    s->setTextMatrix(1, T::Total, "");
    g->setTextMatrix(1, A::Total, "");
    EXPECT_EQ(motor_->ImporteProporcionalPercep(s.get(), g.get(), vacia.get()), Amount());
    m_.mPercepcionIVA = m_.mPercepcionIBrutos = m_.mRetencionGanancias = Amount();
    EXPECT_EQ(motor_->ImporteProporcionalPercep(nullptr, nullptr, nullptr), Amount());
}

} // namespace
} // namespace kvo::test
