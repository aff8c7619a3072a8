// Serials going out, chosen in the lots and series dialog's window: a serial is one unit, goes out
// once in a voucher and only from stock, and each refusal names the serial and why.
#include "VentanaCapturaFixture.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "platform/Caracter255.h"
#include "stock/PipeList.h"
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
    EXPECT_EQ(lotes, "|B2405" + y + "BRC-1001|B2405" + y + "BRC-1002|B2406" + y + "BRC-1003|");
    EXPECT_EQ(cantidades, "|1|1|0|");
    EXPECT_EQ(cantidad, 2);
    EXPECT_TRUE(user_->allAnswered());
}

// With serials typed as serial*quantity, line 1 takes 4 of BRC-2000 where 3 are left (chosen before
// the stock went down): the clerk choosing for line 2 types 0 on that row, which takes none of it,
// and is not refused; the line goes out with BRC-1001 as proposed.
TEST_F(SalidaSeries, ZeroTypedOnASerialAnotherLineOverdrawsIsTaken)
{
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'si' WHERE CLAVE = 'ART_FormatoSerieAsterisco'");
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
         "('300002', '1', 'B2409', 'BRC-2000', NULL, 3)");
    grilla_.setTextMatrix(1, A::IdArticulo, "300002");
    grilla_.setTextMatrix(1, A::AuxNroLote, "|B2409" + y + "BRC-2000|");
    grilla_.setTextMatrix(1, A::AuxNroSerie, "|4|");
    grilla_.setTextMatrix(2, A::IdArticulo, "300002");
    grilla_.setRow(2);
    alMostrarse("FrmCargaLotesySeries", [](QDialog& w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        auto* editor = w.findChild<CellEditor*>("TxtEdit");
        const GridModel& g = *grilla->model();
        for (int n = 0; g.TextMatrix(g.Row(), 1) != "BRC-2000" && n < g.Rows(); ++n)
            QTest::keyClick(grilla, Qt::Key_Down);
        ASSERT_EQ(g.TextMatrix(g.Row(), 1), "BRC-2000");
        EXPECT_EQ(g.TextMatrix(g.Row(), 2), "-1");
        const int fila = g.Row();
        QTest::keyClick(grilla, Qt::Key_0);
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(g.TextMatrix(fila, 3), "0");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    });
    std::string deposito = "1", lotes, cantidades;
    double cantidad = 1;
    EXPECT_TRUE(c_->PideSerieLote_Salidas(grilla_, "300002", "Bidón retornable", cantidad, "", "", lotes, cantidades,
                                          true, true, false, deposito));
    EXPECT_EQ(lotes, "|B2405" + y + "BRC-1001|B2405" + y + "BRC-1002|B2406" + y + "BRC-1003|B2409" + y + "BRC-2000|");
    EXPECT_EQ(cantidades, "|1|0|0|0|");
    EXPECT_TRUE(user_->allAnswered());
}

// In the choice grid Tab and Shift+Tab store the quantity and go to the next or former row's
// quantity, over the stock column; Shift+Tab on the first row's quantity stays there.
TEST_F(SalidaSeries, TabAndShiftTabGoFromQuantityToQuantity)
{
    grilla_.setTextMatrix(1, A::IdArticulo, "300002");
    grilla_.setRow(1);
    alMostrarse("FrmCargaLotesySeries", [](QDialog& w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        auto* editor = w.findChild<CellEditor*>("TxtEdit");
        const GridModel& g = *grilla->model();
        ASSERT_EQ(g.TextMatrix(2, 1), "BRC-1002");
        using Celda = std::pair<int, int>;
        ASSERT_EQ(Celda(g.Row(), g.Col()), Celda(1, 3));
        const struct {
            char tecla;
            bool atras;
            Celda guardada;
            Celda destino;
        } pasos[] = {
            {'0', true, {1, 3}, {1, 3}}, {'1', false, {1, 3}, {2, 3}}, {'1', false, {2, 3}, {3, 3}},
            {'0', true, {3, 3}, {2, 3}}, {'0', true, {2, 3}, {1, 3}},
        };
        for (const auto& p : pasos) {
            SCOPED_TRACE(std::string(1, p.tecla) + (p.atras ? " Shift+Tab" : " Tab"));
            QTest::keyClick(QApplication::focusWidget(), p.tecla);
            ASSERT_TRUE(editor->isVisible());
            QTest::keyClick(QApplication::focusWidget(), p.atras ? Qt::Key_Backtab : Qt::Key_Tab,
                            p.atras ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), grilla);
            EXPECT_EQ(g.TextMatrix(p.guardada.first, p.guardada.second), std::string(1, p.tecla));
            EXPECT_EQ(Celda(g.Row(), g.Col()), p.destino);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    });
    std::string deposito = "1", lotes, cantidades;
    double cantidad = 1;
    EXPECT_TRUE(c_->PideSerieLote_Salidas(grilla_, "300002", "Bidón retornable", cantidad, "", "", lotes, cantidades,
                                          true, true, false, deposito));
    EXPECT_EQ(cantidades, "|1|0|0|");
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

// On accepting, each row is checked again against its stock less what the voucher's other lines
// take, also without the window: a serial chosen earlier whose stock is gone, or the same serial
// going out under two lots, is refused and the line keeps what it had. A serial is one unit unless
// serials are typed as serial*quantity; on an article by lots a serial its stock rows carry names
// no unit. Stock added: B2409 with BRC-2000 (3 units); yogurt 100156 in warehouse 9, lots LS and
// LT both carrying serial S-1 (5 units each).
TEST_F(SalidaSeries, AnEarlierChoiceIsLoweredToTheStockLeftAndCheckedAgainOnAccepting)
{
    // Serials of more than one unit are stacks, stored only with serials typed as serial*quantity.
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'ART_FormatoSerieAsterisco'");
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
         "('300002', '1', 'B2409', 'BRC-2000', NULL, 3), ('100156', '9', 'LS', 'S-1', NULL, 5), "
         "('100156', '9', 'LT', 'S-1', NULL, 5)");
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'ART_FormatoSerieAsterisco'");
    struct Caso {
        std::string lotes;
        const char* cantidades;
        double cantidad;
        const char* mensaje;   // nullptr: accepted
        std::string otraLinea = {};   // what line 1 of the voucher already takes
        bool asterisco = false;       // serials typed as serial*quantity
        bool porLotes = false;        // the lots-only yogurt in warehouse 9
        const char* otraCantidad = "|1|";   // what line 1 takes of it
    };
    const Caso casos[] = {
        {"|B2405" + y + "BRC-1009|", "|1|", 1, "La serie BRC-1009 no está en stock en el depósito 1: no puede salir."},
        {"|B2405" + y + "BRC-1009|", "|1|", 1, "La serie BRC-1009 no está en stock en el depósito 1: no puede salir.",
         "|B2406" + y + "BRC-1003|"},
        {"|B2405" + y + "BRC-1001|", "|2|", 2,
         "La serie BRC-1001 es una sola unidad: su cantidad es 1 (0 para no llevarla)."},
        {"|B2405" + y + "BRC-1002|B2406" + y + "BRC-1002|", "|1|1|", 2,
         "La serie BRC-1002 figura en las filas 2 y 5: una serie no sale dos veces."},
        {"|B2405" + y + "BRC-1002|B2406" + y + "BRC-1002|", "|2|1|", 3,
         "La serie BRC-1002 es una sola unidad: su cantidad es 1 (0 para no llevarla)."},
        {"|B2405" + y + "BRC-1002|B2406" + y + "BRC-1002|", "|1|0|", 1, nullptr},
        {"|B2409" + y + "BRC-2000|", "|2|", 2, nullptr, {}, true},
        {"|B2409" + y + "BRC-2000|", "|4|", 4,
         "La serie BRC-2000 tiene 3 en stock en el depósito 1: no pueden salir 4.", {}, true},
        {"|B2409" + y + "BRC-2000|", "|3|", 3,
         "La serie BRC-2000 tiene 2 en stock en el depósito 1 (sin lo que sale en otras líneas): no pueden salir 3.",
         "|B2409" + y + "BRC-2000|", true},
        // Line 1 takes more of BRC-2000 than is left (chosen before the stock went down): this line,
        // which takes none of it, is not refused for it.
        {"|B2405" + y + "BRC-1001|", "|1|", 1, nullptr, "|B2409" + y + "BRC-2000|", true, false, "|4|"},
        {"|LS" + y + "S-1|", "|2|", 2, nullptr, {}, false, true},
        {"|LS" + y + "S-1|LT" + y + "S-1|", "|1|1|", 2, nullptr, {}, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lotes + " " + c.cantidades + " after " + c.otraLinea);
        exec(std::string("UPDATE TA_CONFIGURACION SET VALOR = '") + (c.asterisco ? "si" : "no")
             + "' WHERE CLAVE = 'ART_FormatoSerieAsterisco'");
        const char* articulo = c.porLotes ? "100156" : "300002";
        for (int r = 1; r <= 2; ++r)
            for (int col : {A::IdArticulo, A::AuxNroLote, A::AuxNroSerie})
                grilla_.setTextMatrix(r, col, "");
        grilla_.setTextMatrix(2, A::IdArticulo, articulo);
        if (!c.otraLinea.empty()) {
            grilla_.setTextMatrix(1, A::IdArticulo, articulo);
            grilla_.setTextMatrix(1, A::AuxNroLote, c.otraLinea);
            grilla_.setTextMatrix(1, A::AuxNroSerie, c.otraCantidad);
        }
        grilla_.setRow(2);
        std::string deposito = c.porLotes ? "9" : "1", lotes, cantidades;
        // Put back, what the stock left cannot give is lowered and said; typed again, it is refused.
        if (c.mensaje)
            user_->expectMessage("Lo elegido antes para la línea ya no está en stock:").expectMessage(c.mensaje);
        alMostrarse("FrmCargaLotesySeries", [&c](QDialog& w) {
            auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
            GridModel& g = *grilla->model();
            for (int r = 1; r < g.Rows(); ++r) {
                const int32_t k = pipelist::Busca_Lotes_Series(c.lotes, g.TextMatrix(r, 0) + y + g.TextMatrix(r, 1));
                const bool elegida = k <= pipelist::Cantidad_Series_Lotes(c.lotes);
                g.setTextMatrix(r, 3, elegida ? pipelist::ExtraeSerieLote(c.cantidades, k) : std::string("0"));
            }
            QTest::keyClick(grilla, Qt::Key_F2);
        });
        double cantidad = c.cantidad;
        const size_t dichos = user_->shown().size();
        const bool aceptado = c_->PideSerieLote_Salidas(grilla_, articulo, "", cantidad, c.lotes, c.cantidades, lotes,
                                                       cantidades, true, !c.porLotes, false, deposito);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(user_->shown().size(), dichos + (c.mensaje ? 2 : 0));
        EXPECT_EQ(aceptado, c.mensaje == nullptr);
        if (c.mensaje) {
            EXPECT_EQ(lotes, c.lotes);
            EXPECT_EQ(cantidades, c.cantidades);
        } else {
            EXPECT_EQ(cantidad, c.cantidad);
        }
    }
}

// The blank row at the end takes a serial typed by hand: Down from the last stock row's quantity
// lands on its lot, Right goes on to its serial (by serials alone too). A serial typed there,
// under a quantity typed first, that another row already takes is refused on accepting, naming both
// rows, and the dialog stays.
TEST_F(SalidaSeries, ASerialTypedOnTheBlankRowThatAnotherRowTakesIsRefused)
{
    grilla_.setTextMatrix(1, A::IdArticulo, "300002");
    grilla_.setRow(1);
    for (const bool porLotes : {true, false}) {
        SCOPED_TRACE(porLotes ? "lots and serials" : "serials alone");
        alMostrarse("FrmCargaLotesySeries", [this](QDialog& w) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
            auto* editor = w.findChild<CellEditor*>("TxtEdit");
            const GridModel& g = *grilla->model();
            ASSERT_EQ(g.Rows(), 5);   // three stock rows and the blank one
            ASSERT_EQ(g.TextMatrix(1, 3), "1");
            const auto teclea = [](const char* texto) {
                for (const char* c = texto; *c; ++c)
                    QTest::keyClick(QApplication::focusWidget(), *c);
            };
            for (int n = 0; n < 3; ++n)
                QTest::keyClick(grilla, Qt::Key_Down);
            using Celda = std::pair<int, int>;
            ASSERT_EQ(Celda(g.Row(), g.Col()), Celda(4, 3));
            teclea("1");
            QTest::keyClick(editor, Qt::Key_Up);
            EXPECT_EQ(g.TextMatrix(4, 3), "1");
            ASSERT_EQ(Celda(g.Row(), g.Col()), Celda(3, 3));
            teclea("0");
            QTest::keyClick(editor, Qt::Key_Down);
            EXPECT_EQ(Celda(g.Row(), g.Col()), Celda(4, 0));
            QTest::keyClick(grilla, Qt::Key_Right);
            ASSERT_EQ(Celda(g.Row(), g.Col()), Celda(4, 1));
            teclea("BRC-1001");
            ASSERT_TRUE(editor->isVisible());
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_EQ(g.TextMatrix(4, 1), "BRC-1001");
            EXPECT_EQ(g.TextMatrix(4, 0), "");
            EXPECT_EQ(Celda(g.Row(), g.Col()), Celda(4, 3));
            user_->expectMessage("La serie BRC-1001 figura en las filas 1 y 4: una serie no sale dos veces.");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_TRUE(w.isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        std::string deposito = "1", lotes, cantidades;
        double cantidad = 1;
        EXPECT_FALSE(c_->PideSerieLote_Salidas(grilla_, "300002", "Bidón retornable", cantidad, "", "", lotes,
                                               cantidades, porLotes, true, false, deposito));
        EXPECT_EQ(lotes, "");
        EXPECT_TRUE(user_->allAnswered());
    }
}

} // namespace
} // namespace kvo::test
