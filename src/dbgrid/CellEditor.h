#pragma once
#include "dbgrid/OleColor.h"
#include <QLineEdit>
#include <string>

namespace kvo {

class GridView;

// The borderless text box a host lays over a grid cell while the user edits it. It holds no
// logic: the host opens it (placeOver, setText, show, setFocus), reads it, and closes it, in
// answer to its signals. DataField, Tag and MaxLength describe the field being edited, as the
// host's column properties set them, for the host's validation and lookups to read.
//
// Key signals pass their values by reference (use direct connections): a keyDown handler that
// sets keyCode to 0 cancels the key's own action (a typed character still comes through
// keyPress); a keyPress handler that sets keyAscii to 0 swallows the character, and one that
// changes it types the new character instead. Codes are those of keys::keyCode and keys::keyAscii.
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditor(QWidget* parent = nullptr);

    // Text as UTF-8.
    std::string Text() const { return text().toStdString(); }
    void setText(const std::string& text) { QLineEdit::setText(QString::fromStdString(text)); }
    using QLineEdit::setText;

    // Database column the edited value belongs to.
    const std::string& DataField() const { return dataField_; }
    void setDataField(std::string field) { dataField_ = std::move(field); }
    // Lookup table (or any mark) of the edited column.
    const std::string& Tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // Most characters the box takes; 0 means no limit.
    int MaxLength() const;
    void setMaxLength(int length);
    // Caret position in characters; a position past the end puts the caret at the end.
    int SelStart() const { return cursorPosition(); }
    void setSelStart(int position);
    // Background and text colours (0x00BBGGRR or a system colour).
    void setBackColor(OleColor color);
    void setForeColor(OleColor color);

    // Lays the box exactly over a cell of the view at its present scroll position (the box may be
    // a child of any widget of the same window). It does not show the box.
    void placeOver(const GridView& view, int row, int col);
    // Over the view's current cell, scrolled into view first when it was wholly hidden.
    void placeOverCurrentCell(GridView& view);
    // A widget whose press does not leave the edit (a lookup of the value being typed).
    static void keepEditWhenPressed(QWidget& w);

signals:
    // The text changed, by the user or by code.
    void change();
    void click();
    void dblClick();
    void gotFocus();
    void lostFocus();
    void keyDown(int& keyCode, int& shift);
    void keyPress(int& keyAscii);
    void keyUp(int& keyCode, int& shift);
    // The pointer moved over the box; button holds the buttons down (0 for none), x and y twips.
    void mouseMove(int button, int shift, float x, float y);
    // The user left the open box for something else of its window: another control took the
    // focus (a click, a mnemonic, a Tab the host left alone), a control that takes no focus was
    // pressed (a tool button, a scroll bar), or the window closes while the box has the focus. Keys the host takes,
    // hiding the box and another window coming up are no leaving. The host checks and stores the
    // edit here as its exit keys do, or puts back the stored value.
    void left();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool keepsEdit(const QWidget* pressed) const;

    std::string dataField_;
    std::string tag_;
    // The press last taken as leaving: a press a widget ignores goes on to its parents.
    qulonglong pressTime_ = 0;
    QPointF pressAt_;
};

} // namespace kvo
