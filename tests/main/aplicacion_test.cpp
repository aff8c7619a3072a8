// The programs' Qt application: an exception out of a button's or a key's handler is shown with
// the error dialog and the window goes on taking events.
#include "main/AplicacionKvo.h"
#include "support/ScriptedUi.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kvo::test {
namespace {

// A box whose key handler fails on "x", as a handler that meets bad data does.
class CajaQueFalla : public QLineEdit {
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->text() == QStringLiteral("x"))
            throw std::out_of_range("TextMatrix row 2 outside 0..1");
        QLineEdit::keyPressEvent(e);
    }
};

TEST(AplicacionKvo, AnExceptionUnderAButtonOrAKeyIsShownAndTheWindowCarriesOn)
{
    ScriptedUi user;
    QWidget ventana;
    auto* boton = new QPushButton(QStringLiteral("Ejemplo"), &ventana);
    auto* caja = new CajaQueFalla;
    caja->setParent(&ventana);
    caja->move(0, 40);
    int pulsaciones = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] {
        if (++pulsaciones == 1)
            throw std::runtime_error("GridRangeError");
    });
    ventana.show();

    user.expectMessage("Ha ocurrido el Siguiente Error (440) GridRangeError");
    QTest::mouseClick(boton, Qt::LeftButton);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(pulsaciones, 2);

    user.expectMessage("Ha ocurrido el Siguiente Error (5) TextMatrix row 2 outside 0..1");
    caja->setFocus();
    QTest::keyClicks(caja, QStringLiteral("axb"));
    EXPECT_EQ(caja->text(), QStringLiteral("ab"));
    EXPECT_TRUE(user.allAnswered());
    ASSERT_EQ(user.shown().size(), 2u);
    EXPECT_EQ(user.shown()[0].title, "test_main - Evento Aviso al operador!!! ");
    EXPECT_TRUE(ventana.isVisible());
}

TEST(AplicacionKvo, AnUnknownExceptionIsShownToo)
{
    ScriptedUi user;
    user.expectMessage("Error desconocido");
    EXPECT_FALSE(entregaProtegida([]() -> bool { throw 42; }));
    EXPECT_TRUE(entregaProtegida([] { return true; }));
    EXPECT_TRUE(user.allAnswered());
}

} // namespace
} // namespace kvo::test

int main(int argc, char** argv)
{
    // The program folder, the user's own (the error log's) and the temporary one are a folder of the run's own.
    QTemporaryDir carpeta;
    for (const char* variable : {"KVO_PROGRAM_DIR", "XDG_DATA_HOME", "TMPDIR"})
        qputenv(variable, carpeta.path().toLocal8Bit());
    testing::InitGoogleTest(&argc, argv);
    kvo::AplicacionKvo app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("test_main"));
    return RUN_ALL_TESTS();
}
