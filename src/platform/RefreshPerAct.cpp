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

// A progress window lets events through as its bar moves and as it is asked whether the user
// cancelled. It may be kept after the act that opened it: then it only passes the calls on.
class RefreshPerAct::Progress : public ProgressWindow {
public:
    Progress(std::unique_ptr<ProgressWindow> shown, std::shared_ptr<RefreshPerAct*> owner)
        : shown_(std::move(shown)), owner_(std::move(owner))
    {
    }
    void setText(const std::string& text) override { shown_->setText(text); }
    void setRange(long maximum) override { shown_->setRange(maximum); }
    void setValue(long value) override
    {
        Yield y(*owner_);
        shown_->setValue(value);
    }
    bool cancelled() override
    {
        Yield y(*owner_);
        return shown_->cancelled();
    }
    void close() override { shown_->close(); }

private:
    std::unique_ptr<ProgressWindow> shown_;
    std::shared_ptr<RefreshPerAct*> owner_;
};

RefreshPerAct::RefreshPerAct(std::function<void()> refresh)
    : refresh_(std::move(refresh)), self_(std::make_shared<RefreshPerAct*>(this))
{
}

RefreshPerAct::~RefreshPerAct() { *self_ = nullptr; }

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

std::unique_ptr<ProgressWindow> RefreshPerAct::progress(const std::string& title)
{
    Yield y(this);
    std::unique_ptr<ProgressWindow> shown = forwardTo_->progress(title);
    if (!shown)
        return nullptr;
    return std::make_unique<Progress>(std::move(shown), self_);
}

bool RefreshPerAct::openDocument(const std::string& path)
{
    Yield y(this);
    return forwardTo_->openDocument(path);
}

void RefreshPerAct::processEvents()
{
    Yield y(this);
    forwardTo_->processEvents();
}

} // namespace kvo
