#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kvo {

// The document command bar of the Insert window: eight buttons, each raising click with its
// command word, eight enabling properties E1 to E8 set by the window, and the function keys that
// press the buttons. E1 governs CANCELAR, E2 NUEVO, E3 PLANILLA, E6 GRABAR, E7 BORRAR and E8
// CERRAR; E4 and E5 govern no button, so CONSULTAR and REPORTE are always enabled. F5 and F6 are
// left to the window.
class BarraComandos {
public:
    struct Boton {
        std::string palabra;   // the command word raised by click
        std::string titulo;    // the button's caption
        int tecla;             // the function key that presses it
        int propiedad;         // 1 to 8: the enabling property that governs it; 0 none
    };
    // The buttons in the order the bar shows them.
    static const std::vector<Boton>& botones();

    // E1 to E8 (E[0] is E1); all False as stored.
    std::array<bool, 8> E{};

    // Whether the button of the word can be pressed.
    bool habilitado(const std::string& palabra) const;
    // Whether that button, one of botones(), can be pressed.
    bool habilitado(const Boton& b) const { return b.propiedad == 0 || E[static_cast<size_t>(b.propiedad - 1)]; }

    // The window's click handler; it may change the word it receives.
    std::function<void(std::string&)> click;

    // A press of the button of the word, when it is enabled.
    void pulsa(const std::string& palabra);

    // The word of the enabled button a key presses; empty for none.
    std::string palabraDeTecla(int KeyCode, int Shift = 0) const;

    // The window hands every key here first: a function key of an enabled button presses it, and
    // the key is then spent (KeyCode 0). Other keys are left as they are.
    void ProcesaTecla(int& KeyCode, int Shift = 0);
};

} // namespace kvo
