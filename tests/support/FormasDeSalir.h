#pragma once
// The ways a user leaves an edited cell or field, for the window tests that drive each of them.
#include "support/EventosPendientes.h"
#include <QTest>
#include <functional>

namespace kvo::test {

enum class Salida {
    Enter,
    Tab,
    ShiftTab,
    Arriba,
    Abajo,
    ClicCelda,    // a click on another cell or field
    ClicBoton,    // a click on a button of the window
    ClicBarra,    // a click on a button of the command bar
    TeclaMando,   // a command key
    TeclaDialogo, // a command key that opens a dialog
    Cierre,       // closing the window
};

// The ways every surface has, in the order the tests drive them.
inline constexpr Salida kSalidas[] = {Salida::Enter,     Salida::Tab,       Salida::ShiftTab,
                                      Salida::Arriba,    Salida::Abajo,     Salida::ClicCelda,
                                      Salida::ClicBoton, Salida::TeclaMando, Salida::Cierre};

inline const char* nombre(Salida s)
{
    switch (s) {
    case Salida::Enter: return "Enter";
    case Salida::Tab: return "Tab";
    case Salida::ShiftTab: return "Shift+Tab";
    case Salida::Arriba: return "Up";
    case Salida::Abajo: return "Down";
    case Salida::ClicCelda: return "a click on another cell or field";
    case Salida::ClicBoton: return "a click on a button";
    case Salida::ClicBarra: return "a click on a button of the bar";
    case Salida::TeclaMando: return "a command key";
    case Salida::TeclaDialogo: return "a command key opening a dialog";
    case Salida::Cierre: return "closing the window";
    }
    return "";
}

// The keys that move over a grid or a form: on them a refused value keeps the editor and the focus.
inline bool esTecla(Salida s)
{
    return s == Salida::Enter || s == Salida::Tab || s == Salida::ShiftTab || s == Salida::Arriba
        || s == Salida::Abajo;
}

// What a window does for the ways that are its own (the clicks, its command keys, closing).
struct Mandos {
    std::function<void()> clicCelda = {};
    std::function<void()> clicBoton = {};
    std::function<void()> clicBarra = {};
    std::function<void()> teclaMando = {};
    std::function<void()> teclaDialogo = {};
    std::function<void()> cierre = {};
};

// Leaves the cell or field being edited the way `s`: a key goes to the widget that has the focus,
// as a user's does; the rest is the window's own. The queued work then runs.
inline void sale(Salida s, const Mandos& m)
{
    const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers mod = {}) { QTest::keyClick(foco(), k, mod); };
    switch (s) {
    case Salida::Enter: tecla(Qt::Key_Return); break;
    case Salida::Tab: tecla(Qt::Key_Tab); break;
    case Salida::ShiftTab: tecla(Qt::Key_Backtab, Qt::ShiftModifier); break;
    case Salida::Arriba: tecla(Qt::Key_Up); break;
    case Salida::Abajo: tecla(Qt::Key_Down); break;
    case Salida::ClicCelda: m.clicCelda(); break;
    case Salida::ClicBoton: m.clicBoton(); break;
    case Salida::ClicBarra: m.clicBarra(); break;
    case Salida::TeclaMando: m.teclaMando(); break;
    case Salida::TeclaDialogo: m.teclaDialogo(); break;
    case Salida::Cierre: m.cierre(); break;
    }
    espera();
}

} // namespace kvo::test
