#pragma once
#include "platform/UiService.h"
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kvo::test {

// Plays the user in tests: every prompt must have been announced with an expect...() call, in order.
// A prompt nobody expected fails the test (and answers Cancel / empty) instead of blocking.
// On destruction, announced prompts that never came fail the test too.
class ScriptedUi : public UiService {
public:
    struct Shown {   // everything shown, in order
        std::string kind, title, text;
        int style = 0;   // a message box's buttons, icon and default button
    };

    ScriptedUi();
    ~ScriptedUi() override;

    // A message box whose text contains `textPart` (empty: any text), answered with `answer`.
    ScriptedUi& expectMessage(const std::string& textPart, int answer = mb::Ok);
    ScriptedUi& expectInput(const std::string& answer, const std::string& promptPart = {});
    ScriptedUi& expectOpenFile(std::optional<std::string> answer);
    // A modal dialog by name; `play` acts on it as the user would (fills boxes, presses buttons).
    ScriptedUi& expectModal(const std::string& dialogName, std::function<void(ModalDialog&)> play);
    // Progress windows are allowed without announcement; this one reports cancel after `afterValues` values.
    ScriptedUi& cancelProgressAfter(long afterValues);
    // `watch` sees every text shown in a progress window and reports a cancel by returning true.
    ScriptedUi& watchProgress(std::function<bool(const std::string&)> watch);
    // Documents are noted as opened; this makes the desktop fail to open them.
    ScriptedUi& desktopCannotOpen() { desktopOpens_ = false; return *this; }

    const std::vector<Shown>& shown() const { return shown_; }
    const std::vector<std::string>& openedDocuments() const { return opened_; }
    bool allAnswered() const { return expected_.empty(); }

    int msgBox(const std::string& text, int style, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& filter) override;
    void showModal(ModalDialog& dialog) override;
    std::unique_ptr<ProgressWindow> progress(const std::string& title) override;
    bool openDocument(const std::string& path) override;
    void processEvents() override;

private:
    struct Expected {
        std::string kind;      // "message", "input", "file", "modal"
        std::string match;     // text part or dialog name
        int answer = 0;
        std::string text;
        std::optional<std::string> file;
        std::function<void(ModalDialog&)> play;
    };
    Expected take(const std::string& kind, const std::string& what);

    std::deque<Expected> expected_;
    std::vector<Shown> shown_;
    std::vector<std::string> opened_;
    long cancelAfter_ = -1;
    std::function<bool(const std::string&)> watchProgress_;
    bool desktopOpens_ = true;
    UiScope scope_;
};

} // namespace kvo::test
