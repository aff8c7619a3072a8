#pragma once
#include "dbgrid/GridObserver.h"
#include "dbgrid/GridRangeError.h"
#include "dbgrid/OleColor.h"
#include <algorithm>
#include <climits>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// Alignment codes of a column, as the layouts give them (1 left, 3 centred at the top, ...).
namespace gridalign {
enum Align : int {
    LeftTop = 0, LeftCenter = 1, LeftBottom = 2,
    CenterTop = 3, CenterCenter = 4, CenterBottom = 5,
    RightTop = 6, RightCenter = 7, RightBottom = 8,
    General = 9,   // text to the left, numbers to the right, vertically centred
};
}

// The one grid of the program: a table of text cells addressed by row and column number, with
// fixed (title) rows and columns, a current cell, a selection, a scroll position and per-cell
// colours. Every grid window keeps its cells here and its logic works on this class alone;
// GridView only shows it.
//
// Rules that hold for every member:
// - Rows and columns count from 0; fixed rows are rows 0..FixedRows-1, fixed columns likewise.
// - Texts are UTF-8. A cell never written reads as the empty text.
// - Sizes are in twips (1440 to the inch). A width or height of 0 hides the column or row.
// - An index outside the grid, or a value the member cannot take, throws GridRangeError and
//   changes nothing. Only the scroll position (TopRow, LeftCol) takes any value, clamped.
// - Setting Row or Col fires leaveCell, enterCell and rowColChange on the observers (when the
//   value changes) and collapses the selection to the current cell, as the grids always did:
//   code that walks cells through Row and Col is seen by the cell handlers.
class GridModel {
public:
    static constexpr int kDefaultColWidth = 960;    // twips, 64 pixels at 96 dpi
    static constexpr int kDefaultRowHeight = 285;   // twips, the in-cell editor's height

    // A new grid has 2 rows, 2 columns, one fixed row and one fixed column; the current cell
    // is (1, 1).
    GridModel();
    GridModel(int rows, int cols, int fixedRows = 1, int fixedCols = 1);
    ~GridModel();
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;

    // --- Identity -------------------------------------------------------------------------
    // The grid's control name, which shared routines compare to tell the grids apart.
    const std::string& Name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- Shape ----------------------------------------------------------------------------
    // Number of rows. Growing adds empty rows at the end; shrinking drops the last rows.
    // Row, RowSel, TopRow and FixedRows are pulled back inside the new count.
    int Rows() const { return static_cast<int>(rows_.size()); }
    void setRows(int rows);
    // Number of columns; as Rows.
    int Cols() const { return static_cast<int>(colWidths_.size()); }
    void setCols(int cols);
    // Fixed rows (titles, shown on a button face, never scrolled); 0 to Rows.
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    // Fixed columns (row numbers); 0 to Cols.
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // --- Cells ----------------------------------------------------------------------------
    // Text of cell (row, col).
    const std::string& TextMatrix(int row, int col) const
    {
        checkRow(row, "TextMatrix row");
        checkCol(col, "TextMatrix column");
        const auto& cells = rows_[static_cast<size_t>(row)].cells;
        return static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : kEmptyCell;
    }
    // A cell keeps its text buffer across writes and Clear, so refilling a page allocates
    // little. Inline: a page load writes every cell through it.
    void setTextMatrix(int row, int col, std::string_view text)
    {
        if (writeCell(row, col, text) && redraw_)
            notifyCells(row, col, row, col);
    }
    // Several cells of one row written as setTextMatrix writes each, at once, the observers told
    // once when the batch ends (also when it ends by an exception) of the columns that changed: a
    // line written cell by cell is one change for the view. For a row whose observers need not hear
    // each cell on its own.
    class RowWrites {
    public:
        RowWrites(GridModel& grid, int row) : grid_(grid), row_(row), unwinding_(std::uncaught_exceptions()) {}
        ~RowWrites() noexcept(false);
        RowWrites(const RowWrites&) = delete;
        RowWrites& operator=(const RowWrites&) = delete;
        void set(int col, std::string_view text)
        {
            if (grid_.writeCell(row_, col, text)) {
                first_ = std::min(first_, col);
                last_ = std::max(last_, col);
            }
        }

    private:
        GridModel& grid_;
        int row_;
        int unwinding_;        // exceptions in flight when the batch began
        int first_ = INT_MAX;  // the columns written that changed
        int last_ = -1;
    };

    // Text of the current cell (Row, Col).
    const std::string& Text() const { return TextMatrix(row_, col_); }
    void setText(std::string_view text) { setTextMatrix(row_, col_, text); }

    // Inserts one row at `index` (0 to Rows; -1 appends) whose cells take the tab-separated
    // items of `item` from column 0 on: missing items leave cells empty, extra items are dropped.
    // Row keeps its number (so it may name another row afterwards).
    void AddItem(std::string_view item, int index = -1);
    // Removes row `index` with its texts and colours. Removing the last row is allowed.
    void RemoveItem(int index);
    // Empties every cell and drops every cell colour; rows, columns, widths and the current
    // cell stay.
    void Clear();
    // The same for one row.
    void ClearRow(int row);
    // The cells of a row, all Cols of them, for a load that writes every one: the row's colours
    // are dropped and each cell keeps its text buffer, so a page refill neither empties a row it
    // is about to write nor allocates much. Observers hear of the whole row.
    // Inline: a page load takes every row through it.
    std::span<std::string> refillRow(int row)
    {
        checkRow(row, "refillRow row");
        RowData& r = rows_[static_cast<size_t>(row)];
        r.colors.clear();
        if (r.cells.size() != colWidths_.size())
            r.cells.resize(colWidths_.size());
        if (redraw_)
            notifyCells(row, 0, row, std::max(Cols() - 1, 0));
        return r.cells;
    }

    // --- Current cell, selection and scrolling --------------------------------------------
    // Current row and column. Any cell may be made current by code, fixed ones included.
    // In a grid without rows (or columns) they read 0 and cannot be set.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    // Moves the current cell to (row, col) in one step (one leaveCell/enterCell pair), as a
    // click on a cell does.
    void setCurrentCell(int row, int col);
    // The selection runs from (Row, Col) to (RowSel, ColSel); either corner may be the larger.
    // Set Row and Col first: setting them resets RowSel and ColSel to the current cell.
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    // Whether (row, col) lies in the selected block (the current cell included).
    bool isSelected(int row, int col) const;

    // First scrollable row shown under the fixed rows. Setting it asks for a scroll, so any
    // value is taken into the scroll range: not above FixedRows, and not past the point where
    // the last row reaches the bottom (a "TopRow + 1" on the last row does nothing).
    int TopRow() const { return topRow_; }
    void setTopRow(int row);
    // First scrollable column shown right of the fixed columns; as TopRow.
    int LeftCol() const { return leftCol_; }
    void setLeftCol(int col);

    // --- Sizes and alignment --------------------------------------------------------------
    // Width of a column in twips (the default width for a column never sized). -1 restores
    // the default, 0 hides the column.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Whether the user may set a column's width by dragging the right border of its title (a
    // fixed row's cell) in a view; off by default.
    bool AllowUserResizing() const { return allowUserResizing_; }
    void setAllowUserResizing(bool on) { allowUserResizing_ = on; }
    // Height of a row in twips; -1 restores the default, 0 hides the row.
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // Alignment code of a column's scrollable cells (gridalign::Align); General by default.
    int ColAlignment(int col) const;
    void setColAlignment(int col, int align);

    // --- Colours --------------------------------------------------------------------------
    // Background and text colour of a cell. A cell never coloured reads the grid's colour for
    // its kind (window colours, or the button face for fixed cells). Setting 0 gives the cell
    // back its default colour, as the grids did; write 1 for black.
    OleColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, OleColor color);
    OleColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, OleColor color);
    // The same for the current cell.
    OleColor CellBackColor() const { return CellBackColor(row_, col_); }
    void setCellBackColor(OleColor color) { setCellBackColor(row_, col_, color); }
    OleColor CellForeColor() const { return CellForeColor(row_, col_); }
    void setCellForeColor(OleColor color) { setCellForeColor(row_, col_, color); }
    // Whether the cell has a colour of its own (the view paints the rest by the palette).
    bool hasCellBackColor(int row, int col) const;
    bool hasCellForeColor(int row, int col) const;

    // --- Geometry of the shown cells (twips, from the top left corner of the cell area) ---
    // Size of the cell area, set by the view when it is shown or resized; 0 while no view
    // shows the grid (then every cell counts as visible and nothing scrolls by itself).
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setSize(int widthTwips, int heightTwips);
    // Left edge of a column and top edge of a row at the present scroll position; a scrolled
    // column left of LeftCol (a row above TopRow) gets a position left of (above) the area.
    int ColPos(int col) const;
    int RowPos(int row) const;
    // Place and size of the current cell, where an in-cell editor goes. Reading CellLeft or
    // CellTop first scrolls a current cell that lies wholly outside the area into view.
    int CellLeft();
    int CellTop();
    int CellWidth() const { return ColWidth(col_); }
    int CellHeight() const { return RowHeight(row_); }
    // Scrolls the least needed to show (row, col) whole (as far as it fits); fixed rows and
    // columns need no scrolling.
    void makeVisible(int row, int col);
    // The largest TopRow and LeftCol the present size allows.
    int maxTopRow() const;
    int maxLeftCol() const;

    // --- Repainting and observers ---------------------------------------------------------
    // While Redraw is off the observers hear no cellsChanged, rowsChanged or layoutChanged
    // (loading many cells); switching it on sends one layoutChanged. Cell and scroll events always go out.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);
    // Asks the views to repaint everything.
    void Refresh();
    void addObserver(GridObserver* observer);
    void removeObserver(GridObserver* observer);

private:
    struct CellColors {
        int col;
        OleColor back = 0;   // 0: none of its own
        OleColor fore = 0;
    };
    struct RowData {
        std::vector<std::string> cells;     // may be shorter than Cols: missing cells are empty
        std::vector<CellColors> colors;     // sparse, sorted by column
        int height = -1;                    // -1: default
    };

    // Inline: every cell access checks.
    void checkRow(int row, const char* what) const
    {
        if (row < 0 || row >= Rows()) outOfRange(what, row, Rows());
    }
    void checkCol(int col, const char* what) const
    {
        if (col < 0 || col >= Cols()) outOfRange(what, col, Cols());
    }
    [[noreturn]] static void outOfRange(const char* what, int value, int count);
    static inline const std::string kEmptyCell;
    const CellColors* colorsAt(int row, int col) const;
    static void clearRow(RowData& r);
    // Writes a cell without telling the observers; true when its text changed.
    bool writeCell(int row, int col, std::string_view text)
    {
        checkRow(row, "TextMatrix row");
        checkCol(col, "TextMatrix column");
        auto& cells = rows_[static_cast<size_t>(row)].cells;
        if (static_cast<size_t>(col) >= cells.size())
            return setCellPastRowEnd(row, col, text);
        std::string& cell = cells[static_cast<size_t>(col)];
        if (cell == text)
            return false;
        cell.assign(text.data(), text.size());
        return true;
    }
    bool setCellPastRowEnd(int row, int col, std::string_view text);
    // A cell past the end of a row that has some: out of line, as a new line's row is made whole.
    [[gnu::noinline, gnu::cold]] void growRow(std::vector<std::string>& cells, size_t at, std::string_view text);
    void setColor(int row, int col, OleColor color, bool back);
    void moveCurrent(int row, int col);
    void clampAfterReshape();
    // The part of it a change of the rows alone calls for.
    void clampRows();
    // Sizes of a row and a column known to exist (the scroll limits walk many).
    int heightOf(int row) const
    {
        const int h = rows_[static_cast<size_t>(row)].height;
        return h < 0 ? kDefaultRowHeight : h;
    }
    int widthOf(int col) const
    {
        const int w = colWidths_[static_cast<size_t>(col)];
        return w < 0 ? kDefaultColWidth : w;
    }
    void setTopLeft(int top, int left);
    int fixedHeight() const;
    int fixedWidth() const;

    template <class F> void notify(F&& f);
    // Drops the observers that left while told; out of line, as it seldom runs: every notification
    // (several for each line a bulk add writes) would carry it.
    [[gnu::noinline, gnu::cold]] void compactObservers();
    void notifyCells(int row1, int col1, int row2, int col2);
    void notifyLayout();
    void notifyRows();

    std::string name_;
    std::vector<RowData> rows_;
    std::vector<int> colWidths_;       // -1: default
    std::vector<int> colAlign_;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int row_ = 0, col_ = 0;
    int rowSel_ = 0, colSel_ = 0;
    int topRow_ = 0, leftCol_ = 0;
    int width_ = 0, height_ = 0;
    bool redraw_ = true;
    bool allowUserResizing_ = false;

    std::vector<GridObserver*> observers_;
    int notifying_ = 0;
    bool leftWhileTold_ = false;   // an observer left during a notification: compact after it
};

} // namespace kvo
