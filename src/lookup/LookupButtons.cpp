/*
 * Creates the three buttons as children of the given parent and lines them up in one grid row. The
 * layout starts without an owner, so the caller must place it in its dialog.
 */
#include "lookup/LookupButtons.h"
#include <QGridLayout>
#include <QPushButton>

namespace kvo {

LookupButtons LookupButtons::create(QWidget* parent)
{
    LookupButtons b;
    b.aceptar = new QPushButton(QStringLiteral("&Aceptar"), parent);
    b.aceptar->setObjectName(QStringLiteral("CmdAceptar"));
    b.aceptar->setDefault(true);
    b.cancelar = new QPushButton(QStringLiteral("&Cancelar"), parent);
    b.cancelar->setObjectName(QStringLiteral("CmdCancelar"));
    // Without auto-default, Enter in the dialog still goes to Aceptar while this button has the
    // focus.
    b.cancelar->setAutoDefault(false);
    b.nueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), parent);
    b.nueva->setObjectName(QStringLiteral("CmdNueva"));
    b.nueva->setAutoDefault(false);
    b.layout = new QGridLayout;
    b.layout->addWidget(b.aceptar, 0, 0, Qt::AlignLeft);
    b.layout->addWidget(b.cancelar, 0, 1, Qt::AlignHCenter);
    b.layout->addWidget(b.nueva, 0, 2, Qt::AlignRight);
    for (int c = 0; c < 3; ++c)
        b.layout->setColumnStretch(c, 1);
    return b;
}

} // namespace kvo
