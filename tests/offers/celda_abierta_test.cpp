// What does not leave an edited cell of the Insert grid, on the real window (on a virtual X display
// in offers_celda_abierta_xcb): a click inside the cell's own box, a switch to another program and
// back, the key of a command that is off, a command's key with Shift. The edit stays open with its
// typing, nothing is stored until it is left, and then the whole value is.
#include "VentanaInsertFixture.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include <QApplication>

namespace kvo::test {
namespace {

class CeldaAbierta : public VentanaInsert {
protected:
    void SetUp() override
    {
        VentanaInsert::SetUp();
        usaComando("VENTAS1", kClaveVentas1);
        abreInsert("2");
        ASSERT_GE(celdas().Rows(), 4);
        ASSERT_EQ(celdas().Cols(), 13);
    }
    // The offer cell of row 2 opened by a click and typing, as a user does.
    void abreOferta(const QString& texto)
    {
        QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(2, 8));
        espera();
        ASSERT_EQ(foco(), &vista());
        // Each key to the control that has the focus as it is typed: the first opens the editor.
        for (QChar c : texto) {
            QTest::keyClicks(foco(), QString(c));
            espera();
        }
        ASSERT_TRUE(editor().isVisible());
        ASSERT_EQ(foco(), &editor());
    }
    Amount ofertaGuardada() { return Amount::parse(linea(2, "PrecioOferta")).value_or(Amount()); }
};

// Each thing done with the edit open: the edit stays, the stored offer too; the next keys go on
// with the value, and Enter stores it whole.
TEST_F(CeldaAbierta, WhatLeavesNoCellKeepsTheEditAndItsTyping)
{
    struct Caso {
        const char* nombre;
        std::function<void()> hace;
        QString sigue;   // typed afterwards where the caret then is
        const char* guardado;
    };
    QWidget otroPrograma;
    otroPrograma.setWindowTitle(QStringLiteral("otro programa"));
    const Caso casos[] = {
        {"a click at the start of the cell's box",
         [&] { QTest::mouseClick(&editor(), Qt::LeftButton, {}, QPoint(1, editor().height() / 2)); },
         QStringLiteral("9"), "94321"},
        {"a switch to another program and back",
         [&] {
             otroPrograma.show();
             otroPrograma.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&otroPrograma));
             espera();
             ventana_->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(ventana_.get()));
             otroPrograma.hide();
         },
         QStringLiteral("9"), "43219"},
        {"F7, the key of Planilla, which is off", [&] { QTest::keyClick(foco(), Qt::Key_F7); },
         QStringLiteral("9"), "43219"},
        {"Shift+F8, no command's key", [&] { QTest::keyClick(foco(), Qt::Key_F8, Qt::ShiftModifier); },
         QStringLiteral("9"), "43219"},
        {"Shift+F6, nor the add's key", [&] { QTest::keyClick(foco(), Qt::Key_F6, Qt::ShiftModifier); },
         QStringLiteral("9"), "43219"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Amount antes = ofertaGuardada();
        abreOferta("4321");
        c.hace();
        espera();
        EXPECT_TRUE(editor().isVisible());
        EXPECT_EQ(foco(), &editor());
        EXPECT_EQ(editor().text(), "4321");
        EXPECT_EQ(ofertaGuardada(), antes) << "nothing stored while the cell is open";
        QTest::keyClicks(foco(), c.sigue);
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
        EXPECT_FALSE(editor().isVisible());
        EXPECT_EQ(ofertaGuardada(), Amount::parse(c.guardado).value());
        EXPECT_EQ(gFunciones->TextoAMoneda(sqltext::trim(celdas().TextMatrix(2, 8))), ofertaGuardada());
        EXPECT_TRUE(user_->allAnswered());
    }
}

} // namespace
} // namespace kvo::test
