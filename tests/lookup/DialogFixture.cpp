/*
 * Drives the real Qt lookup dialogs from a test. A test registers a callback for the next modal
 * dialog, then runs a lookup; when the dialog opens, it is cast to its Qt class, loaded and handed
 * to the callback. The free helpers send keys to widgets and read cells back through the list's
 * model, so expectations compare what the list shows.
 */
#include "DialogFixture.h"
#include "data/SqlText.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace kvo::test {

void DialogFixture::lista(std::function<void(Lib_FrmCons3&)> play)
{
    ui_.expectModal("Lib_FrmCons3", [play](ModalDialog& d) {
        auto* f = dynamic_cast<Lib_FrmCons3*>(&d);
        // A dialog of another class ends the callback here, so `play` is not run on a null
        // pointer.
        ASSERT_NE(f, nullptr);
        f->showLoaded();
        play(*f);
    });
}

void DialogFixture::arbol(std::function<void(Lib_FrmCons3Tree&)> play)
{
    ui_.expectModal("Lib_FrmCons3Tree", [play](ModalDialog& d) {
        auto* f = dynamic_cast<Lib_FrmCons3Tree*>(&d);
        ASSERT_NE(f, nullptr);
        f->showLoaded();
        play(*f);
    });
}

void DialogFixture::config(const std::string& clave, const std::string& valor)
{
    // Deleting first leaves one row for the key, whether or not the demo data already had it.
    exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + sqltext::quoted(clave));
    exec("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (" + sqltext::quoted(clave) + ", " + sqltext::quoted(valor)
         + ")");
}

void pulsa(QWidget* w, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(w, static_cast<Qt::Key>(key), modifiers);
}

void escribe(QComboBox* box, const QString& text)
{
    QTest::keyClicks(box->lineEdit(), text);
}

std::string celda(const Lib_FrmCons3& f, int row, int column)
{
    // Columns count from 1 here and from 0 in the model: column 1 reads model column 0.
    return f.ListView1->model()->index(row, column - 1).data().toString().toStdString();
}

std::string seleccionada(const Lib_FrmCons3& f, int column)
{
    const QModelIndex current = f.ListView1->currentIndex();
    return current.isValid() ? celda(f, current.row(), column) : std::string();
}

} // namespace kvo::test
