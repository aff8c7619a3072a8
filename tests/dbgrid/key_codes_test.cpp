// The character a key types, as the grid's editor hands it to the host and as the page-size box
// judges it: Ctrl's letters are commands, whatever text the platform gives the event; a key held with
// Alt or Meta (AltGr reported as Ctrl+Alt, as some keyboards send "@") types its character.
#include "dbgrid/KeyCodes.h"
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace kvo {
namespace {

TEST(KeyCodes, TheCharacterAKeyTypesAndWhetherABoxTakesIt)
{
    struct Case {
        const char* nombre;
        Qt::Key key;
        Qt::KeyboardModifiers con;
        const char* texto;
        int ascii;       // what the host hears
        int imprimible;  // what a box types, 0 for none
    };
    const Case cases[] = {
        {"a letter", Qt::Key_A, Qt::NoModifier, "a", 'a', 'a'},
        {"a space", Qt::Key_Space, Qt::NoModifier, " ", 32, 32},
        {"Ctrl+A with its control text", Qt::Key_A, Qt::ControlModifier, "\x01", 1, 0},
        {"Ctrl+A with no text", Qt::Key_A, Qt::ControlModifier, "", 1, 0},
        {"Ctrl+V with its letter as text", Qt::Key_V, Qt::ControlModifier, "v", 22, 0},
        {"Ctrl+Z with no text", Qt::Key_Z, Qt::ControlModifier, "", 26, 0},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, "", 0, 0},
        {"Ctrl+Alt+Q typing @", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", '@', '@'},
        {"Alt and a letter", Qt::Key_X, Qt::AltModifier, "x", 'x', 'x'},
        {"Meta and a digit", Qt::Key_7, Qt::MetaModifier, "7", '7', '7'},
        {"Shift and a letter", Qt::Key_B, Qt::ShiftModifier, "B", 'B', 'B'},
        {"Ctrl+Shift and a sign", Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, "!", '!', 0},
        {"Ctrl and a keypad digit", Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier, "5", '5', 0},
        {"a keypad digit", Qt::Key_5, Qt::KeypadModifier, "5", '5', '5'},
        {"BackSpace", Qt::Key_Backspace, Qt::NoModifier, "\x7f", 8, 0},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", 0, 0},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "", 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        const QKeyEvent e(QEvent::KeyPress, c.key, c.con, QString::fromLatin1(c.texto));
        EXPECT_EQ(keys::keyAscii(e), c.ascii);
        EXPECT_EQ(keys::printableChar(e), c.imprimible);
    }
}

} // namespace
} // namespace kvo
