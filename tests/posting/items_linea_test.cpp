// The lot, serial and size items of a grid line.
#include "app/Formato.h"
#include "dbgrid/GridModel.h"
#include "platform/Caracter255.h"
#include "platform/GrillasComprobante.h"
#include "posting/ItemsLinea.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

namespace kvo::test {
namespace {

KVO_TESTS_WITHOUT_QT;

namespace col = GrillaArticulos;

const std::string Y(kCaracter255);

struct Linea {
    std::string cantidad;
    std::string lotes;       // column 21
    std::string series;      // column 22
    std::string pideSerie;   // column 19
    std::string pideTalle;   // column 61
    std::string perecedero;  // column 46
};

// "lot/serial/quantity" of each item, lot and serial trimmed.
std::string items(GridModel& g, const PasadaItems& pasada)
{
    std::string out;
    for (const ItemLinea& it : itemsDeLinea(g, 1, pasada)) {
        EXPECT_EQ(it.lote.size(), 25u);
        EXPECT_EQ(it.serie.size(), 25u);
        char cantidad[32];
        std::snprintf(cantidad, sizeof cantidad, "%g", it.cantidadItem);
        out += (out.empty() ? "" : " ") + std::string(recorta(it.lote)) + "/" + std::string(recorta(it.serie)) + "/" +
               cantidad;
    }
    return out;
}

void carga(GridModel& g, const Linea& l)
{
    g.setTextMatrix(1, col::IdArticulo, "A1");
    g.setTextMatrix(1, col::Cantidad, l.cantidad);
    g.setTextMatrix(1, col::AuxNroLote, l.lotes);
    g.setTextMatrix(1, col::AuxNroSerie, l.series);
    g.setTextMatrix(1, col::AuxPideSerie, l.pideSerie);
    g.setTextMatrix(1, col::AuxPideTalle, l.pideTalle);
    g.setTextMatrix(1, col::Auxesperecedero, l.perecedero);
}

TEST(ItemsLinea, OutgoingItemsTakeTheirLotSerialAndQuantityFromTheLists)
{
    struct Caso {
        Linea linea;
        std::string esperado;
    };
    const Caso casos[] = {
        {{"5", "|A|B|", "|2|3|", "0", "0", ""}, "A//2 B//3"},
        // A zero quantity gives its item back.
        {{"5", "|A|B|", "|2|0|", "0", "0", ""}, "A//2"},
        {{"4", "|A" + Y + "S1|", "|4|", "0", "0", ""}, "A/S1/4"},
        {{"4", "|A|", "|4|", "0", "0", ""}, "A//4"},
        // No list: one item of the whole line.
        {{"5", "", "", "0", "0", ""}, "//5"},
        // A lot named twice posts each of its quantities.
        {{"5", "|A|A|", "|2|3|", "0", "0", ""}, "A//2 A//3"},
        // Size codes: the one trailing character 255 of the capture is dropped, nothing else.
        {{"2", "|M1" + Y + "|", "|2|", "0", "1", ""}, "M1//2"},
        {{"2", "|M1|", "|2|", "0", "1", ""}, "M1//2"},
        // Several items in another unit each keep their own quantity.
        {{"5", "|A|B|", "|1.5|3.5|", "0", "0", ""}, "A//1.5 B//3.5"},
    };
    for (const Caso& c : casos) {
        GridModel g(2, col::Columnas, 1, 0);
        carga(g, c.linea);
        EXPECT_EQ(items(g, {-1, false, ""}), c.esperado) << c.linea.lotes << " " << c.linea.series;
    }
}

TEST(ItemsLinea, OutgoingLineWithABlankSizeCellGetsZeroWrittenAndIsNotBySize)
{
    GridModel g(2, col::Columnas, 1, 0);
    carga(g, {"2", "|M1|", "|2|", "0", " ", ""});
    EXPECT_EQ(items(g, {-1, false, ""}), "M1//2");
    EXPECT_EQ(g.TextMatrix(1, col::AuxPideTalle), "0");

    // An incoming line reads the blank cell as size codes and leaves it alone.
    carga(g, {"5", "|M|L|", "|2|3|", "0", "", ""});
    EXPECT_EQ(items(g, {1, false, ""}), "M//2 L//3");
    EXPECT_EQ(g.TextMatrix(1, col::AuxPideTalle), "");
}

struct CasoEntrada {
    Linea linea;
    std::string loteFijo;
    std::string esperado;
};

template <size_t N>
void entradas(const CasoEntrada (&casos)[N])
{
    for (const CasoEntrada& c : casos) {
        GridModel g(2, col::Columnas, 1, 0);
        carga(g, c.linea);
        EXPECT_EQ(items(g, {1, false, c.loteFijo}), c.esperado) << c.linea.lotes << " " << c.linea.series;
    }
}

TEST(ItemsLinea, IncomingItemsBySerialSizeLotAndFixedLot)
{
    const CasoEntrada casos[] = {
        // Serials: one unit each, a repeated serial posted twice.
        {{"3", "", "|S1|S2|S3|", "-1", "0", "0"}, "", "/S1/1 /S2/1 /S3/1"},
        {{"3", "", "|S1|S1|S2|", "-1", "0", "0"}, "", "/S1/1 /S1/1 /S2/1"},
        {{"2", "", "|L1" + Y + "S1|L2" + Y + "S2|", "-1", "0", "0"}, "", "L1/S1/1 L2/S2/1"},
        {{"2", "|L1|L1|", "|S1|S2|", "-1", "0", "0"}, "", "L1/S1/1 L1/S2/1"},
        // A return (a negative incoming line): each serial takes its unit back.
        {{"-2", "", "|S1|S2|", "-1", "0", "0"}, "", "/S1/-1 /S2/-1"},
        {{"-2", "|L1|L1|", "|S1|S2|", "-1", "0", "0"}, "", "L1/S1/-1 L1/S2/-1"},
        // The fixed lot where the line has none.
        {{"4", "", "", "0", "0", "0"}, "L7", "L7//4"},
        {{"2", "", "|S1|S2|", "-1", "0", "0"}, "L7", "L7/S1/1 L7/S2/1"},
        // Size codes with their quantities; a size code joined to something keeps only the code.
        {{"5", "|M|L|", "|2|3|", "0", "1", "0"}, "", "M//2 L//3"},
        {{"5", "|M" + Y + "x|L|", "|2|0|", "0", "1", "0"}, "", "M//2"},
        // Lots by unit: repeated lots by position; a single distinct lot moves the whole line.
        {{"3", "|A|A|B|", "", "0", "0", "0"}, "", "A//1 A//1 B//1"},
        {{"3", "|A|A|A|", "", "0", "0", "0"}, "", "A//3"},
        // A perishable line takes its lot cell whole as its lot; a list of its lots, lot by lot.
        {{"3", "V2701", "", "0", "0", "-1"}, "", "V2701//3"},
        {{"3", "|V2701|V2701|V2702|", "", "0", "0", "-1"}, "", "V2701//1 V2701//1 V2702//1"},
        {{"3", "|V2701|V2701|V2701|", "", "0", "0", "-1"}, "", "V2701//3"},
        // Its one lot, whole, is every serial's.
        {{"2", "V2701", "|S1|S2|", "-1", "0", "-1"}, "", "V2701/S1/1 V2701/S2/1"},
        {{"1", "|A|B|", "", "0", "1", "-1"}, "", "|A|B|//1"},
    };
    entradas(casos);
}

// The items of a line never multiply its quantity.
TEST(ItemsLinea, IncomingItemsAddUpToTheLine)
{
    const CasoEntrada casos[] = {
        // Past the last lot item: one unit each, the last the rest.
        {{"4", "|A|B|", "", "0", "0", "0"}, "", "A//1 B//1 //1 //1"},
        {{"3.5", "|A|B|", "", "0", "0", "0"}, "", "A//1 B//1 //1 //0.5"},
        {{"3", "|A|B|", "", "0", "0", "0"}, "L7", "A//1 B//1 L7//1"},
        // Serials on a line that does not ask for them: still one unit each.
        {{"3", "", "|S1|S2|", "0", "0", "0"}, "", "/S1/1 /S2/1 //1"},
        // Fewer units than lots: the items stop at the line's quantity.
        {{"2", "|A|B|C|", "", "0", "0", "0"}, "", "A//1 B//1"},
        // A perishable line by size codes: the items share the line instead of each taking it.
        {{"3", "|A|B|", "", "0", "1", "1"}, "", "|A|B|//1 |A|B|//2"},
    };
    entradas(casos);
}

// The incoming pass of a transfer posts what its outgoing pass took: the same lots, serials and
// quantities, never a quantity text as a serial.
TEST(ItemsLinea, TransferIncomingPassMirrorsTheOutgoingOne)
{
    for (const std::string pideSerie : {"0", "-1"}) {
        GridModel g(2, col::Columnas, 1, 0);
        carga(g, {"3", "|A" + Y + "S1|B|", "|1|2|", pideSerie, "0", "0"});
        const std::string salida = items(g, {-1, true, ""});
        EXPECT_EQ(salida, "A/S1/1 B//2");
        EXPECT_EQ(items(g, {1, true, "L9"}), salida);
    }
}

} // namespace
} // namespace kvo::test
