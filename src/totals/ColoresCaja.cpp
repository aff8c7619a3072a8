/*
 * Changes just the Base and Text roles on a copy of the widget's palette, so its other colours
 * stay.
 */
#include "totals/ColoresCaja.h"
#include "dbgrid/QtColors.h"
#include <QPalette>
#include <QWidget>

namespace kvo {

void coloresCaja(QWidget* caja, unsigned fondo, unsigned letra)
{
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, fondo ? toQColor(fondo, p) : QColor(Qt::white));
    p.setColor(QPalette::Text, letra ? toQColor(letra, p) : QColor(Qt::black));
    caja->setPalette(p);
}

} // namespace kvo
