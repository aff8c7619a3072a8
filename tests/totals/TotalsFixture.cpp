/*
 * Stands in for the totals dialog and builds the world each totals test runs in. The scripted
 * dialog appends what a run does to it to one ordered call log, and its stored fields and boxes
 * answer the run's reads. While it is shown, a callback plays the user by changing the shared
 * variables. The fixture opens a fresh database copy, installs a maker that hands out these
 * dialogs, and builds the engine last; teardown undoes this from the engine down to the file.
 */
#include "TotalsFixture.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "platform/Locale.h"
#include "support/DemoDatabase.h"
#include <filesystem>

namespace kvo::test {

// Runs ahead of each field, box and calculation call, so the first touch logs "load" before its
// own entry. The variables are copied only then; after unload() the next touch loads and copies
// again.
void ScriptedTotalsDialog::load()
{
    if (loaded)
        return;
    loaded = true;
    varsAtLoad = vars;
    calls.push_back("load");
}

void ScriptedTotalsDialog::setFieldEnabled(const std::string& dataField, bool enabled)
{
    load();
    fieldEnabled[dataField] = enabled;
    calls.push_back("setFieldEnabled " + dataField + (enabled ? " 1" : " 0"));
}

void ScriptedTotalsDialog::setFieldText(const std::string& dataField, const std::string& text)
{
    load();
    fieldText[dataField] = text;
    calls.push_back("setFieldText " + dataField + " " + text);
}

std::string ScriptedTotalsDialog::boxText(PaymentBox box)
{
    load();
    return boxes[box];
}

void ScriptedTotalsDialog::setBoxText(PaymentBox box, const std::string& text)
{
    load();
    boxes[box] = text;
    calls.push_back("setBoxText " + text);
}

void ScriptedTotalsDialog::setTabVisible(int tab, bool visible)
{
    load();
    calls.push_back("setTabVisible " + std::to_string(tab) + (visible ? " 1" : " 0"));
}

void ScriptedTotalsDialog::CalcularTotales(bool CalcularIVA, bool ReCalcularNeto)
{
    load();
    // The two flags are logged side by side: true and false give "CalcularTotales 10".
    calls.push_back(std::string("CalcularTotales ") + (CalcularIVA ? "1" : "0") + (ReCalcularNeto ? "1" : "0"));
}

void ScriptedTotalsDialog::InicializaGrids()
{
    load();
    calls.push_back("InicializaGrids");
}

void ScriptedTotalsDialog::ObtieneTotales()
{
    load();
    calls.push_back("ObtieneTotales");
    if (onObtieneTotales)
        onObtieneTotales(*this);
}

void ScriptedTotalsDialog::MediosPagoDefault()
{
    load();
    calls.push_back("MediosPagoDefault");
}

void ScriptedTotalsDialog::showModal()
{
    // Cleared before throwing, so only one show is refused. Both failures come before load(), and
    // this one leaves failShows uncounted: with failShows at 2, the third show succeeds.
    if (modalOpen) {
        modalOpen = false;
        calls.push_back("show refused: modal open");
        throw ModalWindowOpen();
    }
    if (failShows > 0) {
        --failShows;
        calls.push_back("show failed");
        throw std::runtime_error("No se pudo mostrar el cuadro");
    }
    load();
    shown = true;
    calls.push_back("show");
    if (onShow)
        onShow(*this);
    shown = false;
}

void ScriptedTotalsDialog::hide()
{
    calls.push_back("hide");
}

void ScriptedTotalsDialog::unload()
{
    loaded = false;
    calls.push_back("unload");
}

// Only sets the answer; the show ends when onShow returns.
void ScriptedTotalsDialog::accept(bool withPayments)
{
    vars.pAcepto = true;
    vars.pCargoMediosDePago = withPayments;
}

void ScriptedTotalsDialog::cancel()
{
    vars.pAcepto = false;
    vars.pImprimirRecibo = false;
}

void TotalsFixture::SetUp()
{
    releaseSharedObjects();
    gFunciones.release();
    resetSessionValues();
    resetConfigValues();
    // Must follow resetConfigValues(), which resets the configured values.
    gCantidadDecimales = "2";
    user_.emplace();
    file_ = demoDatabaseCopy(testName() + ".db");
    DB_Dll& db = *gDB;
    setSqliteLogin(db, file_, "ADMIN", "Admin.2024");
    db.OpenServerADODB();
    ASSERT_TRUE(db.gOpenFlag);
    gUsuarioLogeado = "ADMIN";

    setTotalsDialogMaker([this] {
        auto d = std::make_shared<ScriptedTotalsDialog>();
        // Read when a dialog is made, so a test can set it after SetUp.
        if (alCrear)
            alCrear(*d);
        made_.push_back(d);
        return d;
    });
    m_.gAlicIVA = 21;
    m_.gAlicIvaRec = 10.5;
    motor_ = std::make_unique<TotalsEngine>(m_);
}

void TotalsFixture::TearDown()
{
    motor_.reset();
    m_.FrmMvVTotales.reset();
    setTotalsDialogMaker(nullptr);
    made_.clear();
    // The connection may never have opened if SetUp stopped at its assertion. A failing close is
    // swallowed so that the remaining cleanup still runs.
    if (gDB.exists() && gDB->gOpenFlag) {
        try { gDB->gCnn.Close(); } catch (...) {}
    }
    releaseSharedObjects();
    user_.reset();
    resetSessionValues();
    resetConfigValues();
    std::filesystem::remove(file_);
}

void TotalsFixture::exec(const std::string& sql)
{
    gDB->gCnn.Execute(sql);
}

std::unique_ptr<GridModel> TotalsFixture::grilla(int columnas, int filas)
{
    // One row more than asked for the heading: filas = 3 gives four rows, with data in rows 1 to
    // 3.
    return std::make_unique<GridModel>(filas + 1, columnas, 1, 0);
}

void TotalsFixture::fila(GridModel& g, int row, std::initializer_list<std::pair<int, std::string>> celdas)
{
    for (const auto& [col, texto] : celdas)
        g.setTextMatrix(row, col, regional(texto));
}

} // namespace kvo::test
