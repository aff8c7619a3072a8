#pragma once
// The lookup service with the program's Qt dialogs, played by the scripted user: each dialog is
// shown and loaded as the program shows it, then the test types, presses keys and buttons.
#include "LookupFixture.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "lookup/QtLookupDialogs.h"
#include <QString>
#include <functional>
#include <string>

class QWidget;
class QComboBox;

namespace kvo::test {

class DialogFixture : public LookupFixture {
protected:
    // The next list (tree) dialog, shown and loaded; `play` acts on it as the user.
    void lista(std::function<void(Lib_FrmCons3&)> play);
    void arbol(std::function<void(Lib_FrmCons3Tree&)> play);
    // A configuration value, set before the lookup service reads it.
    void config(const std::string& clave, const std::string& valor);

    QtLookupDialogs qt_;
    LookupDialogsScope qtScope_{qt_};
};

// A key pressed on a widget.
void pulsa(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Text typed into a search box, key by key.
void escribe(QComboBox* box, const QString& text);
// The text of a list row's column (from 1), as the list shows it.
std::string celda(const Lib_FrmCons3& f, int row, int column);
// The selected row's text of a column (from 1); "" without a selected row.
std::string seleccionada(const Lib_FrmCons3& f, int column);

} // namespace kvo::test
