// The vouchers loaded on the page "Comprobante de prueba", without widgets: several at once, one
// after another into the same voucher, and the loads that bring nothing.
#include "HostFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "comprobantes/CargaDemo.h"
#include "comprobantes/GrabaStock.h"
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
    static bool menciona(const std::vector<std::string>& lineas, const std::string& texto)
    {
        return std::any_of(lineas.begin(), lineas.end(),
                           [&](const std::string& l) { return l.find(texto) != std::string::npos; });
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

// Each load says what it brought itself, not what the voucher holds: a second one counts only its
// own lines; an order loaded by sheets says whose it is, another load says nothing of sheets.
TEST_F(CargaDemoTest, EachLoadSaysWhatItBroughtItself)
{
    auto r = carga(origen("NP", "000900000001X"));
    EXPECT_TRUE(dice(r, "  3 artículos, 2 servicios, 1 otros")) << r[2];
    EXPECT_FALSE(menciona(r, "Pedido por hojas"));
    r = carga(origen("RM", "000900000311X"));
    EXPECT_TRUE(dice(r, "  2 artículos, 0 servicios, 0 otros")) << r[2];
    EXPECT_FALSE(menciona(r, "Pedido por hojas"));

    voucher_->vacia();
    ui_.expectMessage("Recuerde que para facturar este pedido completo necesita 3 Hojas");
    r = carga(origen("NP", "000900000045X"));
    EXPECT_TRUE(dice(r, "  Pedido por hojas de CL0002")) << r.back();
    EXPECT_TRUE(ui_.allAnswered());

    // A purchase has no delivery route to say.
    r = carga(ordenes("000200000010X"));
    EXPECT_TRUE(dice(r, "  2 artículos, 0 servicios, 0 otros"));
    EXPECT_FALSE(menciona(r, "IdReparto")) << r.back();
}

// A voucher without lines but with a remark for the delivery has nothing to bring: it is loaded,
// unsaid, as one without remarks is.
TEST_F(CargaDemoTest, ARemarkIsNoLineToBring)
{
    gDB->gCnn.Execute("INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, TIPO_OBS, Observacion) VALUES "
                      "('RM', '000900000320X', 'OB', 'Entregar por la tarde')");
    const auto r = carga(origen("RM", "000900000320X"));
    EXPECT_TRUE(dice(r, "  0 artículos, 0 servicios, 0 otros"));
    EXPECT_TRUE(ui_.allAnswered());
    ui_.expectMessage("RM 000900000320X ya está cargado en el comprobante.");
    carga(origen("RM", "000900000320X"));
    EXPECT_TRUE(ui_.allAnswered());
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

// The destination is the voucher type however it is typed: blanks around it or lower case make no
// other voucher, and the second load adds to the first.
TEST_F(CargaDemoTest, TheDestinationTypedWithBlanksOrInLowerCaseIsTheSameVoucher)
{
    carga(origen("NP", "000900000001X", " FC "));
    std::vector<std::string> lineas = articulos();
    ASSERT_FALSE(lineas.empty());
    const auto r = carga(origen("RM", "000900000311X", "fc"));
    lineas.insert(lineas.end(), {"100003", "100004"});
    EXPECT_EQ(articulos(), lineas);
    EXPECT_TRUE(menciona(r, "Se agrega al FC ya cargado")) << r.front();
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

// How the user left the end of the grid before a second load: a line blanked but for a blank is no
// line; a row holding only an article code is one, kept where it is, and what the load adds
// follows it.
TEST_F(CargaDemoTest, WhatASecondLoadAddsFollowsTheLastRowHoldingAnything)
{
    struct Caso {
        const char* nombre;
        bool blanqueaUltima;        // the last loaded line emptied...
        const char* dejaEnLaUltima; // ...but for this text left in its description
        const char* codigoDespues;  // an article code typed alone in the row after the lines
    };
    const Caso casos[] = {
        {"a blank left in a blanked line", true, " ", nullptr},
        {"a code typed after the lines", false, nullptr, "100005"},
        {"a code typed after a blanked line", true, nullptr, "100005"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        voucher_->vacia();
        carga(origen("NP", "000900000001X"));
        std::vector<std::string> lineas = articulos();
        ASSERT_GE(lineas.size(), 2u);
        GridModel& g = voucher_->articulos;
        const int ultima = static_cast<int>(lineas.size());
        if (caso.blanqueaUltima) {
            for (int c = 0; c < g.Cols(); ++c)
                g.setTextMatrix(ultima, c, "");
            lineas.back() = "";
            if (caso.dejaEnLaUltima)
                g.setTextMatrix(ultima, A::Descripcion, caso.dejaEnLaUltima);
        }
        if (caso.codigoDespues) {
            if (g.Rows() <= ultima + 1)
                g.setRows(ultima + 2);
            g.setTextMatrix(ultima + 1, A::IdArticulo, caso.codigoDespues);
            lineas.push_back(caso.codigoDespues);
        }
        while (!lineas.empty() && lineas.back().empty())
            lineas.pop_back();
        carga(origen("RM", "000900000311X"));
        lineas.insert(lineas.end(), {"100003", "100004"});
        EXPECT_EQ(articulos(), lineas);
        EXPECT_TRUE(ui_.allAnswered());
    }
}

// A voucher is known by its type, number and complement, a purchase one by its supplier in place
// of the complement: each of them told apart makes another voucher, said by that name, and one of
// them given again is one loaded already.
TEST_F(CargaDemoTest, AVoucherIsKnownByItsNumberAndItsComplementOrSupplier)
{
    struct Caso {
        const char* tc;
        const char* id;
        const char* complemento;
        const char* proveedor;    // a purchase voucher's
        const char* dicho;        // the message, or none
    };
    const Caso casos[] = {
        {"NP", "000900000001X", "0", nullptr, nullptr},
        {"NP", "000900000001X", "2", nullptr,
         "No existe el comprobante NP 000900000001X complemento 2: no se cargó nada."},
        {"NP", "000900000099X", "", nullptr, "No existe el comprobante NP 000900000099X: no se cargó nada."},
        {"NP", "000900000001X", " 0 ", nullptr, "NP 000900000001X ya está cargado en el comprobante."},
        // The supplier as typed, blanks around it, is the same supplier.
        {"OC", "000200000010X", nullptr, " PR0001 ", nullptr},
        {"OC", "000200000010X", nullptr, "PR0001",
         "OC 000200000010X del proveedor PR0001 ya está cargado en el comprobante."},
        {"OC", "000200000010X", nullptr, "PR0003",
         "No existe el comprobante OC 000200000010X del proveedor PR0003: no se cargó nada."},
        // An order without lines exists: it has nothing to bring, and is loaded.
        {"OC", "000200000011X", nullptr, "PR0002", nullptr},
        {"OC", "000200000011X", nullptr, "PR0002",
         "OC 000200000011X del proveedor PR0002 ya está cargado en el comprobante."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.id) + " " + (caso.proveedor ? caso.proveedor : caso.complemento));
        comprobantes::OrigenCarga o = caso.proveedor ? ordenes(caso.id) : origen(caso.tc, caso.id);
        if (caso.proveedor)
            o.proveedor = caso.proveedor;
        else
            o.complemento = caso.complemento;
        if (caso.dicho)
            ui_.expectMessage(caso.dicho);
        const auto r = carga(o);
        EXPECT_TRUE(ui_.allAnswered());
        if (caso.dicho)
            EXPECT_TRUE(dice(r, caso.dicho) || dice(r, std::string("  ") + caso.dicho)) << r.back();
    }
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

// The charges looked up are those of the voucher's own account: a sale's customer, a purchase's
// supplier (read from the purchases).
TEST_F(CargaDemoTest, TheChargesLookedUpAreThoseOfTheVouchersAccount)
{
    const std::pair<comprobantes::OrigenCarga, const char*> casos[] = {
        {origen("NP", "000900000001X"), "  Cargos reales CL0001: "},
        {ordenes("000200000010X"), "  Cargos reales PR0001: "},
    };
    for (const auto& caso : casos) {
        const comprobantes::OrigenCarga& o = caso.first;
        const std::string cargos = caso.second;
        SCOPED_TRACE(o.id);
        const auto l = comprobantes::CargaDemo::relacionados(o);
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(cargos, 0) == 0; }))
            << l.back();
    }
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

// A sale's search is no purchase: a supplier left in the box neither narrows its list nor is
// given back, though an order of a supplier shares the number chosen.
TEST_F(CargaDemoTest, ASalesSearchHasNoSupplier)
{
    setFabricaSeleccion([] { return std::make_unique<SeleccionGuionada>(); });
    gDB->gCnn.Execute("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, IdComplemento, SUCURSAL, NUMERO, LETRA, CUENTA) "
                      "VALUES ('OC', '000900000001X', 0, '0009', '00000001', 'X', 'PR0003')");
    for (const char* proveedor : {"", "PR0001"}) {
        SCOPED_TRACE(proveedor);
        std::string filtro = "sin leer";
        ui_.expectModal("FrmConsComprobantes", [&filtro](ModalDialog& d) {
            auto& s = dynamic_cast<SeleccionComprobantes&>(d);
            filtro = s.Filtro;
            s.NroComprobante = "000900000001X";
            s.IdComplemento = "0";
        });
        comprobantes::OrigenCarga o = origen("NP", "");
        o.proveedor = proveedor;
        EXPECT_EQ(comprobantes::CargaDemo::buscar(o), "000900000001X");
        EXPECT_EQ(filtro, "");
        EXPECT_EQ(o.proveedor, proveedor);
        EXPECT_TRUE(ui_.allAnswered());
    }
}

// A line loaded from an order is posted naming the order, at once or as a batch: what it delivered
// is no longer open there, and loading the order again brings only the rest. A line typed beside
// it names no source.
TEST_F(CargaDemoTest, ALoadedLinePostsWithItsSourceAndWhatItDeliveredIsNoLongerOpen)
{
    const ClsCmnCptes cmn;
    auto abierto = [&] { return cmn.CantRepartoPend("NP", "000900000001X", "100001"); };
    ASSERT_EQ(abierto(), 8);   // 14 ordered on two lines, 6 delivered
    // The quantity of 100001 the loaded lines bring, and the first row that brings any.
    auto cargado = [&](int& fila) {
        double total = 0;
        fila = 0;
        for (int r = 1; r < voucher_->articulos.Rows(); ++r)
            if (voucher_->articulos.TextMatrix(r, A::IdArticulo) == "100001") {
                const double q = std::stod(voucher_->articulos.TextMatrix(r, A::Cantidad));
                total += q;
                if (q > 0 && fila == 0)
                    fila = r;
            }
        return total;
    };
    // A transfer of the line to another warehouse delivers nothing.
    struct Entrega {
        const char* numero;
        const char* cantidad;
        bool lote;
        const char* destino;
        double abiertoAntes, abiertoDespues;
    };
    for (const Entrega& e : {Entrega{"40", "4", false, "3", 8, 8}, Entrega{"41", "5", false, "", 8, 3},
                             Entrega{"42", "3", true, "", 3, 0}}) {
        SCOPED_TRACE(std::string("RM ") + e.numero);
        voucher_->vacia();
        carga(origen("NP", "000900000001X"));
        int fila = 0;
        EXPECT_EQ(cargado(fila), e.abiertoAntes);
        ASSERT_GT(fila, 0);
        GridModel& g = voucher_->articulos;
        EXPECT_EQ(g.TextMatrix(fila, A::AuxCpteOrigen), "NP  000900000001X");
        g.setTextMatrix(fila, A::Cantidad, e.cantidad);
        const int libre = g.Rows();
        g.setRows(libre + 1);
        g.setTextMatrix(libre, A::IdArticulo, "100013");
        g.setTextMatrix(libre, A::Cantidad, "1");
        ASSERT_TRUE(voucher_->tomaArticulo(libre));

        comprobantes::PedidoStock pedido;
        pedido.numero = e.numero;
        pedido.letra = voucher_->Letra;
        pedido.deposito = "1";
        pedido.destino = e.destino;
        pedido.fecha = "15/12/2026";
        pedido.lote = e.lote;
        ClsCmnCptes posta;
        const comprobantes::GrabacionStock r = comprobantes::grabaStock(posta, g, pedido);
        ASSERT_TRUE(r.grabado) << r.mensaje;
        const std::string sale = std::string("100001 -") + e.cantidad + " NP 000900000001X";
        const std::string entra = std::string("100001 ") + e.cantidad + " NP 000900000001X";
        const std::vector<std::string> esperados =
            *e.destino ? std::vector<std::string>{sale, "100013 -1  ", entra, "100013 1  "}
                       : std::vector<std::string>{sale, "100013 -1  "};
        EXPECT_EQ(column("SELECT TRIM(IdArticulo) || ' ' || printf('%g', Cantidad) || ' ' || IFNULL(Tc_Origen, '-') || ' ' "
                         "|| IFNULL(IdComprobante_Origen, '-') FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '" +
                         r.comprobante + "' ORDER BY Secuencia"),
                  esperados);
        EXPECT_EQ(abierto(), e.abiertoDespues);
    }
    voucher_->vacia();
    carga(origen("NP", "000900000001X"));
    int fila = 0;
    EXPECT_EQ(cargado(fila), 0);
    EXPECT_TRUE(ui_.allAnswered());
}

} // namespace
} // namespace kvo::test
