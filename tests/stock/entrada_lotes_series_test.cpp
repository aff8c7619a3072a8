// The lots and series dialog taking incoming stock as a user meets it, keys sent to whatever holds
// the focus: an article by lots and serials typed unit by unit with Enter, a serial typed twice
// refused, a row left empty kept empty, the warehouse in the caption, and a refused lot left in the
// editor when Aceptar is pressed. Also run on a virtual X display (stock_entrada_lotes_series_xcb).
#include "VentanaCapturaFixture.h"
#include "support/FormasDeSalir.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

namespace kvo::test {
namespace {

class EntradaLotesSeriesTest : public VentanaCapturaFixture {
protected:
    // The user types `texto` key by key where the focus is and leaves with `salida`.
    static void escribe(const std::string& texto, Qt::Key salida = Qt::Key_Return)
    {
        for (char c : texto) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), c);
        }
        QTest::keyClick(QApplication::focusWidget(), salida);
    }
    static std::vector<std::string> columna(const GridModel& g, int c)
    {
        std::vector<std::string> v;
        for (int r = 1; r < g.Rows(); ++r)
            v.push_back(g.TextMatrix(r, c));
        return v;
    }
    using V = std::vector<std::string>;
};

TEST_F(EntradaLotesSeriesTest, ALotAndASerialPerUnitTypedWithEnterASerialTwiceRefused)
{
    alMostrarse("FrmCargaLotesySeries", [this](QDialog& w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(w.windowTitle().toStdString(), "Números de Lote y Serie (Deposito: 1   )");
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        auto* editor = w.findChild<CellEditor*>("TxtEdit");
        const GridModel& g = *grilla->model();
        ASSERT_EQ(g.Cols(), 3);
        EXPECT_EQ(g.TextMatrix(0, 1), "Número de Lote");
        EXPECT_EQ(g.TextMatrix(0, 2), "Número de Serie");
        EXPECT_EQ(QApplication::focusWidget(), grilla);

        escribe("B2407");   // the lot of row 1 goes to the rows below; Enter goes on to its serial
        EXPECT_EQ(columna(g, 1), (V{"B2407", "B2407", "B2407"}));
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 2);
        escribe("S-1");
        escribe("S-2");
        EXPECT_EQ(columna(g, 2), (V{"S-1", "S-2", ""}));
        EXPECT_EQ(g.Row(), 3);
        EXPECT_EQ(g.Col(), 2);

        user_->expectMessage("La serie S-1 ya figura en la fila 1");
        escribe("S-1");
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->text().toStdString(), "S-1");
        EXPECT_EQ(g.TextMatrix(3, 2), "");
        QTest::keyClick(editor, Qt::Key_Backspace);
        escribe("3");
        EXPECT_EQ(columna(g, 2), (V{"S-1", "S-2", "S-3"}));
        foto(w, "lotes_series_entrada.png");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    });
    std::string series, lotes;
    EXPECT_TRUE(c_->PideSerieLote("300002", 3, "", "", series, lotes, true, true, false, "1"));
    EXPECT_EQ(lotes, "|B2407|B2407|B2407|");
    EXPECT_EQ(series, "|S-1|S-2|S-3|");
}

// Down goes to the next row's first shown cell (the hidden column 0 is passed over): each lot typed
// after it is that row's, none lost in a hidden cell.
TEST_F(EntradaLotesSeriesTest, DownGoesToTheNextRowsShownCell)
{
    alMostrarse("FrmCargaLotesySeries", [](QDialog& w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const GridModel& g = *w.findChild<GridView*>("MSFlexGrid1")->model();
        ASSERT_EQ(g.ColWidth(0), 0);
        escribe("L1", Qt::Key_Down);
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.Col(), 1);
        escribe("L2", Qt::Key_Down);
        escribe("L3");
        EXPECT_EQ(columna(g, 0), (V{"", "", ""}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    });
    std::string series, lotes;
    EXPECT_TRUE(c_->PideSerieLote("300002", 3, "", "", series, lotes, false, true, false, "1"));
    EXPECT_EQ(lotes, "|L1|L2|L3|");
    EXPECT_TRUE(user_->allAnswered());
}

// Whatever a unit is given by (a lot, a serial or a size), its column is titled by it and shows a
// value as long as a clerk types it whole; sizes take the column even where serials are asked too.
TEST_F(EntradaLotesSeriesTest, EachUnitsColumnIsTitledAndShowsWhatIsTypedWhole)
{
    const struct {
        bool serie, lote, talle;
        const char* articulo;
        const char* deposito;
        const char* titulo;
        const char* valor;
    } casos[] = {
        {false, true, false, "100156", "2", "Número de Lote", "V270115-0001"},
        {true, false, false, "300002", "1", "Número de Serie", "SN-2027-00145"},
        {false, false, true, "100156", "2", "Talle-Color-Sexo", "XL-ROJO-F"},
        {true, true, true, "100156", "2", "Talle-Color-Sexo", "XL-ROJO-F"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo + std::string(c.serie ? " serie" : "") + (c.lote ? " lote" : ""));
        alMostrarse("FrmCargaLotesySeries", [&c](QDialog& w) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
            const GridModel& g = *grilla->model();
            ASSERT_EQ(g.Cols(), 2);
            EXPECT_EQ(g.TextMatrix(0, 1), c.titulo);
            escribe(c.valor);
            EXPECT_EQ(g.TextMatrix(1, 1), c.valor);
            EXPECT_GE(grilla->cellRect(1, 1).width(), grilla->fontMetrics().horizontalAdvance(c.valor));
            EXPECT_GE(grilla->cellRect(0, 1).width(), grilla->fontMetrics().horizontalAdvance(c.titulo));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        });
        std::string series, lotes;
        EXPECT_TRUE(c_->PideSerieLote(c.articulo, 1, "", "", series, lotes, c.serie, c.lote, c.talle, c.deposito));
        EXPECT_EQ(c.serie && !c.talle ? series : lotes, "|" + std::string(c.valor) + "|");
    }
}

// Nothing is copied into a unit the user left without serial; a unit left without lot is asked for.
TEST_F(EntradaLotesSeriesTest, ARowLeftEmptyStaysEmptyAndASerialWithoutLotIsAskedFor)
{
    alMostrarse("FrmCargaLotesySeries", [this](QDialog& w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const GridModel& g = *w.findChild<GridView*>("MSFlexGrid1")->model();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);   // past the lot, to the serial
        EXPECT_EQ(g.Col(), 2);
        escribe("S-1");
        escribe("S-2");
        user_->expectMessage("La serie S-1 de la fila 1 no tiene lote");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(user_->allAnswered());
    });
    std::string series, lotes;
    EXPECT_FALSE(c_->PideSerieLote("300002", 3, "", "", series, lotes, true, true, false, "1"));

    alMostrarse("FrmCargaLotesySeries", [](QDialog& w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        escribe("B2407");
        escribe("S-1");
        escribe("S-2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    });
    EXPECT_TRUE(c_->PideSerieLote("300002", 3, "", "", series, lotes, true, true, false, "1"));
    EXPECT_EQ(lotes, "|B2407|B2407|B2407|");
    EXPECT_EQ(series, "|S-1|S-2|-|");
}

// F2 with a serial still in the editor writes it to its cell and closes the editor before the
// acceptance's checks: refused (the unit has no lot), the window shows the serial in its cell and
// no editor, as stored.
TEST_F(EntradaLotesSeriesTest, AnAcceptanceRefusedAfterTheEditorClosedShowsTheCellAsStored)
{
    alMostrarse("FrmCargaLotesySeries", [this](QDialog& w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const GridModel& g = *w.findChild<GridView*>("MSFlexGrid1")->model();
        auto* editor = w.findChild<CellEditor*>("TxtEdit");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);   // past the lot, to the serial
        for (char c : std::string("S-1"))
            QTest::keyClick(QApplication::focusWidget(), c);
        ASSERT_TRUE(editor->isVisible());
        user_->expectMessage("La serie S-1 de la fila 1 no tiene lote");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(g.TextMatrix(1, 2), "S-1");
        EXPECT_FALSE(editor->isVisible());
    });
    std::string series, lotes;
    EXPECT_FALSE(c_->PideSerieLote("300002", 2, "", "", series, lotes, true, true, false, "1"));
}

// A lot the check refused is still in the editor when Aceptar is pressed: the dialog refuses again
// and stays open with the text as typed, never accepting the line without its lot.
TEST_F(EntradaLotesSeriesTest, AcceptWithARefusedLotInTheEditorKeepsTheDialogOpen)
{
    alMostrarse("FrmCargaLotesySeries", [this](QDialog& w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* editor = w.findChild<CellEditor*>("TxtEdit");
        const std::string separador = "El carácter \"|\" no puede formar parte de un lote";
        user_->expectMessage(separador);
        escribe("A|B");   // a key with no key code of its own reaches the editor too
        ASSERT_TRUE(editor->isVisible());
        user_->expectMessage(separador);
        QTest::mouseClick(w.findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text().toStdString(), "A|B");
        EXPECT_EQ(QApplication::focusWidget(), editor);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_F2);   // the lot "A", mended, is taken and the dialog accepts
    });
    std::string series, lotes;
    EXPECT_TRUE(c_->PideSerieLote("100156", 1, "", "", series, lotes, false, true, false, "2"));
    EXPECT_EQ(lotes, "|A|");
    EXPECT_EQ(series, "");
}

// Tab stores the cell and goes on to the next cell, past the row's end to the next row; Shift+Tab
// goes back; a refused value keeps the editor with its text; at the last cell the cursor stays.
TEST_F(EntradaLotesSeriesTest, TabAndShiftTabStoreTheCellAndMoveOn)
{
    alMostrarse("FrmCargaLotesySeries", [this](QDialog& w) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        auto* editor = w.findChild<CellEditor*>("TxtEdit");
        const GridModel& g = *grilla->model();
        using Celda = std::pair<int, int>;
        const struct {
            const char* texto;
            Salida salida;
            Celda guardada;
            Celda destino;
        } pasos[] = {
            {"B2407", Salida::Tab, {1, 1}, {1, 2}},      {"S-1", Salida::Tab, {1, 2}, {2, 1}},
            {"B2408", Salida::ShiftTab, {2, 1}, {1, 2}}, {"S-2", Salida::ShiftTab, {1, 2}, {1, 1}},
            {"B2407", Salida::Tab, {1, 1}, {1, 2}},      {"S-2", Salida::Tab, {1, 2}, {2, 1}},
            {"B2408", Salida::Tab, {2, 1}, {2, 2}},      {"S-3", Salida::Tab, {2, 2}, {3, 1}},
            {"B2409", Salida::Tab, {3, 1}, {3, 2}},      {"S-4", Salida::Tab, {3, 2}, {3, 2}},
        };
        for (const auto& p : pasos) {
            SCOPED_TRACE(std::string(p.texto) + " left by " + nombre(p.salida));
            for (const char* c = p.texto; *c; ++c)
                QTest::keyClick(QApplication::focusWidget(), *c);
            ASSERT_TRUE(editor->isVisible());
            sale(p.salida, {});
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), grilla);
            EXPECT_EQ(g.TextMatrix(p.guardada.first, p.guardada.second), p.texto);
            EXPECT_EQ(Celda(g.Row(), g.Col()), p.destino);
        }
        // A serial typed twice is refused: the editor keeps it, the cell its own.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        user_->expectMessage("La serie S-2 ya figura en la fila 1");
        for (const char c : std::string("S-2"))
            QTest::keyClick(QApplication::focusWidget(), c);
        sale(Salida::Tab, {});
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(g.TextMatrix(2, 2), "S-3");
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, "5");
        sale(Salida::Tab, {});
        EXPECT_EQ(g.TextMatrix(2, 2), "S-5");
        EXPECT_EQ(Celda(g.Row(), g.Col()), Celda(3, 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    });
    std::string series, lotes;
    EXPECT_TRUE(c_->PideSerieLote("300002", 3, "", "", series, lotes, true, true, false, "1"));
    EXPECT_EQ(lotes, "|B2407|B2408|B2409|");
    EXPECT_EQ(series, "|S-2|S-5|S-4|");
}

} // namespace
} // namespace kvo::test
