#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "dbgrid/KeyCodes.h"
#include "dbgrid/QtColors.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace kvo {

namespace {
constexpr int kNoLimit = 32767;   // the line edit's own "no limit"

bool insideGrid(const QWidget& w)
{
    for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const GridView*>(p)) return true;
    return false;
}

constexpr const char* kKeepsEdit = "kvoKeepsCellEdit";

// Another window coming up (a message, a lookup, a menu) takes the focus for a while: the user
// has not left the cell.
bool anotherWindow(Qt::FocusReason r)
{
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

// A key the box leaves (Shift, Insert, F-keys, page keys) would go on to the grid under it, whose
// own handler moves the cell, adds rows or opens the edit again under the text being typed.
void keepFromGrid(const QWidget& editor, QKeyEvent& e)
{
    if (!e.isAccepted() && insideGrid(editor)) e.accept();
}
}

CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setMouseTracking(true);
    connect(this, &QLineEdit::textChanged, this, &CellEditor::change);
}

int CellEditor::MaxLength() const
{
    const int n = maxLength();
    return n >= kNoLimit ? 0 : n;
}

void CellEditor::setMaxLength(int length)
{
    // Setting the length sets the text again, which would drop the user's selection (Ctrl+A).
    const int n = length <= 0 ? kNoLimit : length;
    if (maxLength() != n) QLineEdit::setMaxLength(n);
}

void CellEditor::setSelStart(int position)
{
    setCursorPosition(std::clamp(position, 0, static_cast<int>(text().size())));
}

void CellEditor::setBackColor(OleColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, toQColor(color, p));
    setPalette(p);
}

void CellEditor::setForeColor(OleColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, toQColor(color, p));
    setPalette(p);
}

void CellEditor::placeOver(const GridView& view, int row, int col)
{
    const QRect cell = view.cellRect(row, col);
    if (cell.isNull()) return;
    const QPoint global = view.viewport()->mapToGlobal(cell.topLeft());
    const QPoint local = parentWidget() ? parentWidget()->mapFromGlobal(global) : global;
    setGeometry(QRect(local, cell.size()));
}

void CellEditor::placeOverCurrentCell(GridView& view)
{
    GridModel* m = view.model();
    if (!m || m->Rows() == 0 || m->Cols() == 0) return;
    (void)m->CellTop();    // scrolls a wholly hidden current cell into view
    (void)m->CellLeft();
    placeOver(view, m->Row(), m->Col());
}

void CellEditor::keepEditWhenPressed(QWidget& w)
{
    w.setProperty(kKeepsEdit, true);
}

bool CellEditor::keepsEdit(const QWidget* pressed) const
{
    for (const QWidget* w = pressed; w; w = w->parentWidget())
        if (w->property(kKeepsEdit).toBool()) return true;
    return false;
}

bool CellEditor::event(QEvent* e)
{
    // Qt moves the focus on Tab before any key handler runs: the host hears Tab and Shift+Tab
    // first, as it hears Enter, and the focus moves on only when the host leaves the key alone.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            int keyCode = keys::Tab;
            int shift = keys::shiftState(k->modifiers()) | (k->key() == Qt::Key_Backtab ? keys::ShiftMask : 0);
            emit keyDown(keyCode, shift);
            if (keyCode == 0) {
                k->accept();
                return true;
            }
        }
    }
    return QLineEdit::event(e);
}

void CellEditor::showEvent(QShowEvent* e)
{
    QLineEdit::showEvent(e);
    // Presses on controls that take no focus, and the window closing, are seen only from here.
    qApp->installEventFilter(this);
}

void CellEditor::hideEvent(QHideEvent* e)
{
    qApp->removeEventFilter(this);
    QLineEdit::hideEvent(e);
}

bool CellEditor::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && hasFocus() && watched->isWidgetType()) {
        // A press on a control that takes the focus has already moved it (focusOutEvent).
        auto* pressed = static_cast<QWidget*>(watched);
        auto* m = static_cast<QMouseEvent*>(e);
        const bool again = m->timestamp() == pressTime_ && m->globalPosition() == pressAt_;
        const bool elsewhere = pressed != this && !isAncestorOf(pressed) && pressed->window() == window();
        if (!again && elsewhere && !keepsEdit(pressed)) {
            pressTime_ = m->timestamp();
            pressAt_ = m->globalPosition();
            emit left();
        }
    } else if (e->type() == QEvent::Close && watched == window() && isVisible() && hasFocus()) {
        emit left();
    }
    return QLineEdit::eventFilter(watched, e);
}

void CellEditor::keyPressEvent(QKeyEvent* e)
{
    int keyCode = keys::keyCode(*e);
    int shift = keys::shiftState(e->modifiers());
    emit keyDown(keyCode, shift);
    const int typed = keys::keyAscii(*e);
    const bool printable = typed >= 32 && typed != 127;
    if (!printable) {
        // Control keys (Enter, Esc, Backspace, arrows) act unless the host took them.
        if (typed != 0) {
            int ascii = typed;
            emit keyPress(ascii);
            if (ascii == 0) keyCode = 0;
        }
        // Enter and Esc end the edit, which is the host's to do: they never reach the window
        // (its default or cancel button).
        if (keyCode == 0 || typed == keys::Return || typed == keys::Escape) e->accept();
        else QLineEdit::keyPressEvent(e);
        keepFromGrid(*this, *e);
        return;
    }
    int ascii = typed;
    emit keyPress(ascii);
    if (ascii == 0) {
        e->accept();
    } else if (ascii == typed) {
        QLineEdit::keyPressEvent(e);
        keepFromGrid(*this, *e);
    } else {
        const char32_t tecleado = static_cast<char32_t>(ascii);
        insert(QString::fromUcs4(&tecleado, 1));
        e->accept();
    }
}

void CellEditor::keyReleaseEvent(QKeyEvent* e)
{
    int keyCode = keys::keyCode(*e);
    int shift = keys::shiftState(e->modifiers());
    if (!e->isAutoRepeat()) emit keyUp(keyCode, shift);
    QLineEdit::keyReleaseEvent(e);
}

void CellEditor::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) emit click();
}

void CellEditor::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit dblClick();
}

void CellEditor::mouseMoveEvent(QMouseEvent* e)
{
    QLineEdit::mouseMoveEvent(e);
    emit mouseMove(keys::buttons(e->buttons()), keys::shiftState(e->modifiers()),
                   keys::xTwips(*this, e->position().x()), keys::yTwips(*this, e->position().y()));
}

void CellEditor::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    emit gotFocus();
}

void CellEditor::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    emit lostFocus();
    // Hidden, the box gives the focus up on its own: that is no leaving by the user.
    if (isVisible() && !anotherWindow(e->reason())) emit left();
}

} // namespace kvo
