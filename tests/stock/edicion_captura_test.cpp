// The in-cell editing of the two capture dialogs, as a table per dialog: the editor opened by a
// typed key, the refused columns, Enter, Up, Down and Esc, and the tool buttons.
#include "StockFixture.h"
#include "dbgrid/KeyCodes.h"
#include "stock/FrmCargaLotesySeries.h"
#include "stock/FrmLoteyPosicion.h"

namespace kvo::test {
namespace {

using Foco = EdicionCaptura::Foco;

class EdicionCapturaTest : public StockFixture {
protected:
    // A lots dialog with three data rows, laid out for its mode without reading stock.
    static void lotes(FrmCargaLotesySeries& f, bool eleccion, bool serie, bool lote)
    {
        f.EsConsultaDeSerieLote = eleccion;
        f.EsSerie = serie;
        f.EsLote = lote;
        f.EsSerieYLote = serie && lote;
        f.Cantidad = 3;
        f.InicializaGrid();
        GridModel& g = f.MSFlexGrid1;
        if (eleccion) {
            for (const char* fila : {"L1\tS1\t5\t0", "L2\tS2\t3\t0", "\t\t\t0"})
                g.AddItem(fila);
        }
    }
    // A positions dialog with rows P1 (5), P2 (3) and the warehouse row (3).
    static void posiciones(FrmLoteyPosicion& f, bool lote)
    {
        f.EsPosicion = true;
        f.EsLote = lote;
        f.EsPosicionYLote = lote;
        f.Cantidad1 = 4;
        f.InicializaGrid();
        for (const char* fila : {"P1\tL1\tUN\t5\t0", "P2\tL2\tUN\t3\t0", "DEPOSITO 9\t\t\t3\t0"})
            f.MSFlexGrid1.AddItem(fila);
        f.filaDeposito = 3;
    }
    // Types a key on the cell, then a leaving key in the editor.
    template <class D>
    static void teclea(D& f, int fila, int col, const std::string& texto, int tecla, int shift = 0)
    {
        f.MSFlexGrid1.setCurrentCell(fila, col);
        f.MsflexGridEdt(' ');
        f.TxtEdit.Text = texto;
        f.TxtEdit_KeyDown(tecla, shift);
    }
};

TEST_F(EdicionCapturaTest, ATypedCharacterOpensTheEditorAloneAndSpaceOrBackspaceWithTheCellText)
{
    FrmLoteyPosicion p;
    posiciones(p, true);
    FrmCargaLotesySeries l;
    lotes(l, true, false, true);
    for (DialogoCaptura* d : std::initializer_list<DialogoCaptura*>{&p, &l}) {
        const int col = d == &p ? 4 : 3;
        d->MSFlexGrid1.setTextMatrix(1, col, "12");
        d->MSFlexGrid1.setCurrentCell(1, col);
        const struct {
            int tecla;
            const char* texto;
            int caret;
        } casos[] = {{'7', "7", 1}, {keys::Space, "12", 2}, {keys::Back, "12", 2}};
        for (const auto& c : casos) {
            d->TxtEdit.Visible = false;
            d->MsflexGridEdt(c.tecla);
            EXPECT_TRUE(d->TxtEdit.Visible) << d->dialogName() << " " << c.tecla;
            EXPECT_EQ(d->TxtEdit.Text, c.texto) << d->dialogName() << " " << c.tecla;
            EXPECT_EQ(d->TxtEdit.SelStart, c.caret) << d->dialogName() << " " << c.tecla;
            EXPECT_EQ(d->TxtEdit.DataField, "Cantidad");
            EXPECT_EQ(d->TxtEdit.MaxLength, 0);
        }
    }
}

TEST_F(EdicionCapturaTest, KeysOpenNothingOnTheRefusedColumns)
{
    FrmLoteyPosicion p;
    posiciones(p, true);
    FrmCargaLotesySeries eleccion, entrada;
    lotes(eleccion, true, false, true);
    lotes(entrada, false, false, true);
    const struct {
        DialogoCaptura* d;
        int col;
        bool abre;
    } casos[] = {{&p, 0, false},         {&p, 1, false},         {&p, 2, false},        {&p, 3, false},
                 {&p, 4, true},          {&eleccion, 0, true},   {&eleccion, 1, true},  {&eleccion, 2, false},
                 {&eleccion, 3, true},   {&entrada, 1, true}};
    for (const auto& c : casos) {
        c.d->TxtEdit.Visible = false;
        c.d->MSFlexGrid1.setCurrentCell(1, c.col);
        c.d->MsflexGridEdt('1');
        EXPECT_EQ(c.d->TxtEdit.Visible, c.abre) << c.d->dialogName() << " col " << c.col;
    }
    // A lot cell of the choice grid is text of up to 25 characters.
    eleccion.MSFlexGrid1.setCurrentCell(1, 0);
    eleccion.MsflexGridEdt('1');
    EXPECT_EQ(eleccion.TxtEdit.DataField, "");
    EXPECT_EQ(eleccion.TxtEdit.MaxLength, 25);
}

TEST_F(EdicionCapturaTest, EnterGoesOnByMode)
{
    struct Caso {
        const char* modo;
        int fila, col;       // where Enter is pressed
        int filaFin, colFin;
        Foco foco;
    };
    const auto prueba = [&](DialogoCaptura& d, const Caso& c) {
        teclea(d, c.fila, c.col, "1", keys::Return);
        EXPECT_FALSE(d.TxtEdit.Visible) << c.modo;
        EXPECT_EQ(d.MSFlexGrid1.Row(), c.filaFin) << c.modo << " row " << c.fila;
        EXPECT_EQ(d.MSFlexGrid1.Col(), c.colFin) << c.modo << " row " << c.fila;
        EXPECT_EQ(d.edicion().foco, c.foco) << c.modo << " row " << c.fila;
    };
    const struct {
        bool eleccion, serie, lote;
        Caso caso;
    } lotesCasos[] = {
        {false, false, true, {"entry", 1, 1, 2, 1, Foco::Grilla}},
        {false, false, true, {"entry, last row", 3, 1, 3, 1, Foco::Grilla}},
        {true, false, true, {"choice of lots", 1, 3, 2, 3, Foco::Grilla}},
        {true, false, true, {"choice of lots, last row", 3, 3, 3, 3, Foco::Grilla}},
        // With serials the target is column 2, which takes no editor: Enter keeps the row.
        {true, true, true, {"choice of lots and serials", 1, 3, 1, 3, Foco::Grilla}},
        {true, true, true, {"choice of lots and serials, lot cell", 1, 0, 1, 3, Foco::Grilla}},
        {true, true, false, {"choice of serials", 1, 3, 1, 3, Foco::Grilla}},
    };
    for (const auto& c : lotesCasos) {
        FrmCargaLotesySeries f;
        lotes(f, c.eleccion, c.serie, c.lote);
        prueba(f, c.caso);
    }
    const struct {
        bool lote;
        Caso caso;
    } posicionesCasos[] = {
        {true, {"positions and lots", 1, 4, 2, 4, Foco::Grilla}},
        {true, {"positions and lots, last row", 3, 4, 3, 4, Foco::Aceptar}},
        {false, {"positions", 2, 4, 3, 4, Foco::Grilla}},
    };
    for (const auto& c : posicionesCasos) {
        FrmLoteyPosicion f;
        posiciones(f, c.lote);
        prueba(f, c.caso);
    }
}

// Tab stores the cell and goes to the next cell that takes typing, past a row's end to the next row;
// Shift+Tab goes back; at the grid's first or last such cell the cursor stays. The dialog's own
// EditKeyCode, the step after the check, moves alike.
TEST_F(EdicionCapturaTest, TabAndShiftTabGoToTheNextCellThatTakesTyping)
{
    enum Dialogo { Entrada, Eleccion, Posiciones };
    const struct {
        Dialogo dialogo;
        int fila, col;   // where the key is pressed
        bool atras;
        bool sinCheck;   // through EditKeyCode
        int filaFin, colFin;
    } casos[] = {
        {Entrada, 1, 1, false, false, 1, 2},   {Entrada, 1, 2, false, false, 2, 1},
        {Entrada, 2, 1, true, false, 1, 2},    {Entrada, 2, 2, true, false, 2, 1},
        {Entrada, 1, 1, true, false, 1, 1},    {Entrada, 3, 2, false, false, 3, 2},
        {Entrada, 2, 1, true, true, 1, 2},     {Eleccion, 1, 3, false, false, 2, 3},
        {Eleccion, 2, 3, true, false, 1, 3},   {Eleccion, 1, 3, true, false, 1, 3},
        {Posiciones, 1, 4, false, false, 2, 4}, {Posiciones, 2, 4, true, false, 1, 4},
        {Posiciones, 3, 4, false, false, 3, 4}, {Posiciones, 3, 4, true, true, 2, 4},
    };
    for (const auto& c : casos) {
        const char* nombres[] = {"entry of lots and serials", "choice of lots", "positions"};
        SCOPED_TRACE(nombres[c.dialogo] + std::string(" at ") + std::to_string(c.fila) + "," + std::to_string(c.col)
                     + (c.atras ? " Shift+Tab" : " Tab") + (c.sinCheck ? " unchecked" : ""));
        FrmCargaLotesySeries l;
        FrmLoteyPosicion p;
        DialogoCaptura* d = &l;
        if (c.dialogo == Posiciones) {
            posiciones(p, true);
            d = &p;
        } else {
            lotes(l, c.dialogo == Eleccion, c.dialogo == Entrada, true);
        }
        const int shift = c.atras ? keys::ShiftMask : 0;
        if (c.sinCheck) {
            d->MSFlexGrid1.setCurrentCell(c.fila, c.col);
            d->MsflexGridEdt('1');
            d->EditKeyCode(keys::Tab, shift);
        } else {
            teclea(*d, c.fila, c.col, "1", keys::Tab, shift);
        }
        EXPECT_FALSE(d->TxtEdit.Visible);
        EXPECT_EQ(d->MSFlexGrid1.TextMatrix(c.fila, c.col), "1");
        EXPECT_EQ(d->MSFlexGrid1.Row(), c.filaFin);
        EXPECT_EQ(d->MSFlexGrid1.Col(), c.colFin);
        EXPECT_EQ(d->edicion().foco, Foco::Grilla);
    }
}

TEST_F(EdicionCapturaTest, UpAndDownStopAtTheEndsAndEscDropsTheTypedText)
{
    FrmLoteyPosicion f;
    posiciones(f, true);
    teclea(f, 1, 4, "2", keys::Up);
    EXPECT_EQ(f.MSFlexGrid1.Row(), 1);
    EXPECT_EQ(f.MSFlexGrid1.TextMatrix(1, 4), "2");
    teclea(f, 2, 4, "1", keys::Up);
    EXPECT_EQ(f.MSFlexGrid1.Row(), 1);
    teclea(f, 3, 4, "1", keys::Down);
    EXPECT_EQ(f.MSFlexGrid1.Row(), 3);
    EXPECT_EQ(f.MSFlexGrid1.Col(), 4);
    teclea(f, 1, 4, "1", keys::Down);
    EXPECT_EQ(f.MSFlexGrid1.Row(), 2);
    EXPECT_EQ(f.MSFlexGrid1.Col(), 0);

    teclea(f, 2, 4, "3", keys::Escape);
    EXPECT_FALSE(f.TxtEdit.Visible);
    EXPECT_EQ(f.MSFlexGrid1.TextMatrix(2, 4), "1");   // as the Up above left it
    // Esc gives up even a value the check would refuse, without a word.
    teclea(f, 2, 4, "9", keys::Escape);
    EXPECT_FALSE(f.TxtEdit.Visible);
    EXPECT_EQ(f.edicion().foco, Foco::Grilla);
    EXPECT_EQ(f.MSFlexGrid1.TextMatrix(2, 4), "1");
}

TEST_F(EdicionCapturaTest, AValueReachesItsCellOnlyThroughTheCheck)
{
    FrmLoteyPosicion f;
    posiciones(f, true);
    // Leaving the cell commits: a refused value is dropped with its message.
    f.MSFlexGrid1.setCurrentCell(1, 4);
    f.MsflexGridEdt('9');
    user_->expectMessage("No hay disponible para esa posicion");
    f.MSFlexGrid1.setRow(2);
    EXPECT_FALSE(f.TxtEdit.Visible);
    EXPECT_EQ(f.MSFlexGrid1.TextMatrix(1, 4), "0");
    // The grid taking the focus commits a good one.
    f.MSFlexGrid1.setCurrentCell(1, 4);
    f.MsflexGridEdt('4');
    f.MSFlexGrid1_GotFocus();
    EXPECT_EQ(f.MSFlexGrid1.TextMatrix(1, 4), "4");
    // Accept commits the open editor before it sums.
    f.MSFlexGrid1.setCurrentCell(1, 4);
    f.MsflexGridEdt('1');
    f.MSFlexGrid1.setCurrentCell(3, 4);   // (leaving commits 1 into P1)
    f.MsflexGridEdt('3');
    f.CmdAceptar_Click();
    EXPECT_TRUE(f.aceptado);
    EXPECT_EQ(f.Posiciones, "|P1*1|*3|");
}

TEST_F(EdicionCapturaTest, ToolButtonsFillAndClearBelowTheCurrentCell)
{
    FrmCargaLotesySeries l;
    lotes(l, false, false, true);
    l.MSFlexGrid1.setTextMatrix(1, 1, " L1 ");
    l.MSFlexGrid1.setCurrentCell(1, 1);
    l.Toolbar1_ButtonClick(1);
    EXPECT_EQ(l.MSFlexGrid1.TextMatrix(1, 1), " L1 ");
    EXPECT_EQ(l.MSFlexGrid1.TextMatrix(3, 1), "L1");
    l.MSFlexGrid1.setCurrentCell(2, 1);
    l.Toolbar1_ButtonClick(2);
    EXPECT_EQ(l.MSFlexGrid1.TextMatrix(2, 1), "L1");
    EXPECT_EQ(l.MSFlexGrid1.TextMatrix(3, 1), "");

    FrmLoteyPosicion p;
    posiciones(p, true);
    p.MSFlexGrid1.setCurrentCell(1, 3);
    p.Toolbar1_ButtonClick(1);
    p.Toolbar1_ButtonClick(2);
    EXPECT_EQ(p.MSFlexGrid1.TextMatrix(2, 3), "3");   // only CANT. is filled or cleared
    p.MSFlexGrid1.setTextMatrix(1, 4, "2");
    p.MSFlexGrid1.setCurrentCell(1, 4);
    p.Toolbar1_ButtonClick(1);
    EXPECT_EQ(p.MSFlexGrid1.TextMatrix(3, 4), "2");
    p.Toolbar1_ButtonClick(2);
    EXPECT_EQ(p.MSFlexGrid1.TextMatrix(2, 4), "0");
    EXPECT_EQ(p.MSFlexGrid1.TextMatrix(1, 4), "2");
    p.Toolbar1_ButtonClick(3);
    EXPECT_EQ(p.MSFlexGrid1.TextMatrix(1, 4), "4");
    EXPECT_EQ(p.MSFlexGrid1.Row(), 3);
    EXPECT_EQ(p.MSFlexGrid1.Col(), 4);
    EXPECT_EQ(l.botonesBarra().size(), 2u);
    EXPECT_EQ(p.botonesBarra()[2], "Proponer Automaticamente");
}

} // namespace
} // namespace kvo::test
