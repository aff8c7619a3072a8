// The line totals a voucher window runs while the user edits one line, and the VAT helpers.
#include "TotalsFixture.h"
#include "data/ConfigValues.h"
#include "platform/Locale.h"
#include "support/LocaleScope.h"

namespace kvo::test {
namespace {

using namespace std::string_literals;
namespace T = GrillaTareas;
namespace A = GrillaArticulos;
namespace O = GrillaOtrosConceptos;

// Exercises the calculations of motor_ directly on grid models, with no window. Most line tests
// write the input cells of a row, call the engine once and read that same row back, because the
// engine leaves its results in the grid rather than returning them. Where the letter matters it
// travels by reference and can come back changed, so it is held in a local variable. The default
// VAT rate behind the expected figures is 21 %: 100 becomes 121.
class LineTotals : public TotalsFixture {};

// One services line: tasa goes into the line's own rate cell, where an empty text means the
// default rate applies, and exentoServicios is passed to the engine as its last argument.
struct TareaCaso {
    const char* nombre;
    std::string tarea, letra, tasa;
    bool exentoServicios;
    std::string valorHora, exento;   // columns 3 and 5 afterwards
};

TEST_F(LineTotals, AServicesLineShowsItsHourlyValueByLetterAndExemptionAndTotalsItsHours)
{
    const std::vector<TareaCaso> casos = {
        {"taxed task, letter B", "T01", "B", "", false, "121.00", "0"},
        {"letter b with blanks counts as B", "T01", " b ", "", false, "121.00", "0"},
        {"the line's own rate", "T01", "B", "10.5", false, "110.50", "0"},
        {"letter A shows no VAT", "T01", "A", "", false, "100.00", "0"},
        {"exempt task", "T02", "B", "", false, "100.00", "1"},
        {"task whose flag is not set: no VAT, column 5 reads 0", "T03", "B", "", false, "100.00", "0"},
        {"services exempt for this voucher", "T01", "B", "", true, "100.00", "0"},
        {"task code with blanks around", " T01 ", "B", "", false, "121.00", "0"},
    };
    // A fresh grid for each case keeps cells written by one case from feeding the next.
    for (const TareaCaso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto g = tareas();
        // "1:30" is hours and minutes, so it multiplies the hourly value by 1.5, not by 1.3.
        fila(*g, 1, {{T::IdTarea, c.tarea}, {T::HorasEstimadas, "1:30"}, {T::ImporteSinIVA, "100"}, {T::AuxTasaIVA, c.tasa}});
        std::string letra = c.letra;
        motor_->TotalizaLineaTareas(*g, 1, letra, c.tarea, false, c.exentoServicios);
        EXPECT_EQ(g->TextMatrix(1, T::ImporteSinIVA), "100");
        EXPECT_EQ(g->TextMatrix(1, T::AuxEsExento), c.exento);
        EXPECT_EQ(g->TextMatrix(1, T::ValorHora), regional(c.valorHora));
        // The expected total is derived from the shown hourly value, VAT included when the letter
        // shows it: 121.00 * 1.5 = 181.50, and at 10.5 % 110.50 * 1.5 = 165.75. The number is
        // parsed from the table's own text, which is written with a decimal point, before regional
        // is applied.
        const double precio = std::stod(c.valorHora);
        char total[32];
        std::snprintf(total, sizeof total, "%.2f", precio * 1.5);
        EXPECT_EQ(g->TextMatrix(1, T::Total), regional(total));
    }
}

// The fifth argument, true here, asks for the total only.
TEST_F(LineTotals, AServicesTotalOnlyPassRecomputesTheTotalFromTheShownPriceAlone)
{
    auto g = tareas();
    // The cells disagree on purpose, so that the result tells which one was read: 100 * 1.5 gives
    // 150.00, while the 77 would give 115.50 and adding VAT again would give 181.50. The "x" would
    // be lost if the exemption flag were rewritten.
    fila(*g, 1, {{T::IdTarea, "T01"}, {T::HorasEstimadas, "1:30"}, {T::ValorHora, "100"}, {T::AuxEsExento, "x"},
                 {T::ImporteSinIVA, "77"}});
    std::string letra = "B";
    motor_->TotalizaLineaTareas(*g, 1, letra, "T01", true);
    EXPECT_EQ(g->TextMatrix(1, T::Total), regional("150.00"));
    EXPECT_EQ(g->TextMatrix(1, T::ValorHora), "100");
    EXPECT_EQ(g->TextMatrix(1, T::AuxEsExento), "x");
    EXPECT_EQ(g->TextMatrix(1, T::ImporteSinIVA), "77");
}

TEST_F(LineTotals, AnUnknownTaskCodeIsReportedAndTheRestOfTheLineGoesOnWhenTheUserSaysSo)
{
    auto g = tareas();
    // An apostrophe in the typed code stays inside the literal: the task is just not found.
    fila(*g, 1, {{T::IdTarea, "O'X"}, {T::HorasEstimadas, "2"}, {T::ImporteSinIVA, "50"}, {T::ValorHora, "60"}});
    // A single call raises two prompts, so both answers must be queued before it; Ignore resumes
    // with the following step each time.
    user_->expectMessage("(3021)", mb::Ignore).expectMessage("(3021)", mb::Ignore);
    std::string letra = "B";
    motor_->TotalizaLineaTareas(*g, 1, letra, "O'X");
    EXPECT_EQ(g->TextMatrix(1, T::ImporteSinIVA), "50");
    EXPECT_EQ(g->TextMatrix(1, T::ValorHora), "60");   // not written: its step failed
    // The total still comes from the hourly value already in the cell, 2 * 60 = 120.00, and not
    // from the 50 without VAT.
    EXPECT_EQ(g->TextMatrix(1, T::Total), regional("120.00"));
    ASSERT_EQ(user_->shown().size(), 2u);
    EXPECT_NE(user_->shown()[0].title.find("TotalizarLineaArticulos"), std::string::npos);

    // Any other answer leaves the method where it failed.
    auto h = tareas();
    // The hourly value is left empty here, and the Abort answer ends the call before either the
    // exemption flag or the total is written, so both cells stay blank.
    fila(*h, 1, {{T::IdTarea, "T99"}, {T::HorasEstimadas, "2"}, {T::ImporteSinIVA, "50"}});
    user_->expectMessage("(3021)", mb::Abort);
    motor_->TotalizaLineaTareas(*h, 1, letra, "T99");
    EXPECT_EQ(h->TextMatrix(1, T::AuxEsExento), "");
    EXPECT_EQ(h->TextMatrix(1, T::Total), "");
}

// One articles line and what its cells read after the line total.
struct ArticuloCaso {
    const char* nombre;
    std::string letra;
    // Pairs of column and text, all for row 1.
    std::vector<std::pair<int, std::string>> celdas;
    // Only the columns listed here are compared; a cell a case leaves out is not checked.
    std::vector<std::pair<int, std::string>> esperado;
    // These two defaults let a case stop after esperado; only cases about the exemption or the
    // rounding spell them out.
    bool exentoArticulos = false;
    bool redondear = true;
};

// Pairs are written in order, so when a column appears twice the last text stays.
void escribe(GridModel& g, const std::vector<std::pair<int, std::string>>& celdas)
{
    for (const auto& [col, texto] : celdas)
        g.setTextMatrix(1, col, texto);
}

// Builds the four cells the article cases share. The extra pairs go at the end, so with escribe
// they would override a base cell of the same column. The article code matches the one the tests
// pass to the engine.
std::vector<std::pair<int, std::string>> linea(std::string precio, std::string dto, std::string cantidad,
                                               std::vector<std::pair<int, std::string>> mas = {})
{
    std::vector<std::pair<int, std::string>> c = {
        {A::IdArticulo, "100001"}, {A::AuxPrecioSinIVA, precio}, {A::PorcDtoArticulo, dto}, {A::Cantidad, cantidad}};
    c.insert(c.end(), mas.begin(), mas.end());
    return c;
}

TEST_F(LineTotals, AnArticlesLineShowsItsPriceByLetterAndTotalsDiscountAndTaxes)
{
    // First case traced: the shown price is 100 * 1.21 = 121.00, the gross is 242, the 10 %
    // discount is 24.2 and the total 217.8; the per-unit taxes add (1.5 + 0.5) * 2 = 4, giving
    // 221.80. The hidden price with VAT is taken after the discount: 90 * 1.21 = 108.9, or 90 *
    // 1.105 = 99.45 at the line's own rate. Without rounding, 100.1234 * 1.21 = 121.149314 is kept
    // to four decimals, 121.1493.
    const std::vector<ArticuloCaso> casos = {
        {"letter B: price with VAT, discount with VAT, taxes per unit in the total with taxes", "B",
         linea("100", "10", "2", {{A::Impuestos, "1.5"}, {A::ITC, "0.5"}}),
         {{A::ArtImporte, "121.00"}, {A::AuxImporteDescuentoArticulo, "24.2"}, {A::Total, "217.8"},
          {A::TotalConImpuestos, "221.80"}, {A::AuxPrecioSinIVA, "100"}}},
        {"letter B without discount", "B", linea("100", "", "3"),
         {{A::ArtImporte, "121.00"}, {A::AuxImporteDescuentoArticulo, "0"}, {A::Total, "363"},
          {A::TotalConImpuestos, "363.00"}}},
        {"letter B, list price with VAT: the price with VAT is shown", "B",
         linea("100", "", "2", {{A::AuxListaConIVA, "-1"}, {A::AuxPrecioConIVA, "125"}}),
         {{A::ArtImporte, "125.00"}, {A::Total, "250"}, {A::AuxPrecioConIVA, "125"}}},
        {"letter B, articles exempt for this voucher", "B", linea("100", "10", "2"),
         {{A::ArtImporte, "100.00"}, {A::AuxImporteDescuentoArticulo, "20"}, {A::Total, "180"},
          {A::AuxPrecioConIVA, "108.9"}},
         true},
        {"letter A: the price without VAT; the price with VAT at the default rate", "A", linea("100", "10", "2"),
         {{A::ArtImporte, "100.00"}, {A::AuxPrecioSinIVA, "100.00"}, {A::AuxImporteDescuentoArticulo, "20"},
          {A::Total, "180"}, {A::AuxPrecioConIVA, "108.9"}, {A::TotalConImpuestos, "180.00"}}},
        {"letter A at the line's own rate", "A", linea("100", "10", "2", {{A::AuxTasaIVA, "10.5"}}),
         {{A::AuxPrecioConIVA, "99.45"}}},
        {"letter A, list price with VAT and no discount: the price with VAT stays", "A",
         linea("100", "", "2", {{A::AuxListaConIVA, "-1"}, {A::AuxPrecioConIVA, "125.5"}}),
         {{A::AuxPrecioConIVA, "125.5"}, {A::Total, "200"}}},
        {"letter B, exempt line: no VAT in the price nor in the discount", "B",
         linea("100", "10", "2", {{A::AuxEsExento, "1"}}),
         {{A::ArtImporte, "100.00"}, {A::AuxImporteDescuentoArticulo, "20"}, {A::Total, "180"},
          {A::TotalConImpuestos, "180.00"}}},
        {"not rounded: every decimal stays", "B", linea("100.1234", "", "1", {{A::Impuestos, "0.0001"}}),
         {{A::ArtImporte, "121.1493"}, {A::Total, "121.1493"}, {A::TotalConImpuestos, "121.1494"}},
         false, false},
    };
    for (const ArticuloCaso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto g = articulos();
        escribe(*g, c.celdas);
        // The engine may rewrite the letter through its reference, so each case hands over a copy.
        std::string letra = c.letra;
        motor_->TotalizaLineaArticulos(*g, 1, letra, "100001", false, false, c.exentoArticulos, c.redondear);
        for (const auto& [col, texto] : c.esperado)
            EXPECT_EQ(g->TextMatrix(1, col), regional(texto)) << "column " << col;
    }
}

// The same line under letter A normally reads "100.00" in both price cells; in this mode the text
// stays "100".
TEST_F(LineTotals, TheLumberYardModeLeavesTheShownPricesUnformatted)
{
    gMaderera = true;
    auto g = articulos();
    escribe(*g, linea("100", "", "2"));
    std::string letra = "A";
    motor_->TotalizaLineaArticulos(*g, 1, letra, "100001");
    EXPECT_EQ(g->TextMatrix(1, A::ArtImporte), "100");
    EXPECT_EQ(g->TextMatrix(1, A::AuxPrecioSinIVA), "100");
}

TEST_F(LineTotals, FinalPricesTreatEveryLetterAsBAndShowThePerUnitTaxesInThePrice)
{
    m_.mPreciosFinales = true;
    auto g = articulos();
    escribe(*g, linea("100", "", "2", {{A::Impuestos, "5"}, {A::ITC, "1"}}));
    std::string letra = "A";
    motor_->TotalizaLineaArticulos(*g, 1, letra, "100001");
    // The caller's own variable changes, so any later call with it already works as letter B.
    EXPECT_EQ(letra, "B");
    // The per-unit taxes enter the shown price but not the plain total: 121 + 5 + 1 = 127.00 is
    // shown, Total stays 121 * 2 = 242, and the total with taxes is 242 + 6 * 2 = 254.00.
    EXPECT_EQ(g->TextMatrix(1, A::ArtImporte), regional("127.00"));
    EXPECT_EQ(g->TextMatrix(1, A::Total), "242");
    EXPECT_EQ(g->TextMatrix(1, A::TotalConImpuestos), regional("254.00"));
}

// A totals-only pass reads the line as a full pass does, so after a full pass it changes nothing,
// with final prices too (their per-unit taxes are not added to the price a second time).
TEST_F(LineTotals, ATotalsOnlyPassAfterAFullOneChangesNoCell)
{
    struct Caso { const char* nombre; std::string letra; bool finales; std::vector<std::pair<int, std::string>> celdas; };
    // The figures are picked to expose drift. 80.37 * 1.21 = 97.2477 does not fit in two decimals,
    // so rounding is involved, and the final price 121 + 5 + 1.25 = 127.25 would become 133.50 if
    // the taxes were added again.
    const std::vector<Caso> casos = {
        {"letter A with discount", "A", false, linea("100", "10", "2", {{A::Impuestos, "1.5"}})},
        {"letter B with discount and taxes", "B", false, linea("80.37", "7.5", "3", {{A::Impuestos, "2"}, {A::ITC, "0.25"}})},
        {"letter B, exempt line", "B", false, linea("100", "10", "2", {{A::AuxEsExento, "1"}})},
        {"list price with VAT", "B", false, linea("100", "5", "2", {{A::AuxListaConIVA, "-1"}, {A::AuxPrecioConIVA, "121"}})},
        {"final prices with per-unit taxes", "A", true, linea("100", "10", "2", {{A::Impuestos, "5"}, {A::ITC, "1.25"}})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        m_.mPreciosFinales = c.finales;
        auto g = articulos();
        escribe(*g, c.celdas);
        std::string letra = c.letra;
        motor_->TotalizaLineaArticulos(*g, 1, letra, "100001");
        // Every column is recorded, not just the totals, so a stray write to an input cell shows
        // up as well.
        std::vector<std::string> antes;
        for (int col = 0; col < A::Columnas; ++col)
            antes.push_back(g->TextMatrix(1, col));
        motor_->TotalizaLineaArticulos(*g, 1, letra, "100001", true);
        // The second repeat catches a change that only appears once a totals-only pass has read
        // its own output.
        motor_->TotalizaLineaArticulos(*g, 1, letra, "100001", true);
        for (int col = 0; col < A::Columnas; ++col)
            EXPECT_EQ(g->TextMatrix(1, col), antes[static_cast<size_t>(col)]) << "column " << col;
    }
}

// Under a decimal comma the plain texts use it too, so the line reads its own cells back.
TEST_F(LineTotals, PlainTextsFollowTheRegionalSettingsAndReadBack)
{
    // The scope must be in place before the cells are written and read, since "1,5" is 1.5 only
    // under a decimal comma. The expected texts are spelled out with commas instead of going
    // through regional, so the test does not lean on that helper.
    LocaleScope coma(argentineLocale());
    auto g = articulos();
    escribe(*g, linea("100", "10", "2", {{A::Impuestos, "1,5"}}));
    std::string letra = "B";
    motor_->TotalizaLineaArticulos(*g, 1, letra, "100001");
    EXPECT_EQ(g->TextMatrix(1, A::ArtImporte), "121,00");
    EXPECT_EQ(g->TextMatrix(1, A::AuxImporteDescuentoArticulo), "24,2");
    EXPECT_EQ(g->TextMatrix(1, A::Total), "217,8");
    // 217.8 plus 1.5 * 2 of taxes; a misread "1,5" would show here.
    EXPECT_EQ(g->TextMatrix(1, A::TotalConImpuestos), "220,80");
}

TEST_F(LineTotals, AnOtherConceptsLineCarriesTheDefaultVatUnlessExempt)
{
    auto g = otros(3);
    // The 10.5 in the rate cell has no effect: the result is 121.00, not 110.50. Letter A does not
    // take the VAT away either, unlike on the services and articles lines.
    fila(*g, 1, {{O::OCDescripcion, "Flete"}, {O::OCImporteSinIva, "100"}, {O::OCTasaIVA, "10.5"}});
    fila(*g, 2, {{O::OCDescripcion, "Seguro"}, {O::OCImporteSinIva, "50.555"}});
    fila(*g, 3, {{O::OCDescripcion, "Flete"}, {O::OCImporteSinIva, "100"}, {O::OCImporte, "x"}});
    motor_->TotalizaLineaOtrosConceptos(*g, 1, "A");
    // The last argument marks the concept as exempt, so both amounts end equal, with 50.555
    // rounded up to 50.56.
    motor_->TotalizaLineaOtrosConceptos(*g, 2, "B", false, false, true);
    // The fourth argument is the totals-only one, and it leaves this row alone: "100" is not even
    // reformatted and the "x" survives.
    motor_->TotalizaLineaOtrosConceptos(*g, 3, "B", true);
    EXPECT_EQ(g->TextMatrix(1, O::OCImporteSinIva), regional("100.00"));
    EXPECT_EQ(g->TextMatrix(1, O::OCImporte), regional("121.00"));
    EXPECT_EQ(g->TextMatrix(2, O::OCImporteSinIva), regional("50.56"));
    EXPECT_EQ(g->TextMatrix(2, O::OCImporte), regional("50.56"));
    EXPECT_EQ(g->TextMatrix(3, O::OCImporteSinIva), "100");
    EXPECT_EQ(g->TextMatrix(3, O::OCImporte), "x");
}

TEST_F(LineTotals, TheVatHelpersFollowTheLetterTheExemptionsAndFinalPrices)
{
    const Amount cien = Amount::fromInt(100), conIva = Amount::fromInt(121);
    struct Caso {
        const char* nombre;
        bool finales;
        std::string letra;
        bool exento, cliente;
        double alic;
        // Amount units are ten-thousandths, so 1095023 is 109.5023, which is 121 / 1.105 to four
        // decimals, and 1105000 is 110.50.
        Amount sinIva, conIvaDeCien;   // of 121 without VAT, of 100 with VAT
        std::string letraDespues;      // the letter after ImporteSinIvaSegunLetra
    };
    // A rate of 0 stands for the default one. These helpers compare the letter without trimming
    // it, so " B" does not count as B, while the services line accepts " b ".
    const std::vector<Caso> casos = {
        {"letter B", false, "B", false, false, 0, cien, conIva, "B"},
        {"letter b", false, "b", false, false, 0, cien, conIva, "b"},
        {"blanks around: not B", false, " B", false, false, 0, conIva, cien, " B"},
        {"letter A", false, "A", false, false, 0, conIva, cien, "A"},
        {"exempt amount", false, "B", true, false, 0, conIva, cien, "B"},
        {"exempt customer", false, "B", false, true, 0, conIva, cien, "B"},
        {"own rate", false, "B", false, false, 10.5, Amount::fromUnits(1095023), Amount::fromUnits(1105000), "B"},
        // Only removing VAT forces the letter; an exempt customer pays it under final prices.
        {"final prices", true, "A", false, true, 0, cien, cien, "B"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        m_.mPreciosFinales = c.finales;
        std::string letra = c.letra;
        EXPECT_EQ(motor_->ImporteSinIvaSegunLetra(conIva, letra, c.exento, c.cliente, c.alic), c.sinIva);
        EXPECT_EQ(letra, c.letraDespues);
        // Takes the case's original letter, not the local one, which the previous call may have
        // turned into B; under final prices that keeps this check independent of the first helper.
        EXPECT_EQ(motor_->ImporteConIvaSegunLetra(cien, c.letra, c.exento, c.cliente, c.alic), c.conIvaDeCien);
    }
}

TEST_F(LineTotals, MuestraImporteWritesTheAmountAndTheKeyedUnitTotals)
{
    m_.mTotalM3 = Amount::fromUnits(125000);
    m_.mTotalKG = Amount::fromInt(3);
    // The panels with the keys "m3" and "KG" receive the unit totals, 125000 units being 12.50.
    // The amount goes to the last panel, and the first one, with an empty key, keeps its text.
    StatusPanels barra{{{"", "listo"}, {"m3", ""}, {"KG", ""}, {"", ""}}};
    AmountLabel rotulo;
    motor_->MuestraImporte("1234.567", &barra, &rotulo);
    EXPECT_EQ(barra.Panels[0].Text, "listo");
    EXPECT_EQ(barra.Panels[1].Text, regional("M3: 12.50"));
    EXPECT_EQ(barra.Panels[2].Text, regional("KG: 3.00"));
    EXPECT_EQ(barra.Panels[3].Text, regional("1234.57"));
    EXPECT_EQ(rotulo.Caption, regional("1234.57"));

    // With a single panel the last one is also the first, and it gets the amount although it has a
    // key. The label argument can be left out.
    StatusPanels unidadAlFinal{{{"BL", ""}}};
    motor_->MuestraImporte("10", &unidadAlFinal);
    EXPECT_EQ(unidadAlFinal.Panels[0].Text, regional("10.00"));

    // A bar without panels has no last panel to write to, and the call throws instead of skipping
    // it, so callers must supply at least one.
    StatusPanels sinPaneles;
    EXPECT_THROW(motor_->MuestraImporte("10", &sinPaneles), std::out_of_range);
}

} // namespace
} // namespace kvo::test
