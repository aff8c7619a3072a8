#pragma once
#include <string>

namespace kvo {

// What a box holds, as ClsCamposForm::ConfiguraCampos reads it from the box's column; the key
// filter lets only fitting characters in.
enum class TipoDato { Texto, Entero, Decimal, Fecha };

// What a window's logic knows of one text box: the header and footer fields of the windows and
// the floating cell editors of the grids. Windows keep their fields' state here, so their logic
// runs and is tested without widgets; a Qt view copies it to and from its QLineEdit.
struct TextBox {
    std::string Name;        // control name ("TxtEdit", "TxtFields"), compared by shared routines
    int Index = -1;          // position in its control array; -1 when not in one
    std::string Text{};      // UTF-8
    std::string DataField{}; // database column the value belongs to
    std::string Tag{};       // lookup table of the field (optionally "TABLE/QUALIFIER")
    int MaxLength = 0;       // most characters the box takes; 0 means no limit
    bool Visible = true;
    bool Enabled = true;
    bool Locked = false;     // shown and focusable, but not editable
    int SelStart = 0;        // caret position in characters
    int SelLength = 0;
    unsigned BackColor = 0;  // 0x00BBGGRR; 0 leaves the view's default
    unsigned ForeColor = 0;
    TipoDato Tipo = TipoDato::Texto;
};

} // namespace kvo
