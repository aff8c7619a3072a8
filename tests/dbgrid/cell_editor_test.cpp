#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using kvo::CellEditor;
using kvo::GridModel;
using kvo::GridView;

namespace {

// A dialog with a default button, a grid view and an editor that is a sibling of the view, as
// the grid windows lay them out.
class CellEditorTest : public ::testing::Test {
protected:
    CellEditorTest() : model(40, 5)
    {
        dialog.resize(500, 320);
        okButton = new QPushButton("OK", &dialog);
        okButton->setDefault(true);
        okButton->setGeometry(400, 290, 80, 24);
        QObject::connect(okButton, &QPushButton::clicked, &dialog, &QDialog::accept);
        view = new GridView(model, &dialog);
        view->setGeometry(20, 30, 450, 250);
        editor = new CellEditor(&dialog);
        editor->hide();
        dialog.show();
        QApplication::processEvents();
    }

    // Where the editor sits, in the view's viewport coordinates.
    QRect editorInViewport() const
    {
        return QRect(view->viewport()->mapFromGlobal(editor->mapToGlobal(QPoint(0, 0))), editor->size());
    }

    // The editor shown with the focus, in the dialog made the active window.
    void openWithFocus()
    {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        editor->show();
        editor->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(editor->hasFocus());
    }

    GridModel model;
    QDialog dialog;
    QPushButton* okButton = nullptr;
    GridView* view = nullptr;
    CellEditor* editor = nullptr;
};

} // namespace

TEST_F(CellEditorTest, SitsExactlyOverTheCell)
{
    model.setColWidth(2, 1800);
    editor->placeOver(*view, 3, 2);
    EXPECT_EQ(editorInViewport(), view->cellRect(3, 2));

    model.setCurrentCell(4, 3);
    editor->placeOverCurrentCell(*view);
    EXPECT_EQ(editorInViewport(), view->cellRect(4, 3));
}

TEST_F(CellEditorTest, OverAHiddenCurrentCellTheGridScrollsFirst)
{
    model.setCurrentCell(35, 2);
    ASSERT_GT(view->cellRect(35, 2).top(), view->viewport()->height());   // below the area
    editor->placeOverCurrentCell(*view);
    const QRect cell = view->cellRect(35, 2);
    EXPECT_TRUE(view->viewport()->rect().contains(cell));
    EXPECT_EQ(editorInViewport(), cell);
}

TEST_F(CellEditorTest, EnterAndEscapeGoToTheHostNotToTheDialogsButtons)
{
    std::vector<int> codes;
    QObject::connect(editor, &CellEditor::keyDown, [&](int& k, int&) { codes.push_back(k); });
    editor->show();
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(codes, (std::vector<int>{13, 27}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(CellEditorTest, TheHostMayChangeOrSwallowATypedCharacter)
{
    QObject::connect(editor, &CellEditor::keyPress, [](int& a) {
        if (a == 'a') a = 'A';
        if (a == 'x') a = 0;
    });
    editor->show();
    QTest::keyClicks(editor, "axb");
    EXPECT_EQ(editor->Text(), "Ab");
}

TEST_F(CellEditorTest, AKeyCodeSetToZeroCancelsTheKey)
{
    editor->setText(std::string("123"));
    editor->setSelStart(0);
    const auto c = QObject::connect(editor, &CellEditor::keyDown, [](int& k, int&) { if (k == 46) k = 0; });
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->Text(), "123");
    QObject::disconnect(c);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->Text(), "23");
}

TEST_F(CellEditorTest, KeepsTheFieldDescriptionAndTheCaret)
{
    editor->setDataField("PrecioOferta");
    editor->setTag("v_ma_articulos");
    EXPECT_EQ(editor->DataField(), "PrecioOferta");
    EXPECT_EQ(editor->Tag(), "v_ma_articulos");

    editor->setMaxLength(0);
    EXPECT_EQ(editor->MaxLength(), 0);
    editor->setText(std::string(40, '9'));
    EXPECT_EQ(editor->Text().size(), 40u);   // no limit
    editor->setMaxLength(3);
    editor->setText(std::string("12345"));
    EXPECT_EQ(editor->Text(), "123");

    editor->setText(std::string("Año"));
    editor->setSelStart(1000);
    EXPECT_EQ(editor->SelStart(), 3);
    editor->setSelStart(1);
    EXPECT_EQ(editor->SelStart(), 1);
}

// The host sets the cell's length again after every key it hears; the same length leaves what the
// user selected (Ctrl+A) selected, so that the next digit replaces the whole text.
TEST_F(CellEditorTest, TheSameLengthSetAgainKeepsTheSelection)
{
    editor->setMaxLength(10);
    editor->setText(std::string("1234"));
    editor->show();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(editor->selectedText(), "1234");
    editor->setMaxLength(10);
    EXPECT_EQ(editor->selectedText(), "1234");
    QTest::keyClicks(editor, "7");
    EXPECT_EQ(editor->Text(), "7");
}

TEST_F(CellEditorTest, ReportsTextChangesAndPointerMovesWithoutButtons)
{
    int changes = 0;
    std::vector<int> buttons;
    QObject::connect(editor, &CellEditor::change, [&] { ++changes; });
    QObject::connect(editor, &CellEditor::mouseMove, [&](int b, int, float, float) { buttons.push_back(b); });
    editor->setText(std::string("7"));
    EXPECT_EQ(changes, 1);

    editor->show();
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), editor->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &move);
    EXPECT_EQ(buttons, (std::vector<int>{0}));
}

// Qt would move the focus on Tab before any key handler: the host hears Tab and Shift+Tab first,
// and a host that takes them keeps the focus in the box; one that leaves them alone lets the focus
// move on, which is leaving the box.
TEST_F(CellEditorTest, TabAndShiftTabReachTheHostBeforeTheFocusMoves)
{
    std::vector<std::pair<int, int>> keys;
    bool takesTab = true;
    int left = 0;
    QObject::connect(editor, &CellEditor::keyDown, [&](int& k, int& shift) {
        if (k == 9) keys.emplace_back(k, shift);   // Shift itself comes too
        if (takesTab && k == 9) k = 0;
    });
    QObject::connect(editor, &CellEditor::left, [&] { ++left; });
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    editor->show();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Backtab);   // as some keyboards send Shift+Tab
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{9, 0}, {9, 1}, {9, 1}}));
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(left, 0);

    takesTab = false;
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_FALSE(editor->hasFocus());
    EXPECT_EQ(left, 1);
}

// Leaving is told once per way: a click on a control that takes the focus, a press on one that
// takes none, the window closing. Hiding the box, a press on the box itself or on a control that
// keeps the edit (a lookup) is no leaving.
TEST_F(CellEditorTest, TellsTheHostWhenTheUserLeavesTheBox)
{
    auto* tool = new QToolButton(&dialog);   // takes no focus on a click
    tool->setGeometry(300, 290, 40, 24);
    auto* lookup = new QToolButton(&dialog);
    lookup->setGeometry(350, 290, 40, 24);
    CellEditor::keepEditWhenPressed(*lookup);
    auto* label = new QLabel("Total", &dialog);   // ignores presses
    label->setGeometry(20, 290, 60, 24);
    QWidget other;
    other.setGeometry(600, 40, 100, 60);
    auto* otherButton = new QToolButton(&other);
    other.show();
    tool->show();
    lookup->show();
    label->show();
    int left = 0;
    QObject::connect(editor, &CellEditor::left, [&] { ++left; });
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto open = [&] {
        editor->show();
        editor->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(editor->hasFocus());
    };

    open();
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::mouseClick(lookup, Qt::LeftButton);
    EXPECT_EQ(left, 0) << "the box and a lookup";
    QTest::mouseClick(tool, Qt::LeftButton);
    EXPECT_EQ(left, 1) << "a control that takes no focus";
    EXPECT_TRUE(editor->hasFocus());
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(left, 2) << "once, though the press goes on from the label to the dialog";
    QTest::mouseClick(otherButton, Qt::LeftButton);
    EXPECT_EQ(left, 2) << "a control of another window";
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(left, 2) << "another window coming up and going";
    left = 1;

    editor->hide();
    QTest::mouseClick(tool, Qt::LeftButton);
    EXPECT_EQ(left, 1) << "hidden";

    open();
    QTest::mouseClick(okButton, Qt::LeftButton, {}, QPoint(2, 2));   // takes the focus, and accepts
    EXPECT_EQ(left, 2) << "a control that takes the focus";

    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    open();
    dialog.close();
    EXPECT_EQ(left, 3) << "the window closing";
}

// A menu or a list popping up over the window (the box's own menu, a lookup's list) takes the focus
// for a while: the user has not left the box, nor when it closes.
TEST_F(CellEditorTest, APopupOverTheWindowIsNoLeaving)
{
    int left = 0;
    QObject::connect(editor, &CellEditor::left, [&] { ++left; });
    ASSERT_NO_FATAL_FAILURE(openWithFocus());
    QMenu menu(&dialog);
    menu.addAction("Pegar");
    menu.popup(dialog.mapToGlobal(QPoint(50, 50)));
    QApplication::processEvents();
    ASSERT_TRUE(menu.isVisible());
    menu.close();
    QApplication::processEvents();
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(editor->hasFocus());
}

// A press anywhere inside a control that keeps the edit (a lookup panel and its buttons) is no
// leaving; Tab held with Ctrl or Alt is no Tab of the box's: the host hears it once, as any key.
TEST_F(CellEditorTest, ALookupPanelKeepsTheEditAndCtrlTabIsHeardOnce)
{
    auto* panel = new QWidget(&dialog);
    panel->setGeometry(300, 290, 90, 24);
    auto* buscar = new QToolButton(panel);
    buscar->setGeometry(0, 0, 40, 24);
    CellEditor::keepEditWhenPressed(*panel);
    panel->show();
    int left = 0;
    std::vector<std::pair<int, int>> tabs;
    QObject::connect(editor, &CellEditor::left, [&] { ++left; });
    QObject::connect(editor, &CellEditor::keyDown, [&](int& k, int& shift) {
        if (k == 9) tabs.emplace_back(k, shift);
    });
    ASSERT_NO_FATAL_FAILURE(openWithFocus());
    QTest::mouseClick(buscar, Qt::LeftButton);
    EXPECT_EQ(left, 0);
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs, (std::vector<std::pair<int, int>>{{9, 2}}));
}

// Presses that carry no time of their own (sent by code) are told apart by where they fall: two
// presses on two controls that take no focus are two leavings.
TEST_F(CellEditorTest, PressesWithoutATimeAreToldApartByPlace)
{
    auto* uno = new QToolButton(&dialog);
    uno->setGeometry(300, 290, 40, 24);
    auto* otro = new QToolButton(&dialog);
    otro->setGeometry(350, 290, 40, 24);
    uno->show();
    otro->show();
    int left = 0;
    QObject::connect(editor, &CellEditor::left, [&] { ++left; });
    ASSERT_NO_FATAL_FAILURE(openWithFocus());
    for (QToolButton* b : {uno, otro}) {
        const QPointF en(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, en, b->mapToGlobal(en), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(b, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, en, b->mapToGlobal(en), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(b, &release);
    }
    EXPECT_EQ(left, 2);
}
