#include "platform/KeyPressOnce.h"
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace kvo {
namespace {

// A window > frame > line edit, each watched as a form's window watches its children; it counts
// the presses handed on, by the widget where they were handed.
class Ventana : public QObject {
public:
    Ventana()
    {
        marco->setObjectName("marco");
        caja->setObjectName("caja");
        for (QWidget* w : std::initializer_list<QWidget*>{&ventana, marco, caja})
            w->installEventFilter(this);
        ventana.show();
        caja->setFocus();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (once.firstArrival(o, *e))
            ++vistas[o->objectName().toStdString()];
        return false;
    }
    // Sends the one event object given, as the event loop reuses its place for the next key.
    static void envia(QWidget* w, QKeyEvent& e) { QApplication::sendEvent(w, &e); }

    QWidget ventana;
    QFrame* marco = new QFrame(&ventana);
    QLineEdit* caja = new QLineEdit(marco);
    KeyPressOnce once;
    std::map<std::string, int> vistas;
};

// A key the line edit does not take (F5) goes up to the frame and the window: handed on once.
// Keys sent to a parent, or pressed again after the release, are handed on each time.
TEST(KeyPressOnce, APressIsHandedOnOnceWhereItArrives)
{
    Ventana v;
    QTest::keyClick(v.caja, Qt::Key_F5);
    QTest::keyClick(v.caja, Qt::Key_F5);
    QTest::keyClick(v.marco, Qt::Key_F6);
    QTest::keyClick(v.caja, 'a');   // taken by the line edit
    EXPECT_EQ(v.vistas, (std::map<std::string, int>{{"caja", 3}, {"marco", 1}}));
}

// The release of a press may go to another window (a lookup it opened). The next press, even in
// the same place of memory, is new when its time differs; the same press going up is not.
TEST(KeyPressOnce, APressWhoseReleaseWentElsewhereDoesNotHideTheNextOne)
{
    Ventana v;
    QKeyEvent e(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    e.setTimestamp(1000);
    Ventana::envia(v.caja, e);
    e.setTimestamp(2000);
    Ventana::envia(v.marco, e);
    EXPECT_EQ(v.vistas, (std::map<std::string, int>{{"caja", 1}, {"marco", 1}}));
}

} // namespace
} // namespace kvo
