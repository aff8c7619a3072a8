#pragma once
#include <QIcon>
#include <QStyle>

class QWidget;

namespace kvo {

// The icon `w`'s style has for `icono`, made once per style: a style reads its image files anew
// on every request, and each grid asks for a dozen.
QIcon styleIcon(const QWidget& w, QStyle::StandardPixmap icono);

} // namespace kvo
