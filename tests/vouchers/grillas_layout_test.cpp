// The entry grids laid out for a voucher type on the demo database, at 100 twips per X.
#include "VouchersFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "data/ConfigValues.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "platform/TextBox.h"

namespace kvo::test {
namespace {

namespace GT = GrillaTareas;
namespace GA = GrillaArticulos;
namespace GO = GrillaOtrosConceptos;

// Runs InicializaGrids over real grid models and reads back the sizes, titles and column widths
// that each voucher type and setting give. Settings are written with config() before the layout
// runs, because the checks expect each run to follow the values set just before it. The grids
// belong to the fixture, so a second layout within one test works on what the first left behind,
// and several tests depend on that. The last test leaves the grids aside and checks how
// TextPropiedades binds an editor to a column. Widths are written as a count of letters times this
// constant.
constexpr int X = 100;

class GrillasLayoutTest : public VouchersFixture {
protected:
    GridModel tareas, articulos, otros, resumen;
    TextBox txtEdit{"TxtEdit"}, txtEdit2{"txtEdit2"}, txtEdit3{"txtEdit3"};

    // The summary grid is optional: without conResumen a null pointer goes in and the other three
    // grids are laid out alone.
    void inicializa(const std::string& tc, bool conResumen = false)
    {
        ClsCmnCptes().InicializaGrids(&tareas, &articulos, &otros, &txtEdit, &txtEdit2, &txtEdit3, cienPorLetra, tc,
                                      conResumen ? &resumen : nullptr);
    }
};

TEST_F(GrillasLayoutTest, AnOrderToPrepareHidesTheAmountsAndGivesTheirWidthToTheDescription)
{
    // The leftover text, the seven rows and the cell below are there to be wiped: the layout must
    // empty the editor, bring the grid back to two rows and clear the old data.
    txtEdit3.Text = "resto";
    tareas.setRows(7);
    articulos.setTextMatrix(1, 0, "100001");
    inicializa("OP");
    EXPECT_EQ(tareas.Rows(), 2);
    EXPECT_EQ(tareas.Cols(), 24);
    EXPECT_EQ(articulos.Rows(), 2);
    EXPECT_EQ(articulos.Cols(), 97);
    EXPECT_EQ(otros.Cols(), 7);
    EXPECT_EQ(articulos.TextMatrix(1, 0), "");
    // The description has 37 X when the amounts show, as the OT case below has it; the two hidden
    // amount columns add 22 X, which makes 59.
    EXPECT_EQ(tareas.ColWidth(GT::Descripcion), 59 * X);
    EXPECT_EQ(tareas.ColWidth(GT::ValorHora), 0);
    EXPECT_EQ(tareas.ColWidth(GT::Total), 0);
    EXPECT_EQ(tareas.ColWidth(GT::HorasEstimadas), 7 * X);
    // Its usual 29 X plus the 21 X freed by the hidden amounts.
    EXPECT_EQ(articulos.ColWidth(GA::Descripcion), 50 * X);
    for (int c : {GA::ArtImporte, GA::Total, GA::TotalConImpuestos})
        EXPECT_EQ(articulos.ColWidth(c), 0) << c;
    EXPECT_EQ(otros.ColWidth(GO::OCDescripcion), 71 * X);
    EXPECT_EQ(otros.ColWidth(GO::OCImporteSinIva), 0);
    EXPECT_EQ(otros.ColWidth(GO::OCImporte), 0);
    EXPECT_EQ(txtEdit3.Text, "");
    EXPECT_FALSE(txtEdit.Visible);
    EXPECT_FALSE(txtEdit2.Visible);
    // Titles and alignment.
    EXPECT_EQ(tareas.TextMatrix(0, GT::IdTarea), "Código");
    EXPECT_EQ(tareas.TextMatrix(0, GT::AuxTasaIVA), "AuxTasaIVA");
    EXPECT_EQ(articulos.TextMatrix(0, GA::IdArticulo), "Código");
    EXPECT_EQ(articulos.TextMatrix(0, GA::TotalConImpuestos), "TOTAL");
    EXPECT_EQ(articulos.TextMatrix(0, GA::AuxCoeficiente), "AuxCoeficiente");
    // Some internal columns carry their own name as title and others have none, so a title can't
    // be taken for granted.
    EXPECT_EQ(articulos.TextMatrix(0, GA::AuxCosto), "");
    EXPECT_EQ(articulos.TextMatrix(0, GA::AuxSecuenciaOrigen), "AuxSecuenciaOrigen");
    EXPECT_EQ(articulos.ColAlignment(GA::Descripcion), gridalign::LeftCenter);
    EXPECT_EQ(otros.TextMatrix(0, GO::OCImporteSinIva), "Importe S/Iva");
}

TEST_F(GrillasLayoutTest, WorkOrdersAndBudgetsFollowTheirOwnSettings)
{
    config("NoMostrarImportesEnOT", "SI");
    config("PideDepositoEnCptes", "SI");
    inicializa("OT");
    // Here the hours are hidden as well, so their 7 X join the 59 X of an order to prepare: 66.
    EXPECT_EQ(tareas.ColWidth(GT::Descripcion), 66 * X);
    for (int c : {GT::HorasEstimadas, GT::ValorHora, GT::Total})
        EXPECT_EQ(tareas.ColWidth(c), 0) << c;
    // The deposit setting is on, yet work orders and budgets keep the column at zero width; its
    // title is written all the same. Only the FC run below opens it.
    EXPECT_EQ(articulos.ColWidth(GA::IdDepositoArt), 0);
    EXPECT_EQ(articulos.TextMatrix(0, GA::IdDepositoArt), "Dep.");

    config("NoMostrarImportesEnOT", "no");
    inicializa("OT");
    EXPECT_EQ(tareas.ColWidth(GT::Descripcion), 37 * X);
    EXPECT_EQ(tareas.ColWidth(GT::Total), 11 * X);
    inicializa("PR");
    EXPECT_EQ(articulos.ColWidth(GA::IdDepositoArt), 0);
    inicializa("FC");
    EXPECT_EQ(articulos.ColWidth(GA::IdDepositoArt), 4 * X);
    // Only an exact "OP" hides the amounts.
    inicializa(" OP");
    EXPECT_EQ(articulos.ColWidth(GA::TotalConImpuestos), 10 * X);
}

TEST_F(GrillasLayoutTest, AStockVoucherWidensUnitQuantityAndDescriptionAndLeavesTheFuelTaxAlone)
{
    // The columns must exist before one of them can be given a width. The odd 1234 is a mark: if
    // it is still there after the layout, the column was not touched.
    articulos.setCols(97);
    articulos.setColWidth(GA::ITC, 1234);
    inicializa("AJP");
    // With 100 twips per X this is 3900 + 1100 - 480 = 4520. The width is not a whole number of
    // letters, unlike the others checked here.
    EXPECT_EQ(articulos.ColWidth(GA::Descripcion), 39 * X + 11 * X - 480);
    for (int c : {GA::PorcDtoArticulo, GA::ArtImporte, GA::Total, GA::TotalConImpuestos, GA::Impuestos})
        EXPECT_EQ(articulos.ColWidth(c), 0) << c;
    for (int c : {GA::PorcDtoArticulo, GA::TotalConImpuestos, GA::Impuestos})
        EXPECT_EQ(articulos.TextMatrix(0, c), "") << c;
    EXPECT_EQ(articulos.ColWidth(GA::IdUnidad), 8 * X);
    EXPECT_EQ(articulos.ColWidth(GA::Cantidad), 13 * X);
    EXPECT_EQ(articulos.ColWidth(GA::ITC), 1234);

    // Sales show the fuel tax by its setting.
    config("TransporteCombustibles", "SI");
    inicializa("FC");
    EXPECT_EQ(articulos.ColWidth(GA::ITC), 10 * X);
    EXPECT_EQ(articulos.TextMatrix(0, GA::ITC), "ITC");
    EXPECT_EQ(articulos.ColWidth(GA::Impuestos), 10 * X);
}

TEST_F(GrillasLayoutTest, TheLumberColumnsShowOnlyForSales)
{
    gMaderera = true;
    inicializa("FC");
    // The amount per unit takes 9 X while the usual amount column closes, and the description
    // stays at 29 X.
    const std::pair<int, int> anchos[] = {{GA::Espesor, 7}, {GA::Ancho, 7}, {GA::AuxCoeficiente, 7},
                                          {GA::Ud_Pr, 4}, {GA::Importe_Ud, 9}, {GA::ArtImporte, 0}};
    for (const auto& [c, n] : anchos)
        EXPECT_EQ(articulos.ColWidth(c), n * X) << c;
    EXPECT_EQ(articulos.TextMatrix(0, GA::AuxCoeficiente), "Largo");
    EXPECT_EQ(articulos.ColWidth(GA::Descripcion), 29 * X);

    // The same grids were just laid out with the lumber columns open, so this run also proves that
    // a later layout closes them and blanks their titles while gMaderera is still set.
    inicializa("AJP");
    for (int c : {GA::Espesor, GA::Ancho, GA::AuxCoeficiente, GA::Ud_Pr, GA::Importe_Ud})
        EXPECT_EQ(articulos.ColWidth(c), 0) << c;
    EXPECT_EQ(articulos.TextMatrix(0, GA::Espesor), "");
}

TEST_F(GrillasLayoutTest, TheDiscountColumnTakesItsWidthFromCodeDescriptionAndAmount)
{
    // Lower case and surrounding blanks still count as yes. Both settings are on so that a sales
    // type and a purchase type can go through the same checks.
    config("V_DescuentoPorArticulos", "si");
    config("ComprasDescuentoPorArticulo", " SI ");
    for (const char* tc : {"FC", "RMC"}) {
        inicializa(tc);
        // The 5 X are taken from the neighbours: the description gives 3, from 29 to 26, and the
        // code and the amount give the other 2.
        EXPECT_EQ(articulos.ColWidth(GA::PorcDtoArticulo), 5 * X) << tc;
        EXPECT_EQ(articulos.ColWidth(GA::IdArticulo), 14 * X) << tc;
        EXPECT_EQ(articulos.ColWidth(GA::Descripcion), 26 * X) << tc;
        EXPECT_EQ(articulos.ColWidth(GA::ArtImporte), 10 * X) << tc;
        EXPECT_EQ(articulos.TextMatrix(0, GA::PorcDtoArticulo), "% Dto.") << tc;
    }
    // A type of another system, or one without a row, gets neither.
    for (const char* tc : {"VJ", "ZZZ"}) {
        inicializa(tc);
        EXPECT_EQ(articulos.ColWidth(GA::PorcDtoArticulo), 0) << tc;
        EXPECT_EQ(articulos.ColWidth(GA::Descripcion), 29 * X) << tc;
        EXPECT_EQ(articulos.ColWidth(GA::TotalConImpuestos), 10 * X) << tc;
    }
    // The price list per line, and the equivalent unit.
    config("V_ListaPreciosPorItemArticulos", "SI");
    config("ConfirmaUDEquiv", "SI");
    inicializa("FC");
    EXPECT_EQ(articulos.ColWidth(GA::IdListaPrecioArticulo), 4 * X);
    // The discount is still on from above, so the 4 X of the price list come on top of it: 1 more
    // from the code, 14 to 13, and 3 more from the description, 26 to 23.
    EXPECT_EQ(articulos.ColWidth(GA::IdArticulo), 13 * X);
    EXPECT_EQ(articulos.ColWidth(GA::Descripcion), 23 * X);
    EXPECT_EQ(articulos.ColWidth(GA::IdUnidadEquiv), 7 * X);
    EXPECT_EQ(articulos.TextMatrix(0, GA::CantidadEquiv), "Cant. Equiv");
}

TEST_F(GrillasLayoutTest, TheArticleTitleSeriesAndLotColumnsAndTheSummaryGrid)
{
    config("NombreArticulos", "PRODUCTO");
    inicializa("DVPE", true);
    // The setting is in capitals and the title comes out with only the first letter large.
    EXPECT_EQ(articulos.TextMatrix(0, GA::IdArticulo), "Producto");
    EXPECT_EQ(articulos.TextMatrix(0, GA::AuxNroSerie), "Nro. Serie");
    EXPECT_EQ(articulos.ColWidth(GA::AuxNroSerie), 13 * X);
    EXPECT_EQ(articulos.ColWidth(GA::AuxNroLote), 12 * X);
    EXPECT_EQ(resumen.Rows(), 5);
    EXPECT_EQ(resumen.Cols(), 3);
    EXPECT_EQ(resumen.TextMatrix(0, 1), "Cantidad ITEM'S");
    EXPECT_EQ(resumen.ColWidth(0), 50 * X);

    // A setting made of blanks counts as not set, so the default title returns; the serial number
    // column opened by DVPE closes again for FC.
    config("NombreArticulos", "  ");
    inicializa("FC");
    EXPECT_EQ(articulos.TextMatrix(0, GA::IdArticulo), "Código");
    EXPECT_EQ(articulos.ColWidth(GA::AuxNroSerie), 0);
}

TEST_F(GrillasLayoutTest, AMissingGridIsSkippedButAGridWithoutItsEditorIsRefused)
{
    articulos.setTextMatrix(1, 0, "se queda");
    ClsCmnCptes c;
    // The article grid and its editor are both missing, which is allowed: that grid keeps its text
    // and the others are still laid out.
    c.InicializaGrids(&tareas, nullptr, &otros, &txtEdit, nullptr, &txtEdit3, cienPorLetra, "FC");
    EXPECT_EQ(articulos.TextMatrix(1, 0), "se queda");
    EXPECT_EQ(tareas.Cols(), 24);
    EXPECT_THROW(c.InicializaGrids(&tareas, &articulos, &otros, nullptr, nullptr, &txtEdit3, cienPorLetra, "FC"),
                 std::invalid_argument);
    // With the task grid missing its editor is not needed, so the refusal must come from the grids
    // that were given without one.
    EXPECT_THROW(c.InicializaGrids(nullptr, &articulos, &otros, nullptr, nullptr, nullptr, cienPorLetra, "FC"),
                 std::invalid_argument);
    // Both refused calls left the article grid as it was, so the editors are checked before that
    // grid is cleared.
    EXPECT_EQ(articulos.TextMatrix(1, 0), "se queda");
}

TEST_F(GrillasLayoutTest, TheEditorIsBoundByItsNameAndTheColumn)
{
    const ClsCmnCptes c;
    // Editor names match without regard to case or outer blanks. The name decides which grid the
    // column number belongs to, and so the same number can mean different fields.
    const struct {
        const char* nombre;
        int columna;
        const char* campo;
        const char* tabla;
        int largo;
    } casos[] = {
        {"txtaux2", GA::IdArticulo, "IdArticulo", "v_ma_articulos", 35},
        {" TxtEdit2 ", GA::AuxCoeficiente, "Largo", "", 0},
        {"TXTAUX3", GA::IdDepositoArt, "IdDepositoArt", "V_TA_DEPOSITO", 4},
        {"txtaux2", GA::AuxEsExento, "", "", 0},
        {"TxtEdit", GT::IdTarea, "IdTarea", "v_ta_tareas", 4},
        {"TxtEdit3", GO::OCDescripcion, "OCDescripcion", "MA_CUENTAS/SOLOIMPUTABLES", 200},
        {"TxtEdit4", 0, "", "", 0},
    };
    for (const auto& k : casos) {
        TextBox t{k.nombre};
        // Old values are put in first, so that the empty results of an unbound column or an
        // unknown editor prove that the binding was cleared and not just left alone.
        t.DataField = "viejo";
        t.Tag = "viejo";
        t.MaxLength = 9;
        c.TextPropiedades(t, k.columna);
        EXPECT_EQ(t.DataField, k.campo) << k.nombre << " " << k.columna;
        EXPECT_EQ(t.Tag, k.tabla) << k.nombre << " " << k.columna;
        EXPECT_EQ(t.MaxLength, k.largo) << k.nombre << " " << k.columna;
    }
}

} // namespace
} // namespace kvo::test
