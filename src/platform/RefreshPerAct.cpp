#include "platform/RefreshPerAct.h"
#include "platform/StatementUnderWay.h"

namespace kvo {

// Around a call that lets the user see or touch the window: what is pending is shown first, and
// while the call lasts the window is the user's.
class RefreshPerAct::Yield {
public:
    explicit Yield(RefreshPerAct* owner) : owner_(owner), coalescing_(owner && owner->coalescing_)
    {
        if (!coalescing_)
            return;
        owner_->coalescing_ = false;
        // Inside a statement (its wait for another workstation's lock) the refresh could move the
        // focus and run statements of its own: it waits for the next pass or the act's end.
        if (owner_->pending_ && !StatementUnderWay::any()) {
            owner_->pending_ = false;
            owner_->refresh_();
        }
    }
    ~Yield()
    {
        if (coalescing_)
            owner_->coalescing_ = true;
    }
    Yield(const Yield&) = delete;
    Yield& operator=(const Yield&) = delete;

private:
    RefreshPerAct* owner_;
    bool coalescing_;
};

RefreshPerAct::RefreshPerAct(std::function<void()> refresh) : refresh_(std::move(refresh)) {}

RefreshPerAct::~RefreshPerAct() = default;

void RefreshPerAct::begin()
{
    coalescing_ = true;
    if (acts_++ > 0)
        return;
    scope_.emplace(static_cast<UiService&>(*this));
    forwardTo_ = scope_->replaced();
    // With no service to pass calls to, nothing the act does can show anything.
    if (!forwardTo_)
        scope_.reset();
}

void RefreshPerAct::end()
{
    coalescing_ = false;
    pending_ = false;
    if (--acts_ == 0) {
        scope_.reset();
        forwardTo_ = nullptr;
    }
    refresh_();
}

int RefreshPerAct::msgBox(const std::string& text, int style, const std::string& title)
{
    Yield y(this);
    return forwardTo_->msgBox(text, style, title);
}

std::string RefreshPerAct::inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    Yield y(this);
    return forwardTo_->inputBox(prompt, title, defaultText);
}

std::optional<std::string> RefreshPerAct::openFile(const std::string& title, const std::string& filter)
{
    Yield y(this);
    return forwardTo_->openFile(title, filter);
}

void RefreshPerAct::showModal(ModalDialog& dialog)
{
    Yield y(this);
    forwardTo_->showModal(dialog);
}

// The window's own calls let nothing run but through the service in use: its cancelled() comes
// back here as processEvents().
std::unique_ptr<ProgressWindow> RefreshPerAct::progress(const std::string& title)
{
    Yield y(this);
    return forwardTo_->progress(title);
}

bool RefreshPerAct::openDocument(const std::string& path)
{
    Yield y(this);
    return forwardTo_->openDocument(path);
}

// The pass is decided here, once: the one shown for is the one that runs.
void RefreshPerAct::processEvents()
{
    if (!forwardTo_->eventsDue())
        return;
    Yield y(this);
    forwardTo_->processEventsNow();
}

bool RefreshPerAct::eventsDue() { return forwardTo_->eventsDue(); }

void RefreshPerAct::processEventsNow()
{
    Yield y(this);
    forwardTo_->processEventsNow();
}

// A widget painting itself shows that widget alone: nothing of the window's is shown for it.
bool RefreshPerAct::paintDue(Instante& shown) { return forwardTo_->paintDue(shown); }

} // namespace kvo
