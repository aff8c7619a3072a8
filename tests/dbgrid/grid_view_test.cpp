#include "dbgrid/GridView.h"
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kvo::GridModel;
using kvo::GridView;
namespace ole = kvo::ole;

namespace {

// A window holding a view of a 30-row, 6-column grid (one fixed row and column), whose cell
// (r, c) holds "r.c", with every signal of the view written to `log`.
class GridViewTest : public ::testing::Test {
protected:
    GridViewTest()
    {
        model.setRows(30);
        model.setCols(6);
        for (int r = 0; r < model.Rows(); ++r)
            for (int c = 0; c < model.Cols(); ++c) model.setTextMatrix(r, c, std::to_string(r) + "." + std::to_string(c));
        window.resize(520, 300);
        view = new GridView(model, &window);
        view->setGeometry(10, 10, 500, 280);
        window.show();
        QApplication::processEvents();

        QObject::connect(view, &GridView::click, [this] { log.push_back("click"); });
        QObject::connect(view, &GridView::dblClick, [this] { log.push_back("dblclick"); });
        QObject::connect(view, &GridView::mouseDown, [this](int b, int s, float, float) { log.push_back("down " + std::to_string(b) + "," + std::to_string(s)); });
        QObject::connect(view, &GridView::mouseUp, [this](int b, int s, float, float) { log.push_back("up " + std::to_string(b) + "," + std::to_string(s)); });
        QObject::connect(view, &GridView::keyDown, [this](int& k, int& s) { log.push_back("keydown " + std::to_string(k) + "," + std::to_string(s)); });
        QObject::connect(view, &GridView::keyPress, [this](int& a) { log.push_back("keypress " + std::to_string(a)); });
        QObject::connect(view, &GridView::leaveCell, [this] { log.push_back("leave " + at()); });
        QObject::connect(view, &GridView::enterCell, [this] { log.push_back("enter " + at()); });
        QObject::connect(view, &GridView::rowColChange, [this] { log.push_back("rowcol"); });
        QObject::connect(view, &GridView::selChange, [this] { log.push_back("sel"); });
        QObject::connect(view, &GridView::scroll, [this] { log.push_back("scroll " + std::to_string(model.TopRow())); });
    }

    std::string at() const { return std::to_string(model.Row()) + "," + std::to_string(model.Col()); }
    QPoint centre(int row, int col) const { return view->cellRect(row, col).center(); }
    QColor pixel(const QPoint& p) const { return view->viewport()->grab().toImage().pixelColor(p); }
    // A press at one point, the mouse moved with the button held, the release at another.
    void arrastra(const QPoint& desde, const QPoint& hasta)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, desde);
        QMouseEvent mueve(QEvent::MouseMove, hasta, view->viewport()->mapToGlobal(hasta), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &mueve);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, hasta);
    }

    GridModel model;
    QWidget window;
    GridView* view = nullptr;
    std::vector<std::string> log;
};

} // namespace

TEST_F(GridViewTest, CellsAreSizedFromTwipsAtTheScreenResolution)
{
    model.setColWidth(1, 1440);     // one inch
    model.setRowHeight(2, 720);
    model.setColWidth(2, 0);        // hidden
    const QRect c1 = view->cellRect(2, 1);
    EXPECT_EQ(c1.width(), view->logicalDpiX());
    EXPECT_EQ(c1.height(), view->logicalDpiY() / 2);
    EXPECT_EQ(view->cellRect(2, 2).width(), 0);
    EXPECT_EQ(view->cellRect(2, 3).left(), c1.right() + 1);   // the hidden column takes no room
    EXPECT_EQ(view->colAt(c1.right() + 1), 3);
    EXPECT_EQ(view->rowAt(c1.center().y()), 2);
    EXPECT_EQ(view->rowAt(view->viewport()->height() + 5), -1);
}

TEST_F(GridViewTest, PaintsWhatTheModelHolds)
{
    const QPoint p = centre(3, 2);
    const QImage before = view->viewport()->grab().toImage();

    model.setCellBackColor(3, 2, 255);   // red
    QApplication::processEvents();
    EXPECT_EQ(pixel(p + QPoint(0, 3)), QColor(255, 0, 0));

    // Emptying a cell leaves only its background inside the grid lines.
    const QRect inside = view->cellRect(4, 3).adjusted(1, 1, -2, -2);
    const auto plain = [&](const QImage& img) {
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (img.pixel(x, y) != img.pixel(inside.topLeft())) return false;
        return true;
    };
    EXPECT_FALSE(plain(before));
    model.setTextMatrix(4, 3, "");
    QApplication::processEvents();
    EXPECT_TRUE(plain(view->viewport()->grab().toImage()));
}

TEST_F(GridViewTest, AClickMakesTheCellCurrentAndReportsInOrder)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre(3, 2));
    EXPECT_EQ(model.Row(), 3);
    EXPECT_EQ(model.Col(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1,0", "leave 1,1", "enter 3,2", "rowcol", "sel", "up 1,0", "click"}));
}

TEST_F(GridViewTest, ADoubleClickIsReportedOnceWithoutASecondClick)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre(2, 2));
    log.clear();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre(2, 2));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre(2, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"dblclick", "up 1,0"}));
}

TEST_F(GridViewTest, TheRightButtonIsReportedButDoesNotMoveTheCell)
{
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::ShiftModifier, centre(4, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"down 2,1", "up 2,1"}));
    EXPECT_EQ(model.Row(), 1);
}

TEST_F(GridViewTest, AClickOnTheNumberColumnSelectsTheRowAndShiftClickExtendsIt)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre(2, 0));
    EXPECT_EQ(model.Row(), 2);
    EXPECT_EQ(model.Col(), 1);
    EXPECT_EQ(model.ColSel(), 5);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(5, 0));
    EXPECT_EQ(model.Row(), 2);
    EXPECT_EQ(model.RowSel(), 5);
}

TEST_F(GridViewTest, KeysReachTheHostBeforeTheMoveAndTheHostMayTakeThem)
{
    model.setCurrentCell(2, 2);
    log.clear();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(model.Row(), 3);
    EXPECT_EQ(log.front(), "keydown 40,0");
    EXPECT_EQ(log[1], "leave 2,2");

    // A host that keeps Page Down for itself.
    const auto c = QObject::connect(view, &GridView::keyDown, [](int& k, int&) { if (k == 34) k = 0; });
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(model.Row(), 3);
    QObject::disconnect(c);
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_GT(model.Row(), 3);

    log.clear();
    QTest::keyClick(view, Qt::Key_7);
    EXPECT_EQ(log, (std::vector<std::string>{"keydown 55,0", "keypress 55"}));
    log.clear();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(log, (std::vector<std::string>{"keydown 13,0", "keypress 13"}));
}

TEST_F(GridViewTest, ArrowsStepOverHiddenColumnsAndShiftExtendsTheSelection)
{
    model.setColWidth(3, 0);
    model.setCurrentCell(2, 2);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(model.Col(), 4);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(model.Row(), 2);
    EXPECT_EQ(model.RowSel(), 4);
    QTest::keyClick(view, Qt::Key_Up);   // a plain move collapses the selection
    EXPECT_EQ(model.Row(), 1);
    EXPECT_EQ(model.RowSel(), 1);
    QTest::keyClick(view, Qt::Key_Up);   // the title row is not reached by keys
    EXPECT_EQ(model.Row(), 1);
}

// A fixed column made current by code is a cell to type into: the arrows go on from it among the
// fixed columns too (over hidden ones); once out of them they stay among the others as ever.
TEST_F(GridViewTest, ArrowsFromAFixedColumnMadeCurrentByCodeReachItsNeighbours)
{
    model.setFixedCols(3);
    model.setColWidth(1, 0);
    model.setCurrentCell(2, 0);
    const struct {
        Qt::Key tecla;
        int fila, col;
    } pasos[] = {
        {Qt::Key_Left, 2, 0}, {Qt::Key_Down, 3, 0}, {Qt::Key_Right, 3, 2}, {Qt::Key_Up, 2, 2},
        {Qt::Key_Left, 2, 0}, {Qt::Key_Right, 2, 2}, {Qt::Key_Right, 2, 3}, {Qt::Key_Left, 2, 3},
    };
    for (const auto& p : pasos) {
        QTest::keyClick(view, p.tecla);
        EXPECT_EQ(at(), std::to_string(p.fila) + "," + std::to_string(p.col)) << "after key " << p.tecla;
    }
    // Shift still extends a selection over the data columns only, as from any other cell.
    model.setCurrentCell(2, 0);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(model.Row(), 2);
    EXPECT_EQ(model.ColSel(), 4);
}

TEST_F(GridViewTest, MovingDownOutOfViewScrollsAndTheScrollBarFollowsTheModel)
{
    model.setCurrentCell(1, 1);
    while (model.Row() < 29) QTest::keyClick(view, Qt::Key_Down);
    EXPECT_GT(model.TopRow(), 1);
    const QRect last = view->cellRect(29, 1);
    EXPECT_LE(last.bottom(), view->viewport()->height());
    EXPECT_EQ(view->verticalScrollBar()->value(), model.TopRow() - 1);

    log.clear();
    view->verticalScrollBar()->setValue(0);   // the user drags the bar to the top
    EXPECT_EQ(model.TopRow(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"scroll 1"}));

    model.setTopRow(5);                          // code scrolls: the bar and the host follow
    EXPECT_EQ(view->verticalScrollBar()->value(), 4);
    EXPECT_EQ(log.back(), "scroll 5");
    EXPECT_EQ(view->rowAt(view->cellRect(5, 1).center().y()), 5);
}

TEST_F(GridViewTest, MovesMadeByCodeReachTheHostToo)
{
    model.setRow(7);
    EXPECT_EQ(log, (std::vector<std::string>{"leave 1,1", "enter 7,1", "rowcol", "sel"}));
}

// A host that connects to one of a move's signals, late, hears that one.
TEST(GridViewSignals, EachSignalOfAMoveIsHeardByItsOwnHost)
{
    const std::vector<std::pair<const char*, void (GridView::*)()>> senales = {
        {"leave", &GridView::leaveCell}, {"enter", &GridView::enterCell},
        {"rowcol", &GridView::rowColChange}, {"sel", &GridView::selChange}};
    for (const auto& [nombre, senal] : senales) {
        GridModel model(6, 3);
        GridView view(model);
        model.setRow(2);
        int oidas = 0;
        QObject::connect(&view, senal, [&] { ++oidas; });
        model.setRow(3);
        EXPECT_EQ(oidas, 1) << nombre;
    }
}

TEST_F(GridViewTest, TheModelGivesItsSizeInTwips)
{
    EXPECT_EQ(model.Height(), view->twipsY(view->viewport()->height()));
    EXPECT_EQ(model.Width(), view->twipsX(view->viewport()->width()));
    EXPECT_EQ(view->textWidthTwips(""), 0);
    EXPECT_GT(view->textWidthTwips("XXXX"), view->textWidthTwips("XX"));
}

// A scroll bar shows while the cells outgrow the view, in rows or in columns, and goes when they fit
// again, the viewport giving up the bar's room and the model taking its size, at once; a line added
// to a grid that already scrolls leaves the bars where they are.
TEST_F(GridViewTest, TheScrollBarsShowWhileTheCellsOutgrowTheView)
{
    struct Paso {
        const char* cambio;
        std::function<void()> hace;
        bool vertical, horizontal;
    };
    const std::vector<Paso> pasos = {
        {"as made", [] {}, true, false},
        {"five rows", [&] { model.setRows(5); }, false, false},
        {"thirty rows again", [&] { model.setRows(30); }, true, false},
        {"a line added", [&] { model.setRows(31); }, true, false},
        {"twelve columns", [&] { model.setCols(12); }, true, true},
        {"three rows", [&] { model.setRows(3); }, false, true},
        {"a wide column", [&] { model.setColWidth(1, 2 * model.ColWidth(1)); }, false, true},
        {"six narrow columns", [&] { model.setCols(6); model.setColWidth(1, -1); }, false, false},
        {"columns that fit beside no bar",
         [&] {
             int otras = 0;
             for (int c = 0; c < 5; ++c) otras += view->pixelsX(model.ColWidth(c));
             model.setColWidth(5, view->twipsX(view->maximumViewportSize().width() - otras - 4));
         },
         false, false},
        // The vertical bar takes the room the last column needed.
        {"thirty rows beside them", [&] { model.setRows(30); }, true, true},
        // Rows added and removed leave the columns' bar where it was.
        {"scrolled to the last column, a line added and removed",
         [&] {
             model.setLeftCol(model.Cols());
             model.setRows(31);
             model.RemoveItem(30);
             model.AddItem("a\tb");
         },
         true, true},
        {"the last line removed", [&] { model.RemoveItem(30); }, true, true},
        // A scroll moves the bars' values alone: whatever moves their ends must still reach them.
        {"scrolled to the first column", [&] { model.setLeftCol(1); }, true, true},
        {"scrolled to the last row", [&] { model.setTopRow(model.Rows()); }, true, true},
        {"a line added there", [&] { model.AddItem("a\tb"); }, true, true},
        {"lines removed there", [&] { model.setRows(25); }, true, true},
        {"the view made lower", [&] { view->setGeometry(10, 10, 500, 200); }, true, true},
        {"the view made higher again at the last row",
         [&] {
             model.setTopRow(model.Rows());
             view->setGeometry(10, 10, 500, 280);
         },
         true, true},
        {"the last column widened while scrolled to it",
         [&] {
             model.setLeftCol(model.Cols());
             model.setColWidth(5, 2 * model.ColWidth(5));
         },
         true, true},
        // Rows and columns the view was not told of, Redraw being off, and a scroll beyond them.
        {"Redraw off, rows added and scrolled to the last",
         [&] {
             model.setRedraw(false);
             model.setRows(60);
             model.setTopRow(60);
         },
         true, true},
        {"and columns", [&] { model.setCols(20); model.setLeftCol(20); }, true, true},
        {"Redraw on again", [&] { model.setRedraw(true); }, true, true},
    };
    // The model's size is right at once, for code that scrolls before events are processed.
    for (const Paso& paso : pasos) {
        paso.hace();
        for (const char* cuando : {"at once", "after events"}) {
            const QSize sinBarras = view->maximumViewportSize();
            EXPECT_EQ(view->verticalScrollBar()->isVisible(), paso.vertical) << paso.cambio << ", " << cuando;
            EXPECT_EQ(view->horizontalScrollBar()->isVisible(), paso.horizontal) << paso.cambio << ", " << cuando;
            EXPECT_EQ(view->viewport()->width() < sinBarras.width(), paso.vertical) << paso.cambio << ", " << cuando;
            EXPECT_EQ(view->viewport()->height() < sinBarras.height(), paso.horizontal) << paso.cambio << ", " << cuando;
            EXPECT_EQ(model.Width(), view->twipsX(view->viewport()->width())) << paso.cambio << ", " << cuando;
            EXPECT_EQ(model.Height(), view->twipsY(view->viewport()->height())) << paso.cambio << ", " << cuando;
            EXPECT_EQ(view->verticalScrollBar()->maximum(), model.maxTopRow() - 1) << paso.cambio << ", " << cuando;
            EXPECT_EQ(view->horizontalScrollBar()->maximum(), model.maxLeftCol() - 1) << paso.cambio << ", " << cuando;
            EXPECT_EQ(view->verticalScrollBar()->value(), model.TopRow() - 1) << paso.cambio << ", " << cuando;
            EXPECT_EQ(view->horizontalScrollBar()->value(), model.LeftCol() - 1) << paso.cambio << ", " << cuando;
            QApplication::processEvents();
        }
    }
}

// A hidden view (a bulk add's grid) follows lines added one by one as a shown one does: once the rows
// outgrow it the vertical bar takes its room, and the columns that fitted beside no bar need the other.
TEST(GridViewHidden, LinesAddedOneByOneBringTheBarsTheyNeed)
{
    GridModel model(2, 6);
    GridView view(model);
    view.resize(500, 280);
    int otras = 0;
    for (int c = 0; c < 5; ++c) otras += view.pixelsX(model.ColWidth(c));
    model.setColWidth(5, view.twipsX(view.maximumViewportSize().width() - otras - 4));
    ASSERT_EQ(view.horizontalScrollBar()->maximum(), 0);
    for (int rows = 3; rows <= 40; ++rows) {
        model.setRows(rows);
        model.setRow(rows - 1);
        ASSERT_EQ(model.Width(), view.twipsX(view.viewport()->width())) << rows;
        ASSERT_EQ(view.verticalScrollBar()->maximum(), std::max(0, model.maxTopRow() - 1)) << rows;
        ASSERT_EQ(view.horizontalScrollBar()->maximum(), std::max(0, model.maxLeftCol() - 1)) << rows;
    }
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
}

TEST(GridViewLifetime, AViewOutlivingItsModelShowsNothingAndDoesNotFail)
{
    auto model = std::make_unique<GridModel>(5, 3);
    GridView view(*model);
    view.resize(200, 100);
    view.show();
    int gone = 0;
    QObject::connect(&view, &GridView::modelGone, [&] { ++gone; });
    model.reset();
    EXPECT_EQ(gone, 1) << "those that read the model through the view are told";
    EXPECT_EQ(view.model(), nullptr);
    EXPECT_TRUE(view.shownText(1, 1).isEmpty());
    EXPECT_TRUE(view.cellRect(1, 1).isNull());
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(50, 30));
    view.viewport()->grab();
}

// Where the model allows it, a press within a few pixels of a title's right border drags that
// column's width (reported on release, and no click on a cell); anywhere else, on a grid that does
// not allow it, or on a body row, the press is the usual click.
TEST_F(GridViewTest, DraggingATitlesBorderSetsTheColumnsWidthAndNothingElse)
{
    std::vector<int> resized;
    QObject::connect(view, &GridView::colResized, [&](int col) { resized.push_back(col); });
    const int inicial = view->cellRect(0, 2).width();
    const struct {
        const char* nombre;
        bool permitido;
        int fila;
        int desvio;   // pixels from the border of column 2
        bool arrastra;
    } casos[] = {
        {"on the border", true, 0, 0, true},
        {"3 px left of it", true, 0, -3, true},
        {"3 px right of it", true, 0, 3, true},
        {"6 px left of it", true, 0, -6, false},
        {"6 px right of it", true, 0, 6, false},
        {"on a body row", true, 3, 0, false},
        {"on a grid that does not allow it", false, 0, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        model.setColWidth(2, -1);
        model.setCurrentCell(1, 1);
        model.setAllowUserResizing(c.permitido);
        log.clear();
        resized.clear();
        const QRect celda = view->cellRect(c.fila, 2);
        const QPoint desde(celda.right() + 1 + c.desvio, celda.center().y());
        const QPoint hasta = desde + QPoint(40, 0);
        arrastra(desde, hasta);
        EXPECT_EQ(std::count(log.begin(), log.end(), "up 1,0"), 1) << "the host hears the release once";
        if (c.arrastra) {
            EXPECT_NEAR(view->cellRect(0, 2).width(), inicial + 40, 1);
            EXPECT_EQ(resized, std::vector<int>{2});
            EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 0) << "a drag of a border is no click";
            EXPECT_EQ(at(), "1,1") << "nor does it select";
        } else {
            EXPECT_EQ(view->cellRect(0, 2).width(), inicial);
            EXPECT_TRUE(resized.empty());
            EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 1);
        }
    }
}

// Over a border that can be dragged the pointer shows it; a column dragged down to nothing stays
// narrow but visible, and its border can be caught again.
TEST_F(GridViewTest, ATitlesBorderShowsItCanBeDraggedAndANarrowedColumnCanBeCaughtAgain)
{
    model.setAllowUserResizing(true);
    const QRect celda = view->cellRect(0, 2);
    const QPoint borde(celda.right() + 1, celda.center().y());
    QTest::mouseMove(view->viewport(), borde);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SplitHCursor);
    QTest::mouseMove(view->viewport(), celda.center());
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);

    const QPoint lejos(0, borde.y());
    arrastra(borde, lejos);
    const QRect angosta = view->cellRect(0, 2);
    EXPECT_GE(angosta.width(), 6);
    EXPECT_LE(angosta.width(), 10);

    const QPoint otraVez(angosta.right() + 1, borde.y());
    const QPoint ancha = otraVez + QPoint(50, 0);
    arrastra(otraVez, ancha);
    EXPECT_NEAR(view->cellRect(0, 2).width(), angosta.width() + 50, 1);
}

// Only a border the user sees can be dragged: a press where a hidden first column, or a column
// scrolled out of view behind the fixed one, would have its border is no drag of it.
TEST_F(GridViewTest, OnlyABorderInSightCanBeDragged)
{
    model.setAllowUserResizing(true);
    std::vector<int> resized;
    QObject::connect(view, &GridView::colResized, [&](int col) { resized.push_back(col); });
    const int angosta = view->twipsX(10);
    const struct {
        const char* nombre;
        std::function<void()> prepara;
        std::function<int()> x;   // where the press falls on the title row
    } casos[] = {
        {"a hidden first column", [&] { model.setColWidth(0, 0); }, [] { return 1; }},
        {"a column scrolled out of view",
         [&] {
             model.setColWidth(2, angosta);
             for (int col = 3; col < model.Cols(); ++col)
                 model.setColWidth(col, view->twipsX(300));
             model.setLeftCol(3);
             ASSERT_EQ(model.LeftCol(), 3);
         },
         [&] { return view->cellRect(0, 0).right() + 1 - view->cellRect(0, 2).width(); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (int col = 0; col < model.Cols(); ++col)
            model.setColWidth(col, -1);
        model.setLeftCol(1);
        resized.clear();
        c.prepara();
        std::vector<int> anchos;
        for (int col = 0; col < model.Cols(); ++col)
            anchos.push_back(model.ColWidth(col));
        const QPoint desde(c.x(), view->cellRect(0, 1).center().y());
        const QPoint hasta = desde + QPoint(40, 0);
        arrastra(desde, hasta);
        for (int col = 0; col < model.Cols(); ++col)
            EXPECT_EQ(model.ColWidth(col), anchos[static_cast<size_t>(col)]) << "column " << col;
        EXPECT_TRUE(resized.empty());
    }
}

// The data cells show their texts as the host formats them, painted so; the titles and the fixed
// column show their own.
TEST_F(GridViewTest, DataCellsShowTheirTextsAsTheHostFormatsThem)
{
    const auto formato = [](int, int, const std::string& texto) { return "[" + texto + "]"; };
    view->setCellShown(formato);
    EXPECT_EQ(view->shownText(2, 3), "[2.3]");
    EXPECT_EQ(view->shownText(0, 3), "0.3") << "a title";
    EXPECT_EQ(view->shownText(2, 0), "2.0") << "the fixed column";
    EXPECT_EQ(model.TextMatrix(2, 3), "2.3") << "the model keeps its text";

    // Painted as a view of a model holding the formatted texts.
    GridModel formateado(model.Rows(), model.Cols());
    for (int r = 0; r < model.Rows(); ++r)
        for (int c = 0; c < model.Cols(); ++c)
            formateado.setTextMatrix(r, c, r == 0 || c == 0 ? model.TextMatrix(r, c) : formato(r, c, model.TextMatrix(r, c)));
    QWidget otra;
    otra.resize(window.size());
    auto* comparada = new GridView(formateado, &otra);
    comparada->setGeometry(view->geometry());
    otra.show();
    QApplication::processEvents();
    view->clearFocus();
    comparada->clearFocus();
    EXPECT_TRUE(view->viewport()->grab().toImage() == comparada->viewport()->grab().toImage());
}

// Only a title's border is dragged: a press at a border's place under the last row, where no cell
// is, drags nothing; the fixed column's border is dragged as any other.
TEST_F(GridViewTest, ABorderIsDraggedOnTheTitlesOnly)
{
    model.setAllowUserResizing(true);
    model.setRows(3);
    std::vector<int> resized;
    QObject::connect(view, &GridView::colResized, [&](int col) { resized.push_back(col); });
    const int inicial = view->cellRect(0, 2).width();
    const int bajo = view->cellRect(2, 2).bottom() + 20;
    ASSERT_LT(bajo, view->viewport()->height());
    const int fijaInicial = view->cellRect(0, 0).width();
    arrastra(QPoint(view->cellRect(0, 2).right() + 1, bajo), QPoint(view->cellRect(0, 2).right() + 41, bajo));
    arrastra(QPoint(1, bajo), QPoint(41, bajo));   // at the grid's left edge
    EXPECT_EQ(view->cellRect(0, 2).width(), inicial);
    EXPECT_EQ(view->cellRect(0, 0).width(), fijaInicial);
    EXPECT_TRUE(resized.empty());

    const QRect fija = view->cellRect(0, 0);
    arrastra(QPoint(fija.right() + 1, fija.center().y()), QPoint(fija.right() + 31, fija.center().y()));
    EXPECT_NEAR(view->cellRect(0, 0).width(), fija.width() + 30, 1);
    EXPECT_EQ(resized, std::vector<int>{0});
}

// On a grid whose columns are not resized the pointer over the cells is left to the window: the
// wait cursor the paged grid shows while it counts shows over its cells too.
TEST_F(GridViewTest, WithoutResizingThePointerIsTheWindows)
{
    QTest::mouseMove(view->viewport(), QPoint(view->cellRect(0, 2).right() + 1, view->cellRect(0, 2).center().y()));
    QTest::mouseMove(view->viewport(), view->cellRect(3, 3).center());
    EXPECT_FALSE(view->viewport()->testAttribute(Qt::WA_SetCursor));
    window.setCursor(Qt::WaitCursor);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::WaitCursor);
}

// Formatting the cells of a view on screen shows the new texts at once.
TEST_F(GridViewTest, AFormatSetOnAShownViewIsPaintedAtOnce)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    auto pantalla = [&] { return window.screen()->grabWindow(window.winId()).toImage(); };
    const QImage antes = pantalla();
    ASSERT_FALSE(antes.isNull());
    view->setCellShown([](int, int, const std::string& texto) { return "[" + texto + "]"; });
    QApplication::processEvents();
    EXPECT_FALSE(pantalla() == antes);
}

// The view asks for one repaint however many cells change before it paints: what the screen shows
// after each turn of events is the model as it then stands, also for changes written while the
// window was hidden, and after a paint the next change is painted again.
TEST_F(GridViewTest, TheScreenShowsEveryChangeOnceEventsAreProcessed)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    auto pantalla = [&] { return window.screen()->grabWindow(window.winId()).toImage(); };
    // The screen against the view painted whole again now.
    auto alDia = [&] {
        const QImage mostrada = pantalla();
        view->viewport()->repaint();
        QApplication::processEvents();
        return mostrada == pantalla();
    };
    ASSERT_FALSE(pantalla().isNull());
    const std::vector<std::function<void()>> cambios = {
        [&] { model.setTextMatrix(1, 1, "uno"); },
        [&] {
            for (int c = 1; c < model.Cols(); ++c) model.setTextMatrix(2, c, "fila " + std::to_string(c));
        },
        [&] {
            model.setRows(model.Rows() + 1);
            model.setTextMatrix(3, 2, "tres");
            model.setRow(3);
        },
        [&] { model.setCellBackColor(4, 2, ole::rgb(255, 0, 0)); },
    };
    for (size_t i = 0; i < cambios.size(); ++i) {
        const QImage antes = pantalla();
        cambios[i]();
        QApplication::processEvents();
        EXPECT_FALSE(pantalla() == antes) << "change " << i;
        EXPECT_TRUE(alDia()) << "change " << i;
    }
    window.hide();
    QApplication::processEvents();
    model.setTextMatrix(1, 1, "oculto");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    EXPECT_TRUE(alDia());
    const QImage antes = pantalla();
    model.setTextMatrix(1, 1, "otra vez");
    QApplication::processEvents();
    EXPECT_FALSE(pantalla() == antes);
}
