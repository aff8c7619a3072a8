#include "platform/RefreshPerAct.h"
#include "platform/StatementUnderWay.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

KVO_TESTS_WITHOUT_QT;

using namespace kvo;

namespace {

// The user's side: notes how many refreshes the window had when each call reached it, and runs
// `during` inside the call (what comes in while a box is up or events run).
class Usuario : public UiService {
public:
    explicit Usuario(const int& refrescos) : refrescos_(refrescos) {}
    std::vector<int> vistos;              // the window's refreshes at each call, in order
    std::function<void()> during;

    int msgBox(const std::string&, int, const std::string&) override { return llega(), mb::Ok; }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override { return llega(), "x"; }
    std::optional<std::string> openFile(const std::string&, const std::string&) override { return llega(), "f"; }
    void showModal(ModalDialog&) override { llega(); }
    std::unique_ptr<ProgressWindow> progress(const std::string&) override
    {
        llega();
        return sinVentana ? nullptr : std::make_unique<Ventana>(*this);
    }
    bool openDocument(const std::string&) override { return llega(), true; }
    void processEvents() override
    {
        ++pasadasPedidas;
        llega();
    }
    // As the program's service: a pass let through when its time has come, or now; without a
    // gate of its own (`conPuerta` false), as a service that says nothing of it.
    bool eventsDue() override { return conPuerta ? toca : UiService::eventsDue(); }
    void processEventsNow() override
    {
        if (!conPuerta)
            return UiService::processEventsNow();
        llega();
    }
    // A widget's paint at once: as the gate says, noted as when.
    bool paintDue(Instante& pintado) override
    {
        if (toca)
            pintado.emplace();
        return toca;
    }
    bool sinVentana = false;
    bool conPuerta = true;
    bool toca = true;
    int pasadasPedidas = 0;   // passes asked of it to decide itself

private:
    struct Ventana : ProgressWindow {
        explicit Ventana(Usuario& u) : u_(u) {}
        void setText(const std::string&) override { ++u_.textos; }
        void setRange(long) override {}
        void setValue(long) override { ++u_.valores; }
        // As the program's window: the pass goes through the service in use.
        bool cancelled() override { return ui().processEvents(), true; }
        void close() override {}
        Usuario& u_;
    };
    void llega()
    {
        vistos.push_back(refrescos_);
        if (during)
            during();
    }
    const int& refrescos_;

public:
    int textos = 0;
    int valores = 0;
};

struct Dialogo : ModalDialog {
    std::string dialogName() const override { return "FrmPrueba"; }
    void execModal() override {}
};

class RefrescoPorActo : public ::testing::Test {
protected:
    int refrescos = 0;
    Usuario usuario{refrescos};
    UiScope comoElPrograma{usuario};
    RefreshPerAct actos{[this] { ++refrescos; }};
    // What the grid raises as a handler moves the current row: an act of its own, inside.
    void eventoDeGrilla() { actos.run([] {}); }
};

TEST_F(RefrescoPorActo, ActsInsideAnotherAreShownOnceAtItsEnd)
{
    actos.run([&] {
        for (int fila = 0; fila < 3; ++fila) {
            eventoDeGrilla();
            actos.run([&] { eventoDeGrilla(); });
        }
        EXPECT_EQ(refrescos, 0);
    });
    EXPECT_EQ(refrescos, 1);
    actos.run([] {});
    EXPECT_EQ(refrescos, 2);
    eventoDeGrilla();   // raised outside any act: shown at once
    EXPECT_EQ(refrescos, 3);
}

// Everything that lets the window be seen or touched: what is pending shows first, once.
TEST_F(RefrescoPorActo, WhatIsPendingShowsBeforeEveryCallThatShowsTheWindow)
{
    Dialogo dialogo;
    std::unique_ptr<ProgressWindow> abierta;
    const std::vector<std::pair<const char*, std::function<void()>>> llamadas = {
        {"msgBox", [] { ui().msgBox("Aviso", mb::OkOnly, ""); }},
        {"inputBox", [] { ui().inputBox("Clave", ""); }},
        {"openFile", [] { ui().openFile("Base", "Access |*.mdb"); }},
        {"showModal", [&] { ui().showModal(dialogo); }},
        {"progress", [&] { abierta = ui().progress("Cargando"); }},
        {"openDocument", [] { ui().openDocument("/tmp/a.xlsx"); }},
        {"processEvents", [] { ui().processEvents(); }},
        {"progress cancelled", [&] { abierta->cancelled(); }},
        {"processEventsNow", [] { ui().processEventsNow(); }},
    };
    for (const auto& par : llamadas) {
        const std::string nombre = par.first;
        const std::function<void()>& llamada = par.second;
        SCOPED_TRACE(nombre);
        refrescos = 0;
        usuario.vistos.clear();
        actos.run([&] {
            if (nombre.starts_with("progress "))
                abierta = ui().progress("Cargando");
            llamada();   // nothing pending: nothing shown
            eventoDeGrilla();
            eventoDeGrilla();
            llamada();   // the grid's two events, shown once
            llamada();
        });
        const size_t antes = usuario.vistos.size() - 3;
        EXPECT_EQ(usuario.vistos[antes], 0);
        EXPECT_EQ(usuario.vistos[antes + 1], 1);
        EXPECT_EQ(usuario.vistos[antes + 2], 1);
        EXPECT_EQ(refrescos, 2);   // and once at the end
    }
    // A progress window's text and value change nothing else on the screen, and wait for the
    // next pass: no refresh for them.
    actos.run([&] {
        eventoDeGrilla();
        abierta->setText("fila 2");
        abierta->setValue(2);
        EXPECT_EQ(refrescos, 2);
    });
    EXPECT_EQ(usuario.textos, 1);
    EXPECT_EQ(usuario.valores, 1);
}

// A pass the service would not let through now shows nothing and is not passed on; one it would
// is shown for and passed on as a pass now, so the pass shown for is the one that runs. A pass
// asked for now always is.
TEST_F(RefrescoPorActo, OnlyAPassThatRunsShowsWhatIsPending)
{
    std::unique_ptr<ProgressWindow> abierta;
    actos.run([&] {
        abierta = ui().progress("Cargando");
        usuario.vistos.clear();
        usuario.toca = false;
        eventoDeGrilla();
        for (int fila = 0; fila < 3; ++fila) {
            ui().processEvents();
            abierta->cancelled();
        }
        EXPECT_FALSE(ui().eventsDue());
        EXPECT_EQ(refrescos, 0);
        EXPECT_TRUE(usuario.vistos.empty());
        ui().processEventsNow();
        EXPECT_EQ(usuario.vistos, std::vector<int>{1});
        eventoDeGrilla();
        usuario.toca = true;
        EXPECT_TRUE(ui().eventsDue());
        abierta->cancelled();
        ui().processEvents();
    });
    EXPECT_EQ(usuario.vistos, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(usuario.pasadasPedidas, 0);
    EXPECT_EQ(refrescos, 3);
}

// A widget that paints itself at once (the paged grid's bar) asks the service's gate, and shows
// nothing of the window's for it.
TEST_F(RefrescoPorActo, AWidgetsOwnPaintIsTheServicesToAllowAndShowsNothingPending)
{
    actos.run([&] {
        eventoDeGrilla();
        for (const bool toca : {false, true}) {
            usuario.toca = toca;
            UiService::Instante pintado;
            EXPECT_EQ(ui().paintDue(pintado), toca);
            EXPECT_EQ(pintado.has_value(), toca);
        }
        EXPECT_EQ(refrescos, 0);
    });
    EXPECT_TRUE(usuario.vistos.empty());
    EXPECT_EQ(refrescos, 1);
}

// While a box is up or events run the window is the user's: what comes in is shown at its end.
TEST_F(RefrescoPorActo, AnActThatComesInDuringACallIsShownAtItsOwnEnd)
{
    std::vector<int> alTerminar;
    usuario.during = [&] {
        usuario.during = nullptr;
        actos.run([&] { eventoDeGrilla(); });
        alTerminar.push_back(refrescos);
        eventoDeGrilla();
        alTerminar.push_back(refrescos);
        // It may show a box of its own, through the same service.
        actos.run([&] {
            eventoDeGrilla();
            ui().msgBox("Otra", mb::OkOnly, "");
        });
    };
    actos.run([&] {
        eventoDeGrilla();
        ui().processEvents();
        EXPECT_EQ(refrescos, 5);
        eventoDeGrilla();   // back inside the act: left to its end again
        EXPECT_EQ(refrescos, 5);
    });
    EXPECT_EQ(alTerminar, (std::vector<int>{2, 3}));
    EXPECT_EQ(usuario.vistos, (std::vector<int>{1, 4}));
    EXPECT_EQ(refrescos, 6);
    EXPECT_EQ(&ui(), &usuario);
}

// However the act ends, its refresh is done, the service is the program's again and nothing
// is left pending for the next act.
TEST_F(RefrescoPorActo, EveryWayOutOfAnActShowsItAndLeavesNothingPending)
{
    struct Salida {
        const char* nombre;
        std::function<void(std::function<void()>)> corre;
    };
    const std::vector<Salida> salidas = {
        {"normal end", [&](std::function<void()> evento) { actos.run([&] { evento(); }); }},
        {"early return", [&](std::function<void()> evento) {
             actos.run([&] {
                 evento();
                 if (refrescos >= 0)
                     return;
                 ADD_FAILURE();
             });
         }},
        {"exception in the act", [&](std::function<void()> evento) {
             EXPECT_THROW(actos.run([&] {
                 evento();
                 throw std::runtime_error("rehusado");
             }),
                          std::runtime_error);
         }},
        {"exception in an act inside", [&](std::function<void()> evento) {
             EXPECT_THROW(actos.run([&] {
                 evento();
                 actos.run([] { throw std::runtime_error("rehusado"); });
             }),
                          std::runtime_error);
         }},
    };
    for (const Salida& s : salidas) {
        SCOPED_TRACE(s.nombre);
        refrescos = 0;
        usuario.vistos.clear();
        s.corre([&] { eventoDeGrilla(); });
        EXPECT_EQ(refrescos, 1);
        EXPECT_EQ(&ui(), &usuario);
        actos.run([] { ui().processEvents(); });
        EXPECT_EQ(usuario.vistos, std::vector<int>{1});
        EXPECT_EQ(refrescos, 2);
        eventoDeGrilla();
        EXPECT_EQ(refrescos, 3);
    }
}

// A service with no gate of its own lets every pass through: each reaches it as its
// processEvents(), after what is pending.
TEST_F(RefrescoPorActo, AServiceWithoutAGateGetsEveryPass)
{
    usuario.conPuerta = false;
    actos.run([&] {
        eventoDeGrilla();
        ui().processEvents();
        eventoDeGrilla();
        ui().processEventsNow();
    });
    EXPECT_EQ(usuario.vistos, (std::vector<int>{1, 2}));
    EXPECT_EQ(usuario.pasadasPedidas, 2);
}

TEST_F(RefrescoPorActo, AProgressWindowKeptAfterTheActOnlyPassesCallsOn)
{
    std::unique_ptr<ProgressWindow> abierta;
    actos.run([&] { abierta = ui().progress("Cargando"); });
    EXPECT_EQ(refrescos, 1);
    EXPECT_TRUE(abierta->cancelled());
    EXPECT_EQ(refrescos, 1);
    {
        RefreshPerAct otra([this] { ++refrescos; });
        otra.run([&] { abierta = ui().progress("Cargando"); });
    }
    EXPECT_TRUE(abierta->cancelled());
    abierta->setValue(2);
    EXPECT_EQ(refrescos, 2);
    EXPECT_EQ(usuario.vistos.size(), 4u);
    EXPECT_EQ(usuario.valores, 1);
    // No window from the user's side: none handed out.
    usuario.sinVentana = true;
    actos.run([&] { abierta = ui().progress("Cargando"); });
    EXPECT_EQ(abierta, nullptr);
}

// The system's end installs its own service for good, in the middle of an act.
TEST_F(RefrescoPorActo, AServiceSetDuringTheActStays)
{
    Usuario desatendido(refrescos);
    actos.run([&] {
        setUi(&desatendido);
        eventoDeGrilla();
        ui().msgBox("Al cerrar", mb::OkOnly, "");
    });
    EXPECT_EQ(&ui(), &desatendido);
    EXPECT_EQ(desatendido.vistos, std::vector<int>{0});   // straight to it: nothing shown first
    EXPECT_EQ(refrescos, 1);
    {
        UiScope otra(usuario);
        setUi(&desatendido);
    }
    EXPECT_EQ(&ui(), &desatendido);
    setUi(&usuario);
}

TEST(RefrescoSinServicio, ActsRunAndShowWithoutAnyService)
{
    int refrescos = 0;
    RefreshPerAct actos([&] { ++refrescos; });
    actos.run([&] {
        actos.run([] {});
        EXPECT_THROW(ui(), std::logic_error);   // nobody to show a box: it is said as without the act
    });
    EXPECT_EQ(refrescos, 1);
    EXPECT_THROW(ui(), std::logic_error);
}

} // namespace

// A pass let through inside a statement (its wait for another workstation's lock) shows nothing:
// the refresh could run statements of its own there. The next pass outside shows it.
TEST_F(RefrescoPorActo, APassInsideAStatementLeavesTheRefreshToTheNextOne)
{
    actos.run([&] {
        eventoDeGrilla();
        {
            StatementUnderWay esperandoElBloqueo;
            ui().processEvents();
            EXPECT_EQ(refrescos, 0);
        }
        ui().processEvents();
        EXPECT_EQ(refrescos, 1);
    });
    EXPECT_EQ(refrescos, 2);
}
