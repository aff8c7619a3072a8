/*
 * Turns Qt's key and mouse events into the numbers KeyCodes.h defines, keeping no state between
 * calls. A key event is read in two independent ways: keyCode names the key, keyAscii the
 * character it types, and printableChar narrows that character down to what a text box would
 * insert. The other functions convert modifiers, buttons and pixel positions.
 */
#include "dbgrid/KeyCodes.h"
#include "platform/Twips.h"
#include <QKeyEvent>
#include <QWidget>

namespace kvo::keys {

int keyCode(const QKeyEvent& e)
{
    const int k = e.key();
    const bool keypad = e.modifiers().testFlag(Qt::KeypadModifier);
    // Qt gives both sets of digits the same key values, so the keypad is tested first: keypad 5
    // becomes 96 + 5 = 101, while the main 5 stays 53.
    if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;          // same codes
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;          // same codes
    // The F keys run consecutively in both numberings, so F5 is 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return Back;
    // Qt reports Shift+Tab as a key of its own, Backtab; the shift state tells the two apart.
    case Qt::Key_Tab: case Qt::Key_Backtab: return Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return Return;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return PageUp;
    case Qt::Key_PageDown: return PageDown;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    case Qt::Key_Asterisk: return keypad ? 106 : 0;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers m)
{
    return (m.testFlag(Qt::ShiftModifier) ? ShiftMask : 0) | (m.testFlag(Qt::ControlModifier) ? CtrlMask : 0)
         | (m.testFlag(Qt::AltModifier) ? AltMask : 0);
}

int keyAscii(const QKeyEvent& e)
{
    // Ctrl and a letter type its control character (Ctrl+A 1, Ctrl+V 22), whatever text the
    // platform gives the event.
    const int k = e.key();
    // Ctrl with Alt is left to the event's text, since some platforms report AltGr that way.
    if ((e.modifiers() & Qt::ControlModifier) && !(e.modifiers() & Qt::AltModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return k - Qt::Key_A + 1;
    const QString t = e.text();
    if (!t.isEmpty()) {
        // Only the first character counts, decoded as UCS-4 so that a surrogate pair gives one
        // code.
        const char32_t c = t.toUcs4().value(0);
        if (c == 127) return e.key() == Qt::Key_Backspace ? Back : 0;   // Delete types nothing
        return static_cast<int>(c);
    }
    switch (e.key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return Return;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Backspace: return Back;
    default: return 0;
    }
}

int printableChar(const QKeyEvent& e)
{
    // Only Ctrl (with Shift or not) makes a key a command: a box types the character of one held
    // with Alt or Meta, so such a key is no less a character to refuse.
    const Qt::KeyboardModifiers m = e.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // An exact match, so Ctrl+Alt goes on to keyAscii.
    if (m == Qt::ControlModifier)
        return 0;
    const int c = keyAscii(e);
    // Control characters become 0: Enter (13) and Escape (27) fall below 32.
    return c >= 32 && c != 127 ? c : 0;
}

int button(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
    }
}

int buttons(Qt::MouseButtons b)
{
    // Left and right held together give 1 + 2 = 3.
    return (b.testFlag(Qt::LeftButton) ? LeftButton : 0) | (b.testFlag(Qt::RightButton) ? RightButton : 0)
         | (b.testFlag(Qt::MiddleButton) ? MiddleButton : 0);
}

// At 96 dots per inch, 10 pixels are 150 twips.
float xTwips(const QWidget& w, qreal px) { return static_cast<float>(pixelsToTwips(px, w.logicalDpiX())); }
float yTwips(const QWidget& w, qreal px) { return static_cast<float>(pixelsToTwips(px, w.logicalDpiY())); }

} // namespace kvo::keys
