#pragma once
#include "StockFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include <functional>
#include <optional>
#include <string>

class QDialog;

namespace kvo::test {

// Shows the program's dialogs as the program does, and answers the rest from the script.
class Ventanas : public UiService {
public:
    explicit Ventanas(ScriptedUi& guion) : guion_(guion), scope_(*this) {}
    int msgBox(const std::string& text, int style, const std::string& title) override;
    std::string inputBox(const std::string& p, const std::string& t, const std::string& d) override;
    std::optional<std::string> openFile(const std::string& t, const std::string& f) override;
    void showModal(ModalDialog& dialog) override;
    std::unique_ptr<ProgressWindow> progress(const std::string& t) override;
    bool openDocument(const std::string& p) override;
    void processEvents() override;

private:
    ScriptedUi& guion_;
    UiScope scope_;
};

// The capture dialogs shown for real by their drivers, played while their modal loop runs.
class VentanaCapturaFixture : public StockFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `jugar` on the dialog's window once it shows (looked for every 10 ms, 5 s at most); a
    // window still open afterwards is cancelled, so that a failing test never hangs.
    static void alMostrarse(const char* nombre, std::function<void(QDialog&)> jugar);
    // Every part inside the window, then the picture (in KVO_SCREENSHOT_DIR, made when missing, when
    // it is set).
    static void foto(QDialog& w, const std::string& archivo);

    std::optional<Ventanas> ventanas_;
    std::optional<ClsCmnCptes> c_;
    GridModel grilla_{3, GrillaArticulos::Columnas, 1, 0};
};

} // namespace kvo::test
