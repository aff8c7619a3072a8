#include "dbgrid/StyleIcons.h"
#include <QVariant>
#include <QWidget>
#include <string>

namespace kvo {

QIcon styleIcon(const QWidget& w, QStyle::StandardPixmap icono)
{
    QStyle* estilo = w.style();
    // Kept on the style itself, so the icons go when it goes.
    const std::string nombre = "kvoIcono" + std::to_string(static_cast<int>(icono));
    const QVariant guardado = estilo->property(nombre.c_str());
    if (guardado.canConvert<QIcon>())
        return guardado.value<QIcon>();
    const QIcon nuevo = estilo->standardIcon(icono);
    estilo->setProperty(nombre.c_str(), QVariant::fromValue(nuevo));
    return nuevo;
}

} // namespace kvo
