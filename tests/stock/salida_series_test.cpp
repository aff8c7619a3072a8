// Serials going out, chosen in the lots and series dialog's window: a serial is one unit, goes out
// once in a voucher and only from stock, and each refusal names the serial and why.
#include "VentanaCapturaFixture.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "platform/Caracter255.h"
#include <QApplication>
#include <QDialog>
#include <QTest>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

const std::string y(kCaracter255);

using SalidaSeries = VentanaCapturaFixture;

// 300002 in warehouse 1: B2405 with BRC-1001 and BRC-1002, B2406 with BRC-1003, one unit each.
// Line 1 of the voucher already takes BRC-1003; line 2 asks for two units.
TEST_F(SalidaSeries, ASerialGoesOutAsOneUnitOnceAndOnlyFromStock)
{
    grilla_.setTextMatrix(1, A::IdArticulo, "300002");
    grilla_.setTextMatrix(1, A::AuxNroLote, "|B2406" + y + "BRC-1003|");
    grilla_.setTextMatrix(1, A::AuxNroSerie, "|1|");
    grilla_.setTextMatrix(2, A::IdArticulo, "300002");
    grilla_.setRow(2);
    alMostrarse("FrmCargaLotesySeries", [this](QDialog& w) {
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        auto* editor = w.findChild<CellEditor*>("TxtEdit");
        const GridModel& g = *grilla->model();
        ASSERT_EQ(g.TextMatrix(1, 1), "BRC-1001");
        EXPECT_EQ(g.TextMatrix(1, 3), "1");   // the proposal
        EXPECT_EQ(g.TextMatrix(2, 3), "1");
        EXPECT_EQ(g.TextMatrix(3, 1), "BRC-1003");
        EXPECT_EQ(g.TextMatrix(3, 2), "0");   // line 1 takes it

        user_->expectMessage("La serie BRC-1001 es una sola unidad: su cantidad es 1 (0 para no llevarla).");
        QTest::keyClick(grilla, Qt::Key_2);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(editor->isVisible());   // refused: the editor stays for the user to correct
        EXPECT_EQ(g.TextMatrix(1, 3), "1");
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_1);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(g.TextMatrix(1, 3), "1");

        for (int n = 0; g.Row() < 3 && n < 3; ++n)
            QTest::keyClick(grilla, Qt::Key_Down);
        ASSERT_EQ(g.Row(), 3);
        user_->expectMessage("La serie BRC-1003 ya sale en otra línea del comprobante: una serie no sale dos veces.");
        QTest::keyClick(grilla, Qt::Key_1);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(editor->isVisible());
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_0);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(3, 3), "0");
        EXPECT_TRUE(user_->allAnswered());
        QTest::keyClick(grilla, Qt::Key_F2);
    });
    std::string deposito = "1", lotes, cantidades;
    double cantidad = 2;
    EXPECT_TRUE(c_->PideSerieLote_Salidas(grilla_, "300002", "Bidón retornable", cantidad, "", "", lotes, cantidades,
                                          true, true, false, deposito));
    EXPECT_EQ(lotes, "|B2405" + y + "BRC-1001|B2405" + y + "BRC-1002|B2406" + y + "BRC-1003|" + y + "|");
    EXPECT_EQ(cantidades, "|1|1|0|0|");
    EXPECT_EQ(cantidad, 2);
    EXPECT_TRUE(user_->allAnswered());
}

// Escape gives up the edit unchecked, a refused value included, and Escape again closes the dialog:
// the line keeps the lists it had and nothing is said.
TEST_F(SalidaSeries, EscapeDropsTheEditUncheckedThenCancelsTheDialog)
{
    grilla_.setTextMatrix(1, A::IdArticulo, "300002");
    grilla_.setRow(1);
    bool cerrado = false;
    alMostrarse("FrmCargaLotesySeries", [&cerrado](QDialog& w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        auto* editor = w.findChild<CellEditor*>("TxtEdit");
        const GridModel& g = *grilla->model();
        ASSERT_EQ(g.TextMatrix(1, 1), "BRC-1001");
        ASSERT_EQ(g.TextMatrix(1, 3), "1");
        QTest::keyClick(grilla, Qt::Key_2);   // a serial's 2 units: refused on leaving the cell
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(g.TextMatrix(1, 3), "1");
        ASSERT_EQ(QApplication::focusWidget(), grilla);
        QTest::keyClick(grilla, Qt::Key_Escape);
        cerrado = !w.isVisible();
    });
    std::string deposito = "1", lotes, cantidades;
    double cantidad = 1;
    const std::string antes = "|B2405" + y + "BRC-1001|";
    EXPECT_FALSE(c_->PideSerieLote_Salidas(grilla_, "300002", "Bidón retornable", cantidad, antes, "|1|", lotes,
                                           cantidades, true, true, false, deposito));
    EXPECT_TRUE(cerrado);
    EXPECT_EQ(lotes, antes);
    EXPECT_EQ(cantidades, "|1|");
    EXPECT_EQ(cantidad, 1);
    EXPECT_TRUE(user_->allAnswered());
}

// A serial chosen earlier whose stock is gone (sold meanwhile), or the same serial under two lots,
// is refused on accepting, also without the window; the line keeps what it had.
TEST_F(SalidaSeries, AnEarlierChoiceOutOfStockIsRefusedOnAccepting)
{
    struct Caso {
        std::string lotes;
        const char* cantidades;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"|B2405" + y + "BRC-1009|", "|1|", "La serie BRC-1009 no está en stock en el depósito 1: no puede salir."},
        {"|B2405" + y + "BRC-1001|", "|2|",
         "La serie BRC-1001 es una sola unidad: su cantidad es 1 (0 para no llevarla)."},
        {"|B2405" + y + "BRC-1002|B2406" + y + "BRC-1002|", "|1|1|",
         "La serie BRC-1002 figura en las filas 2 y 4: una serie no sale dos veces."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lotes);
        const std::string antes = c.lotes;
        std::string deposito = "1", lotes, cantidades;
        user_->expectMessage(c.mensaje);
        double cantidad = 1;
        EXPECT_FALSE(c_->PideSerieLote_Salidas(grilla_, "300002", "Bidón retornable", cantidad, antes, c.cantidades,
                                               lotes, cantidades, true, true, false, deposito, false));
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(lotes, antes);
        EXPECT_EQ(cantidades, c.cantidades);
    }
}

} // namespace
} // namespace kvo::test
