// A line of several lots or serials posted whole: each item moves its own share of the line's
// quantity and second-unit figure, the dialogs' blank marker is no lot, a line whose items do not
// add up is refused, and a voucher type missing from the table posts outgoing.
#include "ActualizaStockFixture.h"
#include "platform/Caracter255.h"
#include "platform/GrillasComprobante.h"

namespace kvo::test {
namespace {

using namespace GrillaArticulos;

class LineasPartidasTest : public ActualizaStockFixture {
protected:
    // The voucher's movements as "lot|quantity|second-unit quantity" in sequence order.
    std::vector<std::string> filas(const std::string& tc)
    {
        return columna("SELECT IFNULL(TRIM(NroLote), '') || '|' || printf('%g', Cantidad) || '|' || "
                       "printf('%g', CantidadUD) FROM V_MV_STOCK WHERE TC = '" + tc + "' ORDER BY Secuencia");
    }
};

TEST_F(LineasPartidasTest, EachItemMovesItsShareOfTheLine)
{
    struct Caso {
        const char* nombre;
        const char* tc;
        const char* confirmaUDEquiv;
        std::map<int, std::string> celdas;
        std::vector<std::string> esperado;
        bool transferencia = false;   // out of warehouse 1 (first rows) and into 2
    };
    const Caso casos[] = {
        {"weighable incoming line of 10 kg in two lots",
         "IR",
         "NO",
         {{Cantidad, "2"}, {AuxPesable, "-1"}, {AuxIdUnidadBase, "KG"}, {AuxCantidadUD, "10"}, {AuxNroLote, "|A|B|"}},
         {"A|1|5", "B|1|5"}},
        {"weighable incoming line of 10 kg in three lots: the rounded shares add up to 10",
         "IR",
         "NO",
         {{Cantidad, "3"}, {AuxPesable, "-1"}, {AuxIdUnidadBase, "KG"}, {AuxCantidadUD, "10"}, {AuxNroLote, "|A|B|C|"}},
         {"A|1|3.3333", "B|1|3.3334", "C|1|3.3333"}},
        {"outgoing line in a confirmed equivalent unit, two lots",
         "RM",
         "SI",
         {{Cantidad, "5"}, {CantidadEquiv, "5"}, {IdUnidadEquiv, "BL"}, {AuxNroLote, "|L1|L2|"}, {AuxNroSerie, "|3|2|"}},
         {"L1|-3|-3", "L2|-2|-2"}},
        {"outgoing line of 10 in a confirmed equivalent unit, three lots: the shares add up to 10",
         "RM",
         "SI",
         {{Cantidad, "3"}, {CantidadEquiv, "10"}, {IdUnidadEquiv, "BL"}, {AuxNroLote, "|L1|L2|L3|"},
          {AuxNroSerie, "|1|1|1|"}},
         {"L1|-1|-3.3333", "L2|-1|-3.3334", "L3|-1|-3.3333"}},
        {"outgoing line naming one lot twice",
         "RM",
         "NO",
         {{Cantidad, "5"}, {AuxNroLote, "|L1|L1|"}, {AuxNroSerie, "|3|2|"}},
         {"L1|-3|-3", "L1|-2|-2"}},
        {"outgoing line in boxes with one lot: the line's quantity, whatever its list says",
         "RM",
         "NO",
         {{Cantidad, "2"}, {IdUnidad, "CJ"}, {AuxCoeficiente, "5"}, {AuxNroLote, "|L1|"}, {AuxNroSerie, "|10|"}},
         {"L1|-2|-2"}},
        {"negative incoming line in two lots: each lot takes its unit away",
         "IR",
         "NO",
         {{Cantidad, "-2"}, {AuxNroLote, "|L1|L2|"}},
         {"L1|-1|-1", "L2|-1|-1"}},
        {"negative outgoing line whose lots give negative quantities",
         "RM",
         "NO",
         {{Cantidad, "-2"}, {AuxNroLote, "|L1|L2|"}, {AuxNroSerie, "|-1|-1|"}},
         {"L1|1|1", "L2|1|1"}},
        // A weighable line of 2 units weighing 10 kg: its kilos go out as they came in.
        {"weighable outgoing line of 10 kg in one lot",
         "RM",
         "NO",
         {{Cantidad, "2"}, {AuxPesable, "-1"}, {AuxIdUnidadBase, "KG"}, {AuxCantidadUD, "10"}, {AuxNroLote, "|A|"},
          {AuxNroSerie, "|2|"}},
         {"A|-2|-10"}},
        {"weighable outgoing line of 10 kg in two lots",
         "RM",
         "NO",
         {{Cantidad, "2"}, {AuxPesable, "-1"}, {AuxIdUnidadBase, "KG"}, {AuxCantidadUD, "10"}, {AuxNroLote, "|A|B|"},
          {AuxNroSerie, "|1|1|"}},
         {"A|-1|-5", "B|-1|-5"}},
        {"weighable line of 10 kg in two lots transferred",
         "TR",
         "NO",
         {{Cantidad, "2"}, {AuxPesable, "-1"}, {AuxIdUnidadBase, "KG"}, {AuxCantidadUD, "10"}, {AuxNroLote, "|A|B|"},
          {AuxNroSerie, "|1|1|"}},
         {"A|-1|-5", "B|-1|-5", "A|1|5", "B|1|5"},
         true},
        {"outgoing line in its base unit in two lots: each its own quantity",
         "RM",
         "NO",
         {{Cantidad, "5"}, {AuxCantidadUD, "7"}, {AuxNroLote, "|L1|L2|"}, {AuxNroSerie, "|3|2|"}},
         {"L1|-3|-3", "L2|-2|-2"}},
        // The size item left blank moves its own quantity; the line's figure becomes that item's.
        {"outgoing size-code line with a blank size",
         "RM",
         "NO",
         {{Cantidad, "3"}, {AuxPideTalle, "-1"}, {AuxNroLote, "|M1|-|"}, {AuxNroSerie, "|1|2|"}},
         {"M1|-1|-1", "|-2|-2"}},
        {"transfer of a line in boxes with one lot: the line's quantity both ways",
         "TR",
         "NO",
         {{Cantidad, "2"}, {IdUnidad, "CJ"}, {AuxCoeficiente, "5"}, {AuxNroLote, "|L1|"}, {AuxNroSerie, "|10|"}},
         {"L1|-2|-2", "L1|2|2"},
         true},
        {"the lots dialog's blank marker is no lot",
         "IR",
         "NO",
         {{Cantidad, "3"}, {AuxCantidadUD, "3"}, {AuxNroLote, "|-|L7|-|"}},
         {"|1|1", "L7|1|1", "|1|1"}},
    };
    // The lots the outgoing lines take from hold enough for every case.
    for (const char* lote : {"A", "B", "L1", "L2", "L3", "M1"})
        existencia("A1", "1", lote, 100);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        exec("DELETE FROM V_MV_STOCK");
        config("ConfirmaUDEquiv", c.confirmaUDEquiv);
        grilla(1);
        linea(1, "A1", "1");
        for (const auto& [columna, texto] : c.celdas)
            celda(1, columna, texto);
        ParametrosActualizaStock p = c.transferencia ? transferencia() : parametros(c.tc);
        posta(p);
        ASSERT_FALSE(p.HayError);
        EXPECT_EQ(filas(c.tc), c.esperado);
    }
}

// What the lots and the second unit hold after a weighable line comes in and goes out over two lots,
// and after a negative incoming line.
TEST_F(LineasPartidasTest, EachLotsBalanceMovesByItsShare)
{
    auto lotes = [&] {
        return columna("SELECT NroLote || '|' || printf('%g', CANTIDAD) FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'A1' "
                       "ORDER BY NroLote");
    };
    auto kilos = [&] { return columna("SELECT printf('%g', CantidadUd) FROM STK_STOCK_UDKG WHERE IDARTICULO = 'A1'"); };
    using V = std::vector<std::string>;
    auto pesable = [&](const char* listaCantidades) {
        grilla(1);
        linea(1, "A1", "2");
        celda(1, AuxPesable, "-1");
        celda(1, AuxIdUnidadBase, "KG");
        celda(1, AuxCantidadUD, "10");
        celda(1, AuxNroLote, "|A|B|");
        celda(1, AuxNroSerie, listaCantidades);
    };
    auto postea = [&](const char* tc, const char* numero) {
        ParametrosActualizaStock p = parametros(tc, numero);
        posta(p);
        EXPECT_FALSE(p.HayError) << tc;
    };
    pesable("");
    postea("IR", "000100000001X");
    EXPECT_EQ(lotes(), (V{"A|1", "B|1"}));
    EXPECT_EQ(kilos(), V{"10"});
    pesable("|1|1|");
    postea("RM", "000100000002X");
    EXPECT_EQ(lotes(), (V{"A|0", "B|0"}));
    EXPECT_EQ(kilos(), V{"0"});

    pesable("");
    postea("IR", "000100000003X");
    grilla(1);
    linea(1, "A1", "-2");
    celda(1, AuxNroLote, "|A|B|");
    postea("IR", "000100000004X");
    EXPECT_EQ(lotes(), (V{"A|0", "B|0"}));
}

// Lots left from the article a line held before it was retyped: their quantities are not the line's.
TEST_F(LineasPartidasTest, ALineWhoseItemsDoNotAddUpIsRefusedNamingItAndNothingIsPosted)
{
    const std::string y(kCaracter255);
    for (const char* cantidades : {"|5|0|0|", "|40|36|0|", "|1|1|"}) {
        SCOPED_TRACE(cantidades);
        for (const bool lote : {false, true}) {
            grilla(2);
            linea(1, "A2", "2");
            linea(2, "A1", "3");
            celda(2, AuxNroLote, "|L2406" + y + "|L2407" + y + "|" + y + "|");
            celda(2, AuxNroSerie, cantidades);
            ParametrosActualizaStock p = parametros("RM");
            p.GeneraSentenciaSQL = lote;
            user_->expectMessage("La línea 2 (artículo A1): las cantidades de sus lotes, series o talles no suman la "
                                 "cantidad de la línea.\r\nElija de nuevo sus lotes y series. No se grabó el stock.");
            posta(p);
            EXPECT_TRUE(p.HayError);
            EXPECT_TRUE(p.SQLTemp.empty());
            EXPECT_TRUE(movimientos("RM").empty());
            EXPECT_TRUE(user_->allAnswered());
        }
    }
}

TEST_F(LineasPartidasTest, AVoucherTypeMissingFromTheTablePostsOutgoing)
{
    config("AsientosXStock", "NO");   // the entry would ask the type's sign once more
    grilla(1);
    linea(1, "A1", "2");
    ParametrosActualizaStock p = parametros("ZZ");
    user_->expectMessage("El Tipo de Comprobante informado no existe en la tabla de comprobantes");
    posta(p);
    EXPECT_FALSE(p.HayError);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas("ZZ"), (std::vector<std::string>{"|-2|-2"}));
}

} // namespace
} // namespace kvo::test
