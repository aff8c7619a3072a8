// The stock module on the demo database: lot proposals, recipes, unit conversions, balances by
// unit and the equivalent quantities of an article row.
#include "StockFixture.h"
#include "data/ConfigValues.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "platform/UiService.h"
#include "stock/ModStock.h"
#include "stock/SaldosStock.h"
#include "support/LocaleScope.h"

namespace kvo::test {
namespace {

// Runs the stock calls against the fixture's demo database and checks return values, out
// parameters and the messages the user would see. Tests insert rows through exec where they need a
// case of their own, such as a lot code with an apostrophe or a NULL coefficient. Lot proposals
// pass through lotesDe and propuesta, which flatten the list into one short string to compare; the
// grid test writes a row with fila and reads back three calculated cells. The component list, the
// unit-kilogram mode and the KG unit name are globals, so within a test the order of the
// statements matters.
class ModStockTest : public StockFixture {};

// The proposal as "lot:quantity" items, the lot trimmed ("-" for the entry without lot).
std::string propuesta(const std::vector<CodigoUnidadCantidad>& lotes)
{
    std::string out;
    for (const CodigoUnidadCantidad& e : lotes) {
        // For an empty or all-blank code find_last_not_of gives npos, and npos + 1 wraps to 0, so
        // the lot comes out empty and is shown as "-".
        std::string lote = e.Codigo.substr(0, e.Codigo.find_last_not_of(' ') + 1);
        std::string cantidad = std::to_string(e.Cantidad);
        // to_string writes six decimals: 2.500000 becomes "2.5", while 5.000000 becomes "5." and
        // loses its point in the next step.
        cantidad.erase(cantidad.find_last_not_of('0') + 1);
        if (cantidad.back() == '.')
            cantidad.pop_back();
        out += (out.empty() ? "" : " ") + (lote.empty() ? "-" : lote) + ":" + cantidad;
    }
    return out;
}

// Starts from an empty list, so the text holds only what this call proposed. The answer on whether
// the article has lots goes to tiene when the caller passes it.
std::string lotesDe(const std::string& articulo, const std::string& deposito, double cantidad, bool* tiene = nullptr)
{
    std::vector<CodigoUnidadCantidad> lotes;
    const bool r = ArticuloTieneLotes(articulo, deposito, lotes, cantidad);
    if (tiene)
        *tiene = r;
    return propuesta(lotes);
}

TEST_F(ModStockTest, LotsAreProposedFirstInFirstOutWithoutEntriesOfZero)
{
    // Lots are used up in order and what they cannot cover goes last, in an entry without lot:
    // 12.5 in warehouse 2 takes 5 from L01, 5 from L02 and leaves 2.5.
    const struct {
        const char* deposito;
        double cantidad;
        const char* lotes;
    } casos[] = {
        {"2", 7, "L01:5 L02:2"},
        {"3", 5, "L01:2 L02:1 -:2"},
        {"2", 10, "L01:5 L02:5"},   // the lots cover it exactly: nothing after them
        {"2", 5, "L01:5"},          // the first lot covers it exactly: L02 is not proposed with 0
        {"2", 12.5, "L01:5 L02:5 -:2.5"},
        {"'2'", 7, "L01:5 L02:2"},  // the warehouse as stock posting passes it
    };
    for (const auto& c : casos) {
        bool tiene = false;
        EXPECT_EQ(lotesDe("100155", c.deposito, c.cantidad, &tiene), c.lotes) << c.deposito << " " << c.cantidad;
        EXPECT_TRUE(tiene);
    }
    std::vector<CodigoUnidadCantidad> lotes;
    ASSERT_TRUE(ArticuloTieneLotes("100155", "2", lotes, 7));
    // Codes and units come back padded with blanks to a fixed width, and the unit of a lot entry
    // is all blanks. Code that compares them must trim or pad first.
    EXPECT_EQ(lotes[0].Codigo, "L01                      ");
    EXPECT_EQ(lotes[0].Unidad, "    ");

    bool tiene = true;
    lotesDe("100002", "1", 5, &tiene);
    EXPECT_FALSE(tiene);
}

TEST_F(ModStockTest, QuantitiesAreTakenAtFourDecimals)
{
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, CANTIDAD) VALUES "
         "('300003', '2', 'T1', 0.1), ('300003', '2', 'T2', 0.2)");
    // In binary 0.1 + 0.2 is not exactly 0.3. The two lots must still cover the request, with no
    // tiny remainder showing up as a further entry without lot.
    EXPECT_EQ(lotesDe("300003", "2", 0.3), "T1:0.1 T2:0.2");
}

TEST_F(ModStockTest, TheWarehouseWithOrWithoutApostrophesAndCodesWithApostrophesAreSafe)
{
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, CANTIDAD) VALUES "
         "('100155', '0001', 'L05', 3), ('100155', '0001', 'L04', 2), ('100155', '2', 'L''03', 4)");
    // L05 was inserted before L04 and yet L04 is proposed first, so the order does not come from
    // insertion. The 6 requested are 2 + 3 + 1 without lot.
    EXPECT_EQ(lotesDe("100155", "0001", 6), "L04:2 L05:3 -:1");
    EXPECT_EQ(lotesDe("100155", "'0001'", 6), "L04:2 L05:3 -:1");
    EXPECT_EQ(lotesDe("100155", " ' 0001 ' ", 6), "L04:2 L05:3 -:1");
    EXPECT_EQ(lotesDe("100155", "2", 12), "L'03:4 L01:5 L02:3");
    bool tiene = true;
    // Only the outer apostrophes are delimiters; the rest is part of the code compared, which
    // matches no warehouse. Without lots the whole quantity goes in the entry without lot and the
    // result is false.
    EXPECT_EQ(lotesDe("O'BRIEN", "'1'' OR ''1''=''1'", 3, &tiene), "-:3");
    EXPECT_FALSE(tiene);
    EXPECT_TRUE(user_->shown().empty());
}

// The balances and the proposal compare codes as their columns do, whatever the user typed around
// them: blanks, capitals, accents and apostrophes.
TEST_F(ModStockTest, BalancesAndProposalsCompareCodesAsTheColumnsDo)
{
    // Lot Lóte'7 has two rows, 4 in position P'1 and 1 with no position, so a balance that ignores
    // the position must add them up to 5.
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
         "('100155', '2', 'Lóte''7', NULL, 'P''1', 4), ('100155', '2', 'Lóte''7', NULL, NULL, 1), "
         "('100155', '2', 'LOTE''8', NULL, NULL, 2)");
    // "Ignorar", in any case, drops the position filter, while an empty position still finds the
    // LOTE'8 row whose position is NULL. Accents and capitals do not tell codes apart but
    // apostrophes do: P1 is not P'1 and Lote7 is not Lóte'7.
    const struct {
        const char* lote;
        const char* posicion;
        double saldo;
    } casos[] = {
        {"Lóte'7", "Ignorar", 5}, {" lote'7  ", "ignorar", 5}, {"LÓTE'7", " p'1 ", 4},
        {"Lote'7", "P1", 0},      {"Lote7", "Ignorar", 0},     {"lóte'8", "", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.lote) + " / " + c.posicion);
        FiltrosStock f;
        f.IdDeposito = " 2 ";
        f.NroLote = c.lote;
        f.IdPosicion = c.posicion;
        EXPECT_EQ(ObtieneStock(" 100155 ", f), c.saldo);
        // ObtieneStockLOTE takes no position, so it can only be compared with the cases that
        // ignore it.
        if (std::string_view(c.posicion) == "Ignorar")
            EXPECT_EQ(ObtieneStockLOTE("100155 ", "2", c.lote), c.saldo);
    }
    EXPECT_EQ(lotesDe(" 100155", " 2 ", 12), "L01:5 L02:5 Lóte'7:2");
    // The two rows of Lóte'7 are merged into one entry of 5: 5 + 5 + 5 + 2 leaves 3 of the 20
    // without lot.
    EXPECT_EQ(lotesDe("100155", "2", 20), "L01:5 L02:5 Lóte'7:5 LOTE'8:2 -:3");
    EXPECT_TRUE(user_->shown().empty());
}

TEST_F(ModStockTest, EachGridRowWithItsOwnWarehouseProposesNothingAndReadsNothing)
{
    exec("DROP TABLE STK_SERIES_Y_LOTES");   // any query would now fail in front of the user
    // The list starts with an entry so that the checks below can tell an untouched list from one
    // that was emptied or refilled.
    std::vector<CodigoUnidadCantidad> lotes{CodigoUnidadCantidad::de("L9", "", 1)};
    EXPECT_FALSE(ArticuloTieneLotes("100155", "eldelgrid", lotes, 5));
    EXPECT_FALSE(ArticuloTieneLotes("100155", "'ELDELGRID'", lotes, 5));
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0].Cantidad, 1.0);
}

TEST_F(ModStockTest, ARecipeArticleGivesItsComponents)
{
    ASSERT_TRUE(IdArticuloTieneInsumos("300004", gInsumos, false));
    ASSERT_EQ(gInsumos.size(), 5u);
    EXPECT_EQ(gInsumos[0].Codigo, "100001                   ");
    EXPECT_EQ(gInsumos[0].Unidad, "UN  ");
    EXPECT_EQ(gInsumos[0].Cantidad, 1.0);
    EXPECT_EQ(gInsumos[3].Codigo.substr(0, 6), "100097");
    EXPECT_EQ(gInsumos[3].Cantidad, 2.0);

    // With true the call only answers whether there is a recipe, and the five components left by
    // the previous call are cleared.
    EXPECT_TRUE(IdArticuloTieneInsumos("300004", gInsumos, true));
    EXPECT_TRUE(gInsumos.empty());
    EXPECT_FALSE(IdArticuloTieneInsumos("100001", gInsumos, false));
    EXPECT_TRUE(gInsumos.empty());

    // Found by its code in any case and with an apostrophe in it.
    exec("INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES "
         "('O''B1', '100001', 'UN', 3)");
    ASSERT_TRUE(IdArticuloTieneInsumos(" o'b1", gInsumos, false));
    ASSERT_EQ(gInsumos.size(), 1u);
    EXPECT_EQ(gInsumos[0].Cantidad, 3.0);
}

TEST_F(ModStockTest, ConversionsUseTheCoefficientInOppositeSenses)
{
    // This single row serves both directions: one function multiplies by 12 from UN to CJ and
    // divides on the way back, the other does the reverse.
    exec("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES ('100002', 'UN', 'CJ', 12)");
    const auto a = [](const char* de, double q, const char* hacia) {
        // The origin unit is passed by reference and may be written back, so it needs a string of
        // its own.
        std::string origen = de;
        return ConvierteCantidadAUnidad("100002", origen, q, hacia);
    };
    const auto desde = [](const char* de, double q, const char* hacia) {
        std::string origen = de;
        return ConvierteCantidadDeUnidad("100002", origen, q, hacia);
    };
    EXPECT_EQ(a("UN", 2, "CJ"), 24.0);
    EXPECT_EQ(a("CJ", 24, "UN"), 2.0);
    EXPECT_EQ(desde("UN", 24, "CJ"), 2.0);
    EXPECT_EQ(desde("CJ", 2, "UN"), 24.0);
    // Equal units, no equivalence, nothing to convert.
    EXPECT_EQ(a("UN", 5, "un"), 5.0);
    EXPECT_EQ(desde("UN", 5, "un"), 5.0);
    // Without an equivalence the two functions part ways: this one gives 0, the other returns the
    // quantity unchanged.
    EXPECT_EQ(a("UN", 5, "KG"), 0.0);
    EXPECT_EQ(desde("UN", 5, "KG"), 5.0);
    EXPECT_EQ(a("UN", 0, "CJ"), 0.0);
    EXPECT_EQ(desde("UN", 0, "CJ"), 0.0);

    // An empty origin is the article's unit, written back.
    std::string origen;
    EXPECT_EQ(ConvierteCantidadAUnidad("100002", origen, 2, "CJ"), 24.0);
    EXPECT_EQ(origen, "UN");
    origen.clear();
    EXPECT_EQ(ConvierteCantidadAUnidad("100002", origen, 5, "UN"), 5.0);

    // The starting values differ from the expected ones, so the checks prove that the call wrote
    // them.
    std::string operador = "?", unidad = "CJ";
    double coeficiente = -1;
    bool sinUnidad = true;
    EXPECT_TRUE(IdArticuloTieneEquivalencias("100002", "UN", operador, unidad, coeficiente, sinUnidad));
    EXPECT_EQ(operador, "*");
    EXPECT_EQ(coeficiente, 12.0);
    EXPECT_FALSE(sinUnidad);
    EXPECT_TRUE(user_->shown().empty());
}

TEST_F(ModStockTest, AnArticleWithoutUnitHasNoEquivalence)
{
    exec("UPDATE V_MA_ARTICULOS SET IDUNIDAD = NULL WHERE IDARTICULO = '100001'");
    std::string operador = "?", unidad;
    double coeficiente = -1;
    bool sinUnidad = false;
    EXPECT_FALSE(IdArticuloTieneEquivalencias("100001", "KG", operador, unidad, coeficiente, sinUnidad));
    EXPECT_TRUE(sinUnidad);
    // With no unit to start from, the operator is left as it came but the coefficient is reset to
    // 0. The conversions below then give the same results as for a missing equivalence.
    EXPECT_EQ(operador, "?");
    EXPECT_EQ(coeficiente, 0.0);
    std::string origen;
    EXPECT_EQ(ConvierteCantidadDeUnidad("100001", origen, 3, "KG"), 3.0);
    EXPECT_EQ(ConvierteCantidadAUnidad("100001", origen, 3, "KG"), 0.0);
}

TEST_F(ModStockTest, AZeroOrNullCoefficientIsReportedNeverAnInfiniteQuantity)
{
    // UN stands on the equivalent side of the PK row and on the main side of the DOC row, so the
    // bad coefficient is met in both directions.
    exec("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES "
         "('100002', 'PK', 'UN', 0), ('100002', 'UN', 'DOC', NULL)");
    for (const char* unidad : {"PK", "DOC"}) {
        user_->expectMessage("coeficiente", mb::Abort);
        std::string origen = "UN";
        EXPECT_EQ(ConvierteCantidadAUnidad("100002", origen, 6, unidad), 0.0) << unidad;
        // The title names the lookup, so the coefficient is rejected there, before either
        // conversion calculates with it.
        EXPECT_NE(ultimoTitulo().find("IdArticuloTieneEquivalencias"), std::string::npos) << ultimoTitulo();
        user_->expectMessage("coeficiente", mb::Ignore);
        EXPECT_EQ(ConvierteCantidadDeUnidad("100002", origen, 6, unidad), 6.0) << unidad;
    }
}

TEST_F(ModStockTest, BalanceByUnitByWarehouseOverAllOfThemAndInTheUnitKilogramMode)
{
    EXPECT_EQ(ControlStock("1", "   ", "UN"), 0.0);
    // 27 less the 5 of the demo's delivery note 401.
    EXPECT_EQ(ControlStock("1", "100002", "UN"), 22.0);
    EXPECT_EQ(ControlStock("2", "100002", "UN"), 0.0);
    // An empty warehouse adds up all of them: 22 in warehouse 1, none in 2 and 9 elsewhere.
    EXPECT_EQ(ControlStock("", "100002", "UN"), 31.0);
    EXPECT_EQ(ControlStock("1", "100002", "CJ"), 0.0);

    gUsaStkStockUdKg = true;
    EXPECT_EQ(ControlStock("2", "20101", "KG"), 8.0);
    EXPECT_EQ(ControlStock("1", "20101", "KG"), 0.0);
    // A blank warehouse also means all of them, and here the unit may be left empty: 8 in
    // warehouse 2 plus 3 elsewhere.
    EXPECT_EQ(ControlStock("  ", "20101", ""), 11.0);
    // An article not weighed counts its own unit in this mode too, from its opening stock on.
    EXPECT_EQ(ControlStock("", "100002", "UN"), 31.0);
    EXPECT_EQ(ControlStock("1", "100002", "UN"), 22.0);
}

// An article row of the voucher grid: article, unit, quantity, equivalent unit and quantity.
void fila(GridModel& g, const char* articulo, const char* unidad, const char* cantidad, const char* unidadEquiv = "",
          const char* cantidadEquiv = "")
{
    using namespace GrillaArticulos;
    // The calculation receives only the grid, so the current row has to be set beforehand.
    g.setRow(1);
    // The marker replaces the results of the previous case, so a cell the calculation fails to
    // write shows up as "x".
    for (int c : {AuxCantidadM3, AuxCantidadBL, AuxCantidadKG})
        g.setTextMatrix(1, c, "x");
    g.setTextMatrix(1, IdArticulo, articulo);
    g.setTextMatrix(1, IdUnidad, unidad);
    g.setTextMatrix(1, Cantidad, cantidad);
    g.setTextMatrix(1, IdUnidadEquiv, unidadEquiv);
    g.setTextMatrix(1, CantidadEquiv, cantidadEquiv);
}

TEST_F(ModStockTest, EquivalentQuantitiesOfARowAreWrittenWithTheRegionalSeparator)
{
    // Must be in place before the rows are calculated, since quantities are both read and written
    // with a decimal comma.
    LocaleScope argentina(argentineLocale());
    using namespace GrillaArticulos;
    GridModel g(2, Columnas);
    const auto equivalentes = [&] {
        CalculaCantidadesEquivalentesFila(g);
        return g.TextMatrix(1, AuxCantidadM3) + " " + g.TextMatrix(1, AuxCantidadBL) + " " + g.TextMatrix(1, AuxCantidadKG);
    };

    fila(g, "100049", "UN", "2,5");
    EXPECT_EQ(equivalentes(), "0,004 0,25 2,5");
    // The row's equivalent unit is the BL unit: its quantity is copied as it stands.
    fila(g, "100001", " UN ", "2,5", "BL", "0,1");
    // M3 and KG are calculated from the 2,5 units (0,0011 and 0,83 per unit), while BL takes the
    // row's 0,1. Blanks around the unit do not matter, nor does the case of "bl" below.
    EXPECT_EQ(equivalentes(), "0,00275 0,1 2,075");
    fila(g, "100001", "UN", "2,5", "bl", "0,1");
    EXPECT_EQ(equivalentes(), "0,00275 0,1 2,075");
    // Four decimals of the quantity.
    fila(g, "100049", "UN", "1,23456");
    // The quantity is rounded before multiplying and the product is not: 1,2346 by 0,0016 keeps
    // all its decimals in 0,00197536.
    EXPECT_EQ(equivalentes(), "0,00197536 0,12346 1,2346");
    // No equivalence, and a row already in the unit.
    fila(g, "100002", "UN", "3");
    EXPECT_EQ(equivalentes(), "0 0 0");
    fila(g, "20101", "KG", "1,5");
    // The row is already in KG, so its quantity goes straight to that cell, and the units without
    // an equivalence get 0 rather than a blank.
    EXPECT_EQ(equivalentes(), "0 0 1,5");
    fila(g, "100049", "UN", "0");
    EXPECT_EQ(equivalentes(), "0 0 0");

    // A setting that is missing reads as an empty unit, which an empty equivalent unit equals.
    gUnidadKG = "";
    fila(g, "100049", "UN", "2", "", "7");
    // The KG cell takes the 7 of the equivalent quantity, while M3 and BL still come from the 2
    // units: 2 by 0,0016 and 2 by 0,1.
    EXPECT_EQ(equivalentes(), "0,0032 0,2 7");
    EXPECT_TRUE(user_->shown().empty());
}

} // namespace
} // namespace kvo::test
