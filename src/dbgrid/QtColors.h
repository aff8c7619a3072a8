#pragma once
#include "dbgrid/OleColor.h"
#include <QColor>

class QPalette;

namespace kvo {

// The screen colour of a grid colour; system colours come from the palette.
QColor toQColor(OleColor color, const QPalette& palette);

} // namespace kvo
