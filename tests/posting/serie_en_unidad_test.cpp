// A serial is one unit of its article: a line may carry serials only in a unit that holds exactly
// one of the article's. The rule the capture checks a typed unit or serial by, read as posting reads
// a line's unit. On the demo data, where the water dispenser 300001 is counted in UN, by serials.
#include "PostingFixture.h"
#include "dbgrid/GridModel.h"
#include "platform/Caracter255.h"
#include "platform/GrillasComprobante.h"
#include "posting/LineaPosteada.h"
#include <gtest/gtest.h>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

class SerieEnUnidadTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        // A box of 12, a piece that is one unit, and a pack that one unit is one of (either way round).
        exec("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES "
             "('300001', 'CJ', 'UN', 12), ('300001', 'PZ', 'UN', 1), ('300001', 'UN', 'PQ', 1), "
             "('300001', 'MD', 'UN', 0.5)");
    }
};

// Each unit of the line against the article's: its own (blank, in any case) and one whose
// equivalence is 1 either way round carry serials; a box of 12, half a unit and a unit with no
// equivalence do not, and the refusal names the line, the article, the serial (when there is one)
// and both units.
TEST_F(SerieEnUnidadTest, OnlyAUnitHoldingOneOfTheArticlesCarriesSerials)
{
    const struct {
        const char* unidad;
        bool una;
        const char* enLinea;   // the unit the refusal names
    } casos[] = {
        {"", true, "UN"},  {"UN", true, "UN"}, {"un ", true, "un"}, {"PZ", true, "PZ"},
        {"PQ", true, "PQ"}, {"CJ", false, "CJ"}, {"MD", false, "MD"}, {"BL", false, "BL"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("unidad '") + c.unidad + "'");
        const LineaPosteada l = lineaEnUnidad("300001", c.unidad);
        EXPECT_EQ(l.unidad, c.enLinea);
        EXPECT_EQ(l.unidadArticulo, "UN");
        EXPECT_EQ(l.unaUnidadDelArticulo(), c.una);
        if (c.una) {
            EXPECT_EQ(l.rechazoSerie(3, "DRC-0099"), std::nullopt);
            continue;
        }
        const std::string razon = std::string(" en ") + c.enLinea + ", pero una serie es una UN, la unidad del "
                                  "artículo: cargue la línea en UN y una serie por unidad.";
        EXPECT_EQ(l.rechazoSerie(3, " DRC-0099 "), "La línea 3 (artículo 300001) lleva la serie DRC-0099" + razon);
        EXPECT_EQ(l.rechazoSerie(3, ""), "La línea 3 (artículo 300001) está" + razon);
    }
}

// The serial a line carries first, as the capture leaves its lists: typed coming in (the serials'
// column), chosen from stock ("lot ÿ serial" in the lots' column, the quantities beside them), or
// typed over a cell; nothing for an article not by serials, one by sizes, or blank cells.
TEST_F(SerieEnUnidadTest, TheFirstSerialALineCarriesIsReadFromEitherList)
{
    const std::string y(kCaracter255);
    const struct {
        const char* caso;
        const char *serie, *talle;
        std::string lotes, series;
        int columna;
        std::string tecleado;
        std::string primera;
    } casos[] = {
        {"typed in", "-1", "0", "", "|DRC-0099|DRC-0100|", -1, "", "DRC-0099"},
        {"typed with lots, the first blank", "-1", "0", "|B1|B1|", "|-| S2 |", -1, "", "S2"},
        {"chosen from stock", "-1", "0", "|B2405" + y + "|B2406" + y + "BRC-1003|", "|1|1|", -1, "", "BRC-1003"},
        {"chosen lots without serial", "-1", "0", "|L1" + y + "|", "|5|", -1, "", ""},
        {"blank cells", "-1", "0", "|-|", "|-| |", -1, "", ""},
        {"not by serials", "0", "0", "", "|DRC-0099|", -1, "", ""},
        {"by sizes", "-1", "-1", "|M|L|", "|2|1|", -1, "", ""},
        {"a serial typed over its cell", "-1", "0", "", "", A::AuxNroSerie, "DRC-7", "DRC-7"},
        {"its serials typed away", "-1", "0", "", "|DRC-0099|", A::AuxNroSerie, "", ""},
        {"a choice typed over the lots", "-1", "0", "", "|1|", A::AuxNroLote, "|" + y + "DRC-0001|", "DRC-0001"},
        {"the flag typed off", "-1", "0", "", "|DRC-0099|", A::AuxPideSerie, "0", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        GridModel g(3, A::Columnas, 1, 0);
        g.setTextMatrix(2, A::AuxPideSerie, c.serie);
        g.setTextMatrix(2, A::AuxPideTalle, c.talle);
        g.setTextMatrix(2, A::AuxNroLote, c.lotes);
        g.setTextMatrix(2, A::AuxNroSerie, c.series);
        EXPECT_EQ(primeraSerie(g, 2, c.columna, c.tecleado), c.primera);
    }
}

} // namespace
} // namespace kvo::test
