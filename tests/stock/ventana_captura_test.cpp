// The capture dialogs' windows, shown for real by the drivers: keys typed into the grid and its
// editor, the tool bar and the buttons; and a picture of each dialog in its modes (saved in
// KVO_SCREENSHOT_DIR when it is set).
#include "VentanaCapturaFixture.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "platform/Caracter255.h"
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace kvo::test {
namespace {

// The tests below expect this right after a lot number, before the closing bar, in the lists
// PideSerieLote_Salidas returns.
const std::string y(kCaracter255);

using VentanaCapturaTest = VentanaCapturaFixture;

// Choosing from a grid by keyboard alone, then accepting. The lambda is only armed here: it runs
// later, from a timer, inside the modal loop that PideSerieLote_Salidas starts, so it has to be
// registered before that call.
TEST_F(VentanaCapturaTest, AQuantityTypedInTheChoiceGridAndF2ReturnTheLists)
{
    alMostrarse("FrmCargaLotesySeries", [](QDialog& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "Números de Lote (Deposito: 2   )");
        EXPECT_EQ(w.findChild<QLabel*>("lblArticulo")->text().toStdString(), "100156 - Yogur firme vainilla");
        foto(w, "lotes_eleccion.png");
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        auto* editor = w.findChild<CellEditor*>("TxtEdit");
        QTest::keyClick(grilla, Qt::Key_Down);   // to L2407's "CANT. "
        // A printable key sent to the grid opens the editor with that character already in it, so
        // the digit isn't lost and the editor starts at "3".
        QTest::keyClick(grilla, Qt::Key_3);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text().toStdString(), "3");
        foto(w, "lotes_eleccion_editando.png");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(grilla->model()->TextMatrix(2, 3), "3");
        // Return both stores the text in row 2 and moves the grid on to row 3.
        EXPECT_EQ(grilla->model()->Row(), 3);
        QTest::keyClick(grilla, Qt::Key_F2);
    });
    // L2406 contributes 3 and the typed L2407 another 3, so 6 is accepted against 3 requested.
    // That raises this question, and Yes lets the total through; it must be queued before the
    // window is shown.
    user_->expectMessage("supera a la solicitada", mb::Yes);
    std::string deposito = "2", lotes, cantidades;
    double cantidad = 3;
    EXPECT_TRUE(c_->PideSerieLote_Salidas(grilla_, "100156", "Yogur firme vainilla", cantidad, "", "", lotes,
                                          cantidades, true, false, false, deposito));
    EXPECT_EQ(lotes, "|L2406" + y + "|L2407" + y + "|");
    EXPECT_EQ(cantidades, "|3|3|");
    // The quantity is passed by reference and comes back as the accepted total, 3 + 3, not the 3
    // asked for.
    EXPECT_EQ(cantidad, 6);
}

// A page key the editor has no use for is not the grid's: it would move the cell and close the
// editor, checking a quantity still being typed.
TEST_F(VentanaCapturaTest, KeysTheEditorLeavesDoNotActOnTheGrid)
{
    alMostrarse("FrmCargaLotesySeries", [](QDialog& w) {
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        auto* editor = w.findChild<CellEditor*>("TxtEdit");
        // Taken before any key is sent, so that a row added by a stray Insert would show as a
        // changed count.
        const int filas = grilla->model()->Rows();
        QTest::keyClick(grilla, Qt::Key_Down);
        QTest::keyClick(grilla, Qt::Key_1);
        ASSERT_TRUE(editor->isVisible());
        for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Insert, Qt::Key_F3, Qt::Key_PageDown, Qt::Key_PageUp})
            QTest::keyClick(editor, k);
        // The 0 lands after the 1 typed earlier, giving "10". This proves the editor kept its
        // text, its cursor and its place through the keys above.
        QTest::keyClick(editor, Qt::Key_0);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text().toStdString(), "10");
        EXPECT_EQ(grilla->model()->Row(), 2);
        EXPECT_EQ(grilla->model()->Rows(), filas);
        QTest::keyClick(editor, Qt::Key_Backspace);
        // Backspace turns "10" back into "1", and only this Return writes it to the cell.
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(grilla->model()->TextMatrix(2, 3), "1");
    });
    std::string deposito = "2", lotes, cantidades;
    double cantidad = 3;
    // Nothing in the lambda closes the window, so alMostrarse rejects it afterwards. The result is
    // left unchecked because the test is about the keys.
    c_->PideSerieLote_Salidas(grilla_, "100156", "Yogur firme vainilla", cantidad, "", "", lotes, cantidades, true,
                              false, false, deposito);
}

TEST_F(VentanaCapturaTest, TheProposalButtonAndAcceptReturnThePositions)
{
    alMostrarse("FrmLoteyPosicion", [](QDialog& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "Posiciones y Lotes (Deposito: 2)");
        auto* barra = w.findChild<QToolBar*>("Toolbar1");
        // Fatal, unlike the checks around it, because the next lines index action 2. It leaves
        // only the lambda; alMostrarse then still rejects the window, so the call below returns.
        ASSERT_EQ(barra->actions().size(), 3);
        EXPECT_EQ(barra->actions()[2]->toolTip().toStdString(), "Proponer Automaticamente");
        barra->actions()[2]->trigger();
        foto(w, "posiciones_lotes.png");
        auto* aceptar = w.findChild<QPushButton*>("CmdAceptar");
        EXPECT_EQ(aceptar->text().toStdString(), "&Aceptar");
        // Enter in the last row's CANT. leaves the focus on the accept button.
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        // The first Enter goes to the grid and the second to the editor, because each key is sent
        // to a named widget and not to whichever has the focus.
        QTest::keyClick(grilla, Qt::Key_Return);
        QTest::keyClick(w.findChild<CellEditor*>("TxtEdit"), Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), aceptar);
        QTest::mouseClick(aceptar, Qt::LeftButton);
    });
    double cantidad = 10;
    std::string posiciones, lotes;
    EXPECT_TRUE(c_->PidePosicionLote("100156", "UN", cantidad, "2", "", "", posiciones, lotes, true, true));
    // The proposal puts the whole 10 in one position, written as position, asterisk, quantity. The
    // lots come back in a list of their own, here without the extra character used by
    // PideSerieLote_Salidas.
    EXPECT_EQ(posiciones, "|F*10|");
    EXPECT_EQ(lotes, "|L2406|");
}

// Each window is left open after its picture, so alMostrarse rejects it and the driver returns
// false. The output strings can therefore be shared between the calls, as their contents are not
// checked.
TEST_F(VentanaCapturaTest, PicturesOfTheOtherModes)
{
    std::string a, b, deposito = "1";
    double cantidad = 3;
    alMostrarse("FrmCargaLotesySeries", [](QDialog& w) {
        EXPECT_EQ(w.findChild<QPushButton*>("CmdAceptar")->text().toStdString(), "F2 &Aceptar");
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        QTest::keyClicks(grilla, "D");
        // The first letter went to the grid to open the editor and the rest goes to the editor
        // itself, making "DRC-0009". No Return follows, so the picture shows the edit in progress.
        QTest::keyClicks(w.findChild<CellEditor*>("TxtEdit"), "RC-0009");
        foto(w, "series_entrada.png");
    });
    EXPECT_FALSE(c_->PideSerieLote("300001", 3, "", "", a, b, true, false));

    alMostrarse("FrmCargaLotesySeries", [](QDialog& w) {
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        QTest::keyClicks(grilla, "L");
        auto* editor = w.findChild<CellEditor*>("TxtEdit");
        QTest::keyClicks(editor, "2412");
        QTest::keyClick(editor, Qt::Key_Return);   // row 1's lot fills the blank rows below
        foto(w, "lotes_entrada.png");
        EXPECT_EQ(grilla->model()->TextMatrix(2, 1), "L2412");
    });
    // The last two flags are swapped from the previous call, which moves the same dialog from
    // entering serials to entering lots.
    EXPECT_FALSE(c_->PideSerieLote("100156", 2, "", "", a, b, false, true));

    alMostrarse("FrmCargaLotesySeries", [](QDialog& w) { foto(w, "lotes_series_eleccion.png"); });
    EXPECT_FALSE(c_->PideSerieLote_Salidas(grilla_, "300002", "Bidón retornable", cantidad, "", "", a, b, true, true,
                                           false, deposito));

    alMostrarse("FrmLoteyPosicion", [](QDialog& w) {
        // The same third button as in the proposal test, pressed so that the picture is taken
        // after a proposal. The last flag below is false here and true there.
        w.findChild<QToolBar*>("Toolbar1")->actions()[2]->trigger();
        foto(w, "posiciones.png");
    });
    EXPECT_FALSE(c_->PidePosicionLote("300002", "UN", cantidad, "1", "", "", a, b, true, false));
}

} // namespace
} // namespace kvo::test
