/*
 * Moves text between one floating editor box and the cells of a grid: a key opens the box over the
 * current cell, the text is checked, written back, and the current cell moves on. The callbacks in
 * politica_ decide which columns open and where Enter leads, and campoValida_ reports its verdict
 * through campoInvalido_. Writing goes to the grid's current cell, so it has to happen before the
 * row or column changes. foco records which control should have the focus, and avisa signals that
 * the state changed.
 */
#include "stock/EdicionCaptura.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "dbgrid/KeyCodes.h"
#include <QString>

namespace kvo {
namespace {

int caracteres(const std::string& texto)
{
    return static_cast<int>(QString::fromStdString(texto).size());
}

} // namespace

// The grid, the editor and the flag are held by reference and must outlive this object. It
// registers as the grid's observer, which the destructor has to undo.
EdicionCaptura::EdicionCaptura(GridModel& grilla, TextBox& editor, PoliticaEdicion politica,
                               std::function<void(TextBox&)> campoValida, const bool& campoInvalido)
    : grilla_(grilla), editor_(editor), politica_(std::move(politica)), campoValida_(std::move(campoValida)),
      campoInvalido_(campoInvalido)
{
    editor_.Visible = false;
    grilla_.addObserver(this);
}

EdicionCaptura::~EdicionCaptura()
{
    grilla_.removeObserver(this);
}

// DataField tells the checks what kind of cell is open: "Cantidad" for a quantity, empty for text.
// Text is limited to 25, the width of Codigo in CodigoUnidadCantidad.
void EdicionCaptura::Text_Propiedades(TextBox& Texto, int Col) const
{
    Texto.DataField.clear();
    Texto.MaxLength = 25;
    Texto.Tag.clear();
    if (politica_.esCantidad && politica_.esCantidad(Col)) {
        Texto.DataField = "Cantidad";
        Texto.MaxLength = 0;
        Texto.Tag.clear();
    }
}

void EdicionCaptura::MsflexGridEdt(int KeyAscii)
{
    const int col = grilla_.Col();
    if (politica_.propiedadesAntesDeLaGuarda)
        Text_Propiedades(editor_, col);
    if (grilla_.Row() < grilla_.FixedRows() || (politica_.abreEditor && !politica_.abreEditor(col)))
        return;
    if (!politica_.propiedadesAntesDeLaGuarda)
        Text_Propiedades(editor_, col);
    // Codes 0 to 32, such as Enter or the space bar, open the cell's present text with the caret
    // at its end. Another key replaces the text: 65 opens the editor with "A".
    if (KeyAscii >= 0 && KeyAscii <= 32) {
        editor_.Text = grilla_.Text();
        editor_.SelStart = caracteres(editor_.Text);
    } else {
        const char32_t c = static_cast<char32_t>(KeyAscii);
        editor_.Text = QString::fromUcs4(&c, 1).toStdString();
        editor_.SelStart = 1;
    }
    editor_.SelLength = 0;
    editor_.Visible = true;
    asomaFila();
    foco = Foco::Editor;
    avisa();
}

bool EdicionCaptura::TxtEdit_KeyDown(int KeyCode, int Shift)
{
    // Esc gives up the edit unchecked: the cell keeps what it held, as in every other dialog.
    if (KeyCode == keys::Escape) {
        EditKeyCode(KeyCode);
        return true;
    }
    if (!gCamposForm->EsTeclaSalida(KeyCode))
        return false;
    // EditKeyCode writes without checking, so the check comes first. A refused text stays in the
    // open editor, and the key still counts as handled.
    campoValida_(editor_);
    if (campoInvalido_) {
        avisa();
        return true;
    }
    EditKeyCode(KeyCode, Shift);
    return true;
}

// Keys that leave the cell write the text before moving; otherwise it would land in the new cell.
// Escape only hides the editor.
void EdicionCaptura::EditKeyCode(int KeyCode, int Shift)
{
    runSteps({[&] {
        switch (KeyCode) {
        case keys::Return: {
            escribeYCierra();
            const int destino = igualSinMayusculas(recorta(grilla_.Name()), "msflexgrid1") && politica_.columnaEnter
                ? politica_.columnaEnter()
                : 0;
            if (grilla_.Col() == destino) {
                siguienteFila();
                const int tras = politica_.columnaTrasFila ? politica_.columnaTrasFila() : -1;
                if (tras >= 0)
                    grilla_.setCol(tras);
            } else if (politica_.avanzaColumna && politica_.avanzaColumna()) {
                if (!politica_.avanceHastaUltima || grilla_.Col() < grilla_.Cols() - 1)
                    grilla_.setCol(grilla_.Col() + 1);
            }
            // Applied last, so a column of 0 or more overrides where the steps above left the
            // cursor.
            const int forzada = politica_.columnaForzada ? politica_.columnaForzada() : -1;
            if (forzada >= 0)
                grilla_.setCol(forzada);
            break;
        }
        case keys::Escape:
            editor_.Visible = false;
            foco = Foco::Grilla;
            break;
        case keys::Up:
            escribeYCierra();
            if (grilla_.Row() > grilla_.FixedRows())
                grilla_.setRow(grilla_.Row() - 1);
            break;
        case keys::Down:
            escribeYCierra();
            if (grilla_.Row() < grilla_.Rows() - 1) {
                grilla_.setRow(grilla_.Row() + 1);
                // Column 0, or the first shown one when it is hidden: what is typed next goes
                // into a cell the clerk sees, never into a hidden one.
                int col = 0;
                while (col < grilla_.Cols() - 1 && grilla_.ColWidth(col) == 0)
                    ++col;
                grilla_.setCol(col);
            }
            break;
        case keys::Tab:
            escribeYCierra();
            tabula((Shift & keys::ShiftMask) != 0);
            break;
        default:
            break;
        }
        asomaFila();
    }},
             tratamientoErrores("EditKeyCode"));
    avisa();
}

void EdicionCaptura::siguienteFila()
{
    if (grilla_.Row() < grilla_.Rows() - 1) {
        grilla_.setRow(grilla_.Row() + 1);
    } else if (politica_.alFinalAceptar) {
        foco = Foco::Aceptar;
    } else {
        grilla_.setCol(1);
    }
}

// Walks in local variables and moves the grid once, on a visible column that may be edited. With 1
// fixed column of 5, Tab on row 2, column 4 reaches column 5, wraps to row 3 and tries column 1.
// Past either end the current cell stays.
void EdicionCaptura::tabula(bool atras)
{
    const int paso = atras ? -1 : 1;
    int fila = grilla_.Row(), col = grilla_.Col();
    for (;;) {
        col += paso;
        if (col < grilla_.FixedCols() || col >= grilla_.Cols()) {
            fila += paso;
            if (fila < grilla_.FixedRows() || fila >= grilla_.Rows())
                return;
            col = atras ? grilla_.Cols() - 1 : grilla_.FixedCols();
        }
        if (grilla_.ColWidth(col) > 0 && (!politica_.abreEditor || politica_.abreEditor(col))) {
            grilla_.setCurrentCell(fila, col);
            return;
        }
    }
}

// Scrolls one row at most. With height 1000, a cell at 900 that is 240 high ends at 1140, so the
// top row advances by one.
void EdicionCaptura::asomaFila()
{
    if (grilla_.Height() > 0 && grilla_.Rows() > 0 && grilla_.Height() < grilla_.CellTop() + grilla_.CellHeight())
        grilla_.setTopRow(grilla_.TopRow() + 1);
}

// The grid takes the focus: the editor's text, already checked, goes into its cell.
void EdicionCaptura::escribeYCierra()
{
    if (editor_.Visible) {
        grilla_.setText(editor_.Text);
        editor_.Visible = false;
    }
    // Only the editor's own focus is handed back; a focus already set to Aceptar is kept.
    if (foco == Foco::Editor)
        foco = Foco::Grilla;
}

// A refused text is dropped here, while confirmaAntesDeAceptar keeps it open for correction.
// confirmando_ makes a call that comes back in during the check return at once, so the same text
// is not checked twice.
void EdicionCaptura::confirma()
{
    if (!editor_.Visible || confirmando_)
        return;
    confirmando_ = true;
    campoValida_(editor_);
    if (campoInvalido_)
        editor_.Visible = false;   // refused: the cell keeps its text
    else
        escribeYCierra();
    if (foco == Foco::Editor)
        foco = Foco::Grilla;
    confirmando_ = false;
    avisa();
}

bool EdicionCaptura::confirmaAntesDeAceptar()
{
    if (!editor_.Visible || confirmando_)
        return true;
    campoValida_(editor_);
    if (campoInvalido_) {
        foco = Foco::Editor;
        avisa();
        return false;
    }
    escribeYCierra();
    avisa();
    return true;
}

void EdicionCaptura::leaveCell()
{
    confirma();
}

void EdicionCaptura::Toolbar1_ButtonClick(int indice)
{
    const int fila = grilla_.Row(), col = grilla_.Col();
    const bool enColumna = politica_.columnaBotones < 0 || col == politica_.columnaBotones;
    switch (indice) {
    case 1:
        if (enColumna) {
            const std::string valor(recorta(grilla_.TextMatrix(fila, col)));
            for (int r = fila + 1; r < grilla_.Rows(); ++r)
                grilla_.setTextMatrix(r, col, valor);
        }
        break;
    case 2:
        if (enColumna)
            for (int r = fila + 1; r < grilla_.Rows(); ++r)
                grilla_.setTextMatrix(r, col, politica_.textoBlanqueo);
        break;
    case 3:
        // Column 4 must exist. It is set to 0 before proposing, because a proposal such as
        // DialogoCaptura::proponeEnOrden adds to what the cells hold.
        if (politica_.propone && grilla_.Cols() > 4) {
            grilla_.setRow(0);
            for (int r = 1; r < grilla_.Rows(); ++r)
                grilla_.setTextMatrix(r, 4, "0");
            politica_.propone();
            grilla_.setRow(grilla_.Rows() - 1);
            grilla_.setCol(4);
        }
        break;
    default:
        break;
    }
    avisa();
}

// Fills only blank cells, from the first data row: "A", "", "B", "" becomes "A", "A", "B", "A". A
// column outside the grid does nothing.
void EdicionCaptura::CompletaTodoIgual()
{
    const int c = columnaRelleno();
    if (grilla_.Rows() < 2 || c < 0 || c >= grilla_.Cols())
        return;
    const std::string valor(recorta(grilla_.TextMatrix(1, c)));
    for (int r = 1; r < grilla_.Rows(); ++r)
        if (recorta(grilla_.TextMatrix(r, c)).empty())
            grilla_.setTextMatrix(r, c, valor);
}

} // namespace kvo
