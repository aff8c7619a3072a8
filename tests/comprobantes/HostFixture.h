#pragma once
// A copy of the demo database opened on gDB as one of the demo users, the scripted user, and the
// host's executable name in the start-up hooks.
#include "app/StartupHooks.h"
#include "support/ScriptedUi.h"
#include "support/DemoDatabase.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

class QString;
class QTabWidget;
class QWidget;

namespace kvo {
class FrmMvVentasTotales;
}

namespace kvo::test {

class HostDb : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void connect(const std::string& usuario, const std::string& clave);
    static std::vector<std::string> column(const std::string& sql) { return columnOf(sql); }
    // Shows the host window, checks that the page's boxes fit it without scrolling, and saves it as
    // `file` in KVO_SCREENSHOT_DIR when set, else in the program folder.
    static void picture(QWidget& window, QWidget& page, const char* scrollName, const std::string& file);
    // The page of the tab with this caption, made the current tab; null when there is none.
    static QWidget* pagina(QTabWidget& tabs, const QString& caption);
    // The user types a cell of the totals dialog's payment grid and leaves it with Enter; the grid
    // gets the row first when it is short of it.
    static void escribePago(FrmMvVentasTotales& f, int fila, int col, const char* texto);

    ScriptedUi ui_;
    std::optional<StartupHooksScope> hooks_;
    std::vector<std::string> ended_;
    std::string file_;
};

// The same, connected as the demo administrator with the configuration loaded, as the demo pages
// expect.
class HostAdmin : public HostDb {
protected:
    void SetUp() override;
};

} // namespace kvo::test
