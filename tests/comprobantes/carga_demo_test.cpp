// The vouchers loaded on the page "Comprobante de prueba", without widgets: several at once, one
// after another into the same voucher, and the loads that bring nothing.
#include "HostFixture.h"
#include "comprobantes/CargaDemo.h"
#include "platform/GrillasComprobante.h"
#include "vouchers/ConsultasComprobante.h"
#include <algorithm>
#include <optional>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

class CargaDemoTest : public HostAdmin {
protected:
    // The voucher reads its settings when it is made, from the test's database.
    void SetUp() override
    {
        HostAdmin::SetUp();
        voucher_.emplace();
    }
    void TearDown() override
    {
        setFabricaSeleccion(nullptr);
        HostAdmin::TearDown();
    }
    static int medir(const std::string& texto) { return static_cast<int>(texto.size()) * 100; }

    std::vector<std::string> carga(comprobantes::OrigenCarga o)
    {
        return comprobantes::CargaDemo::cargar(*voucher_, o, medir);
    }
    static comprobantes::OrigenCarga origen(const std::string& tc, const std::string& id, const std::string& destino = "FC")
    {
        comprobantes::OrigenCarga o;
        o.tc = tc;
        o.id = id;
        o.destino = destino;
        return o;
    }
    static comprobantes::OrigenCarga ordenes(const std::string& ids)
    {
        comprobantes::OrigenCarga o = origen("OC", ids, "FCC");
        o.compras = true;
        o.proveedor = "PR0001";
        return o;
    }
    // The article codes of the grid's rows up to its last used one, in grid order: a blank row
    // among the lines shows as "".
    std::vector<std::string> articulos() const
    {
        std::vector<std::string> r;
        for (int f = 1; f < voucher_->articulos.Rows(); ++f)
            r.push_back(voucher_->articulos.TextMatrix(f, A::IdArticulo));
        while (!r.empty() && r.back().empty())
            r.pop_back();
        return r;
    }
    static bool dice(const std::vector<std::string>& lineas, const std::string& texto)
    {
        return std::any_of(lineas.begin(), lineas.end(), [&](const std::string& l) { return l == texto; });
    }

    std::optional<comprobantes::ComprobantePrueba> voucher_;
};

// The selection answers the ticked purchase orders together; each is loaded into the one voucher.
TEST_F(CargaDemoTest, OrdersChosenTogetherAreEachLoaded)
{
    const auto r = carga(ordenes("000200000010X, 000200000001X"));
    EXPECT_EQ(articulos(), (std::vector<std::string>{"100007", "100008", "100001", "100002"}));
    EXPECT_TRUE(dice(r, "OC 000200000010X en FCC:")) << r.front();
    EXPECT_TRUE(dice(r, "OC 000200000001X en FCC:"));
    EXPECT_EQ(std::count(r.begin(), r.end(), "  2 artículos, 0 servicios, 0 otros"), 2);
    EXPECT_FALSE(std::any_of(r.begin(), r.end(), [](const std::string& l) { return l.rfind("Comprobante nuevo", 0) == 0; }))
        << "empty grids had no lines to discard";
    EXPECT_EQ(voucher_->articulos.TextMatrix(3, A::AuxSucNroLetraOrigen), "000200000001X");
    EXPECT_TRUE(ui_.allAnswered());
}

// A load that brings nothing is said, never answered as done: a voucher that is not there (an
// order of another supplier), and one whose lines none came (an order already prepared whole,
// invoiced); one without lines is no fault.
TEST_F(CargaDemoTest, ALoadThatBringsNothingIsSaid)
{
    ui_.expectMessage("No existe el comprobante OC 000200000012X del proveedor PR0001: no se cargó nada.");
    auto r = carga(ordenes("000200000012X"));
    EXPECT_TRUE(dice(r, "  No existe el comprobante OC 000200000012X del proveedor PR0001: no se cargó nada."));
    EXPECT_TRUE(articulos().empty());
    // Nor is it taken as loaded: tried again, it is still not there.
    ui_.expectMessage("No existe el comprobante OC 000200000012X del proveedor PR0001: no se cargó nada.");
    r = carga(ordenes("000200000012X"));
    EXPECT_TRUE(dice(r, "  No existe el comprobante OC 000200000012X del proveedor PR0001: no se cargó nada."));
    // What the user types after it is a voucher of his own, which the next load starts afresh.
    voucher_->articulos.setTextMatrix(1, A::IdArticulo, "100005");
    r = carga(ordenes("000200000001X"));
    EXPECT_TRUE(dice(r, "Comprobante nuevo: sus 1 líneas anteriores se descartan")) << r[1];
    EXPECT_EQ(articulos(), (std::vector<std::string>{"100001", "100002"}));
    voucher_->vacia();

    gDB->gCnn.Execute("UPDATE V_MV_CPTEINSUMOS SET CantidadPreparada = Cantidad WHERE IDCOMPROBANTE = '000900000045X'");
    ui_.expectMessage("De NP 000900000045X no se cargó ninguna de sus 45 líneas.");
    r = carga(origen("NP", "000900000045X"));
    EXPECT_TRUE(articulos().empty());
    // Nothing of it was loaded, so it is not taken as loaded: once its lines are pending again they come.
    gDB->gCnn.Execute("UPDATE V_MV_CPTEINSUMOS SET CantidadPreparada = 0 WHERE IDCOMPROBANTE = '000900000045X'");
    ui_.expectMessage("Recuerde que para facturar este pedido completo necesita 3 Hojas (El sistema tiene configurado 20 por hoja)");
    carga(origen("NP", "000900000045X"));
    EXPECT_EQ(articulos().size(), 20u) << "one sheet of it";
    voucher_->vacia();

    ui_.expectMessage("Indique el número del comprobante a cargar.");
    carga(origen("NP", " , "));
    EXPECT_TRUE(ui_.allAnswered());
}

// Each kind of load that brings nothing: what is said, and whether the voucher counts as loaded (a
// voucher without lines has nothing more to bring; one whose lines did not come may be loaded
// again once they can).
TEST_F(CargaDemoTest, EachLoadThatBringsNothingSaysWhyOrCountsAsLoaded)
{
    // One line of order 20, already prepared.
    gDB->gCnn.Execute("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000900000020X' AND ID > "
                      "(SELECT MIN(ID) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000900000020X')");
    gDB->gCnn.Execute("UPDATE V_MV_CPTEINSUMOS SET CantidadPreparada = Cantidad WHERE IDCOMPROBANTE = '000900000020X'");
    struct Caso {
        const char* tc;
        const char* id;
        const char* dicho;        // said at each load; none: a voucher without lines, loaded
    };
    const Caso casos[] = {
        {"NP", "000900000099X", "No existe el comprobante NP 000900000099X: no se cargó nada."},
        {"NP", "000900000020X", "De NP 000900000020X no se cargó ninguna de sus 1 líneas."},
        {"RM", "000900000320X", nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.id);
        voucher_->vacia();
        if (caso.dicho)
            ui_.expectMessage(caso.dicho);
        const auto r = carga(origen(caso.tc, caso.id));
        EXPECT_TRUE(dice(r, "  0 artículos, 0 servicios, 0 otros"));
        EXPECT_EQ(dice(r, std::string("  ") + (caso.dicho ? caso.dicho : "")), caso.dicho != nullptr);
        EXPECT_TRUE(articulos().empty());
        const std::string yaEsta = std::string(caso.tc) + " " + caso.id + " ya está cargado en el comprobante.";
        ui_.expectMessage(caso.dicho ? caso.dicho : yaEsta);
        carga(origen(caso.tc, caso.id));
        EXPECT_TRUE(ui_.allAnswered());
    }
}

// One voucher is made from several loaded one after another; the same one is not loaded twice;
// another destination, the sample or emptying the grids starts a new voucher.
TEST_F(CargaDemoTest, ASecondLoadAddsToTheFirstUntilANewVoucherStarts)
{
    voucher_->cargaEjemplo();
    auto r = carga(origen("NP", "000900000001X"));
    EXPECT_TRUE(dice(r, "Comprobante nuevo: sus 7 líneas anteriores se descartan")) << r[1];
    const std::vector<std::string> pedido = articulos();
    ASSERT_FALSE(pedido.empty());
    const int tareas = voucher_->tareas.Rows();

    r = carga(origen("RM", "000900000311X"));
    std::vector<std::string> ambos = pedido;
    ambos.insert(ambos.end(), {"100003", "100004"});
    EXPECT_EQ(articulos(), ambos);
    EXPECT_EQ(voucher_->tareas.Rows(), tareas);   // the order's tasks stay
    EXPECT_EQ(voucher_->tareas.TextMatrix(1, GrillaTareas::IdTarea), "INST");

    ui_.expectMessage("NP 000900000001X ya está cargado en el comprobante.");
    carga(origen("np", "000900000001X"));
    EXPECT_EQ(articulos(), ambos);

    // Another type of voucher is another voucher.
    r = carga(origen("NP", "000900000001X", "OP"));
    EXPECT_EQ(articulos(), pedido);
    voucher_->vacia();
    carga(origen("RM", "000900000311X"));
    EXPECT_EQ(articulos(), (std::vector<std::string>{"100003", "100004"}));
    EXPECT_TRUE(ui_.allAnswered());
}

// A line the user blanked at the end is no line: what a second load adds follows the lines left,
// with no blank row between.
TEST_F(CargaDemoTest, WhatASecondLoadAddsFollowsTheLinesLeft)
{
    carga(origen("NP", "000900000001X"));
    std::vector<std::string> lineas = articulos();
    ASSERT_GE(lineas.size(), 2u);
    const int ultima = static_cast<int>(lineas.size());
    for (int c = 0; c < voucher_->articulos.Cols(); ++c)
        voucher_->articulos.setTextMatrix(ultima, c, "");
    lineas.pop_back();
    carga(origen("RM", "000900000311X"));
    lineas.insert(lineas.end(), {"100003", "100004"});
    EXPECT_EQ(articulos(), lineas);
}

// Vouchers given together (as the selection answers them) are each recorded and each looked up.
TEST_F(CargaDemoTest, EachVoucherGivenTogetherIsRecordedAndLookedUp)
{
    const auto acciones = [](const std::string& id) {
        return column("SELECT Tipo_accion FROM V_MV_CPTEACCIONES WHERE TC = 'NP' AND IdComprobante = '" + id + "'").size();
    };
    const size_t antes1 = acciones("000900000001X"), antes45 = acciones("000900000045X");
    const auto r = comprobantes::CargaDemo::registrar(origen("NP", "000900000001X, 000900000045X"), true, false);
    EXPECT_EQ(std::count(r.begin(), r.end(), "Acción registrada"), 2);
    EXPECT_EQ(acciones("000900000001X"), antes1 + 1);
    EXPECT_EQ(acciones("000900000045X"), antes45 + 1);

    const auto l = comprobantes::CargaDemo::relacionados(origen("NP", "000900000001X,000900000045X"));
    EXPECT_TRUE(dice(l, "NP 000900000001X:"));
    EXPECT_TRUE(dice(l, "NP 000900000045X:"));
}

// A selection dialog the scripted user answers.
class SeleccionGuionada : public SeleccionComprobantes {
public:
    void execModal() override {}
};

// Orders come back from the selection without their supplier: chosen without one, they give
// theirs when they share it; orders of several suppliers make no purchase and are refused.
TEST_F(CargaDemoTest, OrdersChosenWithoutASupplierGiveTheirsOrAreRefused)
{
    setFabricaSeleccion([] { return std::make_unique<SeleccionGuionada>(); });
    auto elige = [this](const std::string& ids, std::string* filtro = nullptr) {
        ui_.expectModal("FrmConsComprobantes", [ids, filtro](ModalDialog& d) {
            auto& s = dynamic_cast<SeleccionComprobantes&>(d);
            if (filtro)
                *filtro = s.Filtro;
            s.NroComprobante = ids;
            s.IdComplemento = "0";
        });
    };
    comprobantes::OrigenCarga o = origen("OC", "", "FCC");
    o.compras = true;
    std::string filtro = "sin leer";
    elige("000200000010X,000200000001X", &filtro);
    EXPECT_EQ(comprobantes::CargaDemo::buscar(o), "000200000010X,000200000001X");
    EXPECT_EQ(o.proveedor, "PR0001");
    EXPECT_EQ(filtro, "") << "no supplier given: every supplier's orders are listed";

    o.proveedor.clear();
    elige("000200000012X,000200000010X");
    ui_.expectMessage("Las órdenes elegidas son de proveedores distintos (PR0001, PR0003)");
    EXPECT_EQ(comprobantes::CargaDemo::buscar(o), "");
    EXPECT_EQ(o.id, "000200000010X,000200000001X");

    // With a supplier given, the list is his.
    o.proveedor = "PR'01";
    elige("", &filtro);
    EXPECT_EQ(comprobantes::CargaDemo::buscar(o), "");
    EXPECT_EQ(filtro, "CUENTA = 'PR''01'");
    EXPECT_TRUE(ui_.allAnswered());
}

} // namespace
} // namespace kvo::test
