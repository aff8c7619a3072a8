// The queries that propose and check lots and serials, run on stock rows laid out so that each of
// their conditions shows: positions in their order of entry, a position or lot held in several
// rows, rows of another warehouse, of another article, of no position, of a position of another
// warehouse, and balances of zero.
#include "StockFixture.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/ado/Recordset.h"
#include "stock/CodigoUnidadCantidad.h"
#include "stock/ModStock.h"
#include "stock/SentenciasStock.h"

namespace kvo::test {
namespace {

using S = SentenciasStock;
using V = std::vector<std::string>;

class ConsultasLotes : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // Warehouse 9's positions enter PB first, then PA, then PE and PD together; PX is warehouse 8's.
        exec("INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION, IDDEPOSITO, ORDENINGRESO) VALUES "
             "('PA', 'A', '9', 2), ('PB', 'B', '9', 1), ('PE', 'E', '9', 3), ('PD', 'D', '9', 3), "
             "('PZ', 'Z', '9', 4), ('PX', 'X', '8', 0), ('P8', 'Ocho', '8', 1)");
        exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
             "('100156', '9', 'L2', NULL, 'PB', 2), ('100156', '9', 'L2', NULL, 'PB', 3), "
             "('100156', '9', 'L1', NULL, 'PB', 4), ('100156', '9', 'L1', NULL, 'PA', 1), "
             "('100156', '9', 'L1', NULL, 'PE', 3), ('100156', '9', 'L1', NULL, 'PD', 2), "
             "('100156', '9', 'L3', NULL, 'PZ', 0), ('100156', '9', 'L1', NULL, 'PX', 7), "
             "('100156', '9', 'L1', NULL, NULL, 2), ('100156', '9', NULL, NULL, NULL, 1), "
             "('100156', '8', 'L1', NULL, 'P8', 6), ('100156', '8', 'L0', NULL, NULL, 5), "
             "('100155', '9', 'L1', NULL, 'PA', 9), ('100155', '9', 'L0', NULL, NULL, 9), "
             "('100155', '7', 'L1', NULL, NULL, 2), ('100155', '7', 'L1', NULL, NULL, -2)");
        // Serials of the jug in warehouses 9 and 8 (one sold), and of another article with a serial of the
        // same name;
        // the lots above show that a lot's positions are added up.
        exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
             "('300002', '9', 'B1', 'S2', 'PA', 1), ('300002', '9', 'B1', 'S1', 'PB', 1), "
             "('300002', '9', 'A1', 'S5', NULL, 1), "
             "('300002', '9', 'A0', 'S9', 'PA', 0), ('300002', '8', 'B1', 'S4', NULL, 1), "
             "('300002', '8', 'B1', 'S3', NULL, 1), ('300001', '9', 'B1', 'S1', NULL, 1)");
    }

    // The rows of a query, each row's fields trimmed and joined by "/" (Null as blank).
    static V filas(const std::string& sql, std::span<const Variant> valores = {})
    {
        ado::Recordset rs;
        gDB->AbrirRecordset(sql, valores, rs);
        V v;
        while (!rs.Eof()) {
            std::string fila;
            for (long c = 0; c < rs.FieldCount(); ++c) {
                fila += (c ? "/" : "") + std::string(recorta(gFunciones->ValorCampo(rs.Fields(c).Value()).toText()));
            }
            v.push_back(fila);
            rs.MoveNext();
        }
        gDB->CierraRecordset(rs);
        return v;
    }
    static V filas(const Consulta& c) { return filas(c.texto, c.valores); }
};

// A position's balance is what its rows hold in the warehouse's own positions, in the positions'
// order of entry (then by name), by lot first when asked; a position with nothing is left out.
TEST_F(ConsultasLotes, PositionBalancesComeByLotInTheirOrderOfEntryAndAddUpTheirRows)
{
    EXPECT_EQ(filas(S::saldosPorPosicion("9", "100156", true)),
              (V{"PB/L1/UN/4", "PA/L1/UN/1", "PD/L1/UN/2", "PE/L1/UN/3", "PB/L2/UN/5"}));
    EXPECT_EQ(filas(S::saldosPorPosicion("9", "100156", false)),
              (V{"PB/UN/9", "PA/UN/1", "PD/UN/2", "PE/UN/3"}));
    EXPECT_EQ(filas(S::saldosPorPosicion("8", "100156", true)), (V{"P8/L1/UN/6"}));
    EXPECT_EQ(filas(S::saldosPorPosicion("9", "100155", false)), (V{"PA/UN/9"}));
}

// The stock in no position of the article in the warehouse, over its lots; none when it adds up to 0.
TEST_F(ConsultasLotes, TheStockInNoPositionIsTheWarehousesAndTheArticlesOnlyAndNoneWhenZero)
{
    EXPECT_EQ(filas(S::saldoSinPosicion("9", "100156")), (V{"3/UN"}));
    EXPECT_EQ(filas(S::saldoSinPosicion("8", "100156")), (V{"5/UN"}));
    EXPECT_EQ(filas(S::saldoSinPosicion("9", "100155")), (V{"9/UN"}));
    EXPECT_EQ(filas(S::saldoSinPosicion("7", "100155")), V{});
}

// What can go out: each lot and serial once, its positions added up, in lot and serial order; what
// holds nothing is not offered. The lots proposed first in first out, from the same rows.
TEST_F(ConsultasLotes, LotsAndSerialsToChooseFromAreEachOnceInOrderAndOnlyWithStock)
{
    EXPECT_EQ(filas(S::seriesYLotesConStock("300002", "9")), (V{"A1/S5/1", "B1/S1/1", "B1/S2/1"}));
    EXPECT_EQ(filas(S::seriesYLotesConStock("300002", "8")), (V{"B1/S3/1", "B1/S4/1"}));
    EXPECT_EQ(filas(S::seriesYLotesConStock("100156", "9")), (V{"//1", "L1//19", "L2//5"}));

    EXPECT_EQ(filas(S::lotesConStock("100156", "9")), (V{"L1/19", "L2/5"}));
    EXPECT_EQ(filas(S::lotesConStock("100156", "8")), (V{"L0/5", "L1/6"}));
    EXPECT_EQ(filas(S::lotesConStock("100155", "7")), V{});
    std::vector<CodigoUnidadCantidad> propuestos;
    ASSERT_TRUE(ArticuloTieneLotes("100156", "9", propuestos, 21));
    V v;
    for (const CodigoUnidadCantidad& p : propuestos)
        v.push_back(std::string(recorta(p.Codigo)) + "=" + std::to_string(static_cast<int>(p.Cantidad)));
    EXPECT_EQ(v, (V{"L1=19", "L2=2"}));
}

// A serial is looked for in every warehouse, for the article asked: where it is, what it holds
// there; the same serial of another article is not its stock, and one sold is nowhere.
TEST_F(ConsultasLotes, ASerialIsLookedForInEveryWarehouseForItsArticle)
{
    EXPECT_EQ(filas(S::saldoSerie("300002", "S1")), V{"9/1"});
    EXPECT_EQ(filas(S::saldoSerie("300002", "S3")), V{"8/1"});
    EXPECT_EQ(filas(S::saldoSerie("300001", "S1")), V{"9/1"});
    EXPECT_EQ(filas(S::saldoSerie("300002", "S9")), V{});
    EXPECT_EQ(filas(S::saldoSerie("300001", "S3")), V{});
}

} // namespace
} // namespace kvo::test
