#pragma once

class QGridLayout;
class QPushButton;
class QWidget;

namespace kvo {

// The button row of the lookup dialogs: "&Aceptar" at the left (the default button), "&Cancelar"
// in the middle and "&Nueva Busqueda" at the right, in a grid layout the dialog places.
struct LookupButtons {
    QPushButton* aceptar = nullptr;
    QPushButton* cancelar = nullptr;
    QPushButton* nueva = nullptr;
    QGridLayout* layout = nullptr;   // without a widget of its own

    static LookupButtons create(QWidget* parent);
};

} // namespace kvo
