#pragma once
#include "platform/TextBox.h"
#include <string>
#include <vector>

namespace kvo {

// A column of a window's table as ClsCamposForm::ConfiguraCampos needs it.
struct CampoTabla {
    std::string nombre;
    TipoDato tipo = TipoDato::Texto;
};

// The fields of a window: arrays of text boxes found by their DataField, the keys that leave a
// field and move the focus, the key filter, and the reset for a new document. It works on the
// boxes' state only, so every window's logic and its tests use it without widgets.
class ClsCamposForm {
public:
    // Position in `cajas` of the box whose DataField equals `campo` (case and surrounding blanks
    // ignored); -1 when none does.
    int IndiceCampo(const std::string& campo, const std::vector<TextBox>& cajas) const;

    // Whether the key leaves a field: Enter, Tab, Up and Down.
    bool EsTeclaSalida(int KeyCode) const;

    // Where the focus goes when `KeyCode` leaves the control at `actual` of a tab order in which
    // `puedeFoco` says which controls can take it: Enter, Tab and Down move on, Up and Shift+Tab
    // move back, wrapping around at either end. `actual` when the key moves nothing or no other
    // control can take the focus.
    int MueveFoco(int KeyCode, int Shift, const std::vector<bool>& puedeFoco, int actual) const;
    // The same over boxes in tab order: a visible and enabled box can take the focus.
    int MueveFoco(int KeyCode, int Shift, const std::vector<TextBox>& cajas, int actual) const;

    // The key filter of a box: control keys always pass; a whole-number box takes digits, a
    // decimal box digits, signs and separators, a date box digits and "/". A refused character
    // comes back as 0.
    void FiltraTecla(const TextBox& caja, int& KeyAscii) const;

    // Selects the whole text of the box (the caret at its start), so that typing replaces it;
    // with `resaltar` false, the selection is dropped.
    void ResaltaTexto(TextBox& caja, bool resaltar) const;

    // Empties every box of the array named `nombre` (case ignored).
    void LimpiaCampos(std::vector<TextBox>& cajas, const std::string& nombre = "txtfields") const;

    // Prepares the boxes for a new document from the columns of the window's table: each box gets
    // the kind of data of its column (text when its DataField is no column) and a white background.
    void ConfiguraCampos(std::vector<TextBox>& cajas, const std::vector<CampoTabla>& columnas) const;
};

} // namespace kvo
