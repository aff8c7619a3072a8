#pragma once
#include "dbgrid/CellTextPainter.h"
#include "dbgrid/GridModel.h"
#include "dbgrid/SignalsHeard.h"
#include <QAbstractScrollArea>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace kvo {

// Shows a GridModel and hands the user's actions back to the host. It keeps no state of the
// grid's own: texts, sizes, colours, current cell, selection and scroll position all live in the
// model, which the view only reads and moves. Sizes in twips become pixels at the screen's
// resolution (1440 twips to the inch); rows and columns scroll whole, under fixed rows and
// right of fixed columns. One view per model (it gives the model its size).
//
// What the user does:
// - a click on a cell makes it current (Shift+click and dragging extend the selection); a click
//   on a fixed column's cell selects that whole row, on a fixed row's cell that whole column;
// - the arrow keys, Page Up/Down, Home and End move the current cell over the scrollable cells
//   (with Shift they extend the selection), scrolling it into view; hidden rows and columns are
//   stepped over;
// - the wheel and the scroll bars move TopRow and LeftCol;
// - where the model allows it, dragging the right border of a column's title sets its width.
//
// Signals, in the order the events happen. The key signals pass their values by reference (use
// direct connections): a keyDown handler that sets keyCode to 0 stops the view's own handling
// of that key; keyPress carries the typed character. The cell signals come from the model and
// so also follow moves made by code.
// - mouse press: mouseDown, then leaveCell/enterCell/rowColChange/selChange when the cell moves;
//   release: mouseUp, then click (left button); a double click: dblClick, then mouseUp.
// - key: keyDown, the view's move (unless keyCode became 0), keyPress when the key types a
//   character; release: keyUp. Keys the view neither moves with nor types (Escape, function
//   keys) go on to the window as well, so its shortcuts still work.
class GridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit GridView(GridModel& model, QWidget* parent = nullptr);
    ~GridView() override;

    // The model shown; null once the model has been destroyed.
    GridModel* model() const { return model_; }

    // Rectangle of a cell in viewport coordinates at the present scroll position (it may lie
    // outside the viewport); an empty rectangle without a model or for an index outside it.
    QRect cellRect(int row, int col) const;
    // Row and column under a viewport point, -1 outside the cells.
    int rowAt(int y) const;
    int colAt(int x) const;

    // Twips to pixels and back, at this view's resolution.
    int pixelsX(int twips) const;
    int pixelsY(int twips) const;
    int twipsX(int pixels) const;
    int twipsY(int pixels) const;
    // Width of a text in the view's font, in twips (for "n letters X" column widths).
    int textWidthTwips(const QString& text) const;

    // How the data cells show their texts, the model keeping them as stored (an amount kept with
    // four decimals shown in the money format): given a cell and its text, the text shown. Unset,
    // every cell shows its own text.
    using CellShown = std::function<std::string(int row, int col, const std::string& text)>;
    void setCellShown(CellShown shown);
    // The text a cell shows.
    QString shownText(int row, int col) const;

    // Held while a host's act runs, when the window gets no pass: a scroll moves the cells at once
    // and the scroll bars once, when the last hold ends or at a pass the act lets through, whichever
    // comes first (a copy down many lines scrolls a row a line); added or removed rows likewise set
    // the vertical bar's range then (a bulk add adds a row a line), unless the bar comes into or goes
    // out of need, which resizes the cells' room at once. Holds nest.
    class BarsHeld {
    public:
        explicit BarsHeld(GridView& view) : view_(view) { ++view_.barsHeld_; }
        ~BarsHeld();
        BarsHeld(const BarsHeld&) = delete;
        BarsHeld& operator=(const BarsHeld&) = delete;

    private:
        GridView& view_;
    };

signals:
    void click();
    void dblClick();
    void gotFocus();
    void lostFocus();
    void keyDown(int& keyCode, int& shift);
    void keyPress(int& keyAscii);
    void keyUp(int& keyCode, int& shift);
    // Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y in twips.
    void mouseDown(int button, int shift, float x, float y);
    void mouseUp(int button, int shift, float x, float y);
    void enterCell();
    void leaveCell();
    void rowColChange();
    void selChange();
    // TopRow or LeftCol changed.
    void scroll();
    // The user has set the width of column `col` by dragging its title's border (on release).
    void colResized(int col);
    // The model was destroyed (its owner went first): nothing of it may be read from now on.
    void modelGone();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    // Hears the model for the view (its events share names with the view's signals).
    class Link;
    friend class Link;

    enum class Drag { None, Cells, Rows, Cols, ColWidth };

    int colPx(int col) const;
    int rowPx(int row) const;
    // Asks for the viewport's repaint unless one is pending since the last paint.
    void askRepaint();
    // Sets the bars' ranges from the model (their only writer), the vertical one alone after a change
    // of the rows only; true when a bar's need differs from what the area was last laid out for.
    bool setRanges(bool rowsOnly = false);
    void updateScrollBars(bool rowsOnly = false);
    // A scroll moves the bars' values alone: their ranges follow the rows, columns and sizes, which
    // tell the view themselves.
    void showScrollPosition();
    // Under a hold: the bars' values (ranges) are shown at the next pass, unless the hold ends first.
    void showScrollPositionLater();
    void rowRangeLater();
    // Sets a held change due and, when it is the first, asks for the held bars' showing at the next pass.
    void showAtNextPass(bool& due);
    void showHeldBars();
    void syncSize();
    bool navigate(int keyCode, int shift);
    void dragTo(const QPoint& pos);
    // The column whose title's right border lies under a viewport point, -1 when none (or when
    // the model does not allow resizing).
    int borderColAt(const QPoint& pos) const;
    void drawCell(QPainter& p, int row, int col, const QRect& r, bool singleCell);

    GridModel* model_;
    std::unique_ptr<Link> link_;
    CellShown shown_;
    CellTextPainter texts_;
    // Whether anything was ever connected to the signals of every move of the current cell
    // (leaveCell, enterCell, rowColChange, selChange): a host that hears the model itself leaves
    // them unheard, and a signal never heard is not emitted.
    SignalsHeard<4> heard_{{QMetaMethod::fromSignal(&GridView::leaveCell), QMetaMethod::fromSignal(&GridView::enterCell),
                            QMetaMethod::fromSignal(&GridView::rowColChange), QMetaMethod::fromSignal(&GridView::selChange)}};
    bool syncing_ = false;
    std::array<bool, 2> laidOutFor_{};   // the vertical and horizontal bars' need when last laid out
    bool relayingOut_ = false;
    bool repaintAsked_ = false;   // a repaint asked for and not yet painted
    int barsHeld_ = 0;
    bool barsDue_ = false;        // a held scroll the bars do not show yet
    bool rangeDue_ = false;       // held rows the vertical bar's range does not show yet
    Drag drag_ = Drag::None;
    bool pressedLeft_ = false;
    bool afterDoubleClick_ = false;
    int resizedCol_ = -1;         // the column whose width is being dragged
    int resizeFromX_ = 0;         // where the drag started, and the width then (pixels)
    int resizeFromWidth_ = 0;
};

} // namespace kvo
