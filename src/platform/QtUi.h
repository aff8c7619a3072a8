#pragma once
#include "platform/UiService.h"
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kvo {

// The UI service of the program: Qt's standard dialogs, modal over the active window.
class QtUi : public UiService {
public:
    // The clock that spaces the window system's passes (the tests give their own).
    using Reloj = std::function<std::chrono::steady_clock::time_point()>;
    explicit QtUi(Reloj reloj = std::chrono::steady_clock::now);
    ~QtUi() override;

    int msgBox(const std::string& text, int style, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& filter) override;
    void showModal(ModalDialog& dialog) override;
    std::unique_ptr<ProgressWindow> progress(const std::string& title) override;
    bool openDocument(const std::string& path) override;
    // At most every 50 ms, the first at once; each pass shows the latest text and value of every
    // progress window open first.
    void processEvents() override;
    bool eventsDue() override;
    void processEventsNow() override;
    bool paintDue(Instante& shown) override;

    // "Description |*.ext|Other|*.a;*.b" as Qt writes it: "Description (*.ext);;Other (*.a *.b)".
    static std::string qtFilter(const std::string& filter);

private:
    class Progreso;
    // The latest text of every progress window open, shown before a box or other window comes up.
    void muestraProgresos();

    std::shared_ptr<std::vector<Progreso*>> progresos_;
    Reloj reloj_;
    Instante finDePasada_;   // none yet: the first is at once
};

} // namespace kvo
