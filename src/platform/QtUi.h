#pragma once
#include "platform/UiService.h"
#include <string>

class QWidget;

namespace kvo {

// The UI service of the program: Qt's standard dialogs, modal over the active window.
class QtUi : public UiService {
public:
    int msgBox(const std::string& text, int style, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& filter) override;
    void showModal(ModalDialog& dialog) override;
    std::unique_ptr<ProgressWindow> progress(const std::string& title) override;
    bool openDocument(const std::string& path) override;
    void processEvents() override;

    // "Description |*.ext|Other|*.a;*.b" as Qt writes it: "Description (*.ext);;Other (*.a *.b)".
    static std::string qtFilter(const std::string& filter);
};

} // namespace kvo
