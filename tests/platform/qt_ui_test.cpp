#include "platform/QtUi.h"
#include "support/PasadasVistas.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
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
#include <vector>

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
        kvo::UiScope enUso(ui);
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


// A loop's steps and the window system: during a loop it runs at most every 50 ms of the loop's
// clock (the first at once), whichever way the loop lets it (processEvents, a progress window's
// cancelled()), and each pass shows the progress window's latest text and value.
class QtPasadas : public testing::Test {
protected:
    std::chrono::steady_clock::time_point ahora{};
    kvo::QtUi ui{[this] { return ahora; }};
    kvo::UiScope enUso{ui};
    std::unique_ptr<kvo::ProgressWindow> progreso = ui.progress("Finalizando");
    kvo::test::Pasadas pasadas{[this] { return mostrado(); }};

    QProgressDialog* dialogo() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    std::string mostrado() const
    {
        QProgressDialog* d = dialogo();
        return d ? d->labelText().toStdString() + " @" + std::to_string(d->value()) : "(sin ventana)";
    }
    void paso(int i, int de)
    {
        progreso->setText(std::to_string(i) + " de " + std::to_string(de));
        progreso->setValue(i);
    }
};

TEST_F(QtPasadas, ALoopAtOneInstantLetsTheWindowSystemRunOnce)
{
    progreso->setRange(100);
    for (int i = 1; i <= 100; ++i) {
        paso(i, 100);
        EXPECT_FALSE(progreso->cancelled());
        ui.processEvents();
    }
    EXPECT_EQ(pasadas.vistas, 1);
    EXPECT_EQ(pasadas.visto, "1 de 100 @1");
    EXPECT_EQ(mostrado(), "1 de 100 @1");
    // The loop ends between passes: the window system's own loop, when it runs, shows its last.
    QCoreApplication::processEvents();
    EXPECT_EQ(mostrado(), "100 de 100 @100");
}

// A loop whose last steps move only the bar: the window system's own loop shows the last value.
TEST_F(QtPasadas, ABarMovedAloneAfterTheLastPassShowsItsLastValue)
{
    progreso->setRange(10);
    paso(1, 10);
    EXPECT_FALSE(progreso->cancelled());
    for (int i = 2; i <= 10; ++i) {
        progreso->setValue(i);
        ui.processEvents();
    }
    EXPECT_EQ(mostrado(), "1 de 10 @1");
    QCoreApplication::processEvents();
    EXPECT_EQ(mostrado(), "1 de 10 @10");
}

TEST_F(QtPasadas, StepsTheGateApartEachGetAPass)
{
    using namespace std::chrono_literals;
    struct Caso {
        std::chrono::milliseconds entrePasos;
        std::vector<int> conPasada;   // the steps (1 to 9) a pass shows
    };
    const Caso casos[] = {
        {50ms, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {49ms, {1, 3, 5, 7, 9}},
        {17ms, {1, 4, 7}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrePasos.count());
        ahora += 1s;
        const int antes = pasadas.vistas;
        std::vector<int> conPasada;
        for (int i = 1; i <= 9; ++i) {
            ahora += c.entrePasos;
            paso(i, 9);
            const int vistas = pasadas.vistas;
            // Alternately asked whether it was cancelled and let the events run.
            if (i % 2)
                progreso->cancelled();
            else
                ui.processEvents();
            if (pasadas.vistas > vistas) {
                conPasada.push_back(i);
                EXPECT_EQ(pasadas.visto, std::to_string(i) + " de 9 @" + std::to_string(i));
            }
        }
        EXPECT_EQ(conPasada, c.conPasada);
        EXPECT_EQ(pasadas.vistas - antes, static_cast<int>(c.conPasada.size()));
    }
}

// What the loop gave last is put into the window before the pass, so that the pass paints it: a
// text put in during the pass would be painted only at the next (the loop's end leaves it to the
// window system's own loop, which runs on).
TEST_F(QtPasadas, EachPassPaintsTheTextItShows)
{
    QProgressDialog* d = dialogo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    struct Pintado : QObject {
        QLabel* etiqueta = nullptr;
        std::string texto;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                texto = etiqueta->text().toStdString();
            return false;
        }
    } pintado;
    pintado.etiqueta = d->findChild<QLabel*>();
    ASSERT_TRUE(pintado.etiqueta);
    pintado.etiqueta->installEventFilter(&pintado);
    // The text alone, as the program's loops give it (a moved bar repaints the window at once).
    for (int i = 1; i <= 3; ++i) {
        ahora += std::chrono::milliseconds(50);
        progreso->setText(std::to_string(i) + " de 3");
        progreso->cancelled();
        EXPECT_EQ(pintado.texto, std::to_string(i) + " de 3");
    }
}

// A pass asked for now runs whenever the last was, and the loop's next waits its time from it.
TEST_F(QtPasadas, APassNowAlwaysRuns)
{
    for (int i = 1; i <= 3; ++i) {
        paso(i, 3);
        ui.processEventsNow();
        EXPECT_EQ(pasadas.vistas, i);
        EXPECT_EQ(pasadas.visto, std::to_string(i) + " de 3 @" + std::to_string(i));
    }
    EXPECT_FALSE(ui.eventsDue());
    ui.processEvents();
    EXPECT_EQ(pasadas.vistas, 3);
    ahora += std::chrono::milliseconds(50);
    EXPECT_TRUE(ui.eventsDue());
}

// The user's click on Cancelar waits in the window system's queue, as a click does while the loop
// runs: the loop sees it at its next pass, within the gate's time.
TEST_F(QtPasadas, ACancelClickIsSeenAtTheNextPass)
{
    EXPECT_FALSE(progreso->cancelled());
    QPushButton* cancelar = dialogo()->findChild<QPushButton*>();
    ASSERT_TRUE(cancelar);
    QMetaObject::invokeMethod(
        cancelar, [cancelar] { QTest::mouseClick(cancelar, Qt::LeftButton); }, Qt::QueuedConnection);
    ahora += std::chrono::milliseconds(49);
    EXPECT_FALSE(progreso->cancelled());
    ui.processEvents();
    EXPECT_FALSE(progreso->cancelled());
    ahora += std::chrono::milliseconds(1);
    EXPECT_TRUE(progreso->cancelled());
    EXPECT_TRUE(progreso->cancelled());   // and stays asked
}

// What comes up over the window, closed as soon as it shows: what the progress window showed then.
TEST_F(QtPasadas, ABoxOrWindowOverItFindsTheLatestTextAndValue)
{
    struct Modal : kvo::ModalDialog {
        std::function<void()> alMostrarse;
        std::string dialogName() const override { return "Prueba"; }
        void execModal() override { alMostrarse(); }
    };
    for (const char* sobre : {"msgBox", "inputBox", "openFile", "showModal"}) {
        SCOPED_TRACE(sobre);
        progreso->cancelled();   // the loop's one pass of this instant
        progreso->setText("1 de 2");
        progreso->setValue(1);
        progreso->setText(std::string("2 de 2 ") + sobre);
        progreso->setValue(2);
        progreso->cancelled();
        // Seen as the box comes up, before its own loop runs anything.
        std::string visto;
        struct AlAparecer : QObject {
            std::function<void()> mira;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Show && qobject_cast<QDialog*>(o) && !qobject_cast<QProgressDialog*>(o))
                    mira();
                return false;
            }
        } alAparecer;
        alAparecer.mira = [&] { visto = mostrado(); };
        qApp->installEventFilter(&alAparecer);
        QTimer cierra;
        cierra.setInterval(10);
        QObject::connect(&cierra, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && !qobject_cast<QProgressDialog*>(d)) {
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
        qApp->removeEventFilter(&alAparecer);
        EXPECT_EQ(visto, std::string("2 de 2 ") + sobre + " @2");
    }
}

// A widget painting itself outside the window system's passes (a bar moved at each step of a load)
// paints at once the first time, then again only once the program's 50 ms have passed since it last
// did; each widget on its own.
TEST(QtUiPaintDue, AtOnceTheFirstTimeThenAtMostEvery50Ms)
{
    using namespace std::chrono_literals;
    std::chrono::steady_clock::time_point ahora{};
    kvo::QtUi ui{[&] { return ahora; }};
    kvo::UiService::Instante pintado;
    const struct {
        std::chrono::milliseconds desdeElPrincipio;
        bool pinta;
    } pasos[] = {{0ms, true}, {0ms, false}, {49ms, false}, {50ms, true}, {99ms, false}, {100ms, true}, {1s, true}};
    for (const auto& paso : pasos) {
        ahora = std::chrono::steady_clock::time_point{} + paso.desdeElPrincipio;
        EXPECT_EQ(ui.paintDue(pintado), paso.pinta) << paso.desdeElPrincipio.count() << " ms";
    }
    kvo::UiService::Instante otro;
    EXPECT_TRUE(ui.paintDue(otro)) << "another widget's first paint";
}

} // namespace
