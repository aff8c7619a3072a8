// Seeded random sequences of stock vouchers whose lines are in the articles' units and in others (a
// box of 12, bundles of 24, 10 and 8), typed or loaded from the supplier's order, going out, coming
// in and coming back, and vouchers posted again. After each step every balance by unit is the sum of
// the movements in that unit, the article's total the sum of what they hold of the article's unit,
// each movement's second unit what its line holds of the article's unit and its cost the cost of
// one of its units, and each voucher's entry the cost of what it moved.
#include "HostFixture.h"
#include "StockAzar.h"
#include "cmncptes/ClsCmnCptes.h"
#include "comprobantes/CargaDemo.h"
#include "comprobantes/ComprobantePrueba.h"
#include "comprobantes/GrabaStock.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "platform/GrillasComprobante.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

struct Unidad {
    const char* codigo;
    int enArticulo;   // what one of it holds of the article's unit
};
struct Articulo {
    const char* codigo;
    double costo;     // the master's, of one of the article's unit
    std::vector<Unidad> unidades;
};
// The demo's equivalences, as the test knows them.
const Articulo kArticulos[] = {
    {"100001", 1601.71, {{"UN", 1}, {"CJ", 12}, {"BL", 24}}},
    {"100049", 2701.41, {{"UN", 1}, {"BL", 10}}},
    {"100073", 1747.05, {{"UN", 1}, {"BL", 8}}},
};
// The supplier's order: 10 boxes of 100001 at 19.220,52 each, 24 units of 100002 at 2.519,47.
const char* const kOrden = "000200000001X";

struct Tipo {
    const char* tc;
    int signo;
    bool asiento;
};
const Tipo kTipos[] = {{"RM", -1, true}, {"IR", 1, true}, {"AJP", 1, true}, {"NC", 1, false}};

// A movement as stored: article|quantity|unit|second quantity|second unit|cost.
std::string movimiento(const std::string& articulo, double cantidad, const std::string& unidad, double segunda,
                       double costo, const char* unidadSegunda = "UN")
{
    char texto[160];
    std::snprintf(texto, sizeof texto, "%s|%g|%s|%g|%s|%.2f", articulo.c_str(), cantidad, unidad.c_str(), segunda,
                  unidadSegunda, costo);
    return texto;
}

class SaldosUnidades : public HostAdmin {
protected:
    using V = std::vector<std::string>;
    using Saldos = std::map<std::string, double>;

    static Saldos lee(const std::string& sql)
    {
        Saldos s;
        for (const std::string& fila : column(sql)) {
            const size_t igual = fila.rfind('=');
            s[fila.substr(0, igual)] = std::stod(fila.substr(igual + 1));
        }
        return s;
    }
    // Balances by "article|warehouse|unit", and the articles' totals by "article".
    static Saldos porUnidad()
    {
        return lee("SELECT TRIM(IDARTICULO) || '|' || TRIM(IDDEPOSITO) || '|' || UPPER(TRIM(EQUIVALENCIA)) || '=' || "
                   "printf('%.4f', STOCK) FROM STK_SALDOS_UNIDADES");
    }
    static Saldos totales()
    {
        return lee("SELECT TRIM(IDARTICULO) || '=' || printf('%.4f', STOCK) FROM STK_SALDOS_ARTICULOS");
    }
    static V movimientosDe(const std::string& tc, const std::string& id)
    {
        return column("SELECT TRIM(IdArticulo) || '|' || printf('%g', Cantidad) || '|' || UPPER(TRIM(IdUnidad)) || '|' || "
                      "printf('%g', CantidadUD) || '|' || TRIM(IdUnidadBase) || '|' || printf('%.2f', Costo) FROM "
                      "V_MV_STOCK WHERE TC = '" + tc + "' AND IDCOMPROBANTE = '" + id + "' ORDER BY Secuencia");
    }
    // What the voucher's entry debits and credits, and the cost of what its movements moved.
    static V asientoYCosto(const std::string& tc, const std::string& id)
    {
        return column("SELECT printf('%.2f', IFNULL(SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe END), 0)) || '/' || "
                      "printf('%.2f', IFNULL(SUM(CASE WHEN [DEBE-HABER] = 'H' THEN Importe END), 0)) || '/' || "
                      "(SELECT printf('%.2f', SUM(ABS(Cantidad) * Costo)) FROM V_MV_STOCK WHERE TC = '" + tc +
                      "' AND IDCOMPROBANTE = '" + id + "') FROM MV_ASIENTOS WHERE TC = '" + tc + "' AND SUCURSAL = '" +
                      id.substr(0, 4) + "' AND NUMERO = '" + id.substr(4, 8) + "' AND LETRA = '" + id.substr(12) + "'");
    }

    struct Posteado {
        std::shared_ptr<comprobantes::ComprobantePrueba> comprobante;
        comprobantes::PedidoStock pedido;
        std::string id;
        bool asiento;
        V movimientos;
    };

    void verifica(const Saldos& unidades, const Saldos& articulos, const std::vector<Posteado>& posteados)
    {
        const auto igual = [](const Saldos& a, const Saldos& b, const char* que) {
            Saldos claves = a;
            claves.insert(b.begin(), b.end());
            for (const auto& [k, q] : claves) {
                (void)q;
                const double x = a.count(k) ? a.at(k) : 0, y = b.count(k) ? b.at(k) : 0;
                EXPECT_NEAR(x, y, 0.00005) << que << " " << k;
            }
        };
        igual(porUnidad(), unidades, "saldo por unidad");
        igual(totales(), articulos, "total del artículo");
        for (const Posteado& p : posteados) {
            SCOPED_TRACE(p.pedido.tc + " " + p.id);
            EXPECT_EQ(movimientosDe(p.pedido.tc, p.id), p.movimientos);
            const V a = asientoYCosto(p.pedido.tc, p.id);
            ASSERT_EQ(a.size(), 1u);
            const std::string costo = a[0].substr(a[0].rfind('/') + 1);
            EXPECT_EQ(a[0], p.asiento ? costo + "/" + costo + "/" + costo : "0.00/0.00/" + costo);
        }
    }
};

TEST_F(SaldosUnidades, RandomVouchersInOtherUnitsKeepEveryBalanceInItsUnit)
{
    for (unsigned semilla : stock_azar::semillas({11, 12, 13})) {
        SCOPED_TRACE(stock_azar::trazaSemilla(semilla));
        HostAdmin::TearDown();
        HostAdmin::SetUp();
        std::mt19937 azar(semilla);
        const auto hasta = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar); };
        Saldos unidades = porUnidad(), articulos = totales();
        std::vector<Posteado> posteados;
        int numero = 200;
        for (int paso = 0; paso < 16 && !HasFailure(); ++paso) {
            const int que = hasta(6);
            // A voucher already posted, at random: refused, nothing moves.
            if (que == 0) {
                if (posteados.empty())
                    continue;
                const Posteado& antes = posteados[hasta(static_cast<int>(posteados.size()))];
                SCOPED_TRACE("paso " + std::to_string(paso) + ": " + antes.pedido.tc + " " + antes.id + " otra vez");
                ui_.expectMessage("El comprobante " + antes.pedido.tc + " " + antes.id + " ya tiene grabado su stock");
                ClsCmnCptes cmn;
                EXPECT_FALSE(comprobantes::grabaStock(cmn, antes.comprobante->articulos, antes.pedido).grabado);
                ASSERT_TRUE(ui_.allAnswered());
                verifica(unidades, articulos, posteados);
                continue;
            }
            auto c = std::make_shared<comprobantes::ComprobantePrueba>();
            c->vacia();
            GridModel& g = c->articulos;
            const bool cargada = que == 1;
            const Tipo& tipo = cargada ? kTipos[1] : kTipos[hasta(std::size(kTipos))];
            SCOPED_TRACE("paso " + std::to_string(paso) + ": " + tipo.tc + (cargada ? " de la orden" : ""));
            V esperados;
            Saldos cambioUnidades, cambioArticulos;
            const auto anota = [&](const std::string& articulo, double cantidad, const std::string& unidad,
                                   int enArticulo, double costo) {
                esperados.push_back(movimiento(articulo, cantidad, unidad, cantidad * enArticulo, costo));
                cambioUnidades[articulo + "|1|" + unidad] += cantidad;
                cambioArticulos[articulo] += cantidad * enArticulo;
            };
            if (cargada) {
                // The order loaded, and a random part of each of its lines received.
                comprobantes::OrigenCarga o;
                o.tc = "OC";
                o.id = kOrden;
                o.proveedor = "PR0001";
                o.compras = true;
                o.destino = "IR";
                comprobantes::CargaDemo::cargar(*c, o, [](const std::string& t) { return static_cast<int>(t.size()) * 100; });
                ASSERT_EQ(g.TextMatrix(1, A::IdArticulo) + " " + g.TextMatrix(2, A::IdArticulo), "100001 100002");
                const int cajas = 1 + hasta(10), unidadesSueltas = 1 + hasta(24);
                for (const auto& [fila, q] : {std::pair{1, cajas}, {2, unidadesSueltas}}) {
                    const std::string anterior = g.TextMatrix(fila, A::Cantidad);
                    g.setTextMatrix(fila, A::Cantidad, std::to_string(q));
                    c->sigueCantidad(fila, anterior);
                }
                anota("100001", cajas, "CJ", 12, 19220.52);
                anota("100002", unidadesSueltas, "UN", 1, 2519.47);
            } else {
                const int lineas = 1 + hasta(3);
                for (int fila = 1; fila <= lineas; ++fila) {
                    const Articulo& a = kArticulos[hasta(std::size(kArticulos))];
                    const Unidad& u = a.unidades[hasta(static_cast<int>(a.unidades.size()))];
                    const int q = 1 + hasta(5);
                    g.setTextMatrix(fila, A::IdArticulo, a.codigo);
                    ASSERT_TRUE(c->tomaArticulo(fila));
                    g.setTextMatrix(fila, A::IdUnidad, u.codigo);
                    c->cambiaUnidad(fila, A::IdUnidad);
                    const std::string anterior = g.TextMatrix(fila, A::Cantidad);
                    g.setTextMatrix(fila, A::Cantidad, std::to_string(q));
                    c->sigueCantidad(fila, anterior);
                    anota(a.codigo, q * tipo.signo, u.codigo, u.enArticulo, std::round(a.costo * u.enArticulo * 100) / 100);
                }
            }
            comprobantes::PedidoStock pedido;
            pedido.tc = tipo.tc;
            pedido.numero = std::to_string(++numero);
            pedido.letra = c->Letra;
            pedido.deposito = "1";
            pedido.fecha = "15/12/2026";
            pedido.lote = hasta(2) == 1;
            ClsCmnCptes cmn;
            const comprobantes::GrabacionStock r = comprobantes::grabaStock(cmn, g, pedido);
            ASSERT_TRUE(r.grabado) << r.mensaje;
            ASSERT_TRUE(ui_.allAnswered());
            for (const auto& [k, q] : cambioUnidades)
                unidades[k] += q;
            for (const auto& [k, q] : cambioArticulos)
                articulos[k] += q;
            posteados.push_back({c, pedido, r.comprobante, tipo.asiento, esperados});
            verifica(unidades, articulos, posteados);
        }
    }
}

// Whatever brought a line, it posts the second unit it holds: a loaded line the source's second
// quantity (here not a dozen a box) and so the window shows it, a line whose second quantity was
// left blank its quantity at the unit's coefficient. A line in a unit the article has no
// equivalence for is refused naming the line and the units, and nothing is stored.
TEST_F(SaldosUnidades, ALinePostsTheSecondUnitItHoldsWhateverBroughtIt)
{
    gDB->gCnn.Execute("UPDATE C_MV_CPTEINSUMOS SET CantidadUd = 118 WHERE IDCOMPROBANTE = '000200000001X' AND IdArticulo = '100001'");
    comprobantes::ComprobantePrueba c;
    c.vacia();
    comprobantes::OrigenCarga o;
    o.tc = "OC";
    o.id = kOrden;
    o.proveedor = "PR0001";
    o.compras = true;
    o.destino = "IR";
    comprobantes::CargaDemo::cargar(c, o, [](const std::string& t) { return static_cast<int>(t.size()) * 100; });
    GridModel& g = c.articulos;
    EXPECT_EQ(g.TextMatrix(1, A::AuxCantidadUD), "118");
    EXPECT_EQ(g.TextMatrix(2, A::AuxCantidadUD), "24");
    // The third line typed: two boxes whose second unit is the article's, its quantity blank.
    g.setTextMatrix(3, A::IdArticulo, "100001");
    ASSERT_TRUE(c.tomaArticulo(3));
    g.setTextMatrix(3, A::IdUnidad, "CJ");
    c.cambiaUnidad(3, A::IdUnidad);
    g.setTextMatrix(3, A::Cantidad, "2");
    g.setTextMatrix(3, A::AuxCantidadUD, "");
    // A weighable line's weight left blank is no weight: it is never made up from its units.
    g.setRows(std::max(g.Rows(), 5));
    g.setTextMatrix(4, A::IdArticulo, "400006");
    ASSERT_TRUE(c.tomaArticulo(4));
    g.setTextMatrix(4, A::Cantidad, "2");
    EXPECT_EQ(g.TextMatrix(4, A::AuxIdUnidadBase), "KG");
    g.setTextMatrix(4, A::AuxCantidadUD, "");
    comprobantes::PedidoStock pedido;
    pedido.tc = "IR";
    pedido.numero = "301";
    pedido.letra = c.Letra;
    pedido.deposito = "1";
    pedido.fecha = "15/12/2026";
    ClsCmnCptes cmn;
    const comprobantes::GrabacionStock r = comprobantes::grabaStock(cmn, g, pedido);
    ASSERT_TRUE(r.grabado) << r.mensaje;
    EXPECT_EQ(movimientosDe("IR", r.comprobante), (V{movimiento("100001", 10, "CJ", 118, 19220.52),
                                                     movimiento("100002", 24, "UN", 24, 2519.47),
                                                     movimiento("100001", 2, "CJ", 24, 19220.52),
                                                     movimiento("400006", 2, "UN", 0, 9800, "KG")}));

    g.setTextMatrix(3, A::IdUnidad, "PQ");
    const Saldos unidades = porUnidad(), articulos = totales();
    ui_.expectMessage("La línea 3 (artículo 100001) está en PQ, que no tiene equivalencia con UN, la unidad del "
                      "artículo. No se grabó el stock.");
    for (bool lote : {false, true}) {
        pedido.numero = lote ? "303" : "302";
        pedido.lote = lote;
        if (lote)
            ui_.expectMessage("La línea 3 (artículo 100001) está en PQ");
        const comprobantes::GrabacionStock refusada = comprobantes::grabaStock(cmn, g, pedido);
        EXPECT_FALSE(refusada.grabado);
        EXPECT_EQ(column("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'IR' AND IDCOMPROBANTE = '" + refusada.comprobante +
                         "'"),
                  V{"0"});
    }
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(porUnidad(), unidades);
    EXPECT_EQ(totales(), articulos);
}

// A source line without its second unit's quantity loads the one its coefficient gives; one without
// a second unit has its own unit as the second, at its own quantity, whatever its coefficient and
// second quantity say.
TEST_F(SaldosUnidades, ALoadedLineWithoutItsSecondQuantityTakesItsCoefficients)
{
    gDB->gCnn.Execute("UPDATE C_MV_CPTEINSUMOS SET CantidadUd = NULL WHERE IDCOMPROBANTE = '000200000001X' AND "
                      "IdArticulo = '100001'");
    gDB->gCnn.Execute("UPDATE C_MV_CPTEINSUMOS SET IdUnidadBase = NULL, Equiv_UDBase = 6, CantidadUd = 144 WHERE "
                      "IDCOMPROBANTE = '000200000001X' AND IdArticulo = '100002'");
    comprobantes::ComprobantePrueba c;
    c.vacia();
    comprobantes::OrigenCarga o;
    o.tc = "OC";
    o.id = kOrden;
    o.proveedor = "PR0001";
    o.compras = true;
    o.destino = "IR";
    comprobantes::CargaDemo::cargar(c, o, [](const std::string& t) { return static_cast<int>(t.size()) * 100; });
    const GridModel& g = c.articulos;
    EXPECT_EQ(g.TextMatrix(1, A::AuxIdUnidadBase) + " " + g.TextMatrix(1, A::AuxCantidadUD), "UN 120");
    EXPECT_EQ(g.TextMatrix(2, A::AuxIdUnidadBase) + " " + g.TextMatrix(2, A::AuxCantidadUD), "UN 24");
}

} // namespace
} // namespace kvo::test
