#pragma once

class QWidget;

namespace kvo {

// A text box's background and text colours as its logic keeps them (0x00BBGGRR; 0 white background,
// black text).
void coloresCaja(QWidget* caja, unsigned fondo, unsigned letra);

} // namespace kvo
