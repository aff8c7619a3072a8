#pragma once
// The totals engine on a copy of the demo database, with the scripted user, the scripted totals
// dialog installed, the configured decimals at 2, and small builders of voucher grids. The regional
// settings are the environment's, as the user's: what a window shows is written with regional().
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "support/AmountPrint.h"
#include "support/LocaleScope.h"
#include "support/ScriptedUi.h"
#include "totals/TotalsDialog.h"
#include "totals/TotalsEngine.h"
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvo::test {

// An amount written as in the code ("12.3456").
inline Amount amt(const char* texto) { return *Amount::parse(texto); }

// A totals dialog without a window: it records what the run does to it, and `onShow` plays the
// user while it is shown (set the variables and boxes, accept or cancel).
class ScriptedTotalsDialog : public TotalsDialog {
public:
    std::vector<std::string> calls;                 // "load", "setFieldEnabled PorcentDescuento 1", ...
    std::map<std::string, bool> fieldEnabled;       // by DataField as the run gave it
    std::map<std::string, std::string> fieldText;
    std::map<PaymentBox, std::string> boxes;
    std::function<void(ScriptedTotalsDialog&)> onShow;
    std::function<void(ScriptedTotalsDialog&)> onObtieneTotales;
    bool loaded = false;
    bool shown = false;
    int failShows = 0;           // the next shows that raise a runtime error
    bool modalOpen = false;      // the next show raises "a modal window is open"
    TotalsDialogVars varsAtLoad; // what the load step saw

    void setFieldEnabled(const std::string& dataField, bool enabled) override;
    void setFieldText(const std::string& dataField, const std::string& text) override;
    std::string boxText(PaymentBox box) override;
    void setBoxText(PaymentBox box, const std::string& text) override;
    void setTabVisible(int tab, bool visible) override;
    void CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) override;
    void InicializaGrids() override;
    void ObtieneTotales() override;
    void MediosPagoDefault() override;
    void showModal() override;
    void hide() override;
    void unload() override;

    // The user's answers.
    void accept(bool withPayments = false);
    void cancel();

private:
    void load();
};

class TotalsFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statements on the test's database through gDB.
    void exec(const std::string& sql);

    // An empty grid of the layout's columns with `rows` data rows.
    static std::unique_ptr<GridModel> grilla(int columnas, int filas);
    static std::unique_ptr<GridModel> tareas(int filas = 1) { return grilla(GrillaTareas::Columnas, filas); }
    static std::unique_ptr<GridModel> articulos(int filas = 1) { return grilla(GrillaArticulos::Columnas, filas); }
    static std::unique_ptr<GridModel> otros(int filas = 1) { return grilla(GrillaOtrosConceptos::Columnas, filas); }
    // Writes cells of one row as the user sees them: {column, text} pairs, numbers with the point.
    static void fila(GridModel& g, int row, std::initializer_list<std::pair<int, std::string>> celdas);

    // The scripted dialogs the runs made, the last one last (kept alive for the test to read).
    ScriptedTotalsDialog* ultimo() const { return made_.empty() ? nullptr : made_.back().get(); }
    size_t creados() const { return made_.size(); }
    // Prepares every dialog a run makes from now on (the user's play, failures).
    std::function<void(ScriptedTotalsDialog&)> alCrear;

    std::optional<ScriptedUi> user_;
    TotalsMembers m_;   // gAlicIVA 21, gAlicIvaRec 10.5
    std::unique_ptr<TotalsEngine> motor_;
    std::string file_;

private:
    std::vector<std::shared_ptr<ScriptedTotalsDialog>> made_;
};

} // namespace kvo::test
