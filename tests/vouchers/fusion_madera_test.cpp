// Folding a repeated lumber line into an earlier equal one.
#include "app/SharedObjects.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "support/WithoutQt.h"
#include "vouchers/CargaComprobante.h"
#include <gtest/gtest.h>

// Checks FusionaFilaRepetida on small grids filled by hand: a repeated line is folded into an
// earlier equal one, its row goes away, and the result tells whether that happened. The helper
// pone writes one line into a row, d reads a cell back as a number, and the tests then compare the
// surviving row or see that the row count stayed. Lines start at row 1, since row 0 is kept for
// the headings.
KVO_TESTS_WITHOUT_QT;

namespace kvo::test {
namespace {

namespace GA = GrillaArticulos;

struct Linea {
    const char* articulo;
    double cantidad, largo, importe;
    const char* lote = "";
};

void pone(GridModel& g, int r, const Linea& l)
{
    // std::to_string writes six decimals, so 2.5 arrives as "2.500000" and is cut to "2.5", while
    // 3 is first cut to "3." and then loses the point too.
    auto s = [](double v) {
        std::string t = std::to_string(v);
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.')
            t.pop_back();
        return t;
    };
    g.setTextMatrix(r, GA::IdArticulo, l.articulo);
    g.setTextMatrix(r, GA::IdUnidad, "TIR");
    g.setTextMatrix(r, GA::Espesor, "1");
    g.setTextMatrix(r, GA::Ancho, "4");
    g.setTextMatrix(r, GA::Importe_Ud, "390");
    g.setTextMatrix(r, GA::AuxNroLote, l.lote);
    g.setTextMatrix(r, GA::Cantidad, s(l.cantidad));
    g.setTextMatrix(r, GA::AuxCoeficiente, s(l.largo));
    g.setTextMatrix(r, GA::CantidadEquiv, s(l.cantidad));
    g.setTextMatrix(r, GA::ArtImporte, s(l.importe));
    g.setTextMatrix(r, GA::Total, s(l.cantidad * l.importe));
    g.setTextMatrix(r, GA::TotalConImpuestos, s(l.cantidad * l.importe + 1));
    g.setTextMatrix(r, GA::AuxRestoPorAplicar, s(l.cantidad));
    g.setTextMatrix(r, GA::AuxCosto, s(l.importe / 2));
    g.setTextMatrix(r, GA::Impuestos, s(l.importe / 10));
    g.setTextMatrix(r, GA::ITC, "0");
}

double d(const GridModel& g, int r, int c) { return gFunciones->TextoADoble(g.TextMatrix(r, c)); }

TEST(FusionMadera, TheFoldAddsQuantitiesAndAveragesLengthAndAmountsByQuantity)
{
    GridModel g(4, GA::Columnas);
    pone(g, 1, {"MAD-0001", 3, 2.5, 100});
    // The code differs in case and in a trailing blank, and still counts as the same article.
    pone(g, 2, {"mad-0001 ", 1, 3.5, 140});
    // Drops the unused fourth row, so that the repeated line is the last one.
    g.setRows(3);
    ASSERT_TRUE(FusionaFilaRepetida(g));
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(d(g, 1, GA::Cantidad), 4);
    // Weighted by quantity: (3 * 2.5 + 1 * 3.5) / 4 = 2.75, where a plain mean would give 3. The
    // amount goes the same way, (300 + 140) / 4 = 110.
    EXPECT_EQ(d(g, 1, GA::AuxCoeficiente), 2.75);
    EXPECT_EQ(d(g, 1, GA::LargoAnt), 2.75);
    EXPECT_EQ(d(g, 1, GA::CantidadEquiv), 4);
    EXPECT_EQ(d(g, 1, GA::ArtImporte), 110);
    EXPECT_EQ(d(g, 1, GA::AuxPrecioSinIVA), 110);
    EXPECT_EQ(d(g, 1, GA::Total), 440);
    // Line totals are added, not averaged: 301 + 141.
    EXPECT_EQ(d(g, 1, GA::TotalConImpuestos), 442);
    EXPECT_EQ(d(g, 1, GA::AuxRestoPorAplicar), 4);
    EXPECT_EQ(d(g, 1, GA::AuxCosto), 55);
    EXPECT_EQ(d(g, 1, GA::Impuestos), 11);
}

TEST(FusionMadera, LinesThatMustStayApartAreNotFolded)
{
    const struct {
        const char* caso;
        Linea arriba, abajo;
    } casos[] = {
        {"cantidades que suman 0", {"MAD-0001", 5, 2, 100}, {"MAD-0001", -5, 2, 100}},
        {"otro lote", {"MAD-0001", 1, 2, 100, "L1"}, {"MAD-0001", 1, 2, 100, "L2"}},
        {"articulo *", {"*", 1, 2, 100}, {"*", 1, 2, 100}},
        {"otro articulo", {"MAD-0001", 1, 2, 100}, {"MAD-0002", 1, 2, 100}},
    };
    for (const auto& c : casos) {
        GridModel g(3, GA::Columnas);
        pone(g, 1, c.arriba);
        pone(g, 2, c.abajo);
        EXPECT_FALSE(FusionaFilaRepetida(g)) << c.caso;
        EXPECT_EQ(g.Rows(), 3) << c.caso;
    }
    // The first of two equal rows takes the fold; a single row has nothing to fold into.
    GridModel g(4, GA::Columnas);
    pone(g, 1, {"MAD-0001", 1, 2, 100});
    pone(g, 2, {"MAD-0001", 1, 2, 100});
    pone(g, 3, {"MAD-0001", 2, 2, 100});
    ASSERT_TRUE(FusionaFilaRepetida(g));
    EXPECT_EQ(d(g, 1, GA::Cantidad), 3);
    // Row 3 went into row 1 (1 + 2 = 3) and row 2 keeps its own 1, so one call folds one line.
    EXPECT_EQ(d(g, 2, GA::Cantidad), 1);
    GridModel uno(2, GA::Columnas);
    pone(uno, 1, {"MAD-0001", 1, 2, 100});
    EXPECT_FALSE(FusionaFilaRepetida(uno));
}

} // namespace
} // namespace kvo::test
