// The voucher of the page "Comprobante de prueba" on the demo data, without widgets: the sample
// voucher, the article master's data taken by code, and the totals.
#include "HostFixture.h"
#include "app/SharedObjects.h"
#include "comprobantes/CargaDemo.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "platform/ClsFunciones.h"
#include "comprobantes/ComprobantePrueba.h"
#include "platform/GrillasComprobante.h"
#include "support/LocaleScope.h"
#include "totals/FrmMvVentasTotales.h"
#include "totals/GrillaMediosDePago.h"
#include "support/FixedClock.h"
#include "totals/TotalsText.h"
#include <algorithm>

namespace kvo::test {
namespace {

namespace T = GrillaTareas;
namespace A = GrillaArticulos;
namespace O = GrillaOtrosConceptos;

// The figures below as a workstation with a decimal point shows them.
class Prueba : public HostAdmin {
protected:
    LocaleScope point_{LocaleSettings{}};
    void TearDown() override
    {
        setTotalsDialogMaker(nullptr);
        HostDb::TearDown();
    }

    static bool tiene(const std::vector<comprobantes::ComprobantePrueba::LineaResumen>& lineas,
                      const std::string& rotulo, const std::string& importe)
    {
        return std::any_of(lineas.begin(), lineas.end(),
                           [&](const auto& l) { return l.rotulo == rotulo && l.importe == importe; });
    }
};

TEST_F(Prueba, TheSampleVoucherTakesTheArticlesAndTotals)
{
    comprobantes::ComprobantePrueba c;
    c.cargaEjemplo();
    GridModel& a = c.articulos;
    // Price, rate, exemption and taxes from the article master; letter B shows prices with VAT.
    EXPECT_EQ(a.TextMatrix(1, A::Descripcion), "Aceite de girasol Estrella del Plata 900 ml");
    EXPECT_EQ(a.TextMatrix(1, A::AuxPrecioSinIVA), "2162.31");
    EXPECT_EQ(a.TextMatrix(1, A::ArtImporte), "2616.40");
    EXPECT_EQ(a.TextMatrix(2, A::AuxTasaIVA), "10.5");
    EXPECT_EQ(a.TextMatrix(3, A::Impuestos), "8");
    EXPECT_EQ(a.TextMatrix(3, A::TotalConImpuestos), "33073.20");
    EXPECT_EQ(a.TextMatrix(4, A::AuxEsExento), "1");
    EXPECT_EQ(a.TextMatrix(4, A::ArtImporte), "7280.00");
    // 1:30 at 4,500 an hour plus VAT; the second task is exempt in the task table.
    EXPECT_EQ(c.tareas.TextMatrix(1, T::ValorHora), "5445.00");
    EXPECT_EQ(c.tareas.TextMatrix(1, T::Total), "8167.50");
    EXPECT_EQ(c.tareas.TextMatrix(2, T::Total), "6000.00");
    EXPECT_EQ(c.otros.TextMatrix(1, O::OCImporte), "3025.00");

    const auto t = c.totaliza();
    EXPECT_EQ(plainText(t.total), "93377.09");
    const TotalsAccumulators& s = t.acumulados;
    EXPECT_EQ(s.NetoGravado1 + s.NetoGravado2 + s.NetoGravado3, s.TotNetoGravado);
    EXPECT_EQ(s.ImporteIVA1 + s.ImporteIVA2 + s.ImporteIVA3, s.TotIVA);
    const auto r = c.resumen(t);
    for (const auto& [rotulo, monto] : std::vector<std::pair<std::string, std::string>>{
             {"Neto no gravado", "13280.00"}, {"  Neto al 21.00 %", "49477.78"}, {"  IVA al 21.00 %", "10390.33"},
             {"  Neto al 10.50 %", "15005.54"}, {"  IVA al 10.50 %", "1575.58"}, {"Impuestos internos", "96.00"},
             {"Percepción IVA (3.00 %)", "1937.38"}, {"Percepción IIBB (2.50 %)", "1614.48"},
             {"TOTAL", "93377.09"}})
        EXPECT_TRUE(tiene(r, rotulo, monto)) << rotulo << " " << monto;

    // BL counts a line's quantity when its BL cell is blank.
    StatusPanels barra{{{"", ""}, {"M3", ""}, {"BL", ""}, {"KG", ""}, {"", ""}}};
    c.muestraImporte(t, barra);
    EXPECT_EQ(barra.Panels[1].Text, "M3: 0.00");
    EXPECT_EQ(barra.Panels[2].Text, "BL: 19.00");
    EXPECT_EQ(barra.Panels[3].Text, "KG: 37.00");
}

// The letter changes what the lines show, not what the voucher is worth; the exemptions and the
// buyer's condition do.
TEST_F(Prueba, HeaderValuesAndTheTotal)
{
    struct Caso {
        const char* letra;
        const char* condicion;
        bool exArticulos;
        const char* total;
        const char* precioAceite;
    };
    for (const Caso& k : {Caso{"B", "1", false, "93377.09", "2616.40"}, Caso{"A", "1", false, "93377.09", "2162.31"},
                          // the articles' VAT goes, their net leaves the taxed net and its perceptions
                          Caso{"B", "1", true, "80315.84", "2162.31"},
                          // buyer not registered: half the rate again as surcharge (5,195.17 + 787.79)
                          Caso{"A", "2", false, "99360.05", "2162.31"}}) {
        comprobantes::ComprobantePrueba c;
        c.cargaEjemplo();
        c.Letra = k.letra;
        c.CondicionIVA = k.condicion;
        c.ExIvaArticulos = k.exArticulos;
        c.totalizaLineas();
        EXPECT_EQ(c.articulos.TextMatrix(1, A::ArtImporte), k.precioAceite) << k.letra << k.condicion;
        EXPECT_EQ(plainText(c.totaliza().total), k.total) << k.letra << k.condicion << k.exArticulos;
    }
}

TEST_F(Prueba, AnUnknownArticleLeavesTheRowAsItIs)
{
    comprobantes::ComprobantePrueba c;
    for (const char* codigo : {"999999", "10'01", ""}) {
        c.articulos.setTextMatrix(5, A::IdArticulo, codigo);
        c.articulos.setTextMatrix(5, A::Cantidad, "2");
        EXPECT_FALSE(c.tomaArticulo(5)) << codigo;
        EXPECT_EQ(c.articulos.TextMatrix(5, A::IdArticulo), codigo);
        EXPECT_EQ(c.articulos.TextMatrix(5, A::AuxPrecioSinIVA), "");
        EXPECT_EQ(c.articulos.TextMatrix(5, A::Cantidad), "2");
    }
    // Emptied, the voucher is worth nothing.
    c.cargaEjemplo();
    c.vacia();
    EXPECT_TRUE(c.totaliza().total.isZero());
}

// "Totales…": the options reach the dialog, and what it answers is listed.
TEST_F(Prueba, TheTotalsDialogRunListsWhatCameBack)
{
    instalaDialogoTotales();
    comprobantes::ComprobantePrueba c;
    c.cargaEjemplo();
    c.opciones.sinMediosDePago = true;
    c.opciones.facturaContado = true;
    c.opciones.anticipo = *Amount::parse("1000");
    bool sinPagos = false, contado = false;
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        sinPagos = f.vars.pNoHabilitarMediosDePago;
        contado = f.vars.pEsFacturaContado;
        TextBox& dto = f.campo("PorcentDescuento");
        dto.Text = "10";
        f.CampoValida(dto);
        f.CmdAceptar_Click();
    });
    auto r = c.totalizaConDialogo();
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_TRUE(sinPagos && contado);
    EXPECT_TRUE(tiene(r, "Aceptar", "Sí"));
    EXPECT_TRUE(tiene(r, "Descuento 10.00 %", "7776.33"));
    // 77,763.32 less 10 % and the advance, with its VAT and the perceptions.
    EXPECT_TRUE(tiene(r, "Subtotal", "68986.98"));
    EXPECT_TRUE(tiene(r, "Anticipo", "1000.00"));
    EXPECT_TRUE(tiene(r, "TOTAL", "83218.60"));

    // A purchase from a supplier with cascading discounts, cancelled: only the answer is listed.
    c.opciones = {};
    c.opciones.compra = true;
    c.opciones.proveedor = "PR0001";
    c.opciones.condicionCompra = "1";
    double cascada[2] = {};
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        cascada[0] = f.vars.PorcMDescuento1;
        cascada[1] = f.vars.PorcMDescuento2;
        f.CmdCancelar_Click();
    });
    r = c.totalizaConDialogo();
    EXPECT_EQ(cascada[0], 5);
    EXPECT_EQ(cascada[1], 2);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].importe, "No");
}

// "Totales…" with payments: a purchase paid in cash, by debit card and with a cheque from the
// portfolio lists each payment and the payment totals; a sale's withholding comes back as such.
TEST_F(Prueba, TheTotalsDialogTakesPaymentsAndListsThem)
{
    namespace M = GrillaMediosDePago;
    instalaDialogoTotales();
    comprobantes::ComprobantePrueba c;
    c.cargaEjemplo();
    c.opciones.compra = true;
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        escribePago(f, 1, M::Cpte, "EF");
        escribePago(f, 1, M::Importe, "1000");
        escribePago(f, 2, M::Cpte, "TD");
        escribePago(f, 2, M::Importe, "500");
        escribePago(f, 3, M::Cpte, "CH");
        f.MSFlexGrid2.setCurrentCell(3, M::Serie);
        f.AgregaCheque("20", "C-4471");
        f.Tab = 1;
        f.CmdAceptar_Click();
    });
    auto r = c.totalizaConDialogo();
    EXPECT_TRUE(ui_.allAnswered());
    // The dialog is kept with its payments for the caller.
    EXPECT_TRUE(c.totales.mTienePagos);
    EXPECT_TRUE(tiene(r, "Cobrado", "3330.75"));
    EXPECT_TRUE(tiene(r, "  EF Caja", "1000.00"));
    EXPECT_TRUE(tiene(r, "  TD Tarjetas de debito", "500.00"));
    EXPECT_TRUE(tiene(r, "  CH 20 C-4471", "1830.75"));

    c.opciones = {};
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        escribePago(f, 1, M::Cpte, "EF");
        escribePago(f, 1, M::Importe, "1000");
        escribePago(f, 2, M::Cpte, "RI");
        escribePago(f, 2, M::Importe, "150");
        f.Tab = 1;
        f.CmdAceptar_Click();
    });
    r = c.totalizaConDialogo();
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_TRUE(tiene(r, "Retención IVA", "150.00"));
    EXPECT_TRUE(tiene(r, "  RI Retenciones de IVA", "150.00"));
}

// One cheque is in one row: a sale's customer cheque typed a second time is refused. The next
// voucher, a purchase, starts from its own payments: none of the sale's rows come back.
TEST_F(Prueba, AChequeIsTakenOnceAndANewVoucherStartsWithoutTheLastOnesPayments)
{
    namespace M = GrillaMediosDePago;
    instalaDialogoTotales();
    comprobantes::ComprobantePrueba c;
    c.cargaEjemplo();
    const std::string vence = testNow().addDays(30).toDayFirst();
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        escribePago(f, 1, M::Cpte, "EF");
        escribePago(f, 1, M::Importe, "300");
        for (int fila : {2, 3}) {
            escribePago(f, fila, M::Cpte, "CH");
            escribePago(f, fila, M::CodBco, "20");
            escribePago(f, fila, M::Serie, "C");
            if (fila == 3)
                ui_.expectMessage("El Cheque Informado Ya fue Cargado en la Fila 2");
            escribePago(f, fila, M::Numero, "4471");
        }
        EXPECT_TRUE(f.mCampoInvalido);
        EXPECT_EQ(f.MSFlexGrid2.TextMatrix(3, M::Numero), "");
        // The user gives up the row; the first cheque gets its date and amount.
        int escape = 27, borrar = 46;
        f.txtEdit2_KeyDown(escape, 0);
        f.MSFlexGrid2.setCurrentCell(3, M::Cpte);
        f.MsflexKey(borrar);
        escribePago(f, 2, M::Vencimiento, vence.c_str());
        escribePago(f, 2, M::Importe, "200");
        f.Tab = 1;
        f.CmdAceptar_Click();
    });
    auto r = c.totalizaConDialogo();
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const auto& l) { return l.rotulo.find("C-4471") != std::string::npos; }),
              1);
    EXPECT_TRUE(tiene(r, "  CH 20 C-4471", "200.00"));
    EXPECT_TRUE(tiene(r, "  EF Caja", "300.00"));

    c.opciones.compra = true;
    c.opciones.proveedor = "PR0001";
    c.opciones.condicionCompra = "1";
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        const GridModel& g = f.MSFlexGrid2;
        for (int fila = 1; fila < g.Rows(); ++fila)
            EXPECT_EQ(g.TextMatrix(fila, M::Cpte), "") << fila;
        EXPECT_EQ(f.caja(PaymentBox::TxtTot_Cobrado).Text, "0.00");
        escribePago(f, 1, M::Cpte, "CH");
        escribePago(f, 1, M::CodBco, "20");
        escribePago(f, 1, M::Serie, "C");
        escribePago(f, 1, M::Numero, "4471");
        f.Tab = 1;
        f.CmdAceptar_Click();
    });
    r = c.totalizaConDialogo();
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_TRUE(tiene(r, "Cobrado", "1830.75"));
    EXPECT_TRUE(tiene(r, "  CH 20 C-4471", "1830.75"));
    EXPECT_FALSE(tiene(r, "  EF Caja", "300.00"));

    // Emptied, the voucher is a new one: the kept dialog goes.
    ASSERT_TRUE(c.totales.FrmMvVTotales);
    c.vacia();
    EXPECT_FALSE(c.totales.FrmMvVTotales);
    EXPECT_FALSE(c.totales.mTienePagos);
}

// A voucher loaded in place of the one on the page is another voucher: its totals dialog starts from
// its own payments, not the last voucher's.
TEST_F(Prueba, AVoucherLoadedInPlaceOfTheLastStartsWithoutItsPayments)
{
    namespace M = GrillaMediosDePago;
    instalaDialogoTotales();
    comprobantes::ComprobantePrueba c;
    c.cargaEjemplo();
    c.opciones.compra = true;
    c.opciones.proveedor = "PR0001";
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        escribePago(f, 1, M::Cpte, "EF");
        escribePago(f, 1, M::Importe, "1000");
        f.Tab = 1;
        f.CmdAceptar_Click();
    });
    auto r = c.totalizaConDialogo();
    ASSERT_TRUE(ui_.allAnswered());
    ASSERT_TRUE(tiene(r, "  EF Caja", "1000.00"));

    comprobantes::OrigenCarga o;
    o.tc = "OC";
    o.id = "000200000001X";
    o.destino = "FCC";
    o.compras = true;
    o.proveedor = "PR0001";
    comprobantes::CargaDemo::cargar(c, o, [](const std::string& t) { return static_cast<int>(t.size()) * 100; });
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        const GridModel& g = f.MSFlexGrid2;
        for (int fila = 1; fila < g.Rows(); ++fila)
            EXPECT_EQ(g.TextMatrix(fila, M::Cpte), "") << fila;
        f.CmdCancelar_Click();
    });
    c.totalizaConDialogo();
    EXPECT_TRUE(ui_.allAnswered());
}

// A text the voucher's numeric columns do not take: no number, or one beyond the money type's range.
TEST_F(Prueba, AnAmountColumnRefusesWhatIsNoAmount)
{
    comprobantes::ComprobantePrueba c;
    const std::string cantidad = "Campo Cantidad: Se requiere un valor numerico";
    struct Caso { GridModel* grilla; int columna; const char* texto; std::string mensaje; };
    const Caso casos[] = {
        {&c.articulos, A::Cantidad, "99999999999999999999", cantidad},
        {&c.articulos, A::Cantidad, "abc", cantidad},
        {&c.articulos, A::Cantidad, "12", ""},
        {&c.articulos, A::Cantidad, "", ""},
        {&c.articulos, A::Descripcion, "99999999999999999999", ""},
        {&c.tareas, T::HorasEstimadas, "1:30", ""},
        {&c.tareas, T::ImporteSinIVA, "1e3", "Campo Hora sin IVA: Se requiere un valor numerico"},
        {&c.otros, O::OCImporteSinIva, "99999999999999999999", "Campo Importe sin IVA: Se requiere un valor numerico"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        EXPECT_EQ(c.rechazoCelda(*k.grilla, 1, k.columna, k.texto), k.mensaje);
    }
}

// A unit typed in a line is checked against the line's article: its unit against the article's
// own, its second unit against the line's unit. A blank one is always taken (the article's own
// unit, or no second unit), as is any unit on a line whose article does not exist; the cells of the
// same places in the other grids (a task's exemption) are no units.
TEST_F(Prueba, AUnitTypedIsCheckedAgainstTheLinesArticle)
{
    comprobantes::ComprobantePrueba c;
    c.cargaEjemplo();
    ASSERT_EQ(c.articulos.TextMatrix(1, A::IdArticulo), "100001");
    const std::string sinEquivalencia = "El artículo 100001 no tiene equivalencia entre ";
    const struct {
        const char* articulo;
        const char* unidad;   // the line's, as typed or loaded
        int columna;
        const char* texto;
        std::string mensaje;
    } casos[] = {
        {"100001", "", A::IdUnidad, "PK", sinEquivalencia + "PK y UN: la unidad no se toma."},
        {"100001", "UN", A::IdUnidad, "CJ", ""},
        {"100001", "UN", A::IdUnidad, "", ""},
        {"100001", "CJ", A::AuxIdUnidadBase, "UN", ""},
        {"100001", "CJ", A::AuxIdUnidadBase, "M3", sinEquivalencia + "M3 y CJ: la unidad no se toma."},
        {"100001", "PK", A::AuxIdUnidadBase, "", ""},
        {"100001", "", A::AuxIdUnidadBase, "CJ", ""},
        {"999999", "", A::IdUnidad, "CJ", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.articulo) + " in \"" + k.unidad + "\", column " + std::to_string(k.columna) + ": \""
                     + k.texto + "\"");
        c.articulos.setTextMatrix(5, A::IdArticulo, k.articulo);
        c.articulos.setTextMatrix(5, A::IdUnidad, k.unidad);
        EXPECT_EQ(c.rechazoCelda(c.articulos, 5, k.columna, k.texto), k.mensaje);
    }
    static_assert(int(T::AuxEsExento) == int(A::IdUnidad));
    EXPECT_EQ(c.rechazoCelda(c.tareas, 1, T::AuxEsExento, "PK"), "");
}

// A unit typed on a line without an article has nothing to be converted from: no second-unit
// quantity or equivalence is proposed.
TEST_F(Prueba, AUnitTypedOnALineWithoutArticleProposesNothing)
{
    comprobantes::ComprobantePrueba c;
    GridModel& a = c.articulos;
    a.setTextMatrix(1, A::Cantidad, "2");
    a.setTextMatrix(1, A::AuxIdUnidadBase, "KG");
    c.cambiaUnidad(1, A::AuxIdUnidadBase);
    EXPECT_EQ(a.TextMatrix(1, A::AuxCoeficiente), "");
    EXPECT_EQ(a.TextMatrix(1, A::AuxCantidadUD), "");
    EXPECT_EQ(a.TextMatrix(1, A::AuxPrecioSinIVA), "");
}

// Below a payment in the results: a cheque's due date, when it has one, and a card's coupon and
// instalments; nothing below cash or a retention, even with a date typed, nor below an account
// that keeps the card-data flag false (as installations keep it on every account) without being a
// card.
TEST_F(Prueba, BelowAPaymentOnlyAChequesDueDateAndACardsCoupon)
{
    namespace M = GrillaMediosDePago;
    gDB->gCnn.Execute("UPDATE MA_CUENTAS SET NoPideDatosTarjeta = 0 WHERE CodigoOpcional = 'EF'");
    const std::string vence = testNow().addDays(30).toDayFirst();
    GridModel g(6, M::Columnas, 1, 0);
    const auto fila = [&](int r, std::initializer_list<std::pair<int, std::string>> celdas) {
        for (const auto& [c, texto] : celdas)
            g.setTextMatrix(r, c, texto);
    };
    fila(1, {{M::Cpte, "EF"}, {M::Descripcion, "Caja"}, {M::AuxMedioDePago, "EF"}, {M::Importe, "100"}});
    fila(2, {{M::Cpte, "RG"}, {M::Descripcion, "Retenciones de ganancias"}, {M::AuxMedioDePago, "RG"},
             {M::Vencimiento, vence}, {M::Importe, "50"}});
    fila(3, {{M::Cpte, "CH"}, {M::AuxMedioDePago, "CH"}, {M::CodBco, "20"}, {M::Numero, "5512"}, {M::Importe, "300"}});
    fila(4, {{M::Cpte, "CH"}, {M::AuxMedioDePago, "CH"}, {M::CodBco, "20"}, {M::Serie, "C"}, {M::Numero, "5513"},
             {M::Vencimiento, vence}, {M::Importe, "200"}});
    fila(5, {{M::Cpte, "TJ"}, {M::Descripcion, "Tarjetas de credito"}, {M::AuxMedioDePago, "TJ"}, {M::CuponNro, "778"},
             {M::Cuotas, "1"}, {M::Importe, "400"}});
    std::vector<std::string> rotulos;
    for (const auto& l : comprobantes::ComprobantePrueba::pagos(g))
        rotulos.push_back(l.rotulo);
    EXPECT_EQ(rotulos, (std::vector<std::string>{"  EF Caja", "  RG Retenciones de ganancias", "  CH 20 5512",
                                                 "  CH 20 C-5513", "    vence " + vence, "  TJ Tarjetas de credito",
                                                 "    cupón 778, 1 cuota"}));
}

// A line's price is its unit's: the article's own for a blank unit or its own, ten units' for a
// bundle of ten, and the article's own for a unit it has no equivalence with (as a load may bring
// it), never nothing.
TEST_F(Prueba, ALineIsPricedInItsUnit)
{
    const struct {
        const char* unidad;
        const char* precio;
    } casos[] = {{"", "3770"}, {"UN", "3770"}, {"BL", "37700"}, {"CJ", "3770"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string("unit \"") + k.unidad + "\"");
        comprobantes::ComprobantePrueba c;
        GridModel& a = c.articulos;
        a.setTextMatrix(1, A::IdArticulo, "400003");
        a.setTextMatrix(1, A::IdUnidad, k.unidad);
        ASSERT_TRUE(c.tomaArticulo(1));
        EXPECT_EQ(a.TextMatrix(1, A::AuxPrecioSinIVA), k.precio);
    }
}

// A weighable article's second unit is its weight in the configured kilo unit, however that unit's
// name is cased; with no kilo unit configured it takes, as any article in a unit not its own, the
// article's unit. Cheese is counted in kilos, 3,1 kg each.
TEST_F(Prueba, AWeighableLinesSecondUnitFollowsTheConfiguredKiloUnit)
{
    struct Kilos {
        std::string antes = gUnidadKG;
        ~Kilos() { gUnidadKG = antes; }
    } restaura;
    const struct {
        const char* kilos;
        const char* unidad;    // the line's
        const char* segunda;   // its second unit
        double cantidad;       // in the second unit, for two of the line's
    } casos[] = {
        {"KG", "UN", "KG", 6.2},
        {"kg", "KG", "", 0},
        {"", "UN", "KG", 6.2},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string("kilo unit \"") + k.kilos + "\", line in " + k.unidad);
        gUnidadKG = k.kilos;
        comprobantes::ComprobantePrueba c;
        GridModel& a = c.articulos;
        a.setTextMatrix(1, A::IdArticulo, "400002");
        a.setTextMatrix(1, A::IdUnidad, k.unidad);
        a.setTextMatrix(1, A::Cantidad, "2");
        ASSERT_TRUE(c.tomaArticulo(1));
        EXPECT_EQ(a.TextMatrix(1, A::IdUnidad), k.unidad);
        EXPECT_EQ(a.TextMatrix(1, A::AuxIdUnidadBase), k.segunda);
        if (*k.segunda)
            EXPECT_DOUBLE_EQ(gFunciones->TextoADoble(a.TextMatrix(1, A::AuxCantidadUD)), k.cantidad);
        else
            EXPECT_EQ(a.TextMatrix(1, A::AuxCantidadUD), "");
    }
}

} // namespace
} // namespace kvo::test
