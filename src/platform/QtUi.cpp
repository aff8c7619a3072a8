#include "platform/QtUi.h"
#include "platform/Trim.h"
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>
#include <vector>

namespace kvo {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QWidget* parentWindow() { return QApplication::activeWindow(); }

QString titleOr(const std::string& title)
{
    return title.empty() ? QApplication::applicationName() : qs(title);
}

// A pass of the window system (a text laid out and painted, the events looked at) costs more than
// most loops' own step for one row: a loop that let one run a row would spend most of its time on
// the window. A loop's passes are at least this far apart (the first at once), twenty a second: at
// 30 ms apart, the passes painting a bulk add's grid (a page of new rows each) cost it a few
// hundredths of its time. A click waits at most this long, and a box always comes up at once, as it
// is a loop of its own.
constexpr std::chrono::milliseconds kEntrePasadas{50};

// Whether what was last done at `ultima` (none: never) may be done again `ahora`: the first at once.
bool aTiempo(const UiService::Instante& ultima, std::chrono::steady_clock::time_point ahora)
{
    return !ultima || ahora - *ultima >= kEntrePasadas;
}

} // namespace

// Its text and value wait for the window system's next pass: set in the dialog at each step they
// would be laid out each time, and QProgressDialog::setValue would run the events itself.
class QtUi::Progreso : public ProgressWindow {
public:
    Progreso(const std::string& title, std::shared_ptr<std::vector<Progreso*>> abiertos)
        : dialog_(QString(), QStringLiteral("Cancelar"), 0, 100, parentWindow()), barra_(new QProgressBar),
          abiertos_(std::move(abiertos))
    {
        dialog_.setBar(barra_);
        // Only a click cancels: an Enter typed ahead for the dialog before, or held down, must not
        // end the work the window follows.
        auto* cancel = new QPushButton(QStringLiteral("Cancelar"));
        cancel->setAutoDefault(false);
        dialog_.setCancelButton(cancel);
        dialog_.setWindowTitle(titleOr(title));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(0);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.show();
        abiertos_->push_back(this);
    }
    ~Progreso() override { std::erase(*abiertos_, this); }
    void setText(const std::string& text) override
    {
        texto_ = text;
        textoPendiente_ = true;
        alVolverAlBucle();
    }
    void setRange(long maximum) override { dialog_.setRange(0, static_cast<int>(maximum)); }
    void setValue(long value) override
    {
        valor_ = static_cast<int>(value);
        valorPendiente_ = true;
        alVolverAlBucle();
    }
    bool cancelled() override
    {
        // Through the service in use: one gate spaces every pass of the loop, and whoever stands
        // before it (a window showing what its act left pending) sees the pass first.
        ui().processEvents();
        return dialog_.wasCanceled();
    }
    void close() override { dialog_.close(); }

    // What the loop gave last, before the window system runs.
    void muestra()
    {
        if (textoPendiente_) {
            textoPendiente_ = false;
            dialog_.setLabelText(qs(texto_));
        }
        if (valorPendiente_) {
            valorPendiente_ = false;
            barra_->setValue(valor_);
        }
    }

private:
    // A loop that ends between passes leaves its last text and value to the window system's own
    // loop, which shows them when it next runs; a pass or a box before that shows them first.
    void alVolverAlBucle()
    {
        if (enCola_)
            return;
        enCola_ = true;
        QMetaObject::invokeMethod(
            &dialog_,
            [this] {
                enCola_ = false;
                muestra();
            },
            Qt::QueuedConnection);
    }

    QProgressDialog dialog_;
    QProgressBar* barra_;   // the dialog's, set without running the events
    std::shared_ptr<std::vector<Progreso*>> abiertos_;
    std::string texto_;
    int valor_ = 0;
    bool textoPendiente_ = false;
    bool valorPendiente_ = false;
    bool enCola_ = false;   // a showing waits in the window system's queue
};

QtUi::QtUi(Reloj reloj) : progresos_(std::make_shared<std::vector<Progreso*>>()), reloj_(std::move(reloj)) {}

QtUi::~QtUi() = default;

void QtUi::muestraProgresos()
{
    for (Progreso* p : *progresos_)
        p->muestra();
}

int QtUi::msgBox(const std::string& text, int style, const std::string& title)
{
    muestraProgresos();
    QMessageBox box(parentWindow());
    box.setWindowTitle(titleOr(title));
    box.setText(qs(text));

    struct Button { QMessageBox::StandardButton qt; int answer; };
    std::vector<Button> buttons;
    switch (style & 7) {
    case mb::OkCancel: buttons = {{QMessageBox::Ok, mb::Ok}, {QMessageBox::Cancel, mb::Cancel}}; break;
    case mb::AbortRetryIgnore:
        buttons = {{QMessageBox::Abort, mb::Abort}, {QMessageBox::Retry, mb::Retry}, {QMessageBox::Ignore, mb::Ignore}};
        break;
    case mb::YesNoCancel:
        buttons = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}, {QMessageBox::Cancel, mb::Cancel}};
        break;
    case mb::YesNo: buttons = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}}; break;
    case mb::RetryCancel: buttons = {{QMessageBox::Retry, mb::Retry}, {QMessageBox::Cancel, mb::Cancel}}; break;
    default: buttons = {{QMessageBox::Ok, mb::Ok}}; break;
    }
    for (const Button& b : buttons)
        box.addButton(b.qt);

    switch (style & 0x70) {
    case mb::Critical: box.setIcon(QMessageBox::Critical); break;
    case mb::Question: box.setIcon(QMessageBox::Question); break;
    case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }

    size_t defaultIndex = (style & mb::DefaultButton3) ? 2 : (style & mb::DefaultButton2) ? 1 : 0;
    if (defaultIndex >= buttons.size())
        defaultIndex = 0;
    box.setDefaultButton(buttons[defaultIndex].qt);
    // Escape answers Cancel where there is one, else the only button, as the original dialogs do.
    for (const Button& b : buttons)
        if (b.answer == mb::Cancel || buttons.size() == 1)
            box.setEscapeButton(b.qt);

    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Button& b : buttons)
        if (b.qt == clicked)
            return b.answer;
    return mb::closedAnswer(style);
}

std::string QtUi::inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    muestraProgresos();
    bool ok = false;
    const QString text = QInputDialog::getText(parentWindow(), titleOr(title), qs(prompt), QLineEdit::Normal,
                                               qs(defaultText), &ok);
    return ok ? text.toStdString() : std::string();
}

std::string QtUi::qtFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= filter.size()) {
        size_t bar = filter.find('|', start);
        if (bar == std::string::npos)
            bar = filter.size();
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::string out;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns(trimmed(parts[i + 1]));
        for (char& c : patterns)
            if (c == ';')
                c = ' ';
        if (patterns.empty())
            continue;
        if (!out.empty())
            out += ";;";
        out += std::string(trimmed(parts[i])) + " (" + patterns + ")";
    }
    return out;
}

std::optional<std::string> QtUi::openFile(const std::string& title, const std::string& filter)
{
    muestraProgresos();
    const QString path = QFileDialog::getOpenFileName(parentWindow(), titleOr(title), QString(), qs(qtFilter(filter)));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

void QtUi::showModal(ModalDialog& dialog)
{
    muestraProgresos();
    dialog.execModal();
}

std::unique_ptr<ProgressWindow> QtUi::progress(const std::string& title)
{
    return std::make_unique<Progreso>(title, progresos_);
}

bool QtUi::openDocument(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(qs(path)));
}

bool QtUi::eventsDue()
{
    return aTiempo(finDePasada_, reloj_());
}

bool QtUi::paintDue(Instante& shown)
{
    const auto ahora = reloj_();
    if (!aTiempo(shown, ahora))
        return false;
    shown = ahora;
    return true;
}

void QtUi::processEvents()
{
    if (eventsDue())
        processEventsNow();
}

void QtUi::processEventsNow()
{
    // Put in before the pass, which then paints it (put in during the pass, it would be painted
    // at the next); the queued showing is the loop's end's, and finds nothing left after a pass.
    muestraProgresos();
    QCoreApplication::processEvents();
    // Spaced from the pass's end: a pass that takes long still leaves the loop its own time.
    finDePasada_ = reloj_();
}

} // namespace kvo
