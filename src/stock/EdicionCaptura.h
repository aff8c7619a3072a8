#pragma once
#include "dbgrid/GridModel.h"
#include "platform/TextBox.h"
#include <functional>
#include <string>

namespace kvo {

// Where the two capture dialogs (lots and series, positions and lots) differ in their in-cell
// editing. Each dialog fills one from its own flags; the functions read them when they run.
struct PoliticaEdicion {
    std::function<int()> columnaRelleno;        // the column CompletaTodoIgual fills; -1 none
    std::function<bool(int col)> abreEditor;    // a typed key opens the editor on this column
    bool propiedadesAntesDeLaGuarda = true;     // the field description is set before the column guard
    std::function<bool(int col)> esCantidad;    // the quantity columns (DataField "Cantidad")
    std::function<int()> columnaEnter;          // the column on which Enter goes to the next row
    bool alFinalAceptar = false;                // Enter on the last row: the accept button, else column 1
    std::function<int()> columnaTrasFila;       // the column after the next-row step; -1 leaves it
    std::function<bool()> avanzaColumna;        // Enter elsewhere moves to the next column
    bool avanceHastaUltima = true;              // ... stopping at the last one
    std::function<int()> columnaForzada;        // the column every Enter ends on; -1 none
    int columnaBotones = -1;                    // tool buttons 1 and 2 act only here; -1 anywhere
    std::string textoBlanqueo;                  // what tool button 2 writes
    std::function<void()> propone;              // tool button 3; empty when the dialog has none
};

// The in-cell editing of a capture dialog's grid: the editor opened by a key typed on the grid,
// its field description, the keys that leave it, the commit of its text into the cell, and the
// tool buttons that fill or clear the cells below. It works on the dialog's grid model and the
// editor's Qt-free state; the dialog's cell check (CampoValida) decides whether a value may
// reach its cell, and nothing writes the editor's text into the grid without it.
class EdicionCaptura : private GridObserver {
public:
    enum class Foco { Grilla, Editor, Aceptar };

    EdicionCaptura(GridModel& grilla, TextBox& editor, PoliticaEdicion politica,
                   std::function<void(TextBox&)> campoValida, const bool& campoInvalido);
    ~EdicionCaptura() override;
    EdicionCaptura(const EdicionCaptura&) = delete;
    EdicionCaptura& operator=(const EdicionCaptura&) = delete;

    Foco foco = Foco::Grilla;

    // The field description for a column: DataField "Cantidad" and no length limit on a quantity
    // column, else no DataField and 25 characters.
    void Text_Propiedades(TextBox& Texto, int Col) const;
    // Opens the editor over the current cell for a typed character: a control key or the space
    // bar opens it with the cell's text and the caret at its end, any other character with that
    // character alone.
    void MsflexGridEdt(int KeyAscii);
    // A key pressed in the editor: a leaving key (Enter, Up, Down, Tab, Shift+Tab) is checked by
    // the cell check first and acts only on a value it takes; Esc drops the edit unchecked. True
    // when the key was a leaving key or Esc.
    bool TxtEdit_KeyDown(int KeyCode, int Shift = 0);
    void EditKeyCode(int KeyCode, int Shift = 0);
    // Commits an open editor as leaving its cell or giving the grid the focus does: the value is
    // checked, written when taken and dropped (after the check's message) when refused; the
    // editor closes either way.
    void confirma();
    // Commits an open editor before the dialog accepts: a value the check refuses keeps the editor
    // open with its text as typed, and the dialog must not accept. False then.
    bool confirmaAntesDeAceptar();
    // The tool bar, by button index 1 to 3.
    void Toolbar1_ButtonClick(int indice);
    // Fills the blank cells of the fill column with the text of its row 1.
    void CompletaTodoIgual();
    // The column CompletaTodoIgual fills; -1 when the dialog has none.
    int columnaRelleno() const { return politica_.columnaRelleno ? politica_.columnaRelleno() : -1; }

    // Told when the state shown changed (the view syncs), and when the editor wants the focus.
    std::function<void()> alCambiar;

private:
    void leaveCell() override;
    void escribeYCierra();
    void siguienteFila();
    // Tab: on to the next cell that takes typing, past the row's end to the next row (Shift+Tab:
    // back); at the grid's first or last such cell the cursor stays.
    void tabula(bool atras);
    void asomaFila();
    void avisa() const
    {
        if (alCambiar)
            alCambiar();
    }

    GridModel& grilla_;
    TextBox& editor_;
    PoliticaEdicion politica_;
    std::function<void(TextBox&)> campoValida_;
    const bool& campoInvalido_;
    bool confirmando_ = false;
};

} // namespace kvo
