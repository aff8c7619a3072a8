#pragma once
#include <QtCore/qnamespace.h>

class QKeyEvent;
class QWidget;

namespace kvo::keys {

// The grid and editor events hand the host the key and mouse values the windows' logic compares
// with: desktop virtual-key codes (13 Enter, 27 Esc, 33/34 page up/down, 38/40 up/down,
// 45 Insert, 46 Delete, 65.. letters, 112.. F1..), a shift state of 1 Shift + 2 Ctrl + 4 Alt,
// the typed character's code, mouse buttons 1 left, 2 right, 4 middle, and positions in twips.
enum Shift : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };
enum Button : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum Code : int {
    Back = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    PageUp = 33, PageDown = 34, End = 35, Home = 36,
    Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112,
};

// Virtual-key code of the key, 0 for a key that has none.
int keyCode(const QKeyEvent& e);
int shiftState(Qt::KeyboardModifiers modifiers);
// Code of the character the key types (Unicode; 13 Enter, 27 Esc, 8 Backspace, 1 to 26 Ctrl and a
// letter), 0 for none.
int keyAscii(const QKeyEvent& e);
// The printable character the key types into a box; 0 for a key that edits or moves instead
// (BackSpace, Delete, the arrows, Home, End, and Ctrl's commands: Ctrl+A, Ctrl+V...). A key held
// with Alt or Meta types its character, as a box takes it.
int printableChar(const QKeyEvent& e);
// Buttons as a sum of Button values.
int buttons(Qt::MouseButtons b);
int button(Qt::MouseButton b);
// A widget position in pixels as twips at the widget's resolution.
float xTwips(const QWidget& w, qreal px);
float yTwips(const QWidget& w, qreal px);

} // namespace kvo::keys
