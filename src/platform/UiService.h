#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvo {

// Message box styles and answers, with the values the windows compare against.
namespace mb {
enum Style : int {
    OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
    Critical = 16, Question = 32, Exclamation = 48, Information = 64,
    DefaultButton2 = 256, DefaultButton3 = 512,
};
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
// What a box of `style` answers when closed without a button: Ok where it is the only button, else Cancel.
inline int closedAnswer(int style)
{
    const int buttons = style & 7;
    return buttons < OkCancel || buttons > RetryCancel ? Ok : Cancel;
}
}

// A modal dialog of the program, shown through the UI service so that tests can play the user.
class ModalDialog {
public:
    virtual ~ModalDialog() = default;
    // The dialog's class name ("frmAcceso", "Lib_FrmCons3", ...), which scripted answers name.
    virtual std::string dialogName() const = 0;
    // Shows the dialog modally and returns when the user closed or hid it.
    virtual void execModal() = 0;
};

// A progress window for long loops; the loop asks `cancelled()` between rows. Its text and value
// show at the window system's next pass (and before a box comes up over it).
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void setText(const std::string& text) = 0;
    virtual void setRange(long maximum) = 0;
    virtual void setValue(long value) = 0;
    // Whether the user asked to cancel; first lets the window system run as ui().processEvents()
    // does, where the window takes the user's click.
    virtual bool cancelled() = 0;
    virtual void close() = 0;
};

// Every prompt of the program goes through this service: one Qt implementation for the program,
// one scripted implementation for the tests.
class UiService {
public:
    virtual ~UiService() = default;
    // A message box; `style` adds mb::Style values; returns an mb::Answer.
    virtual int msgBox(const std::string& text, int style, const std::string& title) = 0;
    // An input box; an empty text when the user cancelled.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText = {}) = 0;
    // The open-file dialog; nullopt when the user cancelled. `filter` as "Description |*.ext".
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& filter) = 0;
    // Shows a program dialog modally.
    virtual void showModal(ModalDialog& dialog) = 0;
    // A progress window; it closes when released.
    virtual std::unique_ptr<ProgressWindow> progress(const std::string& title) = 0;
    // Opens a finished file (a workbook, a report) with the desktop's program for it; false when
    // the desktop could not.
    virtual bool openDocument(const std::string& path) = 0;
    // Lets the window system handle pending events during a loop (long runs, waits): a pass costs
    // more than most loops' step, so the program's service lets one through at most every few
    // hundredths of a second (the first at once) and a call in between does nothing.
    virtual void processEvents() = 0;
    // Whether processEvents() would let the window system run now.
    virtual bool eventsDue() { return true; }
    // Lets the window system run now, whenever the last pass was: a window just shown is painted
    // before a long wait.
    virtual void processEventsNow() { processEvents(); }
    // Whether a widget that paints itself at once when it changes (a progress bar) may do so now,
    // having last done so at `shown` (none: never): by the rule that spaces the passes, the first
    // at once. When it may, `shown` becomes now; when not, it leaves its paint to the next pass.
    using Instante = std::optional<std::chrono::steady_clock::time_point>;
    virtual bool paintDue(Instante& shown) { return true; }
};

// The service in use. The program installs the Qt one at start-up; tests install the scripted one.
UiService& ui();
void setUi(UiService* service);

// Installs a service for a scope and puts the previous one back after it, unless another was set
// meanwhile: the one the system's end installs stays to the end.
class UiScope {
public:
    explicit UiScope(UiService& service);
    ~UiScope();
    UiScope(const UiScope&) = delete;
    UiScope& operator=(const UiScope&) = delete;
    // The service it replaced; nullptr when there was none.
    UiService* replaced() const { return previous_; }
private:
    UiService* previous_;
    UiService* installed_;
};

} // namespace kvo
