// A voucher's lot items posted end to end: the movements and the balances they move.
#include "ActualizaStockFixture.h"
#include "platform/GrillasComprobante.h"

namespace kvo::test {
namespace {

using namespace GrillaArticulos;

class ItemsPostingTest : public ActualizaStockFixture {
protected:
    // "warehouse|lot|serial|quantity" of each movement of the voucher, codes trimmed.
    std::vector<std::string> filas(const std::string& tc)
    {
        return columna("SELECT TRIM(IdDeposito) || '|' || IFNULL(TRIM(NroLote), 'NULL') || '|' || "
                       "IFNULL(TRIM(NroSerie), 'NULL') || '|' || Cantidad FROM V_MV_STOCK WHERE TC = '" + tc +
                       "' ORDER BY Secuencia");
    }
    // "warehouse|lot|quantity" of the article's lot balances without position.
    std::vector<std::string> lotes(const std::string& articulo)
    {
        return columna("SELECT IdDeposito || '|' || NroLote || '|' || CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '" +
                       articulo + "' AND IdPosicion IS NULL ORDER BY IdDeposito, NroLote");
    }
};

// The incoming pass of a transfer brings into the destination the same lots and quantities that
// the outgoing pass took, never a quantity as a serial.
TEST_F(ItemsPostingTest, TransferMovesEachLotsOwnQuantity)
{
    grilla(1);
    linea(1, "A1", "5");
    celda(1, AuxNroLote, "|L1|L2|");
    celda(1, AuxNroSerie, "|2|3|");
    existencia("A1", "1", "L1", 2);
    existencia("A1", "1", "L2", 3);
    ParametrosActualizaStock p = transferencia();
    posta(p);
    ASSERT_FALSE(p.HayError);
    EXPECT_EQ(filas("TR"), (std::vector<std::string>{"1|L1|NULL|-2.0", "1|L2|NULL|-3.0", "2|L1|NULL|2.0", "2|L2|NULL|3.0"}));
    EXPECT_EQ(lotes("A1"), (std::vector<std::string>{"1|L1|0.0", "1|L2|0.0", "2|L1|2.0", "2|L2|3.0"}));
    EXPECT_EQ(columna("SELECT STOCK FROM STK_SALDOS_ARTICULOS WHERE IDARTICULO = 'A1'"), std::vector<std::string>{"0"});
}

// An incoming line of more units than lot items: one unit per lot, then one per unit without lot,
// so that the movements and the balance add up to the line.
TEST_F(ItemsPostingTest, IncomingLineOfMoreUnitsThanLotsAddsUpToItsQuantity)
{
    grilla(1);
    linea(1, "A2", "4");
    celda(1, AuxNroLote, "|A|B|");
    ParametrosActualizaStock p = parametros("IR");
    p.IdDeposito = "1";
    posta(p);
    ASSERT_FALSE(p.HayError);
    EXPECT_EQ(filas("IR"), (std::vector<std::string>{"1|A|NULL|1.0", "1|B|NULL|1.0", "1|NULL|NULL|1.0", "1|NULL|NULL|1.0"}));
    EXPECT_EQ(lotes("A2"), (std::vector<std::string>{"1|A|1.0", "1|B|1.0"}));
    EXPECT_EQ(columna("SELECT STOCK FROM STK_SALDOS_ARTICULOS WHERE IDARTICULO = 'A2'"), std::vector<std::string>{"4"});
}

// A line that asks for serials but lists only lots moves one unit per lot and the last lot the
// rest, perishable or not (a list of lots is never one lot named by the list): never fewer units
// than the line.
TEST_F(ItemsPostingTest, LotsOfALineAskingForSerialsAddUpToItsQuantity)
{
    struct Caso {
        const char* perecedero;
        std::vector<std::string> movimientos;
    };
    const Caso casos[] = {
        {"0", {"1|A|NULL|1.0", "1|B|NULL|2.0"}},
        {"-1", {"1|A|NULL|1.0", "1|B|NULL|2.0"}},
    };
    int numero = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.perecedero);
        exec("DELETE FROM V_MV_STOCK");
        grilla(1);
        linea(1, "A2", "3");
        celda(1, AuxPideSerie, "-1");
        celda(1, Auxesperecedero, k.perecedero);
        celda(1, AuxNroLote, "|A|B|");
        ParametrosActualizaStock p = parametros("IR", "00010000000" + std::to_string(++numero) + "X");
        p.IdDeposito = "1";
        posta(p);
        ASSERT_FALSE(p.HayError);
        EXPECT_EQ(filas("IR"), k.movimientos);
    }
}

} // namespace
} // namespace kvo::test
