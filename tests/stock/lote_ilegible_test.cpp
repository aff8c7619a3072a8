// Lots and serials posting could not read as the dialog shows them: "-" (the line's blank cell) and
// any text holding the character 255 (which joins a lot and its serial in the line) are refused in
// their cell, by row and text, and nothing reaches the grid.
#include "StockFixture.h"
#include "platform/Caracter255.h"
#include "stock/FrmCargaLotesySeries.h"
#include "stock/FrmLoteyPosicion.h"

namespace kvo::test {
namespace {

// Drives the lots and series dialog straight through its fields and handlers, one fresh dialog for
// each row of a table. The mode picks the fields to set, CargaDatos builds the grid from them,
// MsflexGridEdt opens the editor on the chosen cell, and Enter in TxtEdit_KeyDown runs the check.
// A refused text must leave the editor open and the cell as it was, while an accepted one must
// only leave the invalid flag down.
const std::string y(kCaracter255);

class LoteIlegible : public StockFixture {
protected:
    void SetUp() override
    {
        // With lot LA as the only stock inserted for warehouse 9, the choice grid has LA in row 1
        // and its blank row in row 2, which the Eleccion cases count on.
        StockFixture::SetUp();
        exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
             "('100156', '9', 'LA', NULL, 'P1', 5)");
    }
};

TEST_F(LoteIlegible, ABlankMarkOrTheJoiningCharacterIsRefusedInItsCellByRowAndText)
{
    // The mode decides what a column means: entry has its value in column 1, with the serial in
    // column 2 for LoteYSerie; a choice has lot 0, serial 1 and quantity 3.
    enum Modo { Lote, Serie, LoteYSerie, Talle, Eleccion };
    const struct {
        const char* nombre;
        Modo modo;
        int fila, columna;
        std::string texto;
        std::string mensaje;   // empty: taken
    } casos[] = {
        {"lot -", Lote, 1, 1, "-", "Fila 1: \"-\" no puede ser un lote, una serie, un talle ni una posición: la "
                                   "línea lo lee como una celda en blanco."},
        {"serial - with blanks", Serie, 2, 1, " - ", "Fila 2: \"-\" no puede ser"},
        {"serial of a lot and serial", LoteYSerie, 1, 2, "-", "Fila 1: \"-\" no puede ser"},
        {"size -", Talle, 1, 1, "-", "Fila 1: \"-\" no puede ser"},
        {"lot typed on the choice's blank row", Eleccion, 2, 0, "-", "Fila 2: \"-\" no puede ser"},
        {"lot ÿ1", Lote, 1, 1, y + "1", "Fila 1: \"" + y + "1\" no se toma: el carácter \"ÿ\" une un lote con su "
                                          "serie en la línea y no puede formar parte de un lote, una serie, un talle "
                                          "ni una posición."},
        {"serial 1ÿ", Serie, 1, 1, "1" + y, "Fila 1: \"1" + y + "\" no se toma"},
        {"serial of a lot and serial", LoteYSerie, 2, 2, "S" + y + "2", "Fila 2: \"S" + y + "2\" no se toma"},
        {"lot on the choice's blank row", Eleccion, 2, 0, "L" + y, "Fila 2: \"L" + y + "\" no se toma"},
        {"serial on the choice's blank row", Eleccion, 2, 1, y, "Fila 2: \"" + y + "\" no se toma"},
        {"a lot that only holds a dash", Lote, 1, 1, "L-1", ""},
        {"a dash as a quantity is a quantity's matter", Eleccion, 1, 3, "-", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmCargaLotesySeries f;
        if (c.modo == Eleccion) {
            f.Cantidad = 1;
            f.Articulo = "100156";
            f.EsConsultaDeSerieLote = true;
            f.EsLote = true;
            f.EsSerie = true;
            f.Deposito = "9";
            f.MostrarForm = true;
        } else {
            f.Cantidad = 2;
            f.EsSerie = c.modo == Serie || c.modo == LoteYSerie;
            f.EsLote = c.modo == Lote || c.modo == LoteYSerie;
            f.EsTalle = c.modo == Talle;
            f.Articulo = c.modo == Talle ? "300003" : "100156";
        }
        f.CargaDatos();
        // Two units give a header and two rows, so Rows() is 3 and row 2 exists; a shorter grid
        // stops here before the cell is touched.
        ASSERT_GT(f.MSFlexGrid1.Rows(), c.fila);
        const std::string antes = f.MSFlexGrid1.TextMatrix(c.fila, c.columna);
        f.MSFlexGrid1.setCurrentCell(c.fila, c.columna);
        f.MsflexGridEdt(' ');
        // Replaces whatever the opening key put in the editor, so the check sees exactly the
        // case's text.
        f.TxtEdit.Text = c.texto;
        if (!c.mensaje.empty())
            user_->expectMessage(c.mensaje);
        f.TxtEdit_KeyDown(13);
        EXPECT_TRUE(user_->allAnswered());
        if (c.mensaje.empty()) {
            EXPECT_FALSE(f.mCampoInvalido);
            continue;
        }
        // rfind from position 0 matches only at the start, so a case may give just the beginning
        // of its message, such as the row and the quoted text.
        EXPECT_EQ(user_->shown().back().text.rfind(c.mensaje, 0), 0u) << user_->shown().back().text;
        EXPECT_TRUE(f.mCampoInvalido);
        EXPECT_TRUE(f.TxtEdit.Visible);
        EXPECT_EQ(f.MSFlexGrid1.TextMatrix(c.fila, c.columna), antes);
    }
}

} // namespace
} // namespace kvo::test
