#pragma once
#include <string>

class QWidget;

namespace kvo {

// The workstation: its name, the user logged in to it, its temporary folder, and the common
// preparation of a window.
class ClsEntorno {
public:
    std::string NombrePC() const;
    std::string UsuarioRed() const;
    // Without a trailing separator.
    std::string CarpetaTemporal() const;
    // Gives the window the program's icon and, when it has none, the program's name as its title.
    void PreparaVentana(QWidget* ventana) const;
};

} // namespace kvo
