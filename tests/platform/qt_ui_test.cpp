#include "platform/QtUi.h"
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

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


// The progress window of a run whose loop gives it a text a row: it shows the latest one at most
// every few hundredths of a second (the first at once), when the loop gives the next, asks whether
// it was cancelled or lets the events run; a box or window that comes up over it finds the latest.
class QtProgressTexts : public testing::Test {
protected:
    std::chrono::steady_clock::time_point ahora{};
    kvo::QtUi ui{[this] { return ahora; }};
    std::unique_ptr<kvo::ProgressWindow> progreso = ui.progress("Finalizando");

    std::string mostrado() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
                return d->labelText().toStdString();
        return "(sin ventana)";
    }
};

TEST_F(QtProgressTexts, TheLatestTextAtMostEveryFewHundredths)
{
    using namespace std::chrono_literals;
    progreso->setText("1 de 4");
    EXPECT_EQ(mostrado(), "1 de 4");
    ahora += 10ms;
    progreso->setText("2 de 4");
    EXPECT_FALSE(progreso->cancelled());
    ui.processEvents();
    EXPECT_EQ(mostrado(), "1 de 4");
    ahora += 19ms;
    progreso->setText("3 de 4");
    EXPECT_EQ(mostrado(), "1 de 4");
    // Each way the loop comes back shows the latest once its time has come.
    ahora += 1ms;
    EXPECT_FALSE(progreso->cancelled());
    EXPECT_EQ(mostrado(), "3 de 4");
    ahora += 5ms;
    progreso->setText("4 de 4");
    ahora += 30ms;
    ui.processEvents();
    EXPECT_EQ(mostrado(), "4 de 4");
    ahora += 30ms;
    progreso->setText("Marcando el Insert");
    EXPECT_EQ(mostrado(), "Marcando el Insert");
    // With nothing new the window is left as it is: a text given later shows at once.
    ahora += 30ms;
    ui.processEvents();
    struct SinVentana : kvo::ModalDialog {
        std::string dialogName() const override { return "Prueba"; }
        void execModal() override {}
    } sinVentana;
    ui.showModal(sinVentana);
    progreso->setText("Listo");
    EXPECT_EQ(mostrado(), "Listo");
    // A window closed is no longer among those shown again; the next one starts afresh.
    progreso.reset();
    progreso = ui.progress("Agregando");
    progreso->setText("1 de 9");
    ui.processEvents();
    EXPECT_EQ(mostrado(), "1 de 9");
}

// What comes up over the window, closed as soon as it shows: what the progress window showed then.
TEST_F(QtProgressTexts, ABoxOrWindowOverItFindsTheLatestText)
{
    struct Modal : kvo::ModalDialog {
        std::function<void()> alMostrarse;
        std::string dialogName() const override { return "Prueba"; }
        void execModal() override { alMostrarse(); }
    };
    for (const char* sobre : {"msgBox", "inputBox", "openFile", "showModal"}) {
        SCOPED_TRACE(sobre);
        ahora += std::chrono::seconds(1);
        progreso->setText("1 de 2");
        progreso->setText(std::string("2 de 2 ") + sobre);
        std::string visto;
        QTimer cierra;
        cierra.setInterval(10);
        QObject::connect(&cierra, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && !qobject_cast<QProgressDialog*>(d)) {
                    visto = mostrado();
                    d->reject();
                    cierra.stop();
                }
        });
        cierra.start();
        const std::string cual = sobre;
        if (cual == "msgBox")
            ui.msgBox("Error en el artículo", mb::OkOnly, "Aviso");
        else if (cual == "inputBox")
            ui.inputBox("Motivo", "Aviso", "");
        else if (cual == "openFile")
            ui.openFile("Archivo", "Todos|*.*");
        else {
            Modal m;
            m.alMostrarse = [&] { visto = mostrado(); };
            ui.showModal(m);
        }
        EXPECT_EQ(visto, std::string("2 de 2 ") + sobre);
    }
}

} // namespace
