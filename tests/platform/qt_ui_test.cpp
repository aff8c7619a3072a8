#include "platform/QtUi.h"
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace mb = kvo::mb;

namespace {

struct FilterCase { const char* given; const char* qt; };

class QtFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(QtFilter, BecomesQtsForm)
{
    EXPECT_EQ(kvo::QtUi::qtFilter(GetParam().given), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(Cases, QtFilter, testing::Values(
    FilterCase{"Base de Datos de Microsoft Access |*.MDB", "Base de Datos de Microsoft Access (*.MDB)"},
    FilterCase{"Texto|*.txt;*.csv|Todos|*.*", "Texto (*.txt *.csv);;Todos (*.*)"},
    FilterCase{"", ""}, FilterCase{"Sin patron|", ""}));

// Presses a button of the message box as soon as it is shown (the box runs its own event loop).
class BoxPresser {
public:
    BoxPresser(QMessageBox::StandardButton button)
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, button] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    icon = box->icon();
                    buttons = box->standardButtons();
                    if (QAbstractButton* b = box->button(button))
                        b->click();
                    else
                        box->reject();   // the button is missing: close so the test goes on and fails
                    timer_.stop();
                }
        });
        timer_.start();
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;

private:
    QTimer timer_;
};

struct AnswerCase { int style; QMessageBox::StandardButton press; int answer; QMessageBox::Icon icon; };

class QtMessageBox : public testing::TestWithParam<AnswerCase> {};

TEST_P(QtMessageBox, MapsButtonsIconsAndAnswers)
{
    const AnswerCase& c = GetParam();
    BoxPresser presser(c.press);
    kvo::QtUi ui;
    EXPECT_EQ(ui.msgBox("Texto", c.style, "Titulo"), c.answer);
    EXPECT_EQ(presser.icon, c.icon);
}

INSTANTIATE_TEST_SUITE_P(Cases, QtMessageBox, testing::Values(
    AnswerCase{mb::AbortRetryIgnore + mb::Critical, QMessageBox::Retry, mb::Retry, QMessageBox::Critical},
    AnswerCase{mb::AbortRetryIgnore + mb::Critical, QMessageBox::Ignore, mb::Ignore, QMessageBox::Critical},
    AnswerCase{mb::AbortRetryIgnore, QMessageBox::Abort, mb::Abort, QMessageBox::NoIcon},
    AnswerCase{mb::YesNo + mb::Question, QMessageBox::No, mb::No, QMessageBox::Question},
    AnswerCase{mb::YesNoCancel + mb::Exclamation, QMessageBox::Cancel, mb::Cancel, QMessageBox::Warning},
    AnswerCase{mb::OkCancel + mb::Information, QMessageBox::Ok, mb::Ok, QMessageBox::Information},
    AnswerCase{mb::RetryCancel, QMessageBox::Retry, mb::Retry, QMessageBox::NoIcon},
    AnswerCase{mb::OkOnly, QMessageBox::Ok, mb::Ok, QMessageBox::NoIcon}));

// The progress window of a long run: Enter (typed ahead for the window before, or held down) goes
// on with the run; a click on Cancelar asks to cancel.
TEST(QtProgress, OnlyAClickCancels)
{
    struct Caso {
        const char* como;
        bool cancela;
    };
    for (const Caso& c : {Caso{"Enter", false}, Caso{"Return", false}, Caso{"clic", true}}) {
        SCOPED_TRACE(c.como);
        kvo::QtUi ui;
        auto progreso = ui.progress("Agregando");
        QProgressDialog* dialogo = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
                dialogo = d;
        ASSERT_TRUE(dialogo);
        QApplication::processEvents();
        const std::string como = c.como;
        if (como == "clic")
            QTest::mouseClick(dialogo->findChild<QPushButton*>(), Qt::LeftButton);
        else
            QTest::keyClick(dialogo, como == "Enter" ? Qt::Key_Enter : como == "Return" ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_EQ(progreso->cancelled(), c.cancela);
        progreso->close();
    }
}

} // namespace
