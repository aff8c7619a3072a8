/*
 * Lets a test work with modal dialogs that really run, while the other questions to the user still
 * go to a ScriptedUi. Modal dialogs and event processing are handled here; the remaining calls are
 * forwarded unchanged.
 */
#pragma once
// The capture dialogs shown as the program shows them; messages answered from the script.
#include "platform/UiService.h"
#include "support/ScriptedUi.h"
#include <QApplication>
#include <memory>
#include <optional>
#include <string>

namespace kvo::test {

class DialogosReales : public UiService {
public:
    // The script is held by reference, so it must outlive this object.
    explicit DialogosReales(ScriptedUi& guion) : guion_(guion), scope_(*this) {}
    int msgBox(const std::string& t, int s, const std::string& ti) override { return guion_.msgBox(t, s, ti); }
    std::string inputBox(const std::string& p, const std::string& t, const std::string& d) override
    {
        return guion_.inputBox(p, t, d);
    }
    std::optional<std::string> openFile(const std::string& t, const std::string& f) override
    {
        return guion_.openFile(t, f);
    }
    // The script is bypassed, so a modal expected there is not consumed by this call.
    void showModal(ModalDialog& dialog) override { dialog.execModal(); }
    std::unique_ptr<ProgressWindow> progress(const std::string& t) override { return guion_.progress(t); }
    bool openDocument(const std::string& p) override { return guion_.openDocument(p); }
    void processEvents() override { QApplication::processEvents(); }

private:
    ScriptedUi& guion_;
    UiScope scope_;
};

} // namespace kvo::test
