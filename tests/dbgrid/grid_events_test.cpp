// The grid's keys and the events raised to the host: paging keys, arguments changed by the
// host's handlers, the page-size box, the cancel button and the page search.
#include "GridFixture.h"
#include "data/Globales.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/SearchCondition.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace kvo::test {
namespace {

const std::string kSql = "SELECT CODIGO, NOMBRE, GRUPO FROM PRUEBA_GRID";

class GridEvents : public GridFixture {
protected:
    KvoDbGrid& shown(int rows = 25, long pageSize = 10)
    {
        createGridTable(rows);
        KvoDbGrid& g = load(kSql, pageSize);
        g.show();
        return g;
    }
    GridView& view() { return grid->MsFlexGridView(); }
    void key(Qt::Key k) { QTest::keyClick(&view(), k); }
    void toLastRow() { grid->MsFlexGrid().setRow(grid->MsFlexGrid().Rows() - 1); }
};

TEST_F(GridEvents, PageKeysTurnThePage)
{
    KvoDbGrid& g = shown();
    key(Qt::Key_PageDown);
    EXPECT_EQ(g.PaginaActual(), 2);
    EXPECT_EQ(columnTexts("CODIGO").front(), "C00011");
    key(Qt::Key_PageUp);
    EXPECT_EQ(g.PaginaActual(), 1);
    key(Qt::Key_PageUp);
    EXPECT_EQ(g.PaginaActual(), 1);
}

TEST_F(GridEvents, DownTwiceOnTheLastRowTurnsThePage)
{
    KvoDbGrid& g = shown();
    toLastRow();
    key(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 2);

    // Up clears the count of Down presses.
    toLastRow();
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    toLastRow();
    key(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 2);
    // The count survives a move by other means: the next Down on the last row turns at once.
    g.MsFlexGrid().setRow(1);
    toLastRow();
    key(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 3);
}

TEST_F(GridEvents, UpTwiceOnTheFirstRowGoesBack)
{
    KvoDbGrid& g = shown();
    g.CargarPagina(2);
    g.MsFlexGrid().setRow(1);
    key(Qt::Key_Up);
    EXPECT_EQ(g.PaginaActual(), 2);
    key(Qt::Key_Up);
    EXPECT_EQ(g.PaginaActual(), 1);
}

TEST_F(GridEvents, AHandlerThatClearsKeyCodeStopsThePagingKey)
{
    KvoDbGrid& g = shown();
    std::vector<std::pair<int, int>> seen;
    QObject::connect(&g, &KvoDbGrid::MSFlexGridKeyDown, [&](int& code, int& shift) {
        seen.emplace_back(code, shift);
        if (code == 34)
            code = 0;
    });
    const int row = g.MsFlexGrid().Row();
    QTest::keyClick(&view(), Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(g.MsFlexGrid().Row(), row);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::make_pair(34, 1));
}

TEST_F(GridEvents, PaginaCargadaHandsTheHostThePageNumberItMayChange)
{
    KvoDbGrid& g = shown();
    std::vector<long> loaded;
    QObject::connect(&g, &KvoDbGrid::PaginaCargada, [&](long& page) {
        loaded.push_back(page);
        if (page == 3)
            page = 1;
    });
    g.CargarPagina(2);
    g.CargarPagina(2);   // the page shown: nothing loads
    EXPECT_EQ(loaded, std::vector<long>{2});
    child<QToolButton>("cmdSiguiente")->click();
    EXPECT_EQ(loaded, (std::vector<long>{2, 3}));
    // The page number is all the host changed: the rows are page 3's.
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(columnTexts("CODIGO").front(), "C00021");
}

TEST_F(GridEvents, TheEditorsKeysAreWhatTheHostMakesThem)
{
    KvoDbGrid& g = shown();
    CellEditor& editor = g.TxtEdit();
    editor.show();
    int changes = 0;
    QObject::connect(&g, &KvoDbGrid::txtEditChange, [&] { ++changes; });
    QObject::connect(&g, &KvoDbGrid::txtEditKeyPress, [](int& ascii) {
        if (ascii == 'a')
            ascii = 'b';
        else if (ascii == 'x')
            ascii = 0;
    });
    QTest::keyClicks(&editor, "axc");
    EXPECT_EQ(editor.Text(), "bc");
    EXPECT_EQ(changes, 2);
}

TEST_F(GridEvents, MouseEventsCarryButtonShiftAndPlace)
{
    KvoDbGrid& g = shown();
    struct Mouse { int button, shift; float x, y; };
    std::vector<Mouse> grid, editor;
    int clicks = 0;
    QObject::connect(&g, &KvoDbGrid::MSFlexGridMouseDown,
                     [&](int& b, int& s, float& x, float& y) { grid.push_back({b, s, x, y}); });
    QObject::connect(&g, &KvoDbGrid::MsFlexGridClick, [&] { ++clicks; });
    QObject::connect(&g, &KvoDbGrid::txtEditMouseDown,
                     [&](int& b, int& s, float& x, float& y) { editor.push_back({b, s, x, y}); });
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::ControlModifier, view().cellRect(2, 1).center());
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0].button, 1);
    EXPECT_EQ(grid[0].shift, 2);
    EXPECT_GT(grid[0].x, 0.0f);
    EXPECT_EQ(clicks, 1);

    g.TxtEdit().show();
    for (int i = 0; i < 2; ++i) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5 + i, 5), QPointF(5 + i, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&g.TxtEdit(), &move);
    }
    ASSERT_EQ(editor.size(), 2u);
    EXPECT_EQ(editor[1].button, 0);
}

TEST_F(GridEvents, ThePageSizeBoxTakesDigitsAndKeepsItsBounds)
{
    KvoDbGrid& g = shown(25, 10);
    QLineEdit* box = child<QComboBox>("CboRegistros")->lineEdit();
    box->clear();
    QTest::keyClicks(box, "0a");
    EXPECT_EQ(box->text(), "0");
    ui.expectMessage("El tamaño de la página en registos no puede ser menor a 1 por página.");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(g.PageSize(), 1);
    EXPECT_EQ(g.UltimaPagina(), 25);
    EXPECT_EQ(dataRows(), 1);
    EXPECT_EQ(ui.shown().back().title, "Aviso al Usuario");

    // Typed with the focus on the box itself.
    auto* combo = child<QComboBox>("CboRegistros");
    box->clear();
    QTest::keyClicks(combo, "3x000");
    EXPECT_EQ(box->text(), "3000");
    ui.expectMessage("El tamaño de la página en registros no puede superar los 2000 por página.");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(g.PageSize(), 2000);
    EXPECT_EQ(g.UltimaPagina(), 1);
    EXPECT_EQ(box->text(), "2000");
}

TEST_F(GridEvents, ColumnsFitOnlyRaiseTheirEventFromTheButton)
{
    KvoDbGrid& g = shown();
    int fitted = 0;
    QObject::connect(&g, &KvoDbGrid::ColumnasAjustadas, [&] { ++fitted; });
    g.CargarPagina(2);
    g.AjustarColumnas();
    EXPECT_EQ(fitted, 0);
    g.MsFlexGrid().setColWidth(1, 0);
    action("AJUSTACOL")->trigger();
    EXPECT_EQ(fitted, 1);
    EXPECT_GT(g.MsFlexGrid().ColWidth(1), 0);
}

TEST_F(GridEvents, ACancelledCountWaitsForThePageLoad)
{
    KvoDbGrid& g = shown();
    auto* cancel = child<QPushButton>("CmdCancel");
    cancel->click();
    gDB->gCnn.Execute("DELETE FROM PRUEBA_GRID WHERE ID > 10");
    g.CargarPaginas();
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(g.UltimaPagina(), 3);
    g.CargarPagina(2);   // a page load clears the flag
    g.CargarPaginas();
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(g.UltimaPagina(), 1);
}

TEST_F(GridEvents, APageSearchPaintsTheMatchesAndLoadsNothing)
{
    KvoDbGrid& g = shown();
    action("ActualPage")->trigger();
    int loads = 0;
    QObject::connect(&g, &KvoDbGrid::PaginaCargada, [&](long&) { ++loads; });
    search("c0000", "CODIGO");
    EXPECT_EQ(loads, 0);
    GridModel& m = g.MsFlexGrid();
    const int c = column("CODIGO");
    int painted = 0;
    for (int r = 1; r < m.Rows(); ++r)
        painted += m.hasCellBackColor(r, c) && m.CellBackColor(r, c) == SearchCondition::kColorCoincidencia;
    EXPECT_EQ(painted, 9);   // C00001 .. C00009
    EXPECT_EQ(m.Row(), 9);
    g.CargarPagina(2);
    EXPECT_FALSE(m.hasCellBackColor(1, c));
}

TEST_F(GridEvents, AnEmptySearchAsksForTheText)
{
    KvoDbGrid& g = shown();
    ui.expectInput("C0002", "Campo seleccionado: CODIGO\r\nIngrese el texto que desea buscar");
    search("  ", "CODIGO");
    EXPECT_EQ(g.UltimaPagina(), 1);
    EXPECT_EQ(dataRows(), 6);   // C00002 and C00020 .. C00025
    // Cancelled: nothing is added, the rows are counted and the page loads again.
    ui.expectInput("");
    search("", "CODIGO");
    EXPECT_EQ(dataRows(), 6);
}

TEST_F(GridEvents, NothingTakesInputBeforeTheLoad)
{
    KvoDbGrid g;
    EXPECT_FALSE(g.isEnabled());
    createGridTable(3);
    g.setSQL(kSql);
    g.LoadKvoDBGrid();
    EXPECT_TRUE(g.isEnabled());
    g.Inicializa();
    EXPECT_FALSE(g.isEnabled());
    EXPECT_EQ(g.OrdenSent(), 3);
    EXPECT_FALSE(g.TxtEdit().isVisibleTo(&g));
}

} // namespace
} // namespace kvo::test
