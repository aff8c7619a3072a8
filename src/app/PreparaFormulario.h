#pragma once

class QWidget;

namespace kvo {

// The common preparation of a window as it loads: the program's icon, the workstation's set-up of
// the window, and the style of its command bars ("Vorbex1", "TBarRep1", "Util0011") from
// gFlatToolbars. Every step that fails is left undone; nothing is reported.
void PreparaFormulario(QWidget* Ventana);

} // namespace kvo
