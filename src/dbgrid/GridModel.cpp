/*
 * Holds the cells, sizes, current cell, selection and scroll position of a grid and tells
 * observers what changed. A change to the number or size of rows or columns checks its arguments
 * first, then alters the data, pulls the current cell and scroll position back where their limits
 * may have moved, and sends its notice last, so that handlers read a settled grid. Scrolling asked
 * for by code ends in setTopLeft, and explicit moves of the current cell end in moveCurrent.
 * Notices of changed cells, rows and layout depend on Redraw, while cell and scroll events go
 * straight to notify.
 */
#include "dbgrid/GridModel.h"
#include <algorithm>

namespace kvo {

namespace {

// Takes the count, not the last index: value 5 with count 5 reads "5 outside 0..4".
std::string where(const char* what, int value, int count)
{
    return std::string(what) + " " + std::to_string(value) + " outside 0.." + std::to_string(count - 1);
}

} // namespace

GridModel::GridModel() : GridModel(2, 2, 1, 1) {}

GridModel::GridModel(int rows, int cols, int fixedRows, int fixedCols)
{
    // Checked before any resize, as a negative count cast to size_t would ask for an enormous
    // vector. All rows or all columns may be fixed.
    if (rows < 0 || cols < 0 || fixedRows < 0 || fixedRows > rows || fixedCols < 0 || fixedCols > cols)
        throw GridRangeError("grid of " + std::to_string(rows) + " x " + std::to_string(cols) + " with "
                             + std::to_string(fixedRows) + " x " + std::to_string(fixedCols) + " fixed");
    rows_.resize(static_cast<size_t>(rows));
    colWidths_.assign(static_cast<size_t>(cols), -1);
    colAlign_.assign(static_cast<size_t>(cols), gridalign::General);
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    // The current cell starts at the first scrollable row, or at the last row when all are fixed:
    // 3 rows with 3 fixed give min(3, 2) = 2. An empty grid gives 0.
    row_ = rowSel_ = std::min(fixedRows, std::max(rows - 1, 0));
    col_ = colSel_ = std::min(fixedCols, std::max(cols - 1, 0));
    topRow_ = fixedRows;
    leftCol_ = fixedCols;
}

GridModel::~GridModel()
{
    // Observers may remove themselves while told; walk a copy.
    const auto observers = observers_;
    for (GridObserver* o : observers)
        if (o) o->modelDestroyed(*this);
}

// --- Checks -----------------------------------------------------------------------------------

void GridModel::outOfRange(const char* what, int value, int count)
{
    throw GridRangeError(where(what, value, count));
}

// --- Shape ------------------------------------------------------------------------------------

void GridModel::setRows(int rows)
{
    if (rows < 0) throw GridRangeError("Rows " + std::to_string(rows));
    if (rows == Rows()) return;
    const bool grows = rows > Rows();
    rows_.resize(static_cast<size_t>(rows));
    // Rows added at the end move no limit down (the last TopRow only grows with them): only fewer
    // rows pull the current cell, the selection and the scroll position back.
    if (!grows) {
        // Must come before clampRows, which uses the fixed count as the lower limit of the scroll
        // position. Cutting 5 rows with 3 fixed down to 2 leaves both FixedRows and TopRow at 2.
        fixedRows_ = std::min(fixedRows_, rows);
        clampRows();
    }
    notifyRows();
}

void GridModel::setCols(int cols)
{
    if (cols < 0) throw GridRangeError("Cols " + std::to_string(cols));
    if (cols == Cols()) return;
    colWidths_.resize(static_cast<size_t>(cols), -1);
    colAlign_.resize(static_cast<size_t>(cols), gridalign::General);
    for (RowData& r : rows_) {
        // Only rows longer than the new count are cut. When columns are added the rows stay short,
        // since a missing cell already reads as empty.
        if (r.cells.size() > static_cast<size_t>(cols)) r.cells.resize(static_cast<size_t>(cols));
        // Colours are kept apart from the texts, so they are dropped here too; otherwise a column
        // added again later would show the old ones.
        std::erase_if(r.colors, [cols](const CellColors& c) { return c.col >= cols; });
    }
    fixedCols_ = std::min(fixedCols_, cols);
    clampAfterReshape();
    notifyLayout();
}

void GridModel::setFixedRows(int n)
{
    if (n < 0 || n > Rows()) throw GridRangeError("FixedRows " + std::to_string(n) + " outside 0.." + std::to_string(Rows()));
    if (n == fixedRows_) return;
    fixedRows_ = n;
    clampAfterReshape();
    notifyLayout();
}

void GridModel::setFixedCols(int n)
{
    if (n < 0 || n > Cols()) throw GridRangeError("FixedCols " + std::to_string(n) + " outside 0.." + std::to_string(Cols()));
    if (n == fixedCols_) return;
    fixedCols_ = n;
    clampAfterReshape();
    notifyLayout();
}

// Sends no cell or selection event when it pulls the current cell back; the callers follow with
// their own layout notice.
void GridModel::clampAfterReshape()
{
    clampRows();
    const int lastCol = std::max(Cols() - 1, 0);
    col_ = std::min(col_, lastCol);
    colSel_ = std::min(colSel_, lastCol);
    // std::clamp requires a lower bound not above the upper one, which the inner std::max
    // guarantees.
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, maxLeftCol()));
}

void GridModel::clampRows()
{
    // A grid without rows gives 0 here, not -1, so Row and RowSel still read 0.
    const int lastRow = std::max(Rows() - 1, 0);
    row_ = std::min(row_, lastRow);
    rowSel_ = std::min(rowSel_, lastRow);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
}

// --- Cells ------------------------------------------------------------------------------------

bool GridModel::setCellPastRowEnd(int row, int col, std::string_view text)
{
    // A missing cell already reads as empty, so this write changes nothing: no storage is made and
    // the caller sends no notice. Row and column were checked by writeCell.
    if (text.empty())
        return false;
    auto& cells = rows_[static_cast<size_t>(row)].cells;
    if (!cells.empty()) {
        growRow(cells, static_cast<size_t>(col), text);
        return true;
    }
    // A new line is written cell by cell: its first write makes the whole row, so the others find
    // their cells. The row had none, so the text is no cell of it.
    std::vector<std::string> made(colWidths_.size());
    made[static_cast<size_t>(col)].assign(text.data(), text.size());
    // Swapped in only after the text is stored, so a failed allocation leaves the row as it was.
    cells.swap(made);
    return true;
}

void GridModel::growRow(std::vector<std::string>& cells, size_t at, std::string_view text)
{
    // Within the capacity resize does not reallocate. Writing column 5 of a row with 3 cells and
    // room for 10 makes cells 3 to 5 and leaves 3 and 4 empty.
    if (at < cells.capacity()) {
        // No cell of the row moves, so the text (maybe another of its cells) is read in place.
        cells.resize(at + 1);
        cells[at].assign(text.data(), text.size());
    } else {
        // The text may be another cell of this row, which growing the row moves.
        std::string copy(text);
        // Reserving the full width at once lets later writes further along this row take the
        // branch above.
        cells.reserve(colWidths_.size());
        cells.resize(at + 1);
        cells[at] = std::move(copy);
    }
}

// A handler told from here may throw, and a destructor is noexcept unless declared otherwise, so
// without noexcept(false) that exception would end the program.
GridModel::RowWrites::~RowWrites() noexcept(false)
{
    // No written cell changed its text, so there is nothing to tell.
    if (last_ < 0)
        return;
    // Comparing with the count taken at the start, rather than with zero, also works for a batch
    // begun while another exception is unwinding. The range told is one span: changes in columns 2
    // and 7 are reported as 2 to 7.
    if (std::uncaught_exceptions() == unwinding_) {
        grid_.notifyCells(row_, first_, row_, last_);
        return;
    }
    // Ended by an exception: the cells written are shown all the same, and the exception goes on.
    try {
        // A second exception leaving a destructor during unwinding would call std::terminate, so
        // one thrown by a handler is swallowed here.
        grid_.notifyCells(row_, first_, row_, last_);
    } catch (...) {
    }
}

void GridModel::AddItem(std::string_view item, int index)
{
    if (index == -1) index = Rows();
    // The count passed is Rows() + 1 because an index equal to Rows() is allowed and appends.
    if (index < 0 || index > Rows()) throw GridRangeError(where("AddItem index", index, Rows() + 1));
    RowData r;
    const size_t cols = static_cast<size_t>(Cols());
    size_t start = 0;
    // Splits at tabs until the columns run out or no tab is left. In a grid of 2 columns "a\tb\tc"
    // stores a and b; in one of 3 columns "a" stores one cell and the others stay missing. A
    // trailing tab adds one more empty cell if a column is left for it.
    while (r.cells.size() < cols) {
        const size_t tab = item.find('\t', start);
        r.cells.emplace_back(item.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    // A lone empty cell is dropped so that the row counts as having none, and the first text
    // written to it makes the whole row in setCellPastRowEnd.
    if (r.cells.size() == 1 && r.cells.front().empty()) r.cells.clear();
    // The fixed count does not follow the insertion: a row put at 0 in a grid with one title row
    // becomes the title, and the old title scrolls.
    rows_.insert(rows_.begin() + index, std::move(r));
    clampRows();
    notifyRows();
}

void GridModel::RemoveItem(int index)
{
    checkRow(index, "RemoveItem index");
    rows_.erase(rows_.begin() + index);
    // Lowered only when too few rows remain. Removing row 0 of a grid with one title row and more
    // rows below turns the next row into the title.
    fixedRows_ = std::min(fixedRows_, Rows());
    clampRows();
    notifyRows();
}

void GridModel::Clear()
{
    for (RowData& r : rows_)
        clearRow(r);
    notifyLayout();
}

void GridModel::ClearRow(int row)
{
    checkRow(row, "ClearRow row");
    clearRow(rows_[static_cast<size_t>(row)]);
    notifyCells(row, 0, row, std::max(Cols() - 1, 0));
}

void GridModel::clearRow(RowData& r)
{
    // The strings are emptied but not removed, so the row keeps its cells for the next writes. Its
    // height is left alone.
    for (std::string& cell : r.cells)
        cell.clear();
    r.colors.clear();
}

// --- Current cell and selection ---------------------------------------------------------------

void GridModel::setRow(int row)
{
    checkRow(row, "Row");
    // Col reads 0 in a grid without columns although no such cell exists, so a move to (row, 0)
    // has to be refused.
    if (Cols() == 0) throw GridRangeError("Row in a grid without columns");
    moveCurrent(row, col_);
}

void GridModel::setCol(int col)
{
    checkCol(col, "Col");
    if (Rows() == 0) throw GridRangeError("Col in a grid without rows");
    moveCurrent(row_, col);
}

void GridModel::setCurrentCell(int row, int col)
{
    checkRow(row, "Row");
    checkCol(col, "Col");
    moveCurrent(row, col);
}

void GridModel::moveCurrent(int row, int col)
{
    // Taken before anything moves. It matters when the target is already the current cell: with
    // Row 2 and RowSel 5, setting Row to 2 brings RowSel back to 2 and sends selChange alone.
    const bool selWasCell = rowSel_ == row_ && colSel_ == col_;
    if (row != row_ || col != col_) {
        // Sent while Row and Col still name the old cell, so a handler can read or store what is
        // being left; enterCell follows once they name the new one.
        notify([](GridObserver& o) { o.leaveCell(); });
        row_ = rowSel_ = row;
        col_ = colSel_ = col;
        notify([](GridObserver& o) { o.enterCell(); });
        notify([](GridObserver& o) { o.rowColChange(); });
        notify([](GridObserver& o) { o.selChange(); });
    } else if (!selWasCell) {
        rowSel_ = row;
        colSel_ = col;
        notify([](GridObserver& o) { o.selChange(); });
    }
}

void GridModel::setRowSel(int row)
{
    checkRow(row, "RowSel");
    if (row == rowSel_) return;
    rowSel_ = row;
    notify([](GridObserver& o) { o.selChange(); });
}

void GridModel::setColSel(int col)
{
    checkCol(col, "ColSel");
    if (col == colSel_) return;
    colSel_ = col;
    notify([](GridObserver& o) { o.selChange(); });
}

bool GridModel::isSelected(int row, int col) const
{
    // Either corner may be the larger: Row 5 with RowSel 2 selects rows 2 to 5.
    return row >= std::min(row_, rowSel_) && row <= std::max(row_, rowSel_)
        && col >= std::min(col_, colSel_) && col <= std::max(col_, colSel_);
}

// --- Scrolling --------------------------------------------------------------------------------

void GridModel::setTopRow(int row)
{
    setTopLeft(std::clamp(row, fixedRows_, std::max(fixedRows_, maxTopRow())), leftCol_);
}

void GridModel::setLeftCol(int col)
{
    setTopLeft(topRow_, std::clamp(col, fixedCols_, std::max(fixedCols_, maxLeftCol())));
}

void GridModel::setTopLeft(int top, int left)
{
    // Takes both positions together so that a move in both directions sends one scroll event, and
    // a request that changes nothing sends none.
    if (top == topRow_ && left == leftCol_) return;
    topRow_ = top;
    leftCol_ = left;
    notify([](GridObserver& o) { o.scroll(); });
}

// Walks up from the last row for as long as the rows fit under the fixed ones. With 10 rows of
// 285, one of them fixed, and a height of 1425, the room is 1140: rows 9, 8, 7 and 6 fill it
// exactly, row 5 would make 1425, so the result is 6.
int GridModel::maxTopRow() const
{
    const int last = Rows() - 1;
    if (last < fixedRows_) return fixedRows_;
    // Without a view there is no height to fill, so any scrollable row may be the top one.
    if (height_ <= 0) return last;
    const int room = height_ - fixedHeight();
    // The last row is the starting answer and stays so even when it is taller than the room, or
    // when the fixed rows leave no room at all.
    int top = last;
    int used = heightOf(last);
    for (int r = last - 1; r >= fixedRows_; --r) {
        used += heightOf(r);
        if (used > room) break;
        top = r;
    }
    return top;
}

// The same walk as maxTopRow, across the columns. Hidden columns add 0 to the sum, so they do not
// use up room.
int GridModel::maxLeftCol() const
{
    const int last = Cols() - 1;
    if (last < fixedCols_) return fixedCols_;
    if (width_ <= 0) return last;
    const int room = width_ - fixedWidth();
    int left = last;
    int used = widthOf(last);
    for (int c = last - 1; c >= fixedCols_; --c) {
        used += widthOf(c);
        if (used > room) break;
        left = c;
    }
    return left;
}

void GridModel::makeVisible(int row, int col)
{
    checkRow(row, "row");
    checkCol(col, "column");
    // The sizes summed are of rows and columns from the first shown to the one asked for, all
    // checked above. The last top (left) that still fills the view is worked out only when the rows
    // (columns) from the new top to the last fit in it: otherwise it lies past the new top.
    int top = topRow_;
    // Fixed rows are skipped because they do not scroll, and without a view there is nothing to
    // scroll.
    if (row >= fixedRows_ && height_ > 0) {
        const int room = height_ - fixedHeight();
        int used = 0;
        if (row < top) {
            top = row;
            used = heightOf(row);
        } else {
            // Rows leave at the top until the asked one fits. With rows of 285, a room of 1140 and
            // top 1, asking for row 6 sums 1710; dropping rows 1 and 2 leaves 1140, so the top
            // becomes 3. The loop stops at the row itself if that alone is too tall.
            for (int r = top; r <= row; ++r) used += heightOf(r);
            while (used > room && top < row) used -= heightOf(top++);
        }
        // Goes on adding the rows below. If the sum still fits after the last one, the view would
        // end in blank space, so the top is moved back to the scroll limit.
        for (int r = row + 1; r < Rows() && used <= room; ++r) used += heightOf(r);
        if (used <= room)
            top = std::min(top, std::max(fixedRows_, maxTopRow()));
    }
    int left = leftCol_;
    if (col >= fixedCols_ && width_ > 0) {
        const int room = width_ - fixedWidth();
        int used = 0;
        if (col < left) {
            left = col;
            used = widthOf(col);
        } else {
            for (int c = left; c <= col; ++c) used += widthOf(c);
            while (used > room && left < col) used -= widthOf(left++);
        }
        for (int c = col + 1; c < Cols() && used <= room; ++c) used += widthOf(c);
        if (used <= room)
            left = std::min(left, std::max(fixedCols_, maxLeftCol()));
    }
    // Both directions are applied in one call, so observers hear at most one scroll.
    setTopLeft(top, left);
}

// --- Geometry ---------------------------------------------------------------------------------

void GridModel::setSize(int widthTwips, int heightTwips)
{
    width_ = std::max(widthTwips, 0);
    height_ = std::max(heightTwips, 0);
    // A larger area lowers the scroll limits. With 10 rows of 285, one fixed, growing the height
    // from 1425 to 2850 lowers the last allowed top from 6 to 1.
    setTopLeft(std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow())),
               std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, maxLeftCol())));
}

int GridModel::fixedHeight() const
{
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r) h += heightOf(r);
    return h;
}

int GridModel::fixedWidth() const
{
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c) w += widthOf(c);
    return w;
}

int GridModel::ColPos(int col) const
{
    checkCol(col, "ColPos");
    int x = 0;
    // A fixed column's place does not depend on the scroll position, so the widths before it are
    // simply summed.
    if (col < fixedCols_) {
        for (int c = 0; c < col; ++c) x += ColWidth(c);
    } else if (col >= leftCol_) {
        x = fixedWidth();
        for (int c = leftCol_; c < col; ++c) x += ColWidth(c);
    } else {
        x = fixedWidth();
        // Subtracts the columns scrolled away. With widths of 960, one fixed column and LeftCol 3,
        // column 1 lies at 960 - 2 * 960 = -960, while column 4 lies at 1920.
        for (int c = col; c < leftCol_; ++c) x -= ColWidth(c);
    }
    return x;
}

int GridModel::RowPos(int row) const
{
    checkRow(row, "RowPos");
    int y = 0;
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r) y += RowHeight(r);
    } else if (row >= topRow_) {
        y = fixedHeight();
        for (int r = topRow_; r < row; ++r) y += heightOf(r);
    } else {
        y = fixedHeight();
        // The same on rows: with heights of 285, one fixed row and TopRow 4, row 2 lies at 285 -
        // 570 = -285.
        for (int r = row; r < topRow_; ++r) y -= RowHeight(r);
    }
    return y;
}

int GridModel::CellLeft()
{
    // The current column reads 0 in a grid without columns, so this check is what makes the call
    // throw there.
    checkCol(col_, "Col");
    // A column that starts inside the area counts as in view even if its right part is cut off, so
    // it is not scrolled.
    if (width_ > 0 && col_ >= fixedCols_ && (col_ < leftCol_ || ColPos(col_) >= width_))
        makeVisible(row_, col_);
    return ColPos(col_);
}

int GridModel::CellTop()
{
    checkRow(row_, "Row");
    const bool enVista = height_ <= 0 || row_ < fixedRows_;
    if (enVista || row_ >= topRow_) {
        // Kept in a local so that a cell already in view costs one walk over the rows, not two.
        const int y = RowPos(row_);
        if (enVista || y < height_)
            return y;
    }
    // makeVisible works in both directions, so the columns may scroll here as well.
    makeVisible(row_, col_);
    return RowPos(row_);
}

// --- Sizes and alignment ----------------------------------------------------------------------

int GridModel::ColWidth(int col) const
{
    checkCol(col, "ColWidth");
    return widthOf(col);
}

void GridModel::setColWidth(int col, int twips)
{
    checkCol(col, "ColWidth");
    if (twips < -1) throw GridRangeError("ColWidth " + std::to_string(twips));
    // Compares the stored values: giving a column that was never sized a width of 960 replaces -1
    // and counts as a change, though it looks the same.
    if (colWidths_[static_cast<size_t>(col)] == twips) return;
    colWidths_[static_cast<size_t>(col)] = twips;
    // Widths decide how far the grid may scroll, so LeftCol is brought back within its limit
    // before the views are told.
    clampAfterReshape();
    notifyLayout();
}

int GridModel::RowHeight(int row) const
{
    checkRow(row, "RowHeight");
    return heightOf(row);
}

void GridModel::setRowHeight(int row, int twips)
{
    checkRow(row, "RowHeight");
    if (twips < -1) throw GridRangeError("RowHeight " + std::to_string(twips));
    if (rows_[static_cast<size_t>(row)].height == twips) return;
    rows_[static_cast<size_t>(row)].height = twips;
    clampAfterReshape();
    notifyLayout();
}

int GridModel::ColAlignment(int col) const
{
    checkCol(col, "ColAlignment");
    return colAlign_[static_cast<size_t>(col)];
}

void GridModel::setColAlignment(int col, int align)
{
    checkCol(col, "ColAlignment");
    // Relies on the alignment codes running without gaps from LeftTop to General.
    if (align < gridalign::LeftTop || align > gridalign::General)
        throw GridRangeError("ColAlignment " + std::to_string(align));
    if (colAlign_[static_cast<size_t>(col)] == align) return;
    colAlign_[static_cast<size_t>(col)] = align;
    notifyLayout();
}

// --- Colours ----------------------------------------------------------------------------------

const GridModel::CellColors* GridModel::colorsAt(int row, int col) const
{
    const auto& colors = rows_[static_cast<size_t>(row)].colors;
    // The binary search needs the entries sorted by column, which setColor keeps. The pointer
    // returned goes into that vector and holds only until the row's colours change.
    auto it = std::lower_bound(colors.begin(), colors.end(), col,
                               [](const CellColors& c, int value) { return c.col < value; });
    return it != colors.end() && it->col == col ? &*it : nullptr;
}

void GridModel::setColor(int row, int col, OleColor color, bool back)
{
    checkRow(row, back ? "CellBackColor row" : "CellForeColor row");
    checkCol(col, back ? "CellBackColor column" : "CellForeColor column");
    auto& colors = rows_[static_cast<size_t>(row)].colors;
    auto it = std::lower_bound(colors.begin(), colors.end(), col,
                               [](const CellColors& c, int value) { return c.col < value; });
    if (it == colors.end() || it->col != col) {
        // Resetting a cell that has no entry must not create one.
        if (color == 0) return;
        // Inserting at the place lower_bound found keeps the entries sorted. The new entry holds 0
        // for both colours and the asked one is not 0, so the equality test below cannot leave an
        // empty entry behind.
        it = colors.insert(it, CellColors{col});
    }
    OleColor& slot = back ? it->back : it->fore;
    if (slot == color) return;
    slot = color;
    // An entry whose two colours are both 0 says nothing and is removed, which keeps the list
    // sparse.
    if (it->back == 0 && it->fore == 0) colors.erase(it);
    notifyCells(row, col, row, col);
}

OleColor GridModel::CellBackColor(int row, int col) const
{
    checkRow(row, "CellBackColor row");
    checkCol(col, "CellBackColor column");
    // An entry may exist for the text colour alone; its background is then 0 and the default for
    // the kind of cell applies.
    if (const CellColors* c = colorsAt(row, col); c && c->back != 0) return c->back;
    return row < fixedRows_ || col < fixedCols_ ? ole::ButtonFace : ole::Window;
}

OleColor GridModel::CellForeColor(int row, int col) const
{
    checkRow(row, "CellForeColor row");
    checkCol(col, "CellForeColor column");
    if (const CellColors* c = colorsAt(row, col); c && c->fore != 0) return c->fore;
    return row < fixedRows_ || col < fixedCols_ ? ole::ButtonText : ole::WindowText;
}

void GridModel::setCellBackColor(int row, int col, OleColor color) { setColor(row, col, color, true); }
void GridModel::setCellForeColor(int row, int col, OleColor color) { setColor(row, col, color, false); }

bool GridModel::hasCellBackColor(int row, int col) const
{
    checkRow(row, "CellBackColor row");
    checkCol(col, "CellBackColor column");
    const CellColors* c = colorsAt(row, col);
    return c && c->back != 0;
}

bool GridModel::hasCellForeColor(int row, int col) const
{
    checkRow(row, "CellForeColor row");
    checkCol(col, "CellForeColor column");
    const CellColors* c = colorsAt(row, col);
    return c && c->fore != 0;
}

// --- Repainting and observers -----------------------------------------------------------------

void GridModel::setRedraw(bool on)
{
    if (on == redraw_) return;
    redraw_ = on;
    // Changes made while Redraw was off were not recorded, so the views are told to take the whole
    // layout anew. The flag must already be set, as notifyLayout tests it.
    if (on) notifyLayout();
}

void GridModel::Refresh()
{
    // Calls notify directly, so this request goes out even while Redraw is off.
    notify([](GridObserver& o) { o.layoutChanged(); });
}

void GridModel::addObserver(GridObserver* observer)
{
    // Null is ignored, and so is an observer already listed, which would otherwise hear each event
    // twice.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void GridModel::removeObserver(GridObserver* observer)
{
    auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it == observers_.end()) return;
    // Erasing during a walk would shift the later observers down one place and make the walk skip
    // one, so the slot is only set to null.
    if (notifying_ > 0) {
        *it = nullptr;   // compacted when the outermost notification ends
        leftWhileTold_ = true;
    } else {
        observers_.erase(it);
    }
}

void GridModel::compactObservers()
{
    std::erase(observers_, nullptr);
    leftWhileTold_ = false;
}

template <class F>
void GridModel::notify(F&& f)
{
    // Counts nested notifications, as a handler may change the grid and start another. Being a
    // destructor, the decrement also runs when a handler throws, and the list is compacted only
    // when the outermost walk ends.
    struct Depth {
        GridModel& m;
        explicit Depth(GridModel& model) : m(model) { ++m.notifying_; }
        ~Depth()
        {
            if (--m.notifying_ == 0 && m.leftWhileTold_)
                m.compactObservers();
        }
    } depth(*this);
    // By index: a handler may add or remove observers while we walk.
    for (size_t i = 0; i < observers_.size(); ++i)
        if (GridObserver* o = observers_[i]) f(*o);
}

void GridModel::notifyCells(int row1, int col1, int row2, int col2)
{
    // The notice is dropped, not queued; the layoutChanged sent when Redraw comes back on stands
    // in for it.
    if (!redraw_) return;
    notify([&](GridObserver& o) { o.cellsChanged(row1, col1, row2, col2); });
}

void GridModel::notifyLayout()
{
    if (!redraw_) return;
    notify([](GridObserver& o) { o.layoutChanged(); });
}

void GridModel::notifyRows()
{
    if (!redraw_) return;
    notify([](GridObserver& o) { o.rowsChanged(); });
}

} // namespace kvo
