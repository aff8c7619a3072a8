// Seeded random sequences over the demo's partly delivered order, loaded and posted through the
// services the comprobantes window calls: deliveries of a part of what is open, a loaded page posted
// again under a new number, returns against the order (incoming, and a negative line of a delivery
// note), and transfers of its lines, some into the warehouse they leave; each at once or as a batch.
// After each step what is open of each article is what was ordered less what went out and did not
// come back, never below zero nor above the ordered quantity, and each posted voucher has its
// movements and its entry, balanced, as its posting left them; a refused one has neither.
#include "HostFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "comprobantes/CargaDemo.h"
#include "comprobantes/ComprobantePrueba.h"
#include "comprobantes/GrabaStock.h"
#include "platform/GrillasComprobante.h"
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

const char* const kPedido = "000900000001X";

enum class Tipo { Entrega, OtraVez, Devolucion, RemitoNegativo, Transferencia };

struct Operacion {
    const char* nombre;
    const char* tc;
    Tipo tipo;
};

const Operacion kOperaciones[] = {
    {"entrega de una parte de lo que queda", "RM", Tipo::Entrega},
    {"la última hoja cargada otra vez, con otro número", "RM", Tipo::OtraVez},
    {"devolución contra el pedido", "DVPE", Tipo::Devolucion},
    {"línea negativa de un remito cargado del pedido", "RM", Tipo::RemitoNegativo},
    {"transferencia de líneas del pedido", "TR", Tipo::Transferencia},
};

using Cantidades = std::map<std::string, double>;

struct Posteado {
    std::string tc, id;
    std::vector<std::string> movimientos, asiento;
};

double numeroDe(std::string texto)
{
    std::replace(texto.begin(), texto.end(), ',', '.');
    return texto.empty() ? 0 : std::stod(texto);
}

class EntregasPedido : public HostAdmin {
protected:
    static Cantidades lee(const std::string& sql)
    {
        Cantidades s;
        for (const std::string& fila : column(sql)) {
            const size_t igual = fila.rfind('=');
            s[fila.substr(0, igual)] = numeroDe(fila.substr(igual + 1));
        }
        return s;
    }
    // What went out against the order less what came back, by article, as stored.
    static Cantidades neto()
    {
        return lee(std::string("SELECT TRIM(IdArticulo) || '=' || printf('%g', -SUM(Cantidad)) FROM V_MV_STOCK WHERE "
                               "Tc_Origen = 'NP' AND IdComprobante_Origen = '") + kPedido +
                   "' AND TC <> 'PE' AND IDDEPOSITO_DESTINO IS NULL GROUP BY TRIM(IdArticulo)");
    }
    static std::vector<std::string> movimientosDe(const std::string& tc, const std::string& id)
    {
        return column("SELECT Secuencia || '|' || TRIM(IdArticulo) || '|' || TRIM(IdDeposito) || '|' || "
                      "IFNULL(TRIM(IDDEPOSITO_DESTINO), '') || '|' || printf('%g', Cantidad) FROM V_MV_STOCK WHERE TC = '" +
                      tc + "' AND IDCOMPROBANTE = '" + id + "' ORDER BY Secuencia");
    }
    static std::string asientoDonde(const std::string& tc, const std::string& id)
    {
        return " FROM MV_ASIENTOS WHERE TC = '" + tc + "' AND SUCURSAL = '" + id.substr(0, 4) + "' AND NUMERO = '" +
               id.substr(4, 8) + "' AND LETRA = '" + id.substr(12) + "'";
    }
    static std::vector<std::string> asientoDe(const std::string& tc, const std::string& id)
    {
        return column("SELECT [Numero Asiento] || '|' || Secuencia || '|' || Cuenta || '|' || [DEBE-HABER] || '|' || "
                      "printf('%g', Importe)" + asientoDonde(tc, id) + " ORDER BY Secuencia");
    }
    // The order loaded into a new voucher.
    static std::unique_ptr<comprobantes::ComprobantePrueba> carga()
    {
        auto c = std::make_unique<comprobantes::ComprobantePrueba>();
        c->vacia();
        comprobantes::OrigenCarga o;
        o.tc = "NP";
        o.id = kPedido;
        comprobantes::CargaDemo::cargar(*c, o, [](const std::string& t) { return static_cast<int>(t.size()) * 100; });
        return c;
    }
    // What the page's lines bring of each article.
    static Cantidades deLaHoja(const comprobantes::ComprobantePrueba& c)
    {
        Cantidades q;
        for (int r = 1; r < c.articulos.Rows(); ++r)
            if (!c.articulos.TextMatrix(r, A::IdArticulo).empty())
                q[c.articulos.TextMatrix(r, A::IdArticulo)] += numeroDe(c.articulos.TextMatrix(r, A::Cantidad));
        return q;
    }
    // What is open of each article: ordered less net delivered, within 0 and the ordered quantity.
    static Cantidades abierto(const Cantidades& pedido, const Cantidades& neto)
    {
        Cantidades a;
        for (const auto& [articulo, q] : pedido)
            a[articulo] = std::clamp(q - (neto.count(articulo) ? neto.at(articulo) : 0.0), 0.0, q);
        return a;
    }
};

TEST_F(EntregasPedido, RandomDeliveriesReturnsAndTransfersKeepWhatIsOpenOfTheOrderTrue)
{
    unsigned semillas[] = {1, 2, 3, 4};
    if (const char* s = std::getenv("KVO_SEMILLA"))
        std::fill(std::begin(semillas), std::end(semillas), static_cast<unsigned>(std::strtoul(s, nullptr, 10)));
    for (unsigned semilla : semillas) {
        SCOPED_TRACE("semilla " + std::to_string(semilla) + " (KVO_SEMILLA la repite)");
        HostAdmin::TearDown();
        HostAdmin::SetUp();
        std::mt19937 azar(semilla);
        const auto hasta = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar); };
        const Cantidades pedido = lee(std::string("SELECT TRIM(IDARTICULO) || '=' || printf('%g', SUM(Cantidad)) FROM "
                                                  "V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '") +
                                      kPedido + "' GROUP BY TRIM(IDARTICULO)");
        ASSERT_EQ(pedido.size(), 2u);
        Cantidades modelo = neto();
        std::vector<Posteado> posteados;
        std::unique_ptr<comprobantes::ComprobantePrueba> ultima;
        int numero = 200;
        for (int paso = 0; paso < 24 && !HasFailure(); ++paso) {
            const Operacion& op = kOperaciones[hasta(static_cast<int>(std::size(kOperaciones)))];
            SCOPED_TRACE("paso " + std::to_string(paso) + ": " + op.nombre);
            std::unique_ptr<comprobantes::ComprobantePrueba> hoja;
            if (op.tipo == Tipo::OtraVez) {
                if (!ultima)
                    continue;
                hoja = std::move(ultima);
            } else {
                hoja = carga();
                EXPECT_EQ(deLaHoja(*hoja), abierto(pedido, modelo));
                GridModel& g = hoja->articulos;
                // A random part of each line; a return or a transfer of a few of one article.
                const int elegida = 1 + hasta(g.Rows() - 2);
                for (int r = 1; r < g.Rows(); ++r) {
                    if (g.TextMatrix(r, A::IdArticulo).empty())
                        continue;
                    const int q = static_cast<int>(numeroDe(g.TextMatrix(r, A::Cantidad)));
                    int parte = 0;
                    if (op.tipo == Tipo::Entrega)
                        parte = hasta(q + 1);
                    else if (r == elegida)
                        parte = (1 + hasta(4)) * (op.tipo == Tipo::RemitoNegativo ? -1 : 1);
                    g.setTextMatrix(r, A::Cantidad, std::to_string(parte));
                }
            }
            const Cantidades trae = deLaHoja(*hoja);
            double total = 0;
            for (const auto& [articulo, q] : trae)
                total += q < 0 ? -q : q;
            if (total == 0)
                continue;

            comprobantes::PedidoStock p;
            p.tc = op.tc;
            p.numero = std::to_string(++numero);
            p.letra = hoja->Letra;
            p.deposito = "1";
            p.fecha = "15/12/2026";
            p.lote = hasta(2) == 1;
            if (op.tipo == Tipo::Transferencia)
                p.destino = std::to_string(1 + hasta(3));
            // A delivery passes when each article's lines fit in what is open of it.
            bool pasa = true;
            const Cantidades antes = abierto(pedido, modelo);
            if (op.tipo == Tipo::Entrega || op.tipo == Tipo::OtraVez)
                for (const auto& [articulo, q] : trae)
                    pasa = pasa && q <= antes.at(articulo);
            if (op.tipo == Tipo::Transferencia && p.destino == p.deposito) {
                pasa = false;
                ui_.expectMessage("Una transferencia no puede salir del depósito 1 y entrar en el mismo");
            } else if (!pasa) {
                ui_.expectMessage("pendiente de entregar.");
            }
            ClsCmnCptes cmn;
            const comprobantes::GrabacionStock g = comprobantes::grabaStock(cmn, hoja->articulos, p);
            ASSERT_TRUE(ui_.allAnswered()) << g.mensaje;
            ASSERT_EQ(g.grabado, pasa) << g.mensaje;
            const std::string id = "0001" + std::string(8 - p.numero.size(), '0') + p.numero + p.letra;
            if (pasa) {
                if (op.tipo != Tipo::Transferencia)
                    for (const auto& [articulo, q] : trae)
                        modelo[articulo] += op.tipo == Tipo::Devolucion ? -q : q;
                posteados.push_back({p.tc, id, movimientosDe(p.tc, id), asientoDe(p.tc, id)});
                EXPECT_FALSE(posteados.back().movimientos.empty());
            } else {
                EXPECT_EQ(movimientosDe(p.tc, id), std::vector<std::string>{});
                EXPECT_EQ(asientoDe(p.tc, id), std::vector<std::string>{});
            }
            if (op.tipo == Tipo::Entrega || op.tipo == Tipo::OtraVez)
                ultima = std::move(hoja);

            // The invariants.
            EXPECT_EQ(neto(), modelo);
            for (const auto& [articulo, q] : pedido) {
                const double abre = ClsCmnCptes().CantRepartoPend("NP", kPedido, articulo);
                EXPECT_EQ(abre, abierto(pedido, modelo).at(articulo)) << articulo;
                EXPECT_GE(abre, 0) << articulo;
                EXPECT_LE(abre, q) << articulo;
                // Never more delivered than ordered: what went out, less what came back, fits in it.
                EXPECT_LE(modelo.count(articulo) ? modelo.at(articulo) : 0.0, q) << articulo;
            }
            for (const Posteado& v : posteados) {
                SCOPED_TRACE(v.tc + " " + v.id);
                EXPECT_EQ(movimientosDe(v.tc, v.id), v.movimientos);
                EXPECT_EQ(asientoDe(v.tc, v.id), v.asiento);
                EXPECT_FALSE(v.asiento.empty());
                EXPECT_EQ(column("SELECT printf('%.4f', SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE -Importe "
                                 "END))" + asientoDonde(v.tc, v.id)),
                          std::vector<std::string>{"0.0000"});
            }
        }
    }
}

} // namespace
} // namespace kvo::test
