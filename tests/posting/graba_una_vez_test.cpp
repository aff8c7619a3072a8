// A voucher's movements are written once, and what a posting takes from a lot or serial is what it
// holds at that moment: checked in the posting, refused by the store whatever writes it.
#include "ActualizaStockFixture.h"
#include "platform/Caracter255.h"
#include "platform/GrillasComprobante.h"

namespace kvo::test {
namespace {

using namespace GrillaArticulos;

class GrabaUnaVezTest : public ActualizaStockFixture {
protected:
    std::vector<std::string> todos()
    {
        return columna("SELECT TRIM(TC) || '|' || IDCOMPROBANTE || '|' || Secuencia || '|' || printf('%g', Cantidad) "
                       "FROM V_MV_STOCK ORDER BY TC, IDCOMPROBANTE, Secuencia");
    }
};

// Who may write more movements under a voucher's number: a transfer writes its two sides in one
// call, a caller's SecuenciaFija goes on after the stored ones (adding to the voucher's entry,
// written by the first posting); a production order posts again only what it did not post (here
// nothing); any other posting of a number that has movements is refused by its number, at once or
// as a batch, and nothing is written or gathered.
TEST_F(GrabaUnaVezTest, AVoucherPostsOnceUnlessItGoesOnAfterItsStoredMovements)
{
    // Deliveries, with their contra account, of articles with an inventory account: each posting has
    // its entry.
    config("MotivoStockDefault", "1");
    exec("UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.1.05.01' WHERE IDARTICULO IN ('A1', 'A2')");
    sesionDeAsiento();
    const struct {
        const char* caso;
        const char* tc;
        float secuenciaFija;
        bool transferencia;
        bool posta;
        int movimientos;   // of the voucher after the second posting
    } casos[] = {
        {"a delivery note again", "RM", 0, false, false, 2},
        {"a delivery note again after its first movement only", "RM", 1, false, false, 2},
        {"a delivery note going on after its movements", "RM", 2, false, true, 4},
        {"a transfer's two sides, then again", "TR", 0, true, false, 4},
        {"a production order posted again", "OP", 0, false, false, 2},
    };
    for (bool lote : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (lote ? ", en lote" : ""));
            exec("DELETE FROM V_MV_STOCK");
            grilla(2);
            linea(1, "A1", "2");
            linea(2, "A2", "1");
            exec("DELETE FROM MV_ASIENTOS");
            ParametrosActualizaStock p = c.transferencia ? transferencia() : parametros(c.tc);
            posta(p);
            ASSERT_FALSE(p.HayError);
            const std::vector<std::string> antes = todos();
            ASSERT_NE(columna("SELECT COUNT(*) FROM MV_ASIENTOS"), std::vector<std::string>{"0"});

            grilla(2);
            linea(1, "A1", "2");
            linea(2, "A2", "1");
            ParametrosActualizaStock otra = c.transferencia ? transferencia() : parametros(c.tc);
            otra.SecuenciaFija = c.secuenciaFija;
            otra.GeneraSentenciaSQL = lote;
            if (!c.posta)
                user_->expectMessage(std::string("El comprobante ") + c.tc +
                                     " 000100000001X ya tiene grabado su stock: no se graba dos veces.");
            posta(otra);
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_EQ(otra.HayError, !c.posta);
            if (!c.posta) {
                EXPECT_EQ(otra.SQLTemp, "");
                EXPECT_EQ(todos(), antes);
                continue;
            }
            if (lote)
                EXPECT_FALSE(fallaLote(otra.SQLTemp));
            EXPECT_EQ(movimientos(c.tc).size(), static_cast<size_t>(c.movimientos));
        }
}

// Two batches gathered for one number before either runs: the first one writes, the store refuses
// the second by its sequence numbers and keeps nothing of it.
TEST_F(GrabaUnaVezTest, TwoBatchesOfOneVoucherWriteOnce)
{
    grilla(1);
    linea(1, "A1", "2");
    ParametrosActualizaStock primera = parametros("RM"), segunda = parametros("RM");
    primera.GeneraSentenciaSQL = segunda.GeneraSentenciaSQL = true;
    posta(primera);
    posta(segunda);
    ASSERT_FALSE(primera.HayError || segunda.HayError);
    EXPECT_FALSE(fallaLote(primera.SQLTemp));
    const std::vector<std::string> antes = todos(), saldosAntes = saldos();
    std::string error;
    EXPECT_TRUE(fallaLote(segunda.SQLTemp, &error));
    EXPECT_NE(error.find("El comprobante ya tiene grabado su stock: no se graba dos veces."), std::string::npos) << error;
    EXPECT_EQ(todos(), antes);
    EXPECT_EQ(saldos(), saldosAntes);
}

// A choice made earlier is checked against the stock of the moment: a lot or serial that holds
// less than the line takes refuses the posting, naming the line, the lot or serial and what is
// left; nothing of the voucher is written or gathered. A batch counts what its own earlier lines
// take.
TEST_F(GrabaUnaVezTest, ALotOrSerialTakenBeyondItsStockIsRefusedNamingTheLine)
{
    const struct {
        const char* caso;
        std::vector<std::pair<std::string, std::string>> lineas;   // lots and their quantities, one line each
        const char* mensaje;   // empty: posted
        bool talle = false;    // the lines are by sizes
    } casos[] = {
        {"all the lot holds", {{"|L1|", "|3|"}}, ""},
        {"all the lot holds, named in small letters", {{"|l1|", "|3|"}}, ""},
        {"more than the lot holds", {{"|L1|", "|4|"}},
         "La línea 1 (artículo A1): el lote L1 tiene 3 en el depósito 1 y la línea saca 4."},
        {"two lines of one lot, all it holds together", {{"|L1|", "|1|"}, {"|L1|", "|2|"}}, ""},
        {"two lines of one lot, more than it holds together", {{"|L2|L1|", "|1|2|"}, {"|L1|", "|2|"}},
         "La línea 2 (artículo A1): el lote L1 tiene 1 en el depósito 1 y la línea saca 2."},
        {"a serial no longer in stock", {{"|B1" + std::string(kCaracter255) + "S2|", "|1|"}},
         "La línea 1 (artículo A1): la serie S2 del lote B1 tiene 0 en el depósito 1 y la línea saca 1."},
        {"a serial without lot no longer in stock", {{"|" + std::string(kCaracter255) + "S3|", "|1|"}},
         "La línea 1 (artículo A1): la serie S3 tiene 0 en el depósito 1 y la línea saca 1."},
        {"a lot named with an apostrophe", {{"|L'4|", "|2|"}},
         "La línea 1 (artículo A1): el lote L'4 tiene 1 en el depósito 1 y la línea saca 2."},
        {"a size taken beyond its stock", {{"|M" + std::string(kCaracter255) + "|", "|2|"}},
         "La línea 1 (artículo A1): el talle M tiene 1 en el depósito 1 y la línea saca 2.\r\nElija de nuevo sus "
         "talles. No se grabó el stock.",
         true},
    };
    existencia("A1", "1", "L1", 3);
    existencia("A1", "1", "L2", 5);
    existencia("A1", "1", "M", 1);
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, CANTIDAD) VALUES "
         "('A1', '1', 'B1', 'S1', 1), ('A1', '1', 'B1', 'S2', 0), ('A1', '1', NULL, 'S3', 0), ('A1', '1', 'L''4', NULL, 1)");
    for (bool lote : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (lote ? ", en lote" : ""));
            const std::vector<std::string> antes = saldos();
            exec("DELETE FROM V_MV_STOCK");
            grilla(static_cast<int>(c.lineas.size()));
            int fila = 0;
            for (const auto& [lotes, cantidades] : c.lineas) {
                ++fila;
                int total = 0;
                for (char ch : cantidades)
                    total += ch >= '0' && ch <= '9' ? ch - '0' : 0;
                linea(fila, "A1", std::to_string(total));
                celda(fila, AuxNroLote, lotes);
                celda(fila, AuxNroSerie, cantidades);
                celda(fila, AuxPideTalle, c.talle ? "1" : "0");
            }
            const bool refusada = *c.mensaje != '\0';
            if (refusada)
                user_->expectMessage(c.mensaje);
            ParametrosActualizaStock p = parametros("RM");
            p.GeneraSentenciaSQL = lote;
            posta(p);
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_EQ(p.HayError, refusada);
            if (refusada) {
                EXPECT_EQ(p.SQLTemp, "");
                EXPECT_EQ(todos(), std::vector<std::string>{});
                EXPECT_EQ(saldos(), antes);
                continue;
            }
            if (lote)
                EXPECT_FALSE(fallaLote(p.SQLTemp));
            EXPECT_EQ(columna("SELECT printf('%g', SUM(CANTIDAD)) FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'A1' "
                              "AND NroLote = 'L1'"),
                      std::vector<std::string>{"0"});
            // Given back for the next case.
            exec("UPDATE STK_SERIES_Y_LOTES SET CANTIDAD = 3 WHERE IDARTICULO = 'A1' AND NroLote = 'L1'");
        }
}

// What a voucher's earlier line brings into a lot or serial (a line returned, its quantity below
// zero) is there for its later lines to take, in a batch as at once.
TEST_F(GrabaUnaVezTest, ALaterLineTakesWhatAnEarlierLineOfTheVoucherBroughtIn)
{
    existencia("A1", "1", "L1", 1);
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "at once");
        exec("DELETE FROM V_MV_STOCK");
        exec("UPDATE STK_SERIES_Y_LOTES SET CANTIDAD = 1 WHERE IDARTICULO = 'A1' AND NroLote = 'L1'");
        grilla(2);
        linea(1, "A1", "-2");
        celda(1, AuxNroLote, "|L1|");
        celda(1, AuxNroSerie, "|-2|");
        linea(2, "A1", "3");
        celda(2, AuxNroLote, "|L1|");
        celda(2, AuxNroSerie, "|3|");
        ParametrosActualizaStock p = parametros("RM");
        p.GeneraSentenciaSQL = lote;
        posta(p);
        EXPECT_TRUE(user_->allAnswered());
        ASSERT_FALSE(p.HayError);
        if (lote)
            EXPECT_FALSE(fallaLote(p.SQLTemp));
        EXPECT_EQ(todos(), (std::vector<std::string>{"RM|000100000001X|1|2", "RM|000100000001X|2|-3"}));
        EXPECT_EQ(columna("SELECT printf('%g', SUM(CANTIDAD)) FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'A1' "
                          "AND NroLote = 'L1'"),
                  std::vector<std::string>{"0"});
    }
}

// Two serials of one lot are two stocks: each item is checked against its own, in a batch as at
// once, and what one takes leaves the other's alone.
TEST_F(GrabaUnaVezTest, TwoSerialsOfOneLotAreEachCheckedAgainstTheirOwnStock)
{
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, CANTIDAD) VALUES "
         "('A1', '1', 'B''1', 'S1 ', 1), ('A1', '1', 'B''1', 'S4', 1)");
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "at once");
        grilla(1);
        linea(1, "A1", "2");
        celda(1, AuxNroLote, "|B'1" + std::string(kCaracter255) + "s1|B'1" + std::string(kCaracter255) + "S4|");
        celda(1, AuxNroSerie, "|1|1|");
        celda(1, AuxPideTalle, "0");
        ParametrosActualizaStock p = parametros("RM");
        p.SucNroLetra = lote ? "000100000002X" : "000100000001X";
        p.GeneraSentenciaSQL = lote;
        posta(p);
        EXPECT_TRUE(user_->allAnswered());
        ASSERT_FALSE(p.HayError);
        if (lote)
            EXPECT_FALSE(fallaLote(p.SQLTemp));
        EXPECT_EQ(columna("SELECT printf('%g', SUM(CANTIDAD)) FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'A1' "
                          "AND NroLote = 'B''1'"),
                  std::vector<std::string>{"0"});
        exec("UPDATE STK_SERIES_Y_LOTES SET CANTIDAD = 1 WHERE IDARTICULO = 'A1' AND NroLote = 'B''1'");
    }
}

} // namespace
} // namespace kvo::test
