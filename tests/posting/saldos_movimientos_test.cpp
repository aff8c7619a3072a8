// The stock balances follow the movements written, and roll back with them.
#include "PostingFixture.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/ado/Recordset.h"
#include "support/DemoDatabase.h"
#include <gtest/gtest.h>

namespace kvo::test {
namespace {

class SaldosMovimientosTest : public PostingFixture {
protected:
    // The sum of the query's first column, 0 without rows.
    double suma(const std::string& sql)
    {
        ado::Recordset rs;
        gDB->AbrirRecordset("SELECT SUM(X) AS S, COUNT(*) AS N FROM (" + sql + ") Q", rs);
        EXPECT_EQ(rs.State(), ado::adStateOpen) << sql;
        const double s = rs.Fields("S").Value().isNull() ? 0 : rs.Fields("S").Value().toDouble();
        gDB->CierraRecordset(rs);
        return s;
    }

    struct Saldos {
        double lote, loteConPosicion, unidad, unidadKg, articulo;
        bool operator==(const Saldos&) const = default;
    };
    // The balances of an article in a warehouse as the movements' keys name them (padded on the
    // right, as stock posting writes them).
    Saldos saldos(const std::string& articulo, const std::string& deposito, const std::string& lote,
                  const std::string& unidad)
    {
        const std::string a = "'" + articulo + "'", d = "'" + deposito + "'";
        return {suma("SELECT CANTIDAD AS X FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = " + a + " AND IdDeposito = " + d +
                     " AND NroLote = '" + lote + "' AND IdPosicion IS NULL"),
                suma("SELECT CANTIDAD AS X FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = " + a + " AND IdDeposito = " + d +
                     " AND NroLote = '" + lote + "' AND IdPosicion IS NOT NULL"),
                suma("SELECT STOCK AS X FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = " + a + " AND IDDEPOSITO = " + d +
                     " AND EQUIVALENCIA = '" + unidad + "'"),
                suma("SELECT CantidadUd AS X FROM STK_STOCK_UDKG WHERE IDARTICULO = " + a + " AND IDDEPOSITO = " + d),
                suma("SELECT STOCK AS X FROM STK_SALDOS_ARTICULOS WHERE IDARTICULO = " + a)};
    }

    void movimiento(const std::string& tc, const std::string& articulo, const std::string& deposito,
                    const std::string& lote, const std::string& serie, const std::string& unidad, double cantidad,
                    const std::string& cantidadUD = "NULL")
    {
        // Each movement the next of its voucher, as a posting numbers them.
        exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia, IdDeposito, IdArticulo, NroLote, NroSerie, IdUnidad,"
             " Cantidad, CantidadUD) VALUES ('" + tc + "', '000100000001X', " + std::to_string(++secuencia_) + ", '" +
             deposito + "', '" + articulo +
             "', " + lote + ", " + serie + ", " + unidad + ", " + std::to_string(cantidad) + ", " + cantidadUD + ")");
    }
    int secuencia_ = 0;
};

TEST_F(SaldosMovimientosTest, MovementsInAndOutMoveTheFourBalances)
{
    // 100155 has lot L01 in warehouse 2 in position F01 only; it is counted in units.
    const Saldos antes = saldos("100155", "2", "L01", "UN");
    movimiento("IR  ", "100155                   ", "2   ", "'L01                      '", "NULL", "'UN  '", 5, "5");
    movimiento("RM  ", "100155                   ", "2   ", "'L01                      '", "NULL", "'UN  '", -2, "-2");
    const Saldos despues = saldos("100155", "2", "L01", "UN");
    // What comes in lies in no position; what goes out is taken from the lot's position first.
    EXPECT_EQ(despues.lote, antes.lote + 5);
    EXPECT_EQ(despues.loteConPosicion, antes.loteConPosicion - 2);
    EXPECT_EQ(despues.unidad, antes.unidad + 3);
    EXPECT_EQ(despues.unidadKg, antes.unidadKg + 3);
    EXPECT_EQ(despues.articulo, antes.articulo + 3);

    // The new rows hold the codes trimmed; a serial without lot has its own row.
    EXPECT_EQ(suma("SELECT 1 AS X FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '100155' AND IdDeposito = '2'"
                   " AND NroLote = 'L01' AND IdPosicion IS NULL AND LENGTH(NroLote) = 3 AND LENGTH(IdDeposito) = 1"
                   " AND NroSerie IS NULL"),
              1);
    movimiento("IR  ", "300001", "1", "NULL", "'DRC-0009 '", "NULL", 1);
    EXPECT_EQ(suma("SELECT CANTIDAD AS X FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '300001' AND NroSerie = 'DRC-0009'"
                   " AND NroLote IS NULL AND IdPosicion IS NULL"),
              1);
    // Without a unit the article's own unit takes it.
    EXPECT_EQ(saldos("300001", "1", "", "UN").unidad, 5);

    // A movement without lot or serial leaves the lots alone; one without article or warehouse
    // moves nothing.
    const double lotes = suma("SELECT CANTIDAD AS X FROM STK_SERIES_Y_LOTES");
    movimiento("IR  ", "100001", "1", "NULL", "'  '", "'UN'", 4);
    movimiento("IR  ", "", "1", "'L01'", "NULL", "'UN'", 4);
    EXPECT_EQ(suma("SELECT CANTIDAD AS X FROM STK_SERIES_Y_LOTES"), lotes);
}

// The demo's opening stock is a voucher of incoming movements; its lots have balances from them.
TEST_F(SaldosMovimientosTest, DemoOpeningStockGivesTheLotsTheirBalances)
{
    EXPECT_EQ(saldos("400001", "1", "TA2412", "UN"), (Saldos{25, 0, 65, 65, 75}));
    EXPECT_EQ(saldos("400001", "3", "TA2412", "UN").lote, 10);
    EXPECT_EQ(saldos("400002", "2", "", "KG"), (Saldos{0, 0, 18.6, 6, 18.6}));
    EXPECT_EQ(suma("SELECT CANTIDAD AS X FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '400004' AND IdDeposito = '1'"), 2);
}

TEST_F(SaldosMovimientosTest, RolledBackMovementsLeaveTheBalancesAsTheyWere)
{
    const Saldos antes = saldos("100155", "2", "L01", "UN");
    gDB->gCnn.BeginTrans();
    movimiento("IR  ", "100155", "2", "'L01'", "NULL", "'UN'", 5, "5");
    movimiento("IR  ", "100155", "2", "'L01'", "NULL", "'UN'", 7, "7");
    EXPECT_EQ(saldos("100155", "2", "L01", "UN").articulo, antes.articulo + 12);
    gDB->gCnn.RollbackTrans();
    EXPECT_EQ(saldos("100155", "2", "L01", "UN"), antes);
}

// A movement going out takes from the very rows that hold its lot or serial, position by position
// (the stock in no position last), and leaves no row below zero: a lot gives no more than it holds.
TEST_F(SaldosMovimientosTest, OutgoingMovementsTakeFromTheRowsThatHoldTheStock)
{
    const auto filas = [&](const std::string& articulo) {
        return columnOf("SELECT IFNULL(TRIM(NroLote), '') || '/' || IFNULL(TRIM(NroSerie), '') || '/' || "
                        "IFNULL(IdPosicion, '-') || '=' || printf('%g', CANTIDAD) FROM STK_SERIES_Y_LOTES WHERE "
                        "IDARTICULO = '" + articulo + "' AND IdDeposito = '2' ORDER BY NroLote, NroSerie, IdPosicion");
    };
    movimiento("RM  ", "100156", "2", "'L2406'", "NULL", "'UN'", -40);
    movimiento("RM  ", "100156", "2", "'L2407'", "NULL", "'UN'", -5);
    EXPECT_EQ(filas("100156"), (std::vector<std::string>{"L2406//F=0", "L2407//F=1", "L2407//F01=30"}));
    // Beyond the lot's stock nothing is taken; all of it empties its rows; what comes in lands on the
    // row without position.
    EXPECT_THROW(movimiento("RM  ", "100156", "2", "'L2407'", "NULL", "'UN'", -33), std::exception);
    EXPECT_EQ(filas("100156"), (std::vector<std::string>{"L2406//F=0", "L2407//F=1", "L2407//F01=30"}));
    movimiento("RM  ", "100156", "2", "'L2407'", "NULL", "'UN'", -31);
    movimiento("IR  ", "100156", "2", "'L2407'", "NULL", "'UN'", 3);
    EXPECT_EQ(filas("100156"), (std::vector<std::string>{"L2406//F=0", "L2407//-=3", "L2407//F=0", "L2407//F01=0"}));
    // All a lot holds goes out in parts, whatever the sum of the parts leaves in the last binary digit.
    movimiento("IR  ", "100156", "2", "'L9'", "NULL", "'UN'", 0.3);
    movimiento("RM  ", "100156", "2", "'L9'", "NULL", "'UN'", -0.1);
    movimiento("RM  ", "100156", "2", "'L9'", "NULL", "'UN'", -0.2);
    movimiento("IR  ", "100154", "2", "'L2405C'", "NULL", "'UN'", 2);
    movimiento("RM  ", "100154", "2", "'L2405C'", "NULL", "'UN'", -19);
    EXPECT_EQ(filas("100154"), (std::vector<std::string>{"L2405C//-=1", "L2405C//F01=0"}));
}

// A serial is one unit in a warehouse: the store refuses a movement that would leave it at two or
// below none, whatever wrote it, and keeps every balance as it was.
TEST_F(SaldosMovimientosTest, ASerialNeverHoldsTwoUnitsNorLessThanNone)
{
    const struct {
        const char* caso;
        const char* serie;
        double cantidad;
    } casos[] = {
        {"in stock, coming in", "'BRC-1001'", 1},
        {"not in stock, going out", "'BRC-1009'", -1},
        {"two units coming in", "'BRC-1009'", 2},
        {"two units going out", "'BRC-1002'", -2},
    };
    const std::string todo = "SELECT printf('%g', SUM(CANTIDAD)) FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '300002'";
    const std::vector<std::string> antes = columnOf(todo);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_THROW(movimiento("AJP ", "300002", "1", "'B2405'", c.serie, "'UN'", c.cantidad), std::exception);
        EXPECT_EQ(columnOf(todo), antes);
    }
    // Sold and returned, a unit is one unit again; with serials typed as serial*quantity a serial
    // names a stack.
    movimiento("RM  ", "300002", "1", "'B2405'", "'BRC-1001'", "'UN'", -1);
    movimiento("NC  ", "300002", "1", "'B2405'", "'BRC-1001'", "'UN'", 1);
    EXPECT_EQ(columnOf("SELECT printf('%g', SUM(CANTIDAD)) FROM STK_SERIES_Y_LOTES WHERE NroSerie = 'BRC-1001'"),
              (std::vector<std::string>{"1"}));
    EXPECT_THROW(movimiento("NC  ", "300002", "1", "'B2405'", "'BRC-1001'", "'UN'", 1), std::exception);
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'ART_FormatoSerieAsterisco'");
    movimiento("AJP ", "300002", "1", "'B2405'", "'BRC-1001'", "'UN'", 2);
    EXPECT_THROW(movimiento("RM  ", "300002", "1", "'B2405'", "'BRC-1001'", "'UN'", -4), std::exception);
}

} // namespace
} // namespace kvo::test
