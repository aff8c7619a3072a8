// The control totals of the entry grids, the detail of the current row and row or column colours.
#include "VouchersFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "app/Arreglos.h"
#include "dbgrid/GridModel.h"
#include "totals/StatusPanels.h"
#include "platform/GrillasComprobante.h"
#include "platform/Pestanas.h"
#include "platform/NumberText.h"
#include "support/LocaleScope.h"
#include "vouchers/TotalesControl.h"
#include <memory>

namespace kvo::test {
namespace {

using Fila = std::vector<std::pair<int, std::string>>;

// Each Fila becomes one grid row below the title row, so filas[0] lands in row 1. Cells are given
// as column and text pairs, so a test names just the columns it cares about.
std::unique_ptr<GridModel> grilla(int cols, const std::vector<Fila>& filas)
{
    auto g = std::make_unique<GridModel>(static_cast<int>(filas.size()) + 1, cols);
    for (size_t i = 0; i < filas.size(); ++i)
        for (const auto& [col, texto] : filas[i])
            g->setTextMatrix(static_cast<int>(i) + 1, col, texto);
    return g;
}

// The totals grid: three columns and five rows, with something left in them from before.
std::unique_ptr<GridModel> totales()
{
    // Column 2 of rows 1 to 4 is filled with "viejo" so that a test can tell a cell the code
    // cleared from one it never touched.
    auto g = std::make_unique<GridModel>(5, GrillaTotalesControl::Columnas);
    g->setTextMatrix(0, 0, "Descripcion");
    for (int r = 1; r < 5; ++r)
        g->setTextMatrix(r, 2, "viejo");
    return g;
}

std::vector<std::string> fila(const GridModel& g, int r)
{
    return {g.TextMatrix(r, 0), g.TextMatrix(r, 1), g.TextMatrix(r, 2)};
}

// Checks every column of the row, so a row painted only in part fails.
void colorDeFila(const GridModel& g, int r, OleColor color)
{
    for (int c = 0; c < g.Cols(); ++c)
        EXPECT_EQ(g.CellBackColor(r, c), color) << "row " << r << " col " << c;
}

// The object under test is held in an optional because it can only be built once the base SetUp
// has run; emplace then gives each test a fresh one.
class TotalesControlTest : public VouchersFixture {
protected:
    void SetUp() override
    {
        VouchersFixture::SetUp();
        c_.emplace();
    }
    // The tests hide tabs by position: 0 is tasks, 1 is articles and 2 is other concepts.
    Pestanas tabs_{{"Tareas", "Artículos", "Otros conceptos"}};
    std::optional<ClsCmnCptes> c_;
};

TEST_F(TotalesControlTest, OneSummaryRowPerVisibleTabWithTheHoursCarried)
{
    // 2:30 plus 0:45 is 150 + 45 = 195 minutes, shown as 3:15. The third row has a blank code, so
    // neither it nor its 9:00 counts.
    auto tareas = grilla(GrillaTareas::Columnas, {{{0, "T1"}, {2, "2:30"}}, {{0, "T2"}, {2, "0:45"}},
                                                  {{0, " "}, {2, "9:00"}}});
    auto articulos = grilla(GrillaArticulos::Columnas, {{{0, "A"}, {7, "1.5"}}, {{0, "B"}, {7, "2"}}});
    auto otros = grilla(GrillaOtrosConceptos::Columnas, {{{0, "Flete"}}, {{0, ""}}, {{0, "Seguro"}}});
    auto g = totales();
    c_->TotalizadorControl(tareas.get(), articulos.get(), otros.get(), *g, tabs_);

    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(fila(*g, 1), (std::vector<std::string>{"Tareas", "2", "3:15"}));
    EXPECT_EQ(fila(*g, 2), (std::vector<std::string>{"Artículos", "2", "3.5"}));
    // The amount cell held "viejo" and is empty now, unlike when this row stands alone, as the end
    // of this test shows.
    EXPECT_EQ(fila(*g, 3), (std::vector<std::string>{"Otros conceptos", "2", ""}));
    for (int r = 1; r <= 3; ++r)
        colorDeFila(*g, r, colorcontrol::Resumen);
    colorDeFila(*g, 4, colorcontrol::Cierre);

    // The hours whatever the hour separator.
    config("SeparadorHora", ".");
    // A visible tab whose grid is null still gets its summary row, with zeros.
    c_->TotalizadorControl(tareas.get(), nullptr, nullptr, *g, tabs_);
    EXPECT_EQ(g->TextMatrix(1, 2), "3:15");
    EXPECT_EQ(fila(*g, 2), (std::vector<std::string>{"Artículos", "0", "0"}));

    // Alone, the other-concepts row leaves the amount cell of row 1 as it was.
    tabs_.setTabVisible(0, false);
    tabs_.setTabVisible(1, false);
    // A new grid is needed because the earlier calls overwrote the "viejo" of row 1.
    g = totales();
    c_->TotalizadorControl(nullptr, nullptr, otros.get(), *g, tabs_);
    EXPECT_EQ(fila(*g, 1), (std::vector<std::string>{"Otros conceptos", "2", "viejo"}));
}

TEST_F(TotalesControlTest, HiddenTabsWriteNothingAndTheSecondRowTurnsBlue)
{
    for (int t = 0; t < 3; ++t)
        tabs_.setTabVisible(t, false);
    auto g = totales();
    c_->TotalizadorControl(nullptr, nullptr, nullptr, *g, tabs_);
    // The grid shrinks from five rows to the title and the closing row.
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(fila(*g, 1), (std::vector<std::string>{"", "", "viejo"}));
    colorDeFila(*g, 1, colorcontrol::Cierre);
}

// A group's running total is the program's own text: under a decimal comma 1 + 0,234 is never read
// back as 1234 when the group's next row is added.
TEST_F(TotalesControlTest, AGroupsRunningTotalIsReadBackAsWritten)
{
    // Must stay in scope during the call: under this locale "0,234" reads as 0.234.
    LocaleScope argentina(argentineLocale());
    tabs_.setTabVisible(0, false);
    tabs_.setTabVisible(2, false);
    auto articulos = grilla(GrillaArticulos::Columnas,
        {{{0, "A1"}, {7, "1"}, {25, "3"}}, {{0, "A2"}, {7, "0,234"}, {25, "3"}}, {{0, "A3"}, {7, "1"}, {25, "3"}}});
    auto g = totales();
    c_->TotalizadorControl(nullptr, articulos.get(), nullptr, *g, tabs_, true);
    // Entry 0 is the blank code, which is there even though no row has it; entry 1 is code 3.
    ASSERT_EQ(gTotalesPorGrupo.size(), 2u);
    EXPECT_EQ(gTotalesPorGrupo[1].Campo, "3");
    // The steps are 1, then 1.234, then 2.234. Reading 1.234 back with the point as a thousands
    // separator would give 1234 and end at 1235.
    EXPECT_DOUBLE_EQ(storedNumber(gTotalesPorGrupo[1].Valor), 2.234) << gTotalesPorGrupo[1].Valor;
}

TEST_F(TotalesControlTest, TheBreakdownByRubroOrTypeFollowsTheArticlesRow)
{
    tabs_.setTabVisible(0, false);
    tabs_.setTabVisible(2, false);
    // Column 7 is the quantity, 24 the type and 25 the rubro. Rubro 3 gets 1 + 4 = 5, since " 3 "
    // is trimmed to the same code, and rubro 7 gets 2.5. By type, X gets 5 and the blank code 2.5.
    // Either way the groups add up to the 7.5 of the articles row.
    const std::vector<Fila> filas = {
        {{0, "A1"}, {7, "1"}, {24, "X"}, {25, "3"}},
        {{0, "A2"}, {7, "2.5"}, {24, ""}, {25, "7"}},
        {{0, "A3"}, {7, "4"}, {24, "X"}, {25, " 3 "}},
        {{0, ""}, {7, "50"}, {25, "9"}},   // not used
    };
    auto articulos = grilla(GrillaArticulos::Columnas, filas);
    exec("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('7', 'Varios')");
    exec("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('X', 'Importado')");

    auto g = totales();
    c_->TotalizadorControl(nullptr, articulos.get(), nullptr, *g, tabs_, true);
    // Title, articles row, three breakdown rows and the closing row.
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(fila(*g, 1), (std::vector<std::string>{"Artículos", "3", "7.5"}));
    // The blank code always opens the breakdown, empty when no row has it.
    EXPECT_EQ(fila(*g, 2), (std::vector<std::string>{"-", "", ""}));
    EXPECT_EQ(fila(*g, 3), (std::vector<std::string>{"3-Limpieza", "", "5"}));
    EXPECT_EQ(fila(*g, 4), (std::vector<std::string>{"7-Varios", "", "2.5"}));
    colorDeFila(*g, 1, colorcontrol::Resumen);
    for (int r = 2; r <= 4; ++r)
        colorDeFila(*g, r, colorcontrol::Apertura);
    colorDeFila(*g, 5, colorcontrol::Cierre);
    ASSERT_EQ(gTotalesPorGrupo.size(), 3u);
    EXPECT_EQ(gTotalesPorGrupo[1].Campo, "3");

    g = totales();
    // The first flag asks for the breakdown by rubro, the second for the one by type.
    c_->TotalizadorControl(nullptr, articulos.get(), nullptr, *g, tabs_, false, true);
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(fila(*g, 2), (std::vector<std::string>{"-", "", "2.5"}));
    EXPECT_EQ(fila(*g, 3), (std::vector<std::string>{"X-Importado", "", "5"}));

    // Without a breakdown asked for, or without used rows, no breakdown row is written.
    g = totales();
    c_->TotalizadorControl(nullptr, articulos.get(), nullptr, *g, tabs_);
    EXPECT_EQ(g->Rows(), 3);
    // The row carries a rubro but its code is blank, so it opens no group.
    auto vacia = grilla(GrillaArticulos::Columnas, {{{0, " "}, {25, "3"}}});
    g = totales();
    c_->TotalizadorControl(nullptr, vacia.get(), nullptr, *g, tabs_, true);
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(fila(*g, 1), (std::vector<std::string>{"Artículos", "0", "0"}));
}

TEST_F(TotalesControlTest, TheDetailOfTheCurrentRowGoesToItsPanels)
{
    auto articulos = grilla(GrillaArticulos::Columnas, {{{0, " A1 "}, {1, " Yerba "}, {31, "12.5"}}});
    articulos->setRow(1);
    // The stock panel is found by its key regardless of case. Two panels match here, to show that
    // only the first is written.
    StatusPanels conStock{{{"", ""}, {"STOCK", ""}, {"", ""}, {"", ""}, {"stock", ""}}};
    c_->MuestraDetalleArticulos(*articulos, conStock);
    EXPECT_EQ(conStock.Panels[3].Text, "A1 - Yerba");
    EXPECT_EQ(conStock.Panels[1].Text, "Stock: 12.5");   // the first panel so keyed
    EXPECT_EQ(conStock.Panels[4].Text, "");

    StatusPanels sinStock{{{"", ""}, {"", ""}}};
    // The panel argument counts from 1, so 1 is Panels[0]. With no stock panel in the bar, the
    // stock is not shown.
    c_->MuestraDetalleArticulos(*articulos, sinStock, 1);
    EXPECT_EQ(sinStock.Panels[0].Text, "A1 - Yerba");
    EXPECT_EQ(sinStock.Panels[1].Text, "");
    // A panel outside the bar is passed over here, and reported by the plain detail.
    EXPECT_NO_THROW(c_->MuestraDetalleArticulos(*articulos, sinStock, 9));
    ASSERT_EQ(sinStock.Panels.size(), 2u);
    EXPECT_EQ(sinStock.Panels[0].Text, "A1 - Yerba");
    EXPECT_EQ(sinStock.Panels[1].Text, "");
    EXPECT_THROW(c_->MuestraDetalle("x", sinStock, 3), std::out_of_range);
    // Passed over, the detail leaves the bar as it was and the stock panel still shows the row's stock.
    StatusPanels corta{{{"", "antes"}, {"Stock", ""}}};
    EXPECT_NO_THROW(c_->MuestraDetalleArticulos(*articulos, corta, 9));
    ASSERT_EQ(corta.Panels.size(), 2u);
    EXPECT_EQ(corta.Panels[0].Text, "antes");
    EXPECT_EQ(corta.Panels[1].Text, "Stock: 12.5");

    auto tareas = grilla(GrillaTareas::Columnas, {{{0, "T1 "}, {1, " Armado"}}});
    tareas->setRow(1);
    c_->MuestraDetalleTareas(*tareas, conStock);
    EXPECT_EQ(conStock.Panels[3].Text, "T1 - Armado");
    auto otros = grilla(GrillaOtrosConceptos::Columnas, {{{0, "  Flete "}}});
    otros->setRow(1);
    c_->MuestraDetalleOtrosConceptos(*otros, conStock);
    EXPECT_EQ(conStock.Panels[3].Text, "Flete");
}

TEST_F(TotalesControlTest, PaintingLeavesTheCurrentCellAsTheCallerExpects)
{
    GridModel g(8, 4);
    g.setCurrentCell(2, 3);
    c_->PintarFila(5, g);
    // Painting a row moves the current row to it and keeps the column; painting a column does the
    // reverse.
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(g.Col(), 3);
    colorDeFila(g, 5, colorcontrol::Marca);
    // The grid has rows 0 to 7, so unlike a column's row range, a row outside the grid is an
    // error.
    EXPECT_THROW(c_->PintarFila(9, g), GridRangeError);

    g.setCurrentCell(6, 0);
    c_->PintarColuma(1, g, 3, 5, 0x123456);
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(g.Col(), 1);
    // Comparing the two conditions checks both sides at once: rows 3 to 5, ends included, have the
    // colour and the others do not.
    for (int r = 0; r < g.Rows(); ++r)
        EXPECT_EQ(g.CellBackColor(r, 1) == 0x123456, r >= 3 && r <= 5) << r;

    // With the defaults the whole column, title included; rows outside the grid are passed over.
    c_->PintarColuma(2, g, -1, 20);
    for (int r = 0; r < g.Rows(); ++r)
        EXPECT_EQ(g.CellBackColor(r, 2), colorcontrol::Marca);
    EXPECT_EQ(g.Row(), 6);
}

} // namespace
} // namespace kvo::test
