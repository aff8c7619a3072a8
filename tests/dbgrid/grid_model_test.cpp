#include "dbgrid/GridModel.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <functional>
#include <span>
#include <string>
#include <vector>

KVO_TESTS_WITHOUT_QT;

using kvo::GridModel;
using kvo::GridObserver;
using kvo::GridRangeError;
namespace ole = kvo::ole;

namespace {

// Writes every notification as a word, with the current cell where it matters.
class Recorder : public GridObserver {
public:
    explicit Recorder(GridModel& m) : m_(m) { m_.addObserver(this); }
    ~Recorder() override { if (alive_) m_.removeObserver(this); }

    void cellsChanged(int r1, int c1, int r2, int c2) override
    {
        log.push_back("cells " + std::to_string(r1) + "," + std::to_string(c1) + "-" + std::to_string(r2) + ","
                      + std::to_string(c2));
    }
    void layoutChanged() override { log.push_back("layout"); }
    void leaveCell() override { log.push_back("leave " + at()); }
    void enterCell() override { log.push_back("enter " + at()); }
    void rowColChange() override { log.push_back("rowcol"); }
    void selChange() override { log.push_back("sel"); }
    void scroll() override { log.push_back("scroll " + std::to_string(m_.TopRow()) + "," + std::to_string(m_.LeftCol())); }
    void modelDestroyed(GridModel&) override { alive_ = false; log.push_back("destroyed"); }

    std::vector<std::string> log;

private:
    std::string at() const { return std::to_string(m_.Row()) + "," + std::to_string(m_.Col()); }
    GridModel& m_;
    bool alive_ = true;
};

std::vector<std::string> rowTexts(const GridModel& g, int row)
{
    std::vector<std::string> out;
    for (int c = 0; c < g.Cols(); ++c) out.push_back(g.TextMatrix(row, c));
    return out;
}

// A grid of rows x cols whose cell (r, c) holds "r.c".
void fill(GridModel& g)
{
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(r, c, std::to_string(r) + "." + std::to_string(c));
}

} // namespace

TEST(GridModel, NewGridLooksLikeAnEmptyGridWithTitleRowAndNumberColumn)
{
    GridModel g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_EQ(g.LeftCol(), 1);
    EXPECT_EQ(g.Text(), "");
    EXPECT_EQ(g.ColWidth(1), GridModel::kDefaultColWidth);
    EXPECT_EQ(g.RowHeight(1), GridModel::kDefaultRowHeight);
    EXPECT_EQ(g.ColAlignment(0), kvo::gridalign::General);
    EXPECT_TRUE(g.Redraw());
}

TEST(GridModel, CellsKeepUtf8TextAndTheCurrentCellIsReachedThroughText)
{
    GridModel g(3, 4);
    g.setTextMatrix(2, 3, "Descripción ñandú");
    EXPECT_EQ(g.TextMatrix(2, 3), "Descripción ñandú");
    g.setRow(2);
    g.setCol(3);
    EXPECT_EQ(g.Text(), "Descripción ñandú");
    g.setText("Año");
    EXPECT_EQ(g.TextMatrix(2, 3), "Año");
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    // A cell's text written into another cell of its row, or back into itself.
    g.setTextMatrix(1, 0, "corto");
    g.setTextMatrix(1, 3, g.TextMatrix(1, 0));
    EXPECT_EQ(g.TextMatrix(1, 3), "corto");
    g.setTextMatrix(1, 3, std::string_view(g.TextMatrix(1, 3)).substr(1));
    EXPECT_EQ(g.TextMatrix(1, 3), "orto");
    // The same past the end of a row, short and long texts: within the row's room, and after more
    // columns made the row grow (its cells move while the text is read).
    for (const std::string texto : {"corto", "Descripción de más de dieciséis letras ñandú"}) {
        SCOPED_TRACE(texto);
        GridModel h(2, 3);
        h.setTextMatrix(1, 0, texto);
        h.setCols(40);
        h.setTextMatrix(1, 2, h.TextMatrix(1, 0));
        h.setTextMatrix(1, 3, h.TextMatrix(1, 2));
        h.setTextMatrix(1, 38, std::string_view(h.TextMatrix(1, 3)).substr(1));
        EXPECT_EQ(h.TextMatrix(1, 0), texto);
        EXPECT_EQ(h.TextMatrix(1, 1), "");
        EXPECT_EQ(h.TextMatrix(1, 2), texto);
        EXPECT_EQ(h.TextMatrix(1, 3), texto);
        EXPECT_EQ(h.TextMatrix(1, 38), texto.substr(1));
        EXPECT_EQ(h.TextMatrix(1, 39), "");
    }
}

TEST(GridModel, RowsAndColsGrowEmptyAndShrinkFromTheEnd)
{
    GridModel g(4, 3);
    fill(g);
    g.setRows(6);
    EXPECT_EQ(rowTexts(g, 3), (std::vector<std::string>{"3.0", "3.1", "3.2"}));
    EXPECT_EQ(rowTexts(g, 5), (std::vector<std::string>{"", "", ""}));

    g.setRow(4);
    g.setRowSel(5);
    g.setRows(2);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1);   // pulled back inside, and so is the selection's other corner
    EXPECT_EQ(g.RowSel(), 1);
    g.setRows(3);
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"", "", ""}));   // dropped texts do not come back

    // Rows added under a view scrolled to the end leave the current cell, the selection and the
    // scroll position where they were, and the end further down.
    GridModel v(30, 3);
    v.setSize(3000, 12 * GridModel::kDefaultRowHeight);
    v.setTopRow(30);
    v.setRow(29);
    v.setRowSel(10);
    const int top = v.TopRow();
    v.setRows(31);
    EXPECT_EQ(std::vector<int>({v.TopRow(), v.Row(), v.RowSel(), v.maxTopRow()}),
              std::vector<int>({top, 29, 10, top + 1}));

    g.setCellBackColor(1, 2, ole::Red);
    g.setCols(2);
    g.setCols(3);
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_FALSE(g.hasCellBackColor(1, 2));
    EXPECT_EQ(g.TextMatrix(1, 1), "1.1");
}

TEST(GridModel, ShrinkingBelowTheFixedRowsTakesThemAlong)
{
    GridModel g(5, 3, 2, 1);
    g.setRows(1);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.TopRow(), 1);
    g.setCols(0);
    EXPECT_EQ(g.FixedCols(), 0);
}

TEST(GridModel, AddItemSplitsAtTabsAndInsertsAtTheIndex)
{
    struct Case { const char* item; int index; int expectedRow; std::vector<std::string> texts; };
    const Case cases[] = {
        {"a\tb\tc", -1, 3, {"a", "b", "c"}},
        {"a", -1, 3, {"a", "", ""}},
        {"a\tb\tc\td", -1, 3, {"a", "b", "c"}},
        {"\t\tz", -1, 3, {"", "", "z"}},
        {"", -1, 3, {"", "", ""}},
        {"x\ty", 1, 1, {"x", "y", ""}},
        {"first", 0, 0, {"first", "", ""}},
        {"end", 3, 3, {"end", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " at " + std::to_string(c.index));
        GridModel g(3, 3);
        fill(g);
        g.AddItem(c.item, c.index);
        EXPECT_EQ(g.Rows(), 4);
        EXPECT_EQ(rowTexts(g, c.expectedRow), c.texts);
        // The rows that were there keep their order around the new one.
        std::vector<std::string> firstCells;
        for (int r = 0; r < 4; ++r)
            if (r != c.expectedRow) firstCells.push_back(g.TextMatrix(r, 0));
        EXPECT_EQ(firstCells, (std::vector<std::string>{"0.0", "1.0", "2.0"}));
    }
}

TEST(GridModel, RemoveItemTakesTheRowWithItsColoursAndKeepsTheRest)
{
    GridModel g(5, 2);
    fill(g);
    g.setCellBackColor(3, 1, ole::Yellow);
    g.setRowHeight(3, 500);
    g.RemoveItem(1);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 0), "2.0");
    EXPECT_EQ(g.TextMatrix(2, 0), "3.0");
    EXPECT_EQ(g.CellBackColor(2, 1), ole::Yellow);
    EXPECT_EQ(g.RowHeight(2), 500);
    EXPECT_FALSE(g.hasCellBackColor(3, 1));

    g.setRow(3);
    g.RemoveItem(3);   // the current, last row
    EXPECT_EQ(g.Row(), 2);
}

TEST(GridModel, ClearEmptiesTextsAndColoursButKeepsTheShape)
{
    {
        // One row alone, the others untouched.
        GridModel g(4, 3);
        fill(g);
        g.setCellBackColor(1, 1, ole::White);
        g.setCellBackColor(2, 1, ole::White);
        g.ClearRow(1);
        EXPECT_EQ(g.TextMatrix(1, 0), "");
        EXPECT_EQ(g.TextMatrix(1, 2), "");
        EXPECT_FALSE(g.hasCellBackColor(1, 1));
        EXPECT_EQ(g.TextMatrix(2, 1), "2.1");
        EXPECT_TRUE(g.hasCellBackColor(2, 1));
        EXPECT_THROW(g.ClearRow(4), GridRangeError);
    }

    GridModel g(4, 3);
    fill(g);
    g.setColWidth(2, 0);
    g.setColAlignment(1, kvo::gridalign::LeftCenter);
    g.setCellForeColor(2, 2, ole::White);
    g.setRow(3);
    g.Clear();
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.TextMatrix(0, 1), "");
    EXPECT_EQ(g.TextMatrix(3, 2), "");
    EXPECT_FALSE(g.hasCellForeColor(2, 2));
    EXPECT_EQ(g.ColWidth(2), 0);
    EXPECT_EQ(g.ColAlignment(1), kvo::gridalign::LeftCenter);
    EXPECT_EQ(g.Row(), 3);
}

TEST(GridModel, ARowRefilledWholeHasEveryCellItsOwnTextAndNoColour)
{
    GridModel g(3, 4);
    fill(g);
    g.setCellBackColor(1, 2, ole::White);
    g.setCellForeColor(1, 3, ole::White);
    g.setCellBackColor(2, 2, ole::White);
    g.setCols(6);   // the row's cells reach column 3 only
    Recorder rec(g);

    const std::span<std::string> cells = g.refillRow(1);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[3], "1.3");
    EXPECT_EQ(cells[5], "");
    for (size_t c = 0; c < cells.size(); ++c)
        cells[c] = "n" + std::to_string(c);
    EXPECT_EQ(rowTexts(g, 1), (std::vector<std::string>{"n0", "n1", "n2", "n3", "n4", "n5"}));
    EXPECT_FALSE(g.hasCellBackColor(1, 2));
    EXPECT_FALSE(g.hasCellForeColor(1, 3));
    EXPECT_TRUE(g.hasCellBackColor(2, 2));
    EXPECT_EQ(g.TextMatrix(2, 1), "2.1");
    EXPECT_EQ(rec.log, (std::vector<std::string>{"cells 1,0-1,5"}));
    EXPECT_THROW(g.refillRow(3), GridRangeError);
}

TEST(GridModel, AddressingOutsideTheGridThrowsAndChangesNothing)
{
    struct Case { const char* name; std::function<void(GridModel&)> call; };
    const Case cases[] = {
        {"TextMatrix row -1", [](GridModel& g) { (void)g.TextMatrix(-1, 0); }},
        {"TextMatrix row Rows", [](GridModel& g) { (void)g.TextMatrix(4, 0); }},
        {"TextMatrix col Cols", [](GridModel& g) { (void)g.TextMatrix(0, 3); }},
        {"setTextMatrix", [](GridModel& g) { g.setTextMatrix(4, 0, "x"); }},
        {"Row", [](GridModel& g) { g.setRow(4); }},
        {"Col -1", [](GridModel& g) { g.setCol(-1); }},
        {"RowSel", [](GridModel& g) { g.setRowSel(-1); }},
        {"ColSel", [](GridModel& g) { g.setColSel(3); }},
        {"ColWidth", [](GridModel& g) { (void)g.ColWidth(3); }},
        {"negative width", [](GridModel& g) { g.setColWidth(1, -2); }},
        {"negative height", [](GridModel& g) { g.setRowHeight(1, -5); }},
        {"alignment code", [](GridModel& g) { g.setColAlignment(1, 10); }},
        {"AddItem index", [](GridModel& g) { g.AddItem("x", 5); }},
        {"RemoveItem", [](GridModel& g) { g.RemoveItem(4); }},
        {"Rows", [](GridModel& g) { g.setRows(-1); }},
        {"FixedRows", [](GridModel& g) { g.setFixedRows(5); }},
        {"FixedCols", [](GridModel& g) { g.setFixedCols(-1); }},
        {"CellBackColor", [](GridModel& g) { (void)g.CellBackColor(0, 3); }},
        {"setCellForeColor", [](GridModel& g) { g.setCellForeColor(4, 0, ole::Red); }},
        {"ColPos", [](GridModel& g) { (void)g.ColPos(3); }},
        {"RowPos", [](GridModel& g) { (void)g.RowPos(-1); }},
        {"makeVisible", [](GridModel& g) { g.makeVisible(4, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel g(4, 3);
        fill(g);
        g.setRow(2);
        g.setCol(2);
        Recorder rec(g);
        try {
            c.call(g);
            ADD_FAILURE() << "no error";
        } catch (const GridRangeError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Subscript out of range", 0), 0u) << e.what();
        }
        EXPECT_TRUE(rec.log.empty());
        EXPECT_EQ(g.Rows(), 4);
        EXPECT_EQ(g.Cols(), 3);
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.Col(), 2);
        EXPECT_EQ(g.TextMatrix(3, 2), "3.2");
        EXPECT_EQ(g.ColWidth(1), GridModel::kDefaultColWidth);
    }
}

TEST(GridModel, AGridWithoutRowsHasNoCurrentCell)
{
    GridModel g(0, 3, 0, 0);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_THROW((void)g.Text(), GridRangeError);
    EXPECT_THROW(g.setCol(1), GridRangeError);
    g.AddItem("a\tb");
    EXPECT_EQ(g.Text(), "a");
}

TEST(GridModel, MovingTheCurrentCellTellsLeaveThenEnterAndCollapsesTheSelection)
{
    GridModel g(6, 4);
    Recorder rec(g);
    g.setRow(3);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"leave 1,1", "enter 3,1", "rowcol", "sel"}));
    rec.log.clear();

    g.setRow(3);   // no move, nothing to tell
    EXPECT_TRUE(rec.log.empty());

    g.setRowSel(5);
    g.setColSel(3);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"sel", "sel"}));
    EXPECT_TRUE(g.isSelected(4, 2));
    EXPECT_FALSE(g.isSelected(2, 2));
    rec.log.clear();

    g.setCol(1);   // same cell: the selection collapses all the same
    EXPECT_EQ(rec.log, (std::vector<std::string>{"sel"}));
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_EQ(g.ColSel(), 1);
    rec.log.clear();

    g.setCurrentCell(4, 2);   // both at once: one leave, one enter
    EXPECT_EQ(rec.log, (std::vector<std::string>{"leave 3,1", "enter 4,2", "rowcol", "sel"}));
}

TEST(GridModel, ASelectionMadeUpwardsKeepsItsCorners)
{
    GridModel g(8, 3);
    g.setRow(5);
    g.setRowSel(2);
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(g.RowSel(), 2);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(g.isSelected(r, 1), r >= 2 && r <= 5) << r;
}

TEST(GridModel, AHandlerMayMoveTheCurrentCellAgainWhileEntering)
{
    // A cell-entry handler that sends column 0 on to column 1.
    struct Skipper : GridObserver {
        GridModel& g;
        explicit Skipper(GridModel& m) : g(m) { g.addObserver(this); }
        void enterCell() override { if (g.Col() == 0) g.setCol(1); }
    };
    GridModel g(4, 3, 1, 0);
    g.setCol(2);
    Skipper s(g);
    g.setCol(0);
    EXPECT_EQ(g.Col(), 1);
    g.removeObserver(&s);
}

TEST(GridModel, TextChangesAreToldPerCellUnlessRedrawIsOff)
{
    GridModel g(4, 3);
    Recorder rec(g);
    g.setTextMatrix(2, 1, "x");
    g.setTextMatrix(2, 1, "x");   // same text: nothing to repaint
    g.setCellBackColor(3, 2, ole::Yellow);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"cells 2,1-2,1", "cells 3,2-3,2"}));
    rec.log.clear();

    g.setRedraw(false);
    for (int r = 0; r < 4; ++r) g.setTextMatrix(r, 0, "n");
    g.setRows(10);
    g.setRow(5);   // cell events still go out
    EXPECT_EQ(rec.log, (std::vector<std::string>{"leave 1,1", "enter 5,1", "rowcol", "sel"}));
    rec.log.clear();
    g.setRedraw(true);
    g.Refresh();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"layout", "layout"}));
    rec.log.clear();

    // An observer that does not take a change of the rows alone apart hears it as a layout change.
    g.setRows(12);
    g.AddItem("a");
    g.RemoveItem(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"layout", "layout", "layout"}));
}

// A batch of one row's writes leaves each cell as setTextMatrix would, at once (a new row's too), and
// is told once, when it ends, over the columns that changed; ended by an exception it is told all the
// same and the exception goes on.
TEST(GridModel, ARowsWritesInABatchAreToldOnceOverTheColumnsThatChanged)
{
    struct Caso {
        const char* nombre;
        bool redraw;
        std::vector<std::pair<int, std::string>> escrituras;   // column, text; column 9 is outside
        std::vector<std::string> fila;                          // row 2 afterwards
        std::vector<std::string> oido;
    };
    const std::vector<Caso> casos = {
        {"new row", true, {{1, "a"}, {3, "c"}, {2, ""}}, {"", "a", "", "c", ""}, {"cells 2,1-2,3"}},
        {"same texts", true, {{0, "a"}, {0, "b"}, {0, ""}}, {"", "", "", "", ""}, {"cells 2,0-2,0"}},
        {"nothing changed", true, {{1, ""}, {4, ""}}, {"", "", "", "", ""}, {}},
        {"redraw off", false, {{1, "a"}, {4, "e"}}, {"", "a", "", "", "e"}, {}},
        {"stopped by a bad column", true, {{4, "e"}, {2, "b"}, {9, "x"}, {1, "a"}}, {"", "", "b", "", "e"},
         {"cells 2,2-2,4"}},
    };
    for (const Caso& caso : casos) {
        GridModel g(4, 5);
        g.setRedraw(caso.redraw);
        Recorder rec(g);
        bool lanzado = false;
        try {
            GridModel::RowWrites fila(g, 2);
            for (const auto& [col, texto] : caso.escrituras) {
                fila.set(col, texto);
                EXPECT_EQ(g.TextMatrix(2, col), texto) << caso.nombre;
                EXPECT_TRUE(rec.log.empty()) << caso.nombre;
            }
        } catch (const GridRangeError&) {
            lanzado = true;
        }
        EXPECT_EQ(lanzado, std::string(caso.nombre) == "stopped by a bad column");
        EXPECT_EQ(rowTexts(g, 2), caso.fila) << caso.nombre;
        EXPECT_EQ(rec.log, caso.oido) << caso.nombre;
    }
    GridModel g(4, 5);
    EXPECT_THROW(GridModel::RowWrites(g, 4).set(1, "x"), GridRangeError);
}

TEST(GridModel, ObserversMayLeaveWhileBeingToldAndHearTheModelGo)
{
    struct Leaver : GridObserver {
        GridModel& g;
        int calls = 0;
        explicit Leaver(GridModel& m) : g(m) { g.addObserver(this); }
        void cellsChanged(int, int, int, int) override { ++calls; g.removeObserver(this); }
    };
    auto g = std::make_unique<GridModel>(3, 3);
    Leaver leaver(*g);
    Recorder rec(*g);
    g->setTextMatrix(1, 1, "a");
    g->setTextMatrix(1, 2, "b");
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(rec.log.size(), 2u);
    g.reset();
    EXPECT_EQ(rec.log.back(), "destroyed");
}

TEST(GridModel, CellColoursDefaultByKindAndZeroGivesTheDefaultBack)
{
    GridModel g(4, 3);
    EXPECT_EQ(g.CellBackColor(0, 1), ole::ButtonFace);
    EXPECT_EQ(g.CellBackColor(2, 0), ole::ButtonFace);
    EXPECT_EQ(g.CellBackColor(2, 2), ole::Window);
    EXPECT_EQ(g.CellForeColor(2, 2), ole::WindowText);

    g.setRow(2);
    g.setCol(2);
    g.setCellBackColor(255);            // red, as the amounts below zero are painted
    g.setCellForeColor(0xFFFFFF);
    EXPECT_EQ(g.CellBackColor(2, 2), ole::rgb(255, 0, 0));
    EXPECT_EQ(g.CellForeColor(), ole::White);
    g.setCellBackColor(0);
    EXPECT_EQ(g.CellBackColor(), ole::Window);
    EXPECT_FALSE(g.hasCellBackColor(2, 2));
    EXPECT_TRUE(g.hasCellForeColor(2, 2));
    EXPECT_EQ(ole::rgb(192, 232, 232), 0xE8E8C0u);
}

TEST(GridModel, PositionsFollowFixedCellsWidthsAndScrolling)
{
    GridModel g(10, 5, 1, 1);
    g.setColWidth(0, 300);
    g.setColWidth(2, 0);        // hidden
    g.setRowHeight(0, 400);
    EXPECT_EQ(g.ColPos(0), 0);
    EXPECT_EQ(g.ColPos(1), 300);
    EXPECT_EQ(g.ColPos(3), 300 + 960 + 0);
    EXPECT_EQ(g.RowPos(3), 400 + 2 * 285);

    g.setTopRow(4);
    EXPECT_EQ(g.RowPos(0), 0);
    EXPECT_EQ(g.RowPos(4), 400);
    EXPECT_EQ(g.RowPos(6), 400 + 2 * 285);
    EXPECT_EQ(g.RowPos(2), 400 - 2 * 285);   // scrolled out above

    g.setRow(6);
    g.setCol(3);
    EXPECT_EQ(g.CellLeft(), 300 + 960);
    EXPECT_EQ(g.CellTop(), 400 + 2 * 285);
    EXPECT_EQ(g.CellWidth(), 960);
    EXPECT_EQ(g.CellHeight(), 285);
}

TEST(GridModel, TopRowStopsWhereTheLastRowReachesTheBottom)
{
    GridModel g(21, 3, 1, 1);               // 20 data rows
    g.setSize(3000, 285 * 6);               // the title row and five data rows
    EXPECT_EQ(g.maxTopRow(), 16);
    Recorder rec(g);
    g.setTopRow(20);
    EXPECT_EQ(g.TopRow(), 16);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"scroll 16,1"}));

    g.setSize(3000, 285 * 30);              // everything fits now
    EXPECT_EQ(g.TopRow(), 1);

    GridModel noView(21, 3);
    noView.setTopRow(20);                   // without a view any row can be on top
    EXPECT_EQ(noView.TopRow(), 20);
    noView.setTopRow(noView.TopRow() + 1);  // a scroll past the end stays at the end
    EXPECT_EQ(noView.TopRow(), 20);
    noView.setTopRow(0);                    // and never goes under the fixed rows
    EXPECT_EQ(noView.TopRow(), 1);
    noView.setLeftCol(-3);
    EXPECT_EQ(noView.LeftCol(), 1);
}

TEST(GridModel, TheEditorStepScrollsOneRowWhenTheCellIsCutOffAtTheBottom)
{
    GridModel g(21, 3, 1, 1);
    g.setSize(3000, 285 * 6 - 100);         // the fifth data row is cut off at the bottom
    g.setRow(5);
    // Cut off but not hidden: reading the position does not scroll, the host's step does.
    EXPECT_EQ(g.CellTop(), 285 * 5);
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_LT(g.Height(), g.CellTop() + g.CellHeight());
    g.setTopRow(g.TopRow() + 1);
    EXPECT_EQ(g.CellTop(), 285 * 4);
    EXPECT_GE(g.Height(), g.CellTop() + g.CellHeight());
}

TEST(GridModel, ReadingTheCellPlaceBringsAHiddenCurrentCellIntoView)
{
    GridModel g(31, 12, 1, 1);
    g.setSize(960 * 4, 285 * 6);
    g.setRow(20);
    g.setCol(9);
    const int top = g.CellTop();
    const int left = g.CellLeft();
    EXPECT_GE(top, 285);
    EXPECT_LE(top + g.CellHeight(), g.Height());
    EXPECT_GE(left, 960);
    EXPECT_LE(left + g.CellWidth(), g.Width());
    EXPECT_EQ(g.TopRow(), 16);              // the least scroll: row 20 at the bottom
    EXPECT_EQ(g.LeftCol(), 7);

    g.makeVisible(3, 2);                    // above and left of the area: comes to the top left
    EXPECT_EQ(g.TopRow(), 3);
    EXPECT_EQ(g.LeftCol(), 2);
    g.makeVisible(0, 0);                    // fixed cells are always shown
    EXPECT_EQ(g.TopRow(), 3);
}

// The current cell's top, read, scrolls only a row none of which shows: below the view (its top at
// the bottom edge or lower) the least, above it to the top; a row cut off, a fixed row and a grid
// without a view scroll nothing.
TEST(GridModel, ReadingTheCellTopScrollsOnlyWhenNoneOfTheRowShows)
{
    struct Caso {
        const char* what;
        int height, top, row;
        int topAfter, cellTop;
    };
    const Caso casos[] = {
        {"shown", 285 * 6, 1, 5, 1, 285 * 5},
        {"cut off at the bottom", 285 * 6 - 100, 1, 5, 1, 285 * 5},
        {"its top at the bottom edge", 285 * 6, 1, 6, 2, 285 * 5},
        {"far below", 285 * 6, 1, 12, 8, 285 * 5},
        {"just above the top", 285 * 6, 4, 3, 3, 285},
        {"the fixed row", 285 * 6, 4, 0, 4, 0},
        {"no view", 0, 4, 12, 4, 285 * 9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.what);
        GridModel g(21, 3, 1, 1);
        g.setSize(3000, c.height);
        g.setTopRow(c.top);
        g.setRow(c.row);
        EXPECT_EQ(g.CellTop(), c.cellTop);
        EXPECT_EQ(g.TopRow(), c.topAfter);
    }
}

TEST(GridModel, FixedRowsPushTheTopRowDown)
{
    GridModel g(10, 3, 0, 0);
    EXPECT_EQ(g.TopRow(), 0);
    g.setFixedRows(2);
    EXPECT_EQ(g.TopRow(), 2);
    g.setFixedCols(1);
    EXPECT_EQ(g.LeftCol(), 1);
}

TEST(GridModel, KeepsItsName)
{
    GridModel g;
    g.setName("GrillaPagos");
    EXPECT_EQ(g.Name(), "GrillaPagos");
}
