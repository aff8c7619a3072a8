// The totals-and-prices object: its settings, Inicializa, and amounts in another currency.
#include "PricingDb.h"
#include "data/GrabaErrorAuxErr.h"
#include "offers/clsTotales.h"
#include "support/DemoDatabase.h"
#include "support/LocaleScope.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

namespace kvo {

// Reads the settings the object keeps to itself.
struct clsTotalesAjustes {
    // A reference, so the object read must outlive the reader. A temporary passed in braces lasts
    // until the end of the full expression, which is enough for the one-line checks below.
    const clsTotales& t;
    // The order is offer, compulsa, suggested; the expected vectors depend on it.
    std::vector<int> clases() const { return {t.mClasePrecioOferta, t.mClasePrecioCompulsa, t.mClasePrecioSugerido}; }
    // The expected vectors go by position, so a flag added or moved here must be moved in them
    // too.
    std::vector<bool> flags() const
    {
        return {t.mUsaMultiplesDescuentosCompras, t.mClase2ConIVA, t.mPreciosFinales, t.mMaestroArticuloConIVA,
                t.mMedioDePagoContado, t.mUsaDescuentoDiferencialPorSolapa, t.mCompraSoloLoDeLista,
                t.mCompraImporteListaBruto};
    }
    std::vector<std::string> solapas() const { return {t.mSolapaServicios, t.mSolapaArticulos, t.mSolapaOConceptos}; }
    int recEntera() const { return t.mAlicIvaRecEntera; }
    bool preciosFinales() const { return t.mPreciosFinales; }
};

namespace test {
namespace {

class ClsTotales : public Regional {
protected:
    // The database file is named after the test, so tests do not share settings.
    PricingDb db_{testName() + ".db"};
};

// Each test runs with the parameter false and true, and its expectations must hold for both.
INSTANTIATE_TEST_SUITE_P(Regional, ClsTotales, testing::Values(false, true), nombreRegional);

TEST_P(ClsTotales, WithoutSettingsEverythingStartsEmpty)
{
    clsTotales t;
    clsTotalesAjustes a{t};
    EXPECT_EQ(a.clases(), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(a.flags(), std::vector<bool>(8, false));
    EXPECT_EQ(a.solapas(), std::vector<std::string>(3, " "));   // a missing key reads as one blank
    EXPECT_EQ(t.gAlicIVA, 0);
    EXPECT_EQ(t.gAlicIvaRec, 0);
    EXPECT_EQ(a.recEntera(), 0);
    EXPECT_TRUE(t.MpNombreEfectivo.empty());
    EXPECT_FALSE(t.FrmMvVTotales);
    EXPECT_EQ(t.mTotal, Amount());
}

TEST_P(ClsTotales, ReadsClassesRatesFlagsAndCaptions)
{
    // The class settings cover untidy numbers: " 4 " gives 4 in spite of its blanks, "2.5" rounds
    // to 2, and "7x" keeps the leading 7. UsaDescuentoDiferencialPorSolapa is left out on purpose
    // of the list, so its flag, sixth in flags(), must stay false.
    for (const auto& [clave, valor] : std::vector<std::pair<const char*, const char*>>{
             {"ClasePrecioOferta", " 4 "}, {"ClasePrecioCompulsa", "2.5"}, {"ClasePrecioSugerido", "7x"},
             {"PIVA", "21"}, {"PIVARec", "11"}, {"UsaMultiplesDescuentosCompras", "SI"}, {"Clase2ConIVA", "si"},
             {"MaestroArticuloConIVA", "NO"}, {"MEDIODEPAGOCONTADO", "Si"}, {"PreciosFinales", " SI"},
             {"CompraSoloLoDeLista", "sí"}, {"CompraImporteListaBruto", "SI"}, {"SolapaServicios", "Mano de obra"},
             {"SolapaArticulos", "Repuestos"}, {"SolapaOConceptos", ""}})
        db_.config(clave, valor);
    // Built after the settings are written, because the constructor is what reads them.
    clsTotales t;
    clsTotalesAjustes a{t};
    EXPECT_EQ(a.clases(), std::vector<int>({4, 2, 7}));   // 2.5 rounds half to even
    EXPECT_EQ(t.gAlicIVA, 21);
    EXPECT_EQ(t.gAlicIvaRec, 11);
    // The reduced rate is kept twice, as gAlicIvaRec and as a whole number; both must come from
    // PIVARec.
    EXPECT_EQ(a.recEntera(), 11);
    // "SI" in any case, as it stands: " SI" and "sí" are not.
    EXPECT_EQ(a.flags(), std::vector<bool>({true, true, false, false, true, false, false, true}));
    EXPECT_EQ(a.solapas(), std::vector<std::string>({"Mano de obra", "Repuestos", ""}));
}

TEST_P(ClsTotales, CompaniesThatChargeNoVatHaveNoDefaultRates)
{
    db_.config("PIVA", "21");
    db_.config("PIVARec", "11");
    // The value must equal 5 or 7 as a whole once blanks are trimmed: " 7 " drops both rates to 0,
    // whereas "5.5" and "57" merely begin with 5 and keep 21 and 11.
    const struct {
        const char* condiva;
        double iva, rec;
    } casos[] = {{"5", 0, 0}, {"7", 0, 0}, {" 7 ", 0, 0}, {"5.5", 21, 11}, {"57", 21, 11}, {"1", 21, 11}, {"", 21, 11}};
    for (const auto& c : casos) {
        db_.config("condiva", c.condiva);
        // A new object for each case, since condiva is applied when the object is built.
        clsTotales t;
        EXPECT_EQ(t.gAlicIVA, c.iva) << c.condiva;
        EXPECT_EQ(t.gAlicIvaRec, c.rec) << c.condiva;
    }
}

TEST_P(ClsTotales, PurchasesProgramNeverHasFinalPricesAndThePointOfSaleAlways)
{
    // The tests act as one program or another by putting their own executable's name into the
    // environment lists.
    const std::string yo = executableName();
    db_.config("PreciosFinales", "SI");
    // The name stands second in the list, after a comma and a blank and with .EXE added, and must
    // still match. The setting says SI, so false can come only from the purchases list.
    setenv("KVO_PROGRAMAS_COMPRAS", ("OTRO, " + yo + ".EXE").c_str(), 1);
    EXPECT_FALSE(clsTotalesAjustes{clsTotales()}.preciosFinales());
    // Environment variables belong to the process: left set, this one would change the next checks
    // and later tests. EXPECT does not leave the function on failure, so the line is reached in
    // any case.
    unsetenv("KVO_PROGRAMAS_COMPRAS");
    EXPECT_TRUE(clsTotalesAjustes{clsTotales()}.preciosFinales());

    // The reverse case: the setting says NO, so true can come only from the point-of-sale list,
    // and false returns once the variable is gone.
    db_.config("PreciosFinales", "NO");
    setenv("KVO_PROGRAMAS_PUNTO_DE_VENTA", yo.c_str(), 1);
    EXPECT_TRUE(clsTotalesAjustes{clsTotales()}.preciosFinales());
    unsetenv("KVO_PROGRAMAS_PUNTO_DE_VENTA");
    EXPECT_FALSE(clsTotalesAjustes{clsTotales()}.preciosFinales());
}

TEST_P(ClsTotales, InicializaClearsTheRunsTotalsAndNothingElse)
{
    db_.config("PIVA", "21");
    clsTotales t;
    // A value other than zero, so that a cleared amount can be told from one that was never
    // touched.
    const Amount uno = Amount::fromInt(1);
    // Everything the run computes...
    t.mDescuento = t.mDescuento1 = t.mDescuento2 = t.mDescuento3 = 5;
    // Pointers to the members, so that one loop can fill them and another check them. A new amount
    // that Inicializa has to clear belongs in this list; one that must survive belongs in quedan.
    std::vector<Amount*> borrados{&t.mImporteFCAnticipo, &t.mImporteDescuento, &t.mImporteDescuento1,
                                  &t.mImporteDescuento2, &t.mImporteDescuento3, &t.mSubtotal, &t.mImporteIVA,
                                  &t.mImporteIVARec, &t.mImporteIVA2, &t.mImporteIVA3, &t.mImporteIVAInsumos,
                                  &t.mPercepcionIVA, &t.mPercepcionIBrutos, &t.mRetencionGanancias,
                                  &t.mImpuestoInterno, &t.mImpuestoITC, &t.mNetoGravado, &t.mNetoNoGravado,
                                  &t.mTotal, &t.mServiciosSinIVA, &t.mRepuestosSinIVA, &t.mOtrosSinIVA,
                                  &t.mTotalM3, &t.mTotalBL, &t.mTotalKG};
    // ...and what the caller and the payment own.
    std::vector<Amount*> quedan{&t.mTotalCobrarComanda, &t.mTotalDebitos, &t.mTotalCobrado, &t.mTotalCreditos,
                                &t.mTotalDescuentos, &t.mTotalRetGan, &t.mTotalRetIB, &t.mTotalRetIVA,
                                &t.mTotalAnticipo, &t.mPorcentajeRetGan, &t.mPorcentajeRetIB, &t.mPorcentajeRetIVA,
                                &t.MImpMDescuento1, &t.MImpMDescuento5};
    for (Amount* a : borrados)
        *a = uno;
    for (Amount* a : quedan)
        *a = uno;
    // The rate text, the percentage and the flags are not amounts, so they are set and checked one
    // by one.
    t.mAlicIVA = "21";
    t.MPorcMDescuento1 = 3;
    t.mEsProveedores = t.mTienePagos = t.Aceptar = true;

    t.Inicializa();
    for (Amount* a : borrados)
        EXPECT_EQ(*a, Amount());
    for (Amount* a : quedan)
        EXPECT_EQ(*a, uno);
    // The four percentages began at 5, so one left uncleared would make the sum 5 instead of 0.
    EXPECT_EQ(t.mDescuento + t.mDescuento1 + t.mDescuento2 + t.mDescuento3, 0);
    EXPECT_EQ(t.mAlicIVA, "21");
    EXPECT_EQ(t.MPorcMDescuento1, 3);
    EXPECT_TRUE(t.mEsProveedores && t.mTienePagos && t.Aceptar);
    // The rate read from the settings survives, so the object can be used for another run without
    // being built again.
    EXPECT_EQ(t.gAlicIVA, 21);
}

TEST_P(ClsTotales, AmountOperationsAreTheSharedOnes)
{
    clsTotales t;
    EXPECT_EQ(t.ImporteConIva(monto("100"), 21), monto("121"));
    EXPECT_EQ(t.ImporteSinAlicIva(monto("121"), 21), monto("100"));
    EXPECT_EQ(t.ImportePorcentajeDto(monto("0"), 33), Amount());
    // 33.333 % of 10 is 3.3333, and 10 less that is 6.6667: the result keeps four decimals.
    EXPECT_EQ(t.ImporteMenosPorcDto(monto("10"), 33.333), monto("6.6667"));
    // A rate of -100 makes the divisor 1 + (-100 / 100) zero, so the call must throw instead of
    // returning an amount.
    EXPECT_THROW(t.ImporteSinAlicIva(monto("121"), -100), std::range_error);
}

class ImporteMoneda : public ClsTotales {
protected:
    // Leaves three quotation rows: two for today, at 09:00:00 and 15:30:00, and one for 1 March
    // 2024. Currency 2 has a description in TA_MONEDAS and currency 3 has none, which is why the
    // message for 3 is expected without a name.
    void SetUp() override
    {
        ClsTotales::SetUp();
        db_.exec("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES (2, 'Dólares')");
        const std::string hoy = DateTime::now().toIsoDate();
        // Two quotations today, the later one holds; a rate of 0 on another day.
        db_.exec("INSERT INTO ta_cotizacion (fecha_hora, Moneda2, Moneda3) VALUES ('" + hoy + " 09:00:00', 800, 900)");
        // The later row holds 850.5 for currency 2 but 0 for currency 3, so for 3 the day's latest
        // rate counts as missing although 900 was entered that morning.
        db_.exec("INSERT INTO ta_cotizacion (fecha_hora, Moneda2, Moneda3) VALUES ('" + hoy + " 15:30:00', 850.5, 0)");
        db_.exec("INSERT INTO ta_cotizacion (fecha_hora, Moneda2, Moneda3) VALUES ('2024-03-01 10:00:00', 0, 950)");
        // Reads the ID back from the table, so the test does not depend on how IDs are numbered.
        idTarde_ = static_cast<int32_t>(
            db_.scalar("SELECT ID FROM ta_cotizacion WHERE fecha_hora = '" + hoy + " 15:30:00'").toInt());
    }
    int32_t idTarde_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Regional, ImporteMoneda, testing::Values(false, true), nombreRegional);

TEST_P(ImporteMoneda, LocalCurrencyAndAGivenQuotationReadNothing)
{
    clsTotales t;
    bool error = false;
    Amount cotizacion = monto("3.5");
    // No quotation is stored for this day, so a lookup would end in the missing-quotation message
    // and set the error.
    std::string fecha = "01/01/2000";
    EXPECT_EQ(t.ImporteMoneda(monto("10"), error, " 1 ", &cotizacion, nullptr, &fecha), monto("10"));
    // For the local currency the 3.5 passed in is replaced by 1, so the caller's quotation agrees
    // with the amount returned unchanged.
    EXPECT_EQ(cotizacion, monto("1"));
    cotizacion = monto("3.5");
    // The quotation passed in is used as it stands: 10 x 3.5 = 35.
    EXPECT_EQ(t.ImporteMoneda(monto("10"), error, "2", &cotizacion, nullptr, &fecha), monto("35"));
    EXPECT_EQ(t.ImporteMoneda(monto("10"), error), monto("10"));   // the defaults: local currency
    EXPECT_FALSE(error);
}

TEST_P(ImporteMoneda, ABlankDateTakesTheServersDayAndItsLatestQuotation)
{
    clsTotales t;
    bool error = false;
    // Here -1 goes in, and the quotation is looked up; the 3.5 of the previous test was taken as
    // given. The variable then receives the rate found.
    Amount cotizacion = monto("-1");
    int32_t id = -5;
    std::string fecha = "  ";
    // 2 x 850.5 = 1701, from the 15:30 row and not from the 800 of 09:00. The ID and the date used
    // come back through the pointers as well.
    EXPECT_EQ(t.ImporteMoneda(monto("2"), error, "2", &cotizacion, &id, &fecha), monto("1701"));
    EXPECT_EQ(cotizacion, monto("850.5"));
    EXPECT_EQ(id, idTarde_);
    EXPECT_EQ(fecha, DateTime::now().toDayFirst());
    EXPECT_FALSE(error);
}

TEST_P(ImporteMoneda, ADateWithATimeFindsTheQuotationStampedThen)
{
    clsTotales t;
    bool error = false;
    Amount cotizacion = monto("-1");
    // Naming the time selects the 09:00 row and its 900. By day alone, currency 3 would take the
    // later row, whose rate is 0.
    std::string fecha = PricingDb::dia(0, "09:00:00");
    EXPECT_EQ(t.ImporteMoneda(monto("1"), error, "3", &cotizacion, nullptr, &fecha), monto("900"));
    EXPECT_FALSE(error);
}

TEST_P(ImporteMoneda, AMissingOrZeroQuotationIsToldAndGivesZero)
{
    // Each case must end the same way: message, error flag, amount 0 and ID 0. The last date
    // carries SQL after a quote; if that became part of the query it would match stored rows and
    // find a rate, so the refusal shows that it is taken as a plain value.
    const struct {
        const char* moneda;
        std::string fecha;
        const char* nombre;
    } casos[] = {
        {"2", "02/03/2024", "Dólares"},                       // no row that day
        {"2", "01/03/2024", "Dólares"},                       // the rate is 0
        {"3", PricingDb::dia(0), ""},                         // the day's latest rate is 0
        {"2", PricingDb::dia(0, "09:00:01"), "Dólares"},      // no row stamped at that second
        {"2", "01/03/2024' OR '1'='1", "Dólares"},
    };
    for (const auto& c : casos) {
        clsTotales t;
        bool error = false;
        Amount cotizacion = monto("-1");
        // Starts at 7 so that the 0 expected below must have been written by the call.
        int32_t id = 7;
        std::string fecha = c.fecha;
        // Queued before the call, because the message is shown during it. The text stops just
        // before the date, which differs from case to case.
        ui_.expectMessage(std::string("No se ha informado la cotización de ") + c.nombre + ", para el dia ");
        EXPECT_EQ(t.ImporteMoneda(monto("10"), error, c.moneda, &cotizacion, &id, &fecha), Amount()) << c.fecha;
        EXPECT_TRUE(error) << c.fecha;
        EXPECT_EQ(id, 0);
        EXPECT_EQ(ui_.shown().back().title, "Aviso al operador!!!");
    }
}

} // namespace
} // namespace test
} // namespace kvo
