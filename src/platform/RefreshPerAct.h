#pragma once
#include "platform/UiService.h"
#include <functional>
#include <optional>

namespace kvo {

// A window's refresh (showing its logic's state in its widgets), once for each of its acts.
// An act raised inside another (the grid's leave and enter as a handler moves the current row)
// leaves its refresh to the outer one, which shows the window at its end. Whatever lets the user
// see or touch the window before that goes through the UI service: while an act runs, the service
// in use is this one, which first shows what is pending and then passes the call on. During that
// call the window is the user's again, and an act that comes in is shown at its own end. A pass
// of the window system the service would not let through now is not passed on, and shows nothing.
class RefreshPerAct : private UiService {
public:
    explicit RefreshPerAct(std::function<void()> refresh);
    ~RefreshPerAct() override;
    RefreshPerAct(const RefreshPerAct&) = delete;
    RefreshPerAct& operator=(const RefreshPerAct&) = delete;

    template <class F> void run(F&& act);

private:
    class Yield;

    int msgBox(const std::string& text, int style, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& filter) override;
    void showModal(ModalDialog& dialog) override;
    std::unique_ptr<ProgressWindow> progress(const std::string& title) override;
    bool openDocument(const std::string& path) override;
    void processEvents() override;
    bool eventsDue() override;
    void processEventsNow() override;
    bool paintDue(Instante& shown) override;

    void begin();
    void end();

    std::function<void()> refresh_;
    int acts_ = 0;              // acts of its own running, one inside another's yield
    bool coalescing_ = false;   // an act runs and the window is not the user's
    bool pending_ = false;      // an act inside it asked for a refresh not yet done
    std::optional<UiScope> scope_;
    UiService* forwardTo_ = nullptr;
};

template <class F> void RefreshPerAct::run(F&& act)
{
    if (coalescing_) {
        act();
        pending_ = true;
        return;
    }
    begin();
    try {
        act();
    } catch (...) {
        end();
        throw;
    }
    end();
}

} // namespace kvo
