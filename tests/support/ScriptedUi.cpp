/*
 * Plays the user for code under test: a test queues the interactions it expects, and each message,
 * input, file or modal request takes the one at the front and gets its answer. Requests are
 * recorded before they are matched, so even unexpected ones appear in the record. A request that
 * doesn't fit fails the test but is answered as a cancel, and expectations still queued at
 * destruction fail it too. Progress windows and opened documents are recorded without needing an
 * expectation.
 */
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>

namespace kvo::test {
namespace {

// Can report a cancel for two reasons: the watcher asked for it on seeing a text, or enough values
// were set.
class ScriptedProgress : public ProgressWindow {
public:
    ScriptedProgress(long cancelAfter, std::function<bool(const std::string&)> watch)
        : cancelAfter_(cancelAfter), watch_(std::move(watch))
    {
    }
    // The watcher stands first in the condition so that it sees every text, even after it has
    // asked to cancel; once asked, the request stays.
    void setText(const std::string& text) override { asked_ = (watch_ && watch_(text)) || asked_; }
    void setRange(long) override {}
    void setValue(long) override { ++values_; }
    // Counts calls to setValue, not the values passed. With 2 it cancels from the second call on,
    // with 0 from the start, and a negative limit turns counting off.
    bool cancelled() override { return asked_ || (cancelAfter_ >= 0 && values_ >= cancelAfter_); }
    void close() override {}

private:
    long cancelAfter_;
    std::function<bool(const std::string&)> watch_;
    long values_ = 0;
    bool asked_ = false;
};

std::string describe(const std::string& kind, const std::string& match)
{
    return kind + (match.empty() ? std::string() : " \"" + match + "\"");
}

} // namespace

ScriptedUi::ScriptedUi() : scope_(*this) {}

ScriptedUi::~ScriptedUi()
{
    for (const Expected& e : expected_)
        ADD_FAILURE() << "ScriptedUi: expected " << describe(e.kind, e.match) << " was never shown";
}

// The part may stand anywhere in the shown text, and an empty one matches any message.
ScriptedUi& ScriptedUi::expectMessage(const std::string& textPart, int answer)
{
    Expected e;
    e.kind = "message";
    e.match = textPart;
    e.answer = answer;
    expected_.push_back(std::move(e));
    return *this;
}

ScriptedUi& ScriptedUi::expectInput(const std::string& answer, const std::string& promptPart)
{
    Expected e;
    e.kind = "input";
    e.match = promptPart;
    e.text = answer;
    expected_.push_back(std::move(e));
    return *this;
}

// No match text is set, so any title is accepted. An empty optional is handed back as it is.
ScriptedUi& ScriptedUi::expectOpenFile(std::optional<std::string> answer)
{
    Expected e;
    e.kind = "file";
    e.file = std::move(answer);
    expected_.push_back(std::move(e));
    return *this;
}

ScriptedUi& ScriptedUi::expectModal(const std::string& dialogName, std::function<void(ModalDialog&)> play)
{
    Expected e;
    e.kind = "modal";
    e.match = dialogName;
    e.play = std::move(play);
    expected_.push_back(std::move(e));
    return *this;
}

// Read when a progress window is created, so it has no effect on one already open.
ScriptedUi& ScriptedUi::cancelProgressAfter(long afterValues)
{
    cancelAfter_ = afterValues;
    return *this;
}

ScriptedUi& ScriptedUi::watchProgress(std::function<bool(const std::string&)> watch)
{
    watchProgress_ = std::move(watch);
    return *this;
}

// Only the front of the queue is considered, so order matters. A mismatch leaves that expectation
// in place for a later request.
ScriptedUi::Expected ScriptedUi::take(const std::string& kind, const std::string& what)
{
    if (!expected_.empty()) {
        const Expected& next = expected_.front();
        // A dialog's name must be equal to the expected one; for the other kinds it is enough that
        // the shown text contains it.
        bool matches = next.kind == kind
            && (kind == "modal" ? next.match == what : what.find(next.match) != std::string::npos);
        if (matches) {
            // Moved out and removed before it is returned, so a modal's play can raise further
            // requests and find the next expectation at the front.
            Expected e = std::move(expected_.front());
            expected_.pop_front();
            return e;
        }
        ADD_FAILURE() << "ScriptedUi: unexpected " << kind << " \"" << what << "\"; next expected "
                      << describe(next.kind, next.match);
    } else {
        ADD_FAILURE() << "ScriptedUi: unexpected " << kind << " \"" << what << "\"";
    }
    // Answer as a user who cancels, so the code under test goes its way without blocking.
    Expected cancel;
    cancel.kind = kind;
    cancel.answer = mb::Cancel;
    return cancel;
}

int ScriptedUi::msgBox(const std::string& text, int style, const std::string& title)
{
    shown_.push_back({"message", title, text, style});
    return take("message", text).answer;
}

std::string ScriptedUi::inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    shown_.push_back({"input", title, prompt});
    return take("input", prompt).text;
}

std::optional<std::string> ScriptedUi::openFile(const std::string& title, const std::string& filter)
{
    shown_.push_back({"file", title, filter});
    return take("file", title).file;
}

// The dialog's own execModal is not called here: the queued function acts on the dialog directly,
// and without one the dialog returns untouched.
void ScriptedUi::showModal(ModalDialog& dialog)
{
    const std::string name = dialog.dialogName();
    shown_.push_back({"modal", name, {}});
    Expected e = take("modal", name);
    if (e.play)
        e.play(dialog);
}

std::unique_ptr<ProgressWindow> ScriptedUi::progress(const std::string& title)
{
    shown_.push_back({"progress", title, {}});
    return std::make_unique<ScriptedProgress>(cancelAfter_, watchProgress_);
}

bool ScriptedUi::openDocument(const std::string& path)
{
    opened_.push_back(path);
    return desktopOpens_;
}

void ScriptedUi::processEvents() {}

} // namespace kvo::test
