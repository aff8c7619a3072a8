#include "dbgrid/GridView.h"
#include "platform/Twips.h"
#include "dbgrid/KeyCodes.h"
#include "dbgrid/QtColors.h"
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace kvo {

namespace {

// Text that the General alignment puts to the right: an amount, a quantity, a percentage.
bool looksNumeric(const QString& text)
{
    const QString t = text.trimmed();
    bool digit = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch.isDigit()) digit = true;
        else if (ch == '.' || ch == ',') continue;
        else if ((ch == '-' || ch == '+' || ch == '$') && i == 0) continue;
        else if (ch == '%' && i == t.size() - 1) continue;
        else return false;
    }
    return digit;
}

Qt::Alignment alignmentFor(int code, const QString& text)
{
    switch (code) {
    case gridalign::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case gridalign::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case gridalign::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case gridalign::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case gridalign::CenterCenter: return Qt::AlignCenter;
    case gridalign::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case gridalign::RightTop: return Qt::AlignRight | Qt::AlignTop;
    case gridalign::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case gridalign::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default: return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

} // namespace

class GridView::Link : public GridObserver {
public:
    explicit Link(GridView& v) : v_(v) {}
    void cellsChanged(int, int, int, int) override { v_.askRepaint(); }
    void layoutChanged() override
    {
        v_.updateScrollBars();
        v_.askRepaint();
    }
    void rowsChanged() override
    {
        if (v_.barsHeld_ > 0)
            v_.rowRangeLater();
        else
            v_.updateScrollBars(true);
        v_.askRepaint();
    }
    void leaveCell() override
    {
        if (v_.heard_[0]) emit v_.leaveCell();
    }
    void enterCell() override
    {
        v_.askRepaint();
        if (v_.heard_[1]) emit v_.enterCell();
    }
    void rowColChange() override
    {
        if (v_.heard_[2]) emit v_.rowColChange();
    }
    void selChange() override
    {
        v_.askRepaint();
        if (v_.heard_[3]) emit v_.selChange();
    }
    void scroll() override
    {
        if (v_.barsHeld_ > 0)
            v_.showScrollPositionLater();
        else
            v_.showScrollPosition();
        v_.askRepaint();
        emit v_.scroll();
    }
    void modelDestroyed(GridModel&) override
    {
        v_.model_ = nullptr;
        v_.askRepaint();
        emit v_.modelGone();
    }

private:
    GridView& v_;
};

GridView::GridView(GridModel& model, QWidget* parent)
    : QAbstractScrollArea(parent), model_(&model), link_(std::make_unique<Link>(*this))
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    viewport()->setMouseTracking(true);   // the resize cursor over a title's border
    // The area lays itself out again on every change of a bar's range, through a queued call that
    // copies the range: a bulk add grows the range with each line. Only the bars' coming into or
    // out of need moves anything, and updateScrollBars, which alone sets the ranges, does that.
    disconnect(verticalScrollBar(), &QScrollBar::rangeChanged, this, nullptr);
    disconnect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, nullptr);
    model_->addObserver(link_.get());
    updateScrollBars();
}

GridView::~GridView()
{
    if (model_) model_->removeObserver(link_.get());
}

void GridView::connectNotify(const QMetaMethod& signal)
{
    QAbstractScrollArea::connectNotify(signal);
    heard_.connected(signal);
}

// --- Units ------------------------------------------------------------------------------------

int GridView::pixelsX(int twips) const { return twipsToPixels(twips, logicalDpiX()); }
int GridView::pixelsY(int twips) const { return twipsToPixels(twips, logicalDpiY()); }
int GridView::twipsX(int pixels) const { return qRound(pixelsToTwips(pixels, logicalDpiX())); }
int GridView::twipsY(int pixels) const { return qRound(pixelsToTwips(pixels, logicalDpiY())); }

int GridView::textWidthTwips(const QString& text) const
{
    return twipsX(QFontMetrics(font()).horizontalAdvance(text));
}

int GridView::colPx(int col) const { return pixelsX(model_->ColWidth(col)); }
int GridView::rowPx(int row) const { return pixelsY(model_->RowHeight(row)); }

// --- Geometry ---------------------------------------------------------------------------------

QRect GridView::cellRect(int row, int col) const
{
    if (!model_ || row < 0 || row >= model_->Rows() || col < 0 || col >= model_->Cols()) return {};
    const GridModel& m = *model_;
    int x = 0;
    if (col < m.FixedCols()) {
        for (int c = 0; c < col; ++c) x += colPx(c);
    } else {
        for (int c = 0; c < m.FixedCols(); ++c) x += colPx(c);
        if (col >= m.LeftCol()) for (int c = m.LeftCol(); c < col; ++c) x += colPx(c);
        else for (int c = col; c < m.LeftCol(); ++c) x -= colPx(c);
    }
    int y = 0;
    if (row < m.FixedRows()) {
        for (int r = 0; r < row; ++r) y += rowPx(r);
    } else {
        for (int r = 0; r < m.FixedRows(); ++r) y += rowPx(r);
        if (row >= m.TopRow()) for (int r = m.TopRow(); r < row; ++r) y += rowPx(r);
        else for (int r = row; r < m.TopRow(); ++r) y -= rowPx(r);
    }
    return QRect(x, y, colPx(col), rowPx(row));
}

int GridView::rowAt(int y) const
{
    if (!model_ || y < 0 || y >= viewport()->height()) return -1;
    const GridModel& m = *model_;
    int top = 0;
    for (int r = 0; r < m.FixedRows(); ++r) {
        top += rowPx(r);
        if (y < top) return r;
    }
    for (int r = m.TopRow(); r < m.Rows(); ++r) {
        top += rowPx(r);
        if (y < top) return r;
    }
    return -1;
}

int GridView::colAt(int x) const
{
    if (!model_ || x < 0 || x >= viewport()->width()) return -1;
    const GridModel& m = *model_;
    int left = 0;
    for (int c = 0; c < m.FixedCols(); ++c) {
        left += colPx(c);
        if (x < left) return c;
    }
    for (int c = m.LeftCol(); c < m.Cols(); ++c) {
        left += colPx(c);
        if (x < left) return c;
    }
    return -1;
}

// --- Size and scrolling -----------------------------------------------------------------------

void GridView::syncSize()
{
    if (model_) model_->setSize(twipsX(viewport()->width()), twipsY(viewport()->height()));
}

bool GridView::setRanges(bool rowsOnly)
{
    const GridModel& m = *model_;
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    syncing_ = true;
    v->setRange(0, std::max(0, m.maxTopRow() - m.FixedRows()));
    v->setPageStep(std::max(1, m.Height() / GridModel::kDefaultRowHeight));
    v->setValue(m.TopRow() - m.FixedRows());
    // The horizontal bar reads the columns and the view's width alone (a bulk add adds rows only).
    if (!rowsOnly) {
        h->setRange(0, std::max(0, m.maxLeftCol() - m.FixedCols()));
        h->setPageStep(1);
        h->setValue(m.LeftCol() - m.FixedCols());
    }
    syncing_ = false;
    const std::array<bool, 2> needed = {v->minimum() < v->maximum(), h->minimum() < h->maximum()};
    return needed != laidOutFor_;
}

GridView::BarsHeld::~BarsHeld()
{
    if (--view_.barsHeld_ == 0 && view_.model_)
        view_.showHeldBars();
}

void GridView::showScrollPositionLater()
{
    showAtNextPass(barsDue_);
}

void GridView::rowRangeLater()
{
    // A bar coming into or out of need changes the viewport's size, which the act's own moves read:
    // that is laid out at once. Otherwise only the range grows (a bulk add adds a row a line).
    const GridModel& m = *model_;
    if ((m.maxTopRow() > m.FixedRows()) != laidOutFor_[0])
        updateScrollBars(true);
    else
        showAtNextPass(rangeDue_);
}

void GridView::showAtNextPass(bool& due)
{
    const bool asked = barsDue_ || rangeDue_;
    due = true;
    if (asked)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (model_)
                showHeldBars();
        },
        Qt::QueuedConnection);
}

void GridView::showHeldBars()
{
    if (rangeDue_) {
        rangeDue_ = false;
        updateScrollBars(true);
    }
    if (barsDue_)
        showScrollPosition();
}

void GridView::showScrollPosition()
{
    barsDue_ = false;
    const GridModel& m = *model_;
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    const int top = m.TopRow() - m.FixedRows();
    const int left = m.LeftCol() - m.FixedCols();
    // A position beyond a bar's end comes from rows or columns the view was not told of (Redraw
    // off): their ranges first.
    if (top > v->maximum() || left > h->maximum()) {
        updateScrollBars();
        return;
    }
    // Unheard: the area would only hand the move back to scrollContentsBy, which has nothing to do.
    const QSignalBlocker unheardV(v);
    const QSignalBlocker unheardH(h);
    v->setValue(top);
    h->setValue(left);
}

void GridView::updateScrollBars(bool rowsOnly)
{
    if (!model_ || !setRanges(rowsOnly) || relayingOut_)
        return;
    // A bar comes into or goes out of need: the area lays itself out again at once (twice when one
    // bar calls for the other), and the model takes the viewport's new size, which a hidden view is
    // not told of. Ranges that change meanwhile are laid out by the next call.
    relayingOut_ = true;
    const QScrollBar* v = verticalScrollBar();
    const QScrollBar* h = horizontalScrollBar();
    laidOutFor_ = {v->minimum() < v->maximum(), h->minimum() < h->maximum()};
    QEvent relayout(QEvent::LayoutRequest);
    QAbstractScrollArea::event(&relayout);
    syncSize();
    if (model_)
        setRanges();
    relayingOut_ = false;
}

void GridView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    syncSize();
    updateScrollBars();
}

void GridView::scrollContentsBy(int, int)
{
    if (syncing_ || !model_) return;
    GridModel& m = *model_;
    const int top = m.FixedRows() + verticalScrollBar()->value();
    const int left = m.FixedCols() + horizontalScrollBar()->value();
    if (top != m.TopRow() && top < m.Rows()) m.setTopRow(top);
    if (left != m.LeftCol() && left < m.Cols()) m.setLeftCol(left);
}

// --- Painting ---------------------------------------------------------------------------------

void GridView::setCellShown(CellShown shown)
{
    shown_ = std::move(shown);
    viewport()->update();
}

QString GridView::shownText(int row, int col) const
{
    if (!model_)
        return {};
    const std::string& text = model_->TextMatrix(row, col);
    const bool fixed = row < model_->FixedRows() || col < model_->FixedCols();
    return QString::fromStdString(shown_ && !fixed ? shown_(row, col, text) : text);
}

void GridView::drawCell(QPainter& p, int row, int col, const QRect& r, bool singleCell)
{
    const GridModel& m = *model_;
    const bool fixed = row < m.FixedRows() || col < m.FixedCols();
    const bool highlighted = !fixed && !singleCell && m.isSelected(row, col) && !(row == m.Row() && col == m.Col());
    const QPalette& pal = palette();
    const QColor back = highlighted ? pal.color(QPalette::Highlight) : toQColor(m.CellBackColor(row, col), pal);
    const QColor fore = highlighted ? pal.color(QPalette::HighlightedText) : toQColor(m.CellForeColor(row, col), pal);
    p.fillRect(r, back);

    const QString text = shownText(row, col);
    if (!text.isEmpty()) {
        if (p.pen().color() != fore)
            p.setPen(fore);
        const Qt::Alignment a = fixed ? (Qt::AlignLeft | Qt::AlignVCenter) : alignmentFor(m.ColAlignment(col), text);
        texts_.draw(p, r.adjusted(2, 0, -2, 0), a, text);
    }

    // Grid lines on the right and bottom edges; fixed cells look raised. A pixel wide, each is
    // filled as a rectangle: a pen would draw it a pixel at a time.
    QColor edges = pal.color(QPalette::Dark);
    if (fixed) {
        const QColor light = pal.color(QPalette::Light);
        p.fillRect(QRect(r.topLeft(), r.topRight()), light);
        p.fillRect(QRect(r.topLeft(), r.bottomLeft()), light);
    } else {
        edges = pal.color(QPalette::Midlight).darker(115);
    }
    p.fillRect(QRect(r.topRight(), r.bottomRight()), edges);
    p.fillRect(QRect(r.bottomLeft(), r.bottomRight()), edges);
}

void GridView::askRepaint()
{
    // The whole viewport is painted at once: one pending request covers every change after it
    // (a new line of the bulk add tells a dozen cells). A hidden view is painted whole when shown.
    if (repaintAsked_) return;
    repaintAsked_ = true;
    viewport()->update();
}

void GridView::paintEvent(QPaintEvent*)
{
    repaintAsked_ = false;
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Mid));
    if (!model_) return;
    const GridModel& m = *model_;
    const int width = viewport()->width();
    const int height = viewport()->height();

    std::vector<std::pair<int, int>> cols;   // index, left
    int x = 0;
    for (int c = 0; c < m.FixedCols(); ++c) { cols.emplace_back(c, x); x += colPx(c); }
    for (int c = m.LeftCol(); c < m.Cols() && x < width; ++c) { cols.emplace_back(c, x); x += colPx(c); }
    std::vector<std::pair<int, int>> rows;   // index, top
    int y = 0;
    for (int r = 0; r < m.FixedRows(); ++r) { rows.emplace_back(r, y); y += rowPx(r); }
    for (int r = m.TopRow(); r < m.Rows() && y < height; ++r) { rows.emplace_back(r, y); y += rowPx(r); }

    const bool singleCell = m.Row() == m.RowSel() && m.Col() == m.ColSel();
    p.setFont(font());
    texts_.beginPaint(p);
    for (const auto& [r, top] : rows) {
        const int h = rowPx(r);
        if (h <= 0) continue;
        for (const auto& [c, left] : cols) {
            const int w = colPx(c);
            if (w > 0) drawCell(p, r, c, QRect(left, top, w, h), singleCell);
        }
    }

    // Whether a row (column) may reach the viewport: one shown, a fixed one, or one scrolled off
    // before the first shown while those between are narrower than the fixed ones, told without
    // summing all of them (a copy leaves the cursor two thousand rows above the view).
    const auto inReach = [](int i, int fixed, int first, int lastShown, int fixedPx, auto sizePx) {
        if (i < fixed) return true;
        if (i > lastShown) return false;
        int between = 0;   // none for one shown
        for (int k = first - 1; k > i; --k)
            if ((between += sizePx(k)) >= fixedPx) return false;
        return true;
    };
    int fixedRowsPx = 0, fixedColsPx = 0;
    for (int r = 0; r < m.FixedRows(); ++r) fixedRowsPx += rowPx(r);
    for (int c = 0; c < m.FixedCols(); ++c) fixedColsPx += colPx(c);
    const int lastRow = rows.empty() ? -1 : rows.back().first;
    const int lastCol = cols.empty() ? -1 : cols.back().first;
    if (m.Rows() > 0 && m.Cols() > 0
        && inReach(m.Row(), m.FixedRows(), m.TopRow(), lastRow, fixedRowsPx, [&](int r) { return rowPx(r); })
        && inReach(m.Col(), m.FixedCols(), m.LeftCol(), lastCol, fixedColsPx, [&](int c) { return colPx(c); })) {
        const QRect cur = cellRect(m.Row(), m.Col());
        if (cur.width() > 0 && cur.height() > 0 && cur.intersects(viewport()->rect())) {
            QPen pen(hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Text));
            pen.setWidth(hasFocus() ? 2 : 1);
            pen.setStyle(hasFocus() ? Qt::SolidLine : Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(cur.adjusted(1, 1, -1, -1));
        }
    }
}

// --- Mouse ------------------------------------------------------------------------------------

void GridView::mousePressEvent(QMouseEvent* e)
{
    const int button = keys::button(e->button());
    const int shift = keys::shiftState(e->modifiers());
    afterDoubleClick_ = false;
    pressedLeft_ = e->button() == Qt::LeftButton;
    setFocus(Qt::MouseFocusReason);
    emit mouseDown(button, shift, keys::xTwips(*this, e->position().x()), keys::yTwips(*this, e->position().y()));
    if (!model_ || e->button() != Qt::LeftButton) return;

    GridModel& m = *model_;
    drag_ = Drag::None;
    if (const int border = borderColAt(e->position().toPoint()); border >= 0) {
        drag_ = Drag::ColWidth;
        resizedCol_ = border;
        resizeFromX_ = e->position().toPoint().x();
        resizeFromWidth_ = colPx(border);
        pressedLeft_ = false;   // a drag of a border is no click on a cell
        return;
    }
    const int r = rowAt(e->position().toPoint().y());
    const int c = colAt(e->position().toPoint().x());
    if (r < 0 || c < 0) return;
    const bool extend = (shift & keys::ShiftMask) != 0;
    if (r >= m.FixedRows() && c >= m.FixedCols()) {
        if (extend) {
            m.setRowSel(r);
            m.setColSel(c);
        } else {
            m.setCurrentCell(r, c);
        }
        drag_ = Drag::Cells;
    } else if (r >= m.FixedRows() && c < m.FixedCols() && m.Cols() > m.FixedCols()) {
        if (extend) {
            m.setRowSel(r);
        } else {
            m.setCurrentCell(r, m.FixedCols());
            m.setColSel(m.Cols() - 1);
        }
        drag_ = Drag::Rows;
    } else if (r < m.FixedRows() && c >= m.FixedCols() && m.Rows() > m.FixedRows()) {
        if (extend) {
            m.setColSel(c);
        } else {
            m.setCurrentCell(m.FixedRows(), c);
            m.setRowSel(m.Rows() - 1);
        }
        drag_ = Drag::Cols;
    }
}

void GridView::dragTo(const QPoint& pos)
{
    GridModel& m = *model_;
    const QPoint p(std::clamp(pos.x(), 0, std::max(0, viewport()->width() - 1)),
                   std::clamp(pos.y(), 0, std::max(0, viewport()->height() - 1)));
    const int r = rowAt(p.y());
    const int c = colAt(p.x());
    if ((drag_ == Drag::Cells || drag_ == Drag::Rows) && r >= m.FixedRows()) {
        m.setRowSel(r);
        m.makeVisible(r, m.LeftCol() < m.Cols() ? m.LeftCol() : 0);
    }
    if ((drag_ == Drag::Cells || drag_ == Drag::Cols) && c >= m.FixedCols()) {
        m.setColSel(c);
        m.makeVisible(m.TopRow() < m.Rows() ? m.TopRow() : 0, c);
    }
}

int GridView::borderColAt(const QPoint& pos) const
{
    if (!model_ || !model_->AllowUserResizing()) return -1;
    const GridModel& m = *model_;
    const int r = rowAt(pos.y());
    if (r < 0 || r >= m.FixedRows()) return -1;
    constexpr int kReach = 3;   // pixels either side of the border that take the drag
    for (int c = 0; c < m.Cols(); ++c) {
        // A hidden column, or one scrolled out of view behind the fixed ones, has no border in sight.
        if (m.ColWidth(c) <= 0 || (c >= m.FixedCols() && c < m.LeftCol())) continue;
        const QRect cell = cellRect(r, c);
        if (std::abs(pos.x() - (cell.right() + 1)) <= kReach) return c;
    }
    return -1;
}

void GridView::mouseMoveEvent(QMouseEvent* e)
{
    if (!model_) return;
    if (drag_ == Drag::ColWidth && (e->buttons() & Qt::LeftButton)) {
        constexpr int kNarrowest = 8;   // pixels: a column dragged narrow can still be caught again
        const int width = std::max(kNarrowest, resizeFromWidth_ + e->position().toPoint().x() - resizeFromX_);
        model_->setColWidth(resizedCol_, twipsX(width));
        return;
    }
    if (drag_ != Drag::None && (e->buttons() & Qt::LeftButton)) {
        dragTo(e->position().toPoint());
        return;
    }
    if (model_->AllowUserResizing())
        viewport()->setCursor(borderColAt(e->position().toPoint()) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void GridView::mouseReleaseEvent(QMouseEvent* e)
{
    if (drag_ == Drag::ColWidth) {
        drag_ = Drag::None;
        const int col = resizedCol_;
        resizedCol_ = -1;
        emit mouseUp(keys::button(e->button()), keys::shiftState(e->modifiers()), keys::xTwips(*this, e->position().x()),
                     keys::yTwips(*this, e->position().y()));
        emit colResized(col);
        return;
    }
    drag_ = Drag::None;
    emit mouseUp(keys::button(e->button()), keys::shiftState(e->modifiers()),
                 keys::xTwips(*this, e->position().x()), keys::yTwips(*this, e->position().y()));
    const bool click = pressedLeft_ && e->button() == Qt::LeftButton && !afterDoubleClick_;
    pressedLeft_ = false;
    afterDoubleClick_ = false;
    if (click) emit this->click();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    afterDoubleClick_ = true;
    pressedLeft_ = false;
    emit dblClick();
}

// --- Keys -------------------------------------------------------------------------------------

bool GridView::navigate(int keyCode, int shift)
{
    GridModel& m = *model_;
    if (m.Rows() <= m.FixedRows() || m.Cols() <= m.FixedCols()) return false;
    const bool extend = (shift & keys::ShiftMask) != 0;
    const bool ctrl = (shift & keys::CtrlMask) != 0;
    const int firstRow = m.FixedRows(), lastRow = m.Rows() - 1;
    const int firstCol = m.FixedCols(), lastCol = m.Cols() - 1;
    // A fixed column made current by code (a cell there to be typed into) keeps the arrows among the
    // fixed columns too, so that its neighbours can be reached.
    const int leftmost = !extend && m.Col() < firstCol ? 0 : firstCol;
    int r = std::clamp(extend ? m.RowSel() : m.Row(), firstRow, lastRow);
    int c = std::clamp(extend ? m.ColSel() : m.Col(), leftmost, lastCol);

    // Next shown row or column in a direction, or the same one at the edge.
    auto stepRow = [&](int from, int dir) {
        for (int i = from + dir; i >= firstRow && i <= lastRow; i += dir)
            if (m.RowHeight(i) > 0) return i;
        return from;
    };
    auto stepCol = [&](int from, int dir) {
        for (int i = from + dir; i >= leftmost && i <= lastCol; i += dir)
            if (m.ColWidth(i) > 0) return i;
        return from;
    };
    // Rows shown whole under the fixed rows: the step of Page Up and Page Down.
    auto pageRows = [&] {
        const int room = m.Height() - m.RowPos(m.TopRow());
        int rows = 0, used = 0;
        for (int i = m.TopRow(); i <= lastRow; ++i) {
            used += m.RowHeight(i);
            if (m.Height() > 0 && used > room) break;
            ++rows;
        }
        return std::max(1, rows);
    };

    switch (keyCode) {
    case keys::Up: r = stepRow(r, -1); break;
    case keys::Down: r = stepRow(r, +1); break;
    case keys::Left: c = stepCol(c, -1); break;
    case keys::Right: c = stepCol(c, +1); break;
    case keys::PageUp: for (int n = pageRows(); n > 0; --n) r = stepRow(r, -1); break;
    case keys::PageDown: for (int n = pageRows(); n > 0; --n) r = stepRow(r, +1); break;
    case keys::Home:
        c = m.ColWidth(firstCol) > 0 ? firstCol : stepCol(firstCol, +1);
        if (ctrl) r = m.RowHeight(firstRow) > 0 ? firstRow : stepRow(firstRow, +1);
        break;
    case keys::End:
        c = m.ColWidth(lastCol) > 0 ? lastCol : stepCol(lastCol, -1);
        if (ctrl) r = m.RowHeight(lastRow) > 0 ? lastRow : stepRow(lastRow, -1);
        break;
    default: return false;
    }
    if (extend) {
        m.setRowSel(r);
        m.setColSel(c);
    } else {
        m.setCurrentCell(r, c);
    }
    m.makeVisible(r, c);
    return true;
}

void GridView::keyPressEvent(QKeyEvent* e)
{
    int keyCode = keys::keyCode(*e);
    int shift = keys::shiftState(e->modifiers());
    emit keyDown(keyCode, shift);
    bool handled = keyCode == 0;   // the host took the key
    if (keyCode != 0 && model_) handled = navigate(keyCode, shift);
    const int typed = keys::keyAscii(*e);
    if (typed != 0) {
        int ascii = typed;
        emit keyPress(ascii);
    }
    // Escape and the keys the view has no use for go on to the window (cancel button, shortcuts).
    if (handled || (typed != 0 && typed != keys::Escape)) e->accept();
    else e->ignore();
}

void GridView::keyReleaseEvent(QKeyEvent* e)
{
    if (e->isAutoRepeat()) return;
    int keyCode = keys::keyCode(*e);
    int shift = keys::shiftState(e->modifiers());
    emit keyUp(keyCode, shift);
    e->ignore();
}

// --- Focus ------------------------------------------------------------------------------------

void GridView::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
    emit gotFocus();
}

void GridView::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
    emit lostFocus();
}

} // namespace kvo
