// A movement in another unit than its article's moves the article's stock by what it holds in the
// article's unit; a posted line is costed for one of its own units. On the demo data, where a box
// (CJ) of 100001 holds 12 units (UN), a bundle (BL) 24 and a unit weighs 0,83 KG.
#include "PostingFixture.h"
#include "app/SharedObjects.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "posting/ExistenciaLote.h"
#include "posting/LineaPosteada.h"
#include "posting/MovimientoStock.h"
#include "support/DemoDatabase.h"
#include <gtest/gtest.h>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

class LineaPosteadaTest : public PostingFixture {
protected:
    // Balances of 100001 in warehouse 1: lot L1 / unit CJ / unit UN / the article's total (42 UN at first).
    std::string saldos()
    {
        return columnOf("SELECT printf('%g/%g/%g/%g', "
                        "(SELECT IFNULL(SUM(CANTIDAD), 0) FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '100001' "
                        "AND IdDeposito = '1' AND NroLote = 'L1'), "
                        "(SELECT IFNULL(SUM(STOCK), 0) FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = '100001' "
                        "AND IDDEPOSITO = '1' AND EQUIVALENCIA = 'CJ'), "
                        "(SELECT IFNULL(SUM(STOCK), 0) FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = '100001' "
                        "AND IDDEPOSITO = '1' AND EQUIVALENCIA = 'UN'), "
                        "(SELECT IFNULL(SUM(STOCK), 0) FROM STK_SALDOS_ARTICULOS WHERE IDARTICULO = '100001'))")[0];
    }
    void movimiento(const std::string& lote, const std::string& unidad, double cantidad)
    {
        exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia, IdDeposito, IdArticulo, NroLote, IdUnidad, Cantidad)"
             " VALUES ('AJP ', '000100000001X', " + std::to_string(++secuencia_) + ", '1   ', "
             "'100001                   ', " + lote + ", " + unidad + ", " + std::to_string(cantidad) + ")");
    }
    int secuencia_ = 0;
};

// Each unit moves the lot and the article's total by what it holds of the article's unit, read
// either way round in the equivalences; its own balance keeps its own unit. A unit the article has
// no equivalence for is refused and moves nothing.
TEST_F(LineaPosteadaTest, AMovementMovesTheArticleByWhatItsUnitHolds)
{
    const std::string inicial = saldos();
    ASSERT_EQ(inicial, "0/0/42/42");
    const struct {
        const char* unidad;
        double cantidad;
        const char* despues;
    } casos[] = {
        {"'CJ  '", 10, "120/10/42/162"},     // a box holds 12
        {"'UN'", -7, "113/10/35/155"},      // the article's unit
        {"NULL", 2, "115/10/37/157"},       // no unit: the article's
        {"'cj'", -1, "103/9/37/145"},       // the code in any case
        {"'BL'", 1, "127/9/37/169"},        // a bundle holds 24
        {"'KG'", 1.66, "129/9/37/171"},     // a unit weighs 0,83: the row read the other way round
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unidad);
        movimiento("'L1'", c.unidad, c.cantidad);
        EXPECT_EQ(saldos(), c.despues);
    }
    const std::string antes = saldos();
    EXPECT_THROW(movimiento("'L1'", "'PQ'", 1), std::exception);
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(columnOf("SELECT COUNT(*) FROM STK_MOVIDO")[0], "0");
    // Given both ways round, the row from the unit to the article's is the one taken, as a
    // conversion takes it.
    exec("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES ('100001', 'UN', 'PQ', 0.5), "
         "('100001', 'PQ', 'UN', 3)");
    movimiento("'L1'", "'PQ'", 1);
    EXPECT_EQ(saldos(), "132/9/37/174");
    // A code that is no article moves its balances as they come.
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia, IdDeposito, IdArticulo, IdUnidad, Cantidad) VALUES "
         "('AJP ', '000100000001X', 99, '1', 'NOEXISTE', 'CJ', 4)");
    EXPECT_EQ(columnOf("SELECT printf('%g', STOCK) FROM STK_SALDOS_ARTICULOS WHERE IDARTICULO = 'NOEXISTE'"),
              std::vector<std::string>{"4"});
}

// A lot gives out what it holds and not a fraction more, also taken in another unit.
TEST_F(LineaPosteadaTest, ALotGivesNoFractionMoreThanItHolds)
{
    movimiento("'L1'", "'CJ'", 1);
    EXPECT_THROW(movimiento("'L1'", "'UN'", -12.5), std::exception);
    EXPECT_THROW(movimiento("'L1'", "'CJ'", -1.01), std::exception);
    EXPECT_EQ(saldos(), "12/1/42/54");
    movimiento("'L1'", "'UN'", -6);
    movimiento("'L1'", "'CJ'", -0.5);
    EXPECT_EQ(saldos(), "0/0.5/36/42");
}

// A line in boxes going out of a lot kept in positions takes the units it holds, position by
// position, and leaves no row below zero.
TEST_F(LineaPosteadaTest, ALotInPositionsGivesTheUnitsABoxHolds)
{
    exec("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES ('100156', 'CJ', 'UN', 12)");
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia, IdDeposito, IdArticulo, NroLote, IdUnidad, Cantidad) "
         "VALUES ('RM  ', '000100000001X', 1, '2', '100156', 'L2407', 'CJ', -2)");
    EXPECT_EQ(columnOf("SELECT IFNULL(TRIM(NroLote), '') || '/' || IFNULL(IdPosicion, '-') || '=' || printf('%g', CANTIDAD) "
                       "FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '100156' AND IdDeposito = '2' "
                       "ORDER BY NroLote, IdPosicion"),
              (std::vector<std::string>{"L2406/F=40", "L2407/F=0", "L2407/F01=12"}));
}

// The check before posting counts a lot in the article's unit, as the balances do: a line in
// boxes takes twelve units a box, and the refusal says it in both units.
TEST_F(LineaPosteadaTest, TheLotCheckTakesWhatTheLinesUnitHolds)
{
    movimiento("'L1'", "'CJ'", 1);
    MovimientoStock m;
    m.IdArticulo = "'100001                   '";
    m.IdDeposito = "'1   '";
    m.NroLote = "'L1'";
    m.NroSerie = "NULL";
    const struct {
        const char *unidad, *cantidad;
        std::optional<std::string> mensaje;
    } casos[] = {
        {"'CJ  '", "-1", std::nullopt},
        {"'UN'", "-12", std::nullopt},
        {"NULL", "-12", std::nullopt},
        {"'CJ'", "-2", "La línea 3 (artículo 100001): el lote L1 tiene 12 en el depósito 1 y la línea saca 24 (2 CJ)."
                        "\r\nElija de nuevo sus lotes y series. No se grabó el stock."},
        {"'UN'", "-13", "La línea 3 (artículo 100001): el lote L1 tiene 12 en el depósito 1 y la línea saca 13."
                        "\r\nElija de nuevo sus lotes y series. No se grabó el stock."},
    };
    for (const auto& c : casos) {
        m.IdUnidad = c.unidad;
        m.Cantidad = c.cantidad;
        EXPECT_EQ(ExistenciaLote(false).falta(m, 3, false), c.mensaje) << c.unidad << " " << c.cantidad;
    }
    // A batch counts what its earlier lines took in the same unit.
    ExistenciaLote lote(true);
    m.IdUnidad = "'UN'";
    m.Cantidad = "-6";
    EXPECT_EQ(lote.falta(m, 1, false), std::nullopt);
    m.IdUnidad = "'CJ'";
    m.Cantidad = "-1";
    EXPECT_NE(lote.falta(m, 2, false), std::nullopt);
}

// A line's cost is its own; without one, the master's for what one of its units holds. A unit
// the article has no equivalence for refuses the line, naming it, the unit and the article's.
TEST_F(LineaPosteadaTest, ALineIsCostedForOneOfItsUnits)
{
    GridModel g(3, A::Columnas, 1, 0);
    const struct {
        const char* unidad;
        const char* celdaCosto;
        const char* cantidad;
        Amount costo, enArticulo;
    } casos[] = {
        {"CJ", "", "10", Amount::fromUnits(192205200), Amount::fromInt(120)},
        {"CJ", "0", "10", Amount::fromUnits(192205200), Amount::fromInt(120)},
        {"CJ", "19000", "2", Amount::fromInt(19000), Amount::fromInt(24)},
        {"", "", "3", Amount::fromUnits(16017100), Amount::fromInt(3)},
        {"un", "", "3", Amount::fromUnits(16017100), Amount::fromInt(3)},
        {"BL", "", "1", Amount::fromUnits(384410400), Amount::fromInt(24)},
        {"KG", "", "83", Amount::fromDouble(1601.71 / 0.83), Amount::fromInt(100)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.unidad) + " " + c.celdaCosto);
        g.setTextMatrix(1, A::IdArticulo, "100001");
        g.setTextMatrix(1, A::IdUnidad, c.unidad);
        g.setTextMatrix(1, A::AuxCosto, c.celdaCosto);
        g.setTextMatrix(1, A::Cantidad, c.cantidad);
        const LineaPosteada l = lineaPosteada(g, 1, A::AuxCosto);
        EXPECT_EQ(l.costo, c.costo);
        EXPECT_EQ(l.valor(), c.costo * gFunciones->TextoAMoneda(c.cantidad));
        EXPECT_EQ(l.enUnidadArticulo(l.cantidad), c.enArticulo);
        EXPECT_EQ(l.rechazo(1), std::nullopt);
    }
    // Another cost column is taken as it stands: the master's cost stands in only for the line's own.
    g.setTextMatrix(1, A::ArtImporte, "");
    EXPECT_EQ(lineaPosteada(g, 1, A::ArtImporte).costo, Amount());
    g.setTextMatrix(1, A::IdUnidad, "PQ");
    g.setTextMatrix(1, A::AuxCosto, "");
    EXPECT_EQ(lineaPosteada(g, 1, A::AuxCosto).rechazo(4),
              "La línea 4 (artículo 100001) está en PQ, que no tiene equivalencia con UN, la unidad del artículo. "
              "No se grabó el stock.");
    // Given both ways round, the row from the line's unit to the article's is the one taken.
    exec("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES ('100001', 'UN', 'PQ', 0.5), "
         "('100001', 'PQ', 'UN', 3)");
    g.setTextMatrix(1, A::Cantidad, "2");
    EXPECT_EQ(lineaPosteada(g, 1, A::AuxCosto).costo, Amount::fromUnits(48051300));
    EXPECT_EQ(lineaPosteada(g, 1, A::AuxCosto).enUnidadArticulo(Amount::fromInt(2)), Amount::fromInt(6));
    // A code that is no article is refused elsewhere, not for its unit.
    g.setTextMatrix(2, A::IdArticulo, "NOEXISTE");
    g.setTextMatrix(2, A::IdUnidad, "PQ");
    EXPECT_EQ(lineaPosteada(g, 2, A::AuxCosto).rechazo(2), std::nullopt);
}

// A line's second-unit quantity is the one it shows, else its quantity at the coefficient.
TEST_F(LineaPosteadaTest, ASecondUnitLeftBlankIsTheQuantityAtItsCoefficient)
{
    GridModel g(2, A::Columnas, 1, 0);
    const struct {
        const char *cantidad, *coeficiente, *segunda;
        Amount esperada;
    } casos[] = {
        {"10", "12", "", Amount::fromInt(120)},
        {"10", "12", "118", Amount::fromInt(118)},
        {"24", "", "", Amount::fromInt(24)},
        {"3", "2", "  ", Amount::fromInt(6)},
    };
    for (const auto& c : casos) {
        g.setTextMatrix(1, A::Cantidad, c.cantidad);
        g.setTextMatrix(1, A::AuxCoeficiente, c.coeficiente);
        g.setTextMatrix(1, A::AuxCantidadUD, c.segunda);
        EXPECT_EQ(segundaCantidadLinea(g, 1), c.esperada) << c.cantidad << " " << c.coeficiente << " " << c.segunda;
    }
}

// A component's movement is checked against its lot in the article's unit too, in the unit it
// is written in.
TEST_F(LineaPosteadaTest, AComponentsLotCheckTakesWhatItsUnitHolds)
{
    movimiento("'L1'", "'CJ'", 1);
    const LugarLote l{"'100001                   '", "'1   '", "'L1'", "NULL"};
    EXPECT_EQ(ExistenciaLote(false).falta(l, "-1", 3, false, "'P9'", "'CJ'"), std::nullopt);
    EXPECT_EQ(ExistenciaLote(false).falta(l, "-12", 3, false, "'P9'"), std::nullopt);
    EXPECT_EQ(ExistenciaLote(false).falta(l, "-2", 3, false, "'P9'", "'CJ'"),
              "La línea 3 (artículo P9, insumo 100001): el lote L1 tiene 12 en el depósito 1 y la línea saca 24 "
              "(2 CJ).\r\nElija de nuevo sus lotes y series. No se grabó el stock.");
}

} // namespace
} // namespace kvo::test
