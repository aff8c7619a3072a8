// Loading a stored voucher into the entry grids, on the demo database.
#include "VouchersFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/ado/Recordset.h"
#include "data/Globales.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "platform/TextBox.h"
#include "support/DemoDatabase.h"
#include "support/LocaleScope.h"
#include "vouchers/CargaComprobante.h"

namespace kvo::test {
namespace {

namespace GA = GrillaArticulos;
namespace GT = GrillaTareas;
namespace GO = GrillaOtrosConceptos;

class CargaComprobanteTest : public VouchersFixture {
protected:
    GridModel tareas, articulos, otros;
    std::optional<ClsCmnCptes> objeto;
    ClsCmnCptes& cpte() { return *objeto; }

    void SetUp() override
    {
        VouchersFixture::SetUp();
        objeto.emplace();
        disponer("FC");
    }
    void disponer(const std::string& tc)
    {
        TextBox e1, e2, e3;
        e1.Name = "TxtEdit";
        e2.Name = "txtEdit2";
        e3.Name = "txtEdit3";
        cpte().InicializaGrids(&tareas, &articulos, &otros, &e1, &e2, &e3, cienPorLetra, tc);
    }
    void carga(const std::string& tc, const std::string& id, ParametrosCarga& p, const std::string& complemento = "0")
    {
        cpte().AsignarDatosComprobante(tc, id, complemento, tareas, articulos, otros, p);
    }
    std::string a(int fila, int col) const { return articulos.TextMatrix(fila, col); }
    double n(int fila, int col) const { return gFunciones->TextoADoble(articulos.TextMatrix(fila, col)); }
    int usadas() const
    {
        int k = 0;
        for (int r = 1; r < articulos.Rows(); ++r)
            k += !articulos.TextMatrix(r, 0).empty();
        return k;
    }
};

TEST_F(CargaComprobanteTest, TheStatementsAsWritten)
{
    namespace S = sentencias;
    EXPECT_EQ(S::lineasPorHoja("FC", "A"), "SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC='FC' AND LETRA='A' ORDER BY ID");
    const std::string ventas = S::condicionComprobante(" np", " 000900000045X ", "", false, "");
    EXPECT_EQ(ventas, " WHERE TC = 'np  ' AND IDCOMPROBANTE = '000900000045X' AND IdComplemento = 0");
    EXPECT_EQ(S::condicionComprobante("NP", "1", "2 OR 1=1", false, ""),
              " WHERE TC = 'NP  ' AND IDCOMPROBANTE = '1' AND IdComplemento = 2");
    const std::string compras = S::condicionComprobante("OC", "000200000001X", "7", true, "PR'01");
    EXPECT_EQ(compras, " WHERE TC = 'OC  ' AND IDCOMPROBANTE = '000200000001X' AND CUENTA = 'PR''01'");
    EXPECT_EQ(S::cabecera("V_", ventas), "SELECT * FROM V_MV_CPTE  with(nolock)  " + ventas + " ORDER BY ID ");
    EXPECT_EQ(S::tareas("C_", compras, " AND IdTarea <> 'X'"),
              "SELECT * FROM C_MV_CPTETAREAS  with(nolock)  " + compras + " AND IdTarea <> 'X' ORDER BY ID ");
    const std::string base = "SELECT * FROM V_MV_CPTEINSUMOS  with(nolock)  " + ventas;
    EXPECT_EQ(S::articulos("V_", ventas, "RM", true, true), base + " ORDER BY ID ");
    EXPECT_EQ(S::articulos("V_", ventas, "np", true, false), base + " ORDER BY PALLETS ");
    EXPECT_EQ(S::articulos("V_", ventas, "NP", false, false), base + " ORDER BY ID ");
    EXPECT_EQ(S::articulos("V_", ventas, "NP", true, true), base + " AND (Cantidad > Cantidadpreparada) ORDER BY PALLETS ");
    EXPECT_EQ(S::articulos("V_", ventas, "NP", false, true), base + " AND (Cantidad > Cantidadpreparada) ORDER BY ID");
    EXPECT_EQ(S::otrosConceptos("V_", ventas),
              "SELECT * FROM V_MV_CPTE_Observ  with(nolock)  " + ventas + " AND TIPO_OBS ='OC'  ORDER BY ID ");
    // The queries of every line bind their values.
    auto valores = [](const Consulta& c) {
        std::vector<std::string> v;
        for (const Variant& x : c.valores)
            v.push_back(x.toText());
        return v;
    };
    const Consulta pedido = S::pendienteComprobante("NP", " 000900000001X", "100001");
    EXPECT_EQ(pedido.texto, "SELECT SUM(CANTIDAD) AS CANTIDAD FROM VT_V_MV_CPTEINSUMOS_UDART WHERE (TC = ?) AND "
                            "IDCOMPROBANTE = ? AND IDARTICULO = ?");
    EXPECT_EQ(valores(pedido), (std::vector<std::string>{"NP", "000900000001X", "100001"}));
    const Consulta movido = S::pendienteMovido("NP", "000900000001X", "100001");
    EXPECT_EQ(movido.texto, "SELECT SUM(CANTIDAD) AS CANTIDAD FROM VT_V_MV_Stock_Cons WHERE (TC = ?) AND IDCOMPROBANTE = ? "
                            "AND IDARTICULO = ?");
    EXPECT_EQ(valores(movido), (std::vector<std::string>{"NP", "000900000001X", "100001"}));
    const Consulta aplicado = S::aplicado("000900000311X", "O'100");
    EXPECT_EQ(aplicado.texto, "SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE (TCO_ORIGEN = 'RM' or "
                              "TCO_ORIGEN = 'NP') AND IDCOMPROBANTEORIGEN = ? AND IDARTICULO = ?");
    EXPECT_EQ(valores(aplicado), (std::vector<std::string>{"000900000311X", "O'100"}));
    const Consulta lista = S::listaConIva("100001", "1");
    EXPECT_EQ(lista.texto, "SELECT CONIVA FROM  VT_MA_PRECIOS_ARTICULOS WHERE IDARTICULO = ? AND IDLISTA = ? AND "
                           "TIPOLISTA = 'V'");
    EXPECT_EQ(valores(lista), (std::vector<std::string>{"100001", "1   "}));
}

TEST_F(CargaComprobanteTest, WhatIsStillToDeliverOfAnArticle)
{
    EXPECT_EQ(cpte().CantRepartoPend("NP", "000900000001X", "100001"), 8.0);   // 14 on two lines, 6 moved
    EXPECT_EQ(cpte().CantRepartoPend("NP", "000900000001X", " 100002 "), 0.0);
    EXPECT_EQ(cpte().CantRepartoPend("NP", "000900000001X", "100099"), 0.0);
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IdArticulo, Cantidad, Tc_Origen, IdComprobante_Origen) "
         "VALUES ('RM', '000900000402X', '100001', -20, 'NP', '000900000001X')");
    EXPECT_EQ(cpte().CantRepartoPend("NP", "000900000001X", "100001"), 0.0);
}

TEST_F(CargaComprobanteTest, AnOrderLongerThanTheInvoiceSheetIsWarnedAndCut)
{
    const struct {
        const char* id;
        int cargadas;
        const char* aviso;   // nullptr: no message
    } casos[] = {
        {"000900000045X", 20, "Recuerde que para facturar este pedido completo necesita 3 Hojas (El sistema tiene "
                              "configurado 20 por hoja)"},
        {"000900000040X", 20, "necesita 2 Hojas"},
        {"000900000020X", 20, nullptr},
    };
    for (const auto& c : casos) {
        disponer("FC");
        cpte().NPP_Cliente = "viejo";
        ado::Recordset cabecera;
        gDB->AbrirRecordset(std::string("SELECT * FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '") + c.id + "'",
                            cabecera);
        ParametrosCarga p;
        p.LrcsCpte = &cabecera;
        p.CpteDestino = "FC";
        if (c.aviso)
            user_->expectMessage(c.aviso);
        carga("NP", c.id, p);
        EXPECT_EQ(usadas(), c.cargadas) << c.id;
        EXPECT_EQ(p.LetraDestino, "A");
        EXPECT_EQ(cpte().NPP_Cliente, c.aviso ? "CL0002" : "") << c.id;
        EXPECT_EQ(cpte().NPP_IDCpte, c.aviso ? c.id : "") << c.id;
        // The header comes back as the source's.
        EXPECT_EQ(gFunciones->ValorCampo(cabecera.Fields("IDCOMPROBANTE").Value()).toText(), c.id);
        if (c.aviso) {
            EXPECT_EQ(articulos.Rows(), 23) << c.id;   // the row added for the 21st line and the closing row
            EXPECT_EQ(a(21, 0), "");
        }
    }
}

TEST_F(CargaComprobanteTest, ACutLoadAlwaysSaysSoAndWithoutALimitEverythingLoads)
{
    exec("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('RM', 'X', 20)");
    ParametrosCarga p;
    p.CpteDestino = "RM";
    p.LetraDestino = "X";
    user_->expectMessage("Se cargaron 20 de los 45 renglones del comprobante; quedaron 25 sin cargar");
    carga("NP", "000900000045X", p);
    EXPECT_EQ(usadas(), 20);
    EXPECT_EQ(cpte().NPP_Cliente, "");

    // Letter B has no limit.
    disponer("FC");
    ParametrosCarga b;
    b.CpteDestino = "FC";
    b.LetraDestino = "B";
    carga("NP", "000900000045X", b);
    EXPECT_EQ(usadas(), 45);
    EXPECT_EQ(articulos.Rows(), 47);
    EXPECT_EQ(b.LetraDestino, "B");
}

TEST_F(CargaComprobanteTest, TasksAndOtherConceptsOfTheSource)
{
    ParametrosCarga p;
    carga("NP", "000900000001X", p);
    EXPECT_EQ(tareas.Rows(), 4);
    EXPECT_EQ(tareas.TextMatrix(1, GT::IdTarea), "INST");
    EXPECT_EQ(tareas.TextMatrix(1, GT::CodigoOriginal), "INST");
    EXPECT_EQ(tareas.TextMatrix(1, GT::HorasEstimadas), "01:30");
    EXPECT_EQ(tareas.TextMatrix(1, GT::ValorHora), regional("10.00"));
    EXPECT_EQ(tareas.TextMatrix(1, GT::Total), regional("15.00"));
    EXPECT_EQ(tareas.TextMatrix(1, GT::AuxObservAdic), "Sábado por la mañana");
    EXPECT_EQ(tareas.TextMatrix(1, GT::Prioridad), "2");
    EXPECT_EQ(tareas.TextMatrix(1, GT::Usuario), "7");
    EXPECT_EQ(tareas.TextMatrix(2, GT::Prioridad), "0");
    EXPECT_EQ(tareas.TextMatrix(2, GT::HorasEstimadas), "00:30");
    EXPECT_EQ(otros.Rows(), 3);
    EXPECT_EQ(otros.TextMatrix(1, GO::OCDescripcion), "Seguro de la carga");
    EXPECT_EQ(otros.TextMatrix(1, GO::OCImporte), regional("1210.00"));
    EXPECT_EQ(otros.TextMatrix(1, GO::OCImporteSinIva), regional("1000.00"));
    EXPECT_EQ(otros.TextMatrix(1, GO::Cuenta), "");
    EXPECT_EQ(p.IdRepartoRM, -1);

    // In the header's exchange rate.
    exec("UPDATE V_MV_CPTE SET Cotizacion = 350 WHERE IDCOMPROBANTE = '000900000001X'");
    disponer("FC");
    ParametrosCarga m;
    m.ConvertirMoneda = true;
    carga("NP", "000900000001X", m);
    EXPECT_EQ(tareas.TextMatrix(1, GT::ValorHora), regional("3500.00"));
}

// A server may hand the task's minutes as a text: a text that is a number loads as that number;
// any other text is an error of the row, never read as the number it starts with.
TEST_F(CargaComprobanteTest, MinutesHandedAsATextLoadAsTheirNumber)
{
    // A column without a numeric type keeps the text as given.
    exec("ALTER TABLE V_MV_CPTETAREAS DROP COLUMN Horas");
    exec("ALTER TABLE V_MV_CPTETAREAS ADD COLUMN Horas TEXT");
    struct Caso { const char* horas; const char* vistas; };
    for (const Caso& c : {Caso{" 030 ", "00:30"}, Caso{"1h30", ""}, Caso{"45 min", ""}, Caso{"abc", ""}, Caso{"", ""}}) {
        SCOPED_TRACE(std::string("'") + c.horas + "'");
        exec("UPDATE V_MV_CPTETAREAS SET Horas = CASE IdTarea WHEN 'INST' THEN '90' ELSE '" + std::string(c.horas)
             + "' END");
        ASSERT_EQ(columnOf("SELECT typeof(Horas) FROM V_MV_CPTETAREAS WHERE IdTarea = 'INST'"),
                  (std::vector<std::string>{"text"}));
        const bool numero = *c.vistas != 0;
        if (!numero)
            user_->expectMessage("No coinciden los tipos", mb::Ignore);
        disponer("FC");
        const size_t antes = user_->shown().size();
        ParametrosCarga p;
        carga("NP", "000900000001X", p);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(user_->shown().size() - antes, numero ? 0u : 1u);
        EXPECT_EQ(tareas.TextMatrix(1, GT::HorasEstimadas), "01:30");
        EXPECT_EQ(tareas.TextMatrix(2, GT::HorasEstimadas), c.vistas);
    }
}

// One source voucher of one article line of 10 (3 prepared, 20 in the base unit of 12 per box),
// of which 6 boxes moved in stock and 7 went into vouchers made from it.
class CasosCantidadTest : public CargaComprobanteTest {
protected:
    void fuente(const std::string& tc, const char* reparto, const std::string& id = "000700000001X")
    {
        exec("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, CUENTA, IdReparto, Cotizacion, "
             "CondicionIva) VALUES ('" + tc + "', '" + id + "', '0007', '00000001', 'X', 'CL0001', " + reparto +
             ", 3.5, 1)");
        exec("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, Secuencia, IdArticulo, Descripcion, IdUnidad, "
             "Cantidad, CANTIDADPREPARADA, IdUnidadBase, CantidadUd, Equiv_UDBase, Importe, Importe_S_IVA, Costo, "
             "Impuestos, Total, Exento, IdLista) VALUES ('" + tc + "', '" + id + "', 1, '100001', 'Aceite', 'CJ', 10, "
             "3, 'UN', 20, 12, 10, 8, 5, 1, 100, 0, '0001')");
        exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IdArticulo, IdUnidad, Cantidad, Tc_Origen, "
             "IdComprobante_Origen) VALUES ('RM', '000700000002X', '100001', 'CJ', -6, '" + tc + "', '" + id + "')");
        exec("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, TCORIGEN, COMPROBANTEORIGEN) "
             "VALUES ('FC', '000700000003A', '0007', '00000003', 'A', 'NP', '" + id + "')");
        exec("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IdArticulo, Cantidad) VALUES "
             "('FC', '000700000003A', '100001', 7)");
    }
};

TEST_F(CasosCantidadTest, TheOpenQuantityOfEachCase)
{
    const struct {
        const char* caso;
        const char* tc;
        const char* reparto;
        const char* parcial;   // EntregaParcialRemito
        const char* descarga;  // DescargaStockRemitos
        double cantidad;       // column 7
    } casos[] = {
        {"A", "NP", "-1", "SI", "NO", 4},   {"A sin clave", "RM", "-1", nullptr, "NO", 4},
        {"B", "NP", "5", "SI", "NO", 3},    {"B Null", "NP", "NULL", "SI", "NO", 3},
        {"C", "FC", "-1", "NO", "NO", 4},   {"D", "FC", "2", "NO", "NO", 10},
        {"E", "PR", "-1", "SI", "SI", 4},   {"F", "PR", "0", "SI", "NO", 7},
        {"G", "PR", "5", "SI", "NO", 10},   {"G Null", "PR", "NULL", "SI", "SI", 10},
    };
    for (const auto& c : casos) {
        SetUp();
        config("EntregaParcialRemito", c.parcial);
        config("DescargaStockRemitos", c.descarga);
        fuente(c.tc, c.reparto);
        ParametrosCarga p;
        carga(c.tc, "000700000001X", p);
        EXPECT_EQ(n(1, GA::Cantidad), c.cantidad) << c.caso;
        EXPECT_EQ(n(1, GA::AuxRestoPorAplicar), c.cantidad) << c.caso;
        // The base-unit quantity follows the part loaded; the coefficient is the unit's.
        EXPECT_EQ(n(1, GA::CantidadEquiv), 2 * c.cantidad) << c.caso;
        EXPECT_EQ(a(1, GA::AuxCoeficiente), "12") << c.caso;
        TearDown();
    }
    SetUp();
}

TEST_F(CasosCantidadTest, ANegativeLoadCarriesTheOpenQuantityWithItsSignReversed)
{
    fuente("NP", "-1");
    ParametrosCarga p;
    p.IdRepartoRM = -98;
    carga("NP", "000700000001X", p);
    EXPECT_EQ(n(1, GA::Cantidad), -4);
    EXPECT_EQ(n(1, GA::AuxRestoPorAplicar), 4);
    EXPECT_EQ(p.IdRepartoRM, -1);
}

TEST_F(CasosCantidadTest, AmountsInTheExchangeRateAndTheVatIncludedPrice)
{
    fuente("PR", "5");
    exec("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'CONDIVA'");
    exec("UPDATE V_MV_CPTE SET CondicionIva = 3 WHERE TC = 'PR'");
    ParametrosCarga p;
    p.ConvertirMoneda = true;
    carga("PR", "000700000001X", p);
    EXPECT_EQ(n(1, GA::ArtImporte), 35);
    EXPECT_EQ(n(1, GA::AuxPrecioConIVA), 35);
    EXPECT_EQ(a(1, GA::AuxListaConIVA), "");   // never looked up when converting
    EXPECT_EQ(a(1, GA::EnComodato), "0");
    EXPECT_EQ(a(1, GA::AuxSucNroLetraOrigen), "000700000001X");
    // The master's flags, read by the exact code.
    EXPECT_EQ(a(1, GA::AuxCodigoBarra), "7790102000017");
    EXPECT_EQ(a(1, GA::AuxPideSerie), "0");
    EXPECT_EQ(a(1, GA::AuxTipoCoeficiente), "*");
    EXPECT_EQ(n(1, GA::AuxCosto), 17.5);
    EXPECT_EQ(n(1, GA::Total), 350);
    EXPECT_EQ(n(1, GA::ITC), 0);   // a Null fuel tax is 0 before the product
    EXPECT_EQ(n(1, GA::TotalConImpuestos), 350 + 10 * 3.5);
}

// The settings a load reads hold for each of its lines, and the next load reads them again.
TEST_F(CasosCantidadTest, TheDepositAndTheVatIncludedPriceOfEveryLineFollowTheSettingsOfTheLoad)
{
    fuente("PR", "5");
    exec("UPDATE V_MV_CPTEINSUMOS SET IdDeposito = '2' WHERE TC = 'PR'");
    exec("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, Secuencia, IdArticulo, Descripcion, IdUnidad, Cantidad, "
         "Importe, Exento, IdDeposito) VALUES ('PR', '000700000001X', 2, '100002', 'Yerba', 'UN', 1, 20, 0, '3'), "
         "('PR', '000700000001X', 3, '100003', 'Sal', 'UN', 1, 30, 1, '4')");
    exec("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'CONDIVA'");
    exec("UPDATE V_MV_CPTE SET CondicionIva = 3 WHERE TC = 'PR'");
    config("PideDepositoEnCptes", "SI");
    ParametrosCarga p;
    carga("PR", "000700000001X", p);
    ASSERT_EQ(usadas(), 3);
    const std::vector<std::string> depositos = {a(1, GA::IdDepositoArt), a(2, GA::IdDepositoArt), a(3, GA::IdDepositoArt)};
    EXPECT_EQ(depositos, (std::vector<std::string>{"2", "3", "4"}));
    const std::vector<std::string> conIva = {a(1, GA::AuxPrecioConIVA), a(2, GA::AuxPrecioConIVA), a(3, GA::AuxPrecioConIVA)};
    EXPECT_EQ(conIva, (std::vector<std::string>{"10", "20", ""}));   // the exempt line has none

    config("PideDepositoEnCptes", "NO");
    exec("UPDATE V_MV_CPTE SET CondicionIva = 1 WHERE TC = 'PR'");
    disponer("FC");
    carga("PR", "000700000001X", p);
    ASSERT_EQ(usadas(), 3);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(a(r, GA::IdDepositoArt), "") << r;
        EXPECT_EQ(a(r, GA::AuxPrecioConIVA), "") << r;
    }
    EXPECT_TRUE(user_->shown().empty());
}

// A server may hand the master's flags as texts: the engine's own true (-1), any other number but
// 0, and the words the program writes for yes are set; the rest is not.
TEST_F(CasosCantidadTest, TheMastersFlagsHandedAsTexts)
{
    fuente("PR", "5");
    exec("ALTER TABLE V_MA_ARTICULOS DROP COLUMN PESABLE");
    exec("ALTER TABLE V_MA_ARTICULOS ADD COLUMN PESABLE TEXT");
    struct Caso { const char* texto; const char* visto; };
    for (const Caso& c : {Caso{"-1", "-1"}, Caso{" -1 ", "-1"}, Caso{"2", "-1"}, Caso{"0.5", "-1"}, Caso{"S", "-1"},
                          Caso{"Verdadero", "-1"}, Caso{"0", "0"}, Caso{"N", "0"}, Caso{"no", "0"}, Caso{"", "0"}}) {
        SCOPED_TRACE(std::string("'") + c.texto + "'");
        exec("UPDATE V_MA_ARTICULOS SET PESABLE = '" + std::string(c.texto) + "' WHERE IDARTICULO = '100001'");
        ASSERT_EQ(columnOf("SELECT typeof(PESABLE) FROM V_MA_ARTICULOS WHERE IDARTICULO = '100001'"),
                  (std::vector<std::string>{"text"}));
        disponer("FC");
        ParametrosCarga p;
        carga("PR", "000700000001X", p);
        EXPECT_EQ(a(1, GA::AuxPesable), c.visto);
    }
    EXPECT_TRUE(user_->shown().empty());
}

TEST_F(CasosCantidadTest, AVatIncludedListTakesTheFinalTotalAndTheMasterIsReadByItsExactCode)
{
    fuente("PR", "5");
    exec("UPDATE V_MV_CPTEINSUMOS SET Importe_S_IVA = 10, Total = 100, TotalFinal = 121 WHERE TC = 'PR'");
    // A line of quantity 0, and one whose code is another article's barcode.
    exec("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, Secuencia, IdArticulo, Descripcion, IdUnidad, Cantidad, "
         "Importe, Importe_S_IVA, Total, TotalFinal, IdLista) VALUES "
         "('PR', '000700000001X', 2, '100002', 'Aceite', 'UN', 0, 10, 10, 0, 5, '0001'), "
         "('PR', '000700000001X', 3, '7790102000017', 'Aceite', 'UN', 1, 10, 10, 10, 10, '0001')");
    ParametrosCarga p;
    carga("PR", "000700000001X", p);
    EXPECT_EQ(a(1, GA::AuxListaConIVA), "-1");
    EXPECT_EQ(n(1, GA::Total), 121);
    EXPECT_EQ(a(1, GA::ArtImporte), regional("12.10"));
    EXPECT_EQ(n(2, GA::Total), 5);
    EXPECT_EQ(a(2, GA::ArtImporte), "10");
    EXPECT_EQ(a(3, GA::AuxListaConIVA), "0");
    EXPECT_EQ(a(3, GA::AuxCodigoBarra), "");
    EXPECT_EQ(a(3, GA::AuxPideSerie), "");
    EXPECT_TRUE(user_->shown().empty());
}

TEST_F(CargaComprobanteTest, RepeatedLinesOfAnArticleCarryTogetherWhatIsOpen)
{
    ParametrosCarga p;
    carga("NP", "000900000001X", p);
    ASSERT_EQ(usadas(), 3);
    EXPECT_EQ(a(1, 0), "100001");
    EXPECT_EQ(n(1, GA::Cantidad), 8);   // 14 ordered on two lines, 6 delivered
    EXPECT_EQ(n(2, GA::Cantidad), 0);   // all delivered
    EXPECT_EQ(a(3, 0), "100001");
    EXPECT_EQ(n(3, GA::Cantidad), 0);
    EXPECT_EQ(n(3, GA::AuxRestoPorAplicar), 0);
    EXPECT_EQ(a(1, GA::AuxListaConIVA), "-1");
    EXPECT_EQ(a(1, GA::IdListaPrecioArticulo), "0001");
    EXPECT_EQ(a(1, GA::AuxTasaIVA), "21");
}

TEST_F(CargaComprobanteTest, ADeliveryNoteKeepsItsNegativeLineAnOrderDoesNot)
{
    ParametrosCarga p;
    carga("RM", "000900000311X", p);
    EXPECT_EQ(n(1, GA::Cantidad), 7);   // 12 less 5 delivered from it
    EXPECT_EQ(a(1, GA::AuxNroLote), "L-0311");
    EXPECT_EQ(n(2, GA::Cantidad), -3);
    EXPECT_EQ(p.IdRepartoRM, 0);

    exec("UPDATE V_MV_CPTE SET TC = 'NP' WHERE IDCOMPROBANTE = '000900000311X'");
    exec("UPDATE V_MV_CPTEINSUMOS SET TC = 'NP' WHERE IDCOMPROBANTE = '000900000311X'");
    disponer("FC");
    ParametrosCarga q;
    carga("NP", "000900000311X", q);
    EXPECT_EQ(n(2, GA::Cantidad), 0);
    EXPECT_EQ(a(1, GA::AuxNroLote), "");   // an order carries no lots
}

TEST_F(CargaComprobanteTest, APurchaseOrderIsReadByItsSupplier)
{
    ParametrosCarga p;
    p.Compras = true;
    p.Proveedor = "PR0001";
    p.IdRepartoRM = 9;
    carga("OC", "000200000001X", p, "");
    ASSERT_EQ(usadas(), 2);
    EXPECT_EQ(a(1, GA::AuxCoeficiente), "12");   // a box of 12
    EXPECT_EQ(a(2, GA::AuxCoeficiente), "1");
    EXPECT_EQ(a(1, GA::AuxCodigoArtProveedor), "EP-2959");
    EXPECT_EQ(n(1, GA::AuxPrecioLista), 1601.71);
    EXPECT_EQ(n(1, GA::Cantidad), 10);
    // Sales-only columns stay as they were; the caller's delivery state too.
    EXPECT_EQ(a(1, GA::EnComodato), "");
    EXPECT_EQ(a(1, GA::AuxTasaIVA), "");
    EXPECT_EQ(p.IdRepartoRM, 9);

    disponer("FC");
    p.Proveedor = "PR0002";
    carga("OC", "000200000001X", p);
    EXPECT_EQ(usadas(), 0);
    EXPECT_EQ(articulos.Rows(), 2);
}

TEST_F(CargaComprobanteTest, LumberLinesOfTheSameMeasuresFoldIntoOne)
{
    gMaderera = true;
    ParametrosCarga p;
    carga("NP", "000900000050X", p);
    ASSERT_EQ(usadas(), 2);
    EXPECT_EQ(n(1, GA::Cantidad), 4);
    EXPECT_EQ(n(1, GA::AuxCoeficiente), 2.75);
    EXPECT_EQ(n(1, GA::LargoAnt), 2.75);
    EXPECT_EQ(n(1, GA::Total), 5200);
    EXPECT_EQ(n(1, GA::ArtImporte), 1300);
    EXPECT_EQ(a(1, GA::PideMedidas), "1");
    EXPECT_EQ(a(1, GA::Espesor), "1");
    EXPECT_EQ(n(1, GA::Importe_Ud), 390);
    // A beam is not sold by strips: its length cell is written white.
    EXPECT_EQ(a(2, 0), "MAD-0002");
    EXPECT_EQ(articulos.CellForeColor(2, GA::AuxCoeficiente), OleColor(16777215));
    EXPECT_EQ(articulos.Rows(), 4);
}

TEST_F(CargaComprobanteTest, ANullQuantityIsReportedAndTheLoadGoesOnOrStops)
{
    exec("UPDATE V_MV_CPTEINSUMOS SET Cantidad = NULL WHERE IDCOMPROBANTE = '000900000020X' AND Secuencia = 2");
    ado::Recordset cabecera;
    ParametrosCarga p;
    p.LrcsCpte = &cabecera;
    user_->expectMessage("", mb::Ignore);
    carga("NP", "000900000020X", p);
    EXPECT_EQ(usadas(), 20);
    EXPECT_NE(user_->shown().back().title.find("AsignarDatosPresupuesto"), std::string::npos);
    EXPECT_EQ(cabecera.State(), ado::adStateOpen);

    disponer("FC");
    ado::Recordset otra;
    ParametrosCarga q;
    q.LrcsCpte = &otra;
    user_->expectMessage("", mb::Abort);
    carga("NP", "000900000020X", q);
    EXPECT_EQ(usadas(), 1);   // left at the second line's quantity, before any of its cells
    EXPECT_EQ(otra.State(), ado::adStateClosed);
}

} // namespace
} // namespace kvo::test

namespace kvo::test {
namespace {

// What is open of an article is counted in its own unit on both sides, whatever unit each order
// line and each delivery is in, and each loaded line offers its part in the line's own unit.
TEST_F(CargaComprobanteTest, WhatIsOpenIsCountedInTheArticlesUnitAndOfferedInTheLines)
{
    // 10 units and a box of a dozen ordered, 6 units delivered: 16 units open.
    exec("UPDATE V_MV_CPTEINSUMOS SET IdUnidad = 'CJ', Cantidad = 1 WHERE TC = 'NP' AND IDCOMPROBANTE = "
         "'000900000001X' AND Secuencia = 3");
    EXPECT_EQ(cpte().CantRepartoPend("NP", "000900000001X", "100001"), 16.0);
    ParametrosCarga p;
    carga("NP", "000900000001X", p);
    EXPECT_EQ(n(1, GA::Cantidad), 10);
    EXPECT_EQ(a(3, GA::IdUnidad), "CJ");
    EXPECT_EQ(n(3, GA::Cantidad), 0.5);   // the six units left of the box
    // A box delivered is a dozen units of it.
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IdArticulo, IdUnidad, Cantidad, Tc_Origen, IdComprobante_Origen) "
         "VALUES ('RM', '000900000402X', '100001', 'CJ', -1, 'NP', '000900000001X')");
    EXPECT_EQ(cpte().CantRepartoPend("NP", "000900000001X", "100001"), 4.0);
    disponer("FC");
    ParametrosCarga q;
    carga("NP", "000900000001X", q);
    EXPECT_EQ(n(1, GA::Cantidad), 4);
    EXPECT_EQ(n(3, GA::Cantidad), 0);
}

} // namespace
} // namespace kvo::test

namespace kvo::test {
namespace {

// Each line's unit is counted in the article's own, whichever way its equivalence is written, in
// any case of letters, or as its own when it has none: the order's first line in units takes 10 of
// what is open and the third line, in the unit of each case, what is left.
TEST_F(CargaComprobanteTest, EachLinesUnitCountsWhatIsOpenInTheArticlesUnit)
{
    const struct {
        const char* unidad;
        const char* cantidad;
        double tercera;
    } casos[] = {
        {"UN", "8", 2},          // the article's own unit
        {"CJ", "1", 0.5},        // a box of 12 (written box to unit): 6 of its 12 units left
        {"BL", "1", 0.75},       // a bundle of 24: 18 left
        {"KG", "8.3", 3.32},     // 10 units of 0.83 kg (written unit to kg): 4 units left
        {"kg", "8.3", 3.32},     // the same in small letters
        {"XX", "8", 2},          // a unit without equivalence counts as the article's
        {"", "8", 2},            // so does none
    };
    // The article's own unit holds one of it, whatever an equivalence of it to itself says.
    exec("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES ('100001', 'UN', 'UN', 2)");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unidad);
        exec(std::string("UPDATE V_MV_CPTEINSUMOS SET IdUnidad = '") + c.unidad + "', Cantidad = " + c.cantidad +
             " WHERE TC = 'NP' AND IDCOMPROBANTE = '000900000001X' AND Secuencia = 3");
        disponer("FC");
        ParametrosCarga p;
        carga("NP", "000900000001X", p);
        EXPECT_EQ(a(1, GA::IdUnidad), "UN");
        EXPECT_EQ(n(1, GA::Cantidad), 10);
        EXPECT_EQ(a(3, GA::IdUnidad), c.unidad);
        EXPECT_NEAR(n(3, GA::Cantidad), c.tercera, 1e-9);
    }
}

// The load reads every line's unit factor in one statement that restates the units view arm by arm:
// for each line it gives what the view gives, whatever the unit.
TEST_F(CargaComprobanteTest, TheLoadsOneStatementOfUnitsReadsWhatTheUnitsViewReads)
{
    exec("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES ('100001', 'UN', 'UN', 2)");
    for (const char* unidad : {"UN", "CJ", "BL", "KG", "kg", "XX", ""}) {
        SCOPED_TRACE(unidad);
        exec(std::string("UPDATE V_MV_CPTEINSUMOS SET IdUnidad = '") + unidad +
             "' WHERE TC = 'NP' AND IDCOMPROBANTE = '000900000001X' AND Secuencia = 3");
        ado::Recordset rs;
        gDB->AbrirRecordset(
            sentencias::unidadesDeLasLineas("V_", " WHERE TC = 'NP' AND IDCOMPROBANTE = '000900000001X'"), rs);
        int lineas = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++lineas) {
            const std::string articulo = rs.Fields("IdArticulo").Value().toText();
            const std::string unidadLinea = rs.Fields("IdUnidad").Value().toText();
            EXPECT_DOUBLE_EQ(UnidadesLeidas(rs.Fields("Factor").Value()), UnidadesDelArticulo(articulo, unidadLinea))
                << articulo << " " << unidadLinea;
        }
        gDB->CierraRecordset(rs);
        EXPECT_GE(lineas, 3);
    }
}

} // namespace
} // namespace kvo::test
