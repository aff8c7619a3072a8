#include "app/EndBySystem.h"
#include "app/IniciaAplicacion.h"
#include "app/SessionValues.h"
#include "app/StartupHooks.h"
#include "data/ErrorLog.h"
#include "data/Globales.h"
#include "data/ado/EngineSession.h"
#include "platform/StatementUnderWay.h"
#include "platform/UiService.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <optional>
#include <thread>
#include <unistd.h>

namespace kvo {
namespace {

// How long the end tries its failing writes again, all of them together.
constexpr auto kRetryTime = std::chrono::seconds(10);

struct Ending {
    bool asked = false;   // the system asked the program to end
    bool done = false;    // the end has begun: it runs once
    std::optional<std::chrono::steady_clock::time_point> retryUntil;   // from the end's first failure
};

Ending& ending()
{
    static Ending state;
    return state;
}

// Nobody answers once the system ends the program: a message goes to the error log instead of a
// box, and the answer is the one that leaves things as they are and lets the end go on.
class UnattendedUi : public UiService {
public:
    // Without a display nothing may pass the window system's events on: they would end the
    // process again from inside its end.
    explicit UnattendedUi(bool events = true) : events_(events) {}
    int msgBox(const std::string& text, int style, const std::string& title) override
    {
        ErrorLog::notice("Al cerrar el programa por el sistema, sin mostrarlo: " + (title.empty() ? "" : title + ": ")
                         + text);
        switch (style & 7) {
        case mb::OkCancel:
        case mb::YesNoCancel:
        case mb::RetryCancel: return mb::Cancel;
        case mb::AbortRetryIgnore: return mb::Ignore;
        case mb::YesNo: return mb::No;
        default: return mb::Ok;
        }
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> openFile(const std::string&, const std::string&) override { return std::nullopt; }
    void showModal(ModalDialog& dialog) override
    {
        ErrorLog::notice("Al cerrar el programa por el sistema, sin mostrar la ventana " + dialog.dialogName() + ".");
    }
    std::unique_ptr<ProgressWindow> progress(const std::string&) override
    {
        return std::make_unique<Progress>();
    }
    bool openDocument(const std::string&) override { return false; }
    void processEvents() override
    {
        if (events_)
            QCoreApplication::processEvents();
    }

private:
    // Never shown and never cancelled; it lets events through as the service in use does, so the
    // end runs between rows.
    class Progress : public ProgressWindow {
    public:
        void setText(const std::string&) override {}
        void setRange(long) override {}
        void setValue(long) override {}
        bool cancelled() override
        {
            ui().processEvents();
            return false;
        }
        void close() override {}
    };
    bool events_;
};

void rollBackTheRunningTransaction();

QWidget* windowOfTheRun = nullptr;   // while an EndWithTheDisplay lives

void endAtExit()
{
    QWidget* mainWindow = windowOfTheRun;
    if (!mainWindow || ending().done)
        return;
    windowOfTheRun = nullptr;
    ending().done = true;
    ending().asked = true;
    static UnattendedUi unattended(false);
    setUi(&unattended);
    if (StatementUnderWay::any()) {
        ErrorLog::notice("Se perdió la conexión con la pantalla durante una sentencia: el programa termina sin "
                         "liberar sus reservas ni registrar la salida de la " + sessionIdentity() + ".");
        return;
    }
    ErrorLog::notice("Se perdió la conexión con la pantalla: el programa se cierra sin mostrar nada.");
    rollBackTheRunningTransaction();
    // The window's own shutdown, without the window system, which is gone.
    QCloseEvent close;
    QCoreApplication::sendEvent(mainWindow, &close);
    if (gDB.exists() && gIdControlAcceso != 0)
        FinalizaAplicacion();
}

void rollBackTheRunningTransaction()
{
    if (!gDB.exists() || !gDB->gOpenFlag)
        return;
    try {
        ado::Connection& cn = gDB->gCnn;
        if (cn.State() == ado::adStateOpen && cn.session().transactionLevel() > 0)
            cn.RollbackTrans();
    } catch (const std::exception&) {
        // A connection already lost has nothing left to undo.
    }
}

void endNow(QWidget* mainWindow, int signal)
{
    if (ending().done)
        return;
    ending().done = true;
    rollBackTheRunningTransaction();
    if (mainWindow)
        mainWindow->close();
    // A window that did not get as far as its shutdown (or none yet, at the start-up): the exit mark.
    if (gDB.exists() && gIdControlAcceso != 0)
        FinalizaAplicacion();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

bool endingBySystem()
{
    return ending().asked;
}

std::string retriedWhileEnding(const std::function<std::string()>& attempt)
{
    for (;;) {
        const std::string failure = attempt();
        if (failure.empty() || !endingBySystem())
            return failure;
        const auto now = std::chrono::steady_clock::now();
        if (!ending().retryUntil)
            ending().retryUntil = now + kRetryTime;
        if (now >= *ending().retryUntil)
            return failure;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

std::string sessionIdentity()
{
    return "sesión " + std::to_string(gIdControlAcceso) + " (usuario " + gUsuarioLogeado + ", estación "
         + startupHooks().nombrePC() + ", proceso " + std::to_string(::getpid()) + ")";
}

EndWithTheDisplay::EndWithTheDisplay(QWidget* mainWindow)
{
    static const bool registered = std::atexit(endAtExit) == 0;
    (void)registered;
    windowOfTheRun = mainWindow;
}

EndWithTheDisplay::~EndWithTheDisplay() { windowOfTheRun = nullptr; }

void endBySystem(QWidget* mainWindow, int signal)
{
    if (ending().done)
        return;
    if (!ending().asked) {
        ending().asked = true;
        static UnattendedUi unattended;
        setUi(&unattended);
    }
    // Never inside a statement (its wait for another's lock lets this signal in): the end waits
    // for it to return.
    QPointer<QWidget> window(mainWindow);
    StatementUnderWay::afterStatements([window, signal] { endNow(window.data(), signal); });
}

} // namespace kvo
