// Seeded random sequences of stock vouchers over the demo data, captured and posted through the
// services the comprobantes window calls: lots kept in positions, serials with and without lot,
// going out, coming in and coming back, a voucher posted again and a line's old choice posted again
// under a new number, an order loaded and part of it delivered, the order loaded again. After each
// step every lot, serial and article balance is what was asked of it and the sum of its movements,
// no serial holds more than one unit, nothing falls below zero, the dialogs offer exactly what is in
// stock, each posted voucher has its movements once and its entry, balanced, as its posting left
// them, and what is open of the order is what it ordered less what was delivered of it.
#include "HostFixture.h"
#include "StockAzar.h"
#include "cmncptes/ClsCmnCptes.h"
#include "comprobantes/CapturaLinea.h"
#include "comprobantes/CargaDemo.h"
#include "comprobantes/ComprobantePrueba.h"
#include "comprobantes/GrabaStock.h"
#include "platform/GrillasComprobante.h"
#include "stock/FrmCargaLotesySeries.h"
#include "stock/FrmLoteyPosicion.h"
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

enum class Tipo { Salida, Entrada, Devolucion, EntradaEnStock, DosLineas, OtraVez, EleccionVieja, Entrega, CargaOtraVez };

struct Operacion {
    const char* nombre;
    const char* tc;
    const char* articulo;
    const char* deposito;
    Tipo tipo;
};

// 100156 and 100153 are kept by lots in positions of the cold store, 100155 by lots in no position
// in Funes; 300002 by lot and serial, 300001 by serial, both in positions of the central warehouse.
const Operacion kOperaciones[] = {
    {"salida de lotes en dos posiciones", "RM", "100156", "2", Tipo::Salida},
    {"salida de lotes en una posición", "RM", "100153", "2", Tipo::Salida},
    {"salida de lotes sin posición", "RM", "100155", "3", Tipo::Salida},
    {"salida de series con lote", "RM", "300002", "1", Tipo::Salida},
    {"salida de series", "RM", "300001", "1", Tipo::Salida},
    {"entrada de lotes", "IR", "100156", "2", Tipo::Entrada},
    {"entrada de series nuevas con lote", "AJP", "300002", "1", Tipo::Entrada},
    {"entrada de series nuevas", "IR", "300001", "1", Tipo::Entrada},
    {"devolución de una serie vendida con lote", "NC", "300002", "1", Tipo::Devolucion},
    {"devolución de una serie vendida", "NC", "300001", "1", Tipo::Devolucion},
    {"entrada de una serie en stock", "AJP", "300002", "1", Tipo::EntradaEnStock},
    {"la misma serie nueva en dos líneas", "IR", "300001", "1", Tipo::DosLineas},
    // A voucher already posted, at random, with its own number: refused, nothing moves.
    {"el mismo comprobante otra vez", "", "", "", Tipo::OtraVez},
    // The last outgoing voucher's lines as they stand, under a new number: posted while its lots
    // and serials still hold what it takes, else refused naming the line.
    {"la elección vieja de una línea otra vez", "RM", "", "", Tipo::EleccionVieja},
    // The partly delivered order loaded: what is open of each line comes; a random part of it is
    // delivered from the central warehouse.
    {"entrega de lo que queda de un pedido", "RM", "", "1", Tipo::Entrega},
    {"el pedido cargado otra vez", "", "", "", Tipo::CargaOtraVez},
};

// The order those two load, and its articles.
const char* const kPedido = "000900000001X";

// Balances by "article|warehouse|lot|serial".
using stock_azar::Saldos;
using stock_azar::linea;
using stock_azar::numeroDe;

// A voucher the sequence posted, as its posting left it.
struct Posteado {
    std::shared_ptr<comprobantes::ComprobantePrueba> comprobante;
    comprobantes::PedidoStock pedido;
    std::string id;                     // branch, number and letter
    std::string articulo;
    Saldos cambio;                      // what it moved, by lot and serial
    std::vector<std::string> movimientos, asiento;
};

std::string clave(const std::string& articulo, const std::string& deposito, const std::string& lote,
                  const std::string& serie)
{
    return articulo + "|" + deposito + "|" + lote + "|" + serie;
}

class SaldosStock : public HostAdmin {
protected:
    void TearDown() override
    {
        consulta_.reset();
        HostAdmin::TearDown();
    }

    // The voucher the choice dialogs are asked through, made once per database and emptied before
    // each question, as a new one starts.
    comprobantes::ComprobantePrueba& consulta()
    {
        if (!consulta_)
            consulta_.emplace();
        consulta_->vacia();
        return *consulta_;
    }
    std::optional<comprobantes::ComprobantePrueba> consulta_;
    Saldos inicialArticulos_;
    // What the order asks of each article, and what has been delivered of it.
    Saldos pedido_, entregado_;

    // The order and what its deliveries moved, by article.
    static Saldos pedido() { return stock_azar::pedido(kPedido); }
    static Saldos entregado() { return stock_azar::entregado(kPedido); }
    // What is open of each article of the order: ordered less delivered, never below zero.
    Saldos abierto() const
    {
        Saldos a;
        for (const auto& [articulo, q] : pedido_)
            a[articulo] = std::max(0.0, q - (entregado_.count(articulo) ? entregado_.at(articulo) : 0.0));
        return a;
    }
    // The order loaded into a new voucher, and what came of each article.
    static Saldos cargaPedido(comprobantes::ComprobantePrueba& c)
    {
        stock_azar::cargaPedido(c, kPedido);
        Saldos traido;
        for (int r = 1; r < c.articulos.Rows(); ++r)
            if (!c.articulos.TextMatrix(r, A::IdArticulo).empty())
                traido[c.articulos.TextMatrix(r, A::IdArticulo)] += numeroDe(c.articulos.TextMatrix(r, A::Cantidad));
        return traido;
    }

    static Saldos lee(const std::string& sql) { return stock_azar::lee(sql); }
    static std::string claveSql(const char* tabla)
    {
        return std::string("SELECT K || '=' || printf('%g', SUM(Q)) FROM (SELECT TRIM(IDARTICULO) || '|' || "
                           "TRIM(IdDeposito) || '|' || IFNULL(TRIM(NroLote), '') || '|' || IFNULL(TRIM(NroSerie), '') "
                           "AS K, ") + tabla;
    }
    static Saldos enStock()
    {
        return lee(claveSql("CANTIDAD AS Q FROM STK_SERIES_Y_LOTES) GROUP BY K"));
    }
    static Saldos movidos(const std::string& desde)
    {
        return lee(claveSql("Cantidad AS Q FROM V_MV_STOCK WHERE rowid > ") + desde
                   + " AND (NroLote <> '' OR NroSerie <> '')) GROUP BY K");
    }

    // What the choice dialog offers for the article in the warehouse, by lot and serial.
    Saldos ofrecido(const Operacion& op)
    {
        comprobantes::ComprobantePrueba& c = consulta();
        linea(c, 1, op.articulo, 1);
        Saldos s;
        ui_.expectModal("FrmCargaLotesySeries", [&](ModalDialog& d) {
            auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
            const GridModel& g = f.MSFlexGrid1;
            for (int r = 1; r < g.Rows(); ++r)
                if (!(g.TextMatrix(r, 0) + g.TextMatrix(r, 1)).empty())
                    s[clave(op.articulo, op.deposito, g.TextMatrix(r, 0), g.TextMatrix(r, 1))] = numeroDe(g.TextMatrix(r, 2));
            f.CmdCancelar_Click();
        });
        comprobantes::CapturaLinea(c).lotesYSeries(true, op.deposito);
        return s;
    }

    // What the positions dialog offers for the article in the warehouse, all its rows together.
    double enPosiciones(const Operacion& op, double esperado)
    {
        comprobantes::ComprobantePrueba& c = consulta();
        linea(c, 1, op.articulo, 1);
        double total = 0;
        if (esperado > 0)
            ui_.expectModal("FrmLoteyPosicion", [&](ModalDialog& d) {
                auto& f = dynamic_cast<FrmLoteyPosicion&>(d);
                for (int r = 1; r < f.MSFlexGrid1.Rows(); ++r)
                    total += numeroDe(f.MSFlexGrid1.TextMatrix(r, 3));
                f.CmdCancelar_Click();
            });
        else
            ui_.expectMessage("no hay posiciones para elegir");
        comprobantes::CapturaLinea(c).posiciones(op.deposito);
        return total;
    }

    static std::vector<std::string> movimientosDe(const Posteado& p)
    {
        return column("SELECT Secuencia || '|' || TRIM(IdArticulo) || '|' || IFNULL(TRIM(NroLote), '') || '|' || "
                      "IFNULL(TRIM(NroSerie), '') || '|' || printf('%g', Cantidad) FROM V_MV_STOCK WHERE TC = '" +
                      p.pedido.tc + "' AND IDCOMPROBANTE = '" + p.id + "' ORDER BY Secuencia");
    }
    static std::vector<std::string> asientoDe(const Posteado& p)
    {
        return column("SELECT [Numero Asiento] || '|' || Secuencia || '|' || Cuenta || '|' || [DEBE-HABER] || '|' || "
                      "printf('%g', Importe) FROM MV_ASIENTOS WHERE TC = '" + p.pedido.tc + "' AND SUCURSAL = '" +
                      p.id.substr(0, 4) + "' AND NUMERO = '" + p.id.substr(4, 8) + "' AND LETRA = '" + p.id.substr(12) +
                      "' ORDER BY Secuencia");
    }

    // What each posted voucher must still be: its movements once, its entry balanced (a delivery
    // note, an entry of goods and an adjustment have one; a credit note none).
    void verificaPosteados(const std::vector<Posteado>& posteados)
    {
        EXPECT_EQ(column("SELECT TC || ' ' || IDCOMPROBANTE || ' ' || Secuencia FROM V_MV_STOCK GROUP BY TC, "
                         "IDCOMPROBANTE, Secuencia HAVING COUNT(*) > 1"),
                  std::vector<std::string>{});
        for (const Posteado& p : posteados) {
            SCOPED_TRACE(p.pedido.tc + " " + p.id);
            EXPECT_EQ(movimientosDe(p), p.movimientos);
            EXPECT_EQ(asientoDe(p), p.asiento);
            EXPECT_EQ(p.asiento.empty(), p.pedido.tc == "NC");
            EXPECT_EQ(column("SELECT printf('%.4f', SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE -Importe END)) "
                             "FROM MV_ASIENTOS WHERE TC = '" + p.pedido.tc + "' AND SUCURSAL = '" + p.id.substr(0, 4) +
                             "' AND NUMERO = '" + p.id.substr(4, 8) + "' AND LETRA = '" + p.id.substr(12) + "'"),
                      std::vector<std::string>{"0.0000"});
        }
    }

    // The invariants after a step.
    void verifica(const Saldos& modelo, const Saldos& inicial, const std::string& desde)
    {
        stock_azar::verificaSaldos(enStock(), modelo, inicial, movidos(desde));
        Saldos pendiente;
        for (const auto& par : pedido_)
            pendiente[par.first] = ClsCmnCptes().CantRepartoPend("NP", kPedido, par.first);
        EXPECT_EQ(pendiente, abierto());
        stock_azar::verificaArticulos(inicialArticulos_, desde);
        EXPECT_EQ(column("SELECT TRIM(IDARTICULO) || ' ' || TRIM(NroSerie) FROM STK_SERIES_Y_LOTES WHERE NroSerie <> '' "
                         "GROUP BY IDARTICULO, IdDeposito, NroSerie HAVING SUM(CANTIDAD) NOT BETWEEN 0 AND 1"),
                  std::vector<std::string>{});
        EXPECT_EQ(column("SELECT TRIM(IDARTICULO) || ' ' || IFNULL(TRIM(NroLote), '') || ' ' || IFNULL(IdPosicion, '') "
                         "FROM STK_SERIES_Y_LOTES WHERE CANTIDAD < 0"),
                  std::vector<std::string>{});
        for (const Operacion& op : kOperaciones) {
            if (op.tipo != Tipo::Salida)
                continue;
            Saldos esperado;
            double total = 0;
            const std::string prefijo = std::string(op.articulo) + "|" + op.deposito + "|";
            for (const auto& [k, q] : modelo)
                if (k.rfind(prefijo, 0) == 0 && q > 0) {
                    esperado[k] = q;
                    total += q;
                }
            EXPECT_EQ(ofrecido(op), esperado) << op.articulo;
            if (std::string(op.articulo) != "100155")
                EXPECT_EQ(enPosiciones(op, total), total) << op.articulo;
        }
    }
};

TEST_F(SaldosStock, RandomVouchersKeepEveryBalanceTrue)
{
    int numero = 100;
    for (unsigned semilla : stock_azar::semillas({1, 2, 3})) {
        SCOPED_TRACE(stock_azar::trazaSemilla(semilla));
        consulta_.reset();
        HostAdmin::TearDown();
        HostAdmin::SetUp();
        std::mt19937 azar(semilla);
        const auto hasta = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar); };
        const Saldos inicial = enStock();
        inicialArticulos_ = stock_azar::articulos();
        pedido_ = pedido();
        entregado_ = entregado();
        ASSERT_EQ(pedido_.size(), 2u);
        Saldos modelo = inicial;
        std::vector<Posteado> posteados;
        int ultimaSalida = -1;
        const std::string desde = stock_azar::ultimoMovimiento();
        int nuevas = 0;
        for (int paso = 0; paso < 20 && !HasFailure(); ++paso) {
            const Operacion& op = kOperaciones[hasta(std::size(kOperaciones))];
            SCOPED_TRACE("paso " + std::to_string(paso) + ": " + op.nombre);
            const std::string prefijo = std::string(op.articulo) + "|" + op.deposito + "|";
            std::vector<std::string> enStockAhora, vendidas;
            double disponible = 0;
            for (const auto& [k, q] : modelo)
                if (k.rfind(prefijo, 0) == 0) {
                    disponible += q > 0 ? q : 0;
                    (q > 0 ? enStockAhora : vendidas).push_back(k);
                }
            const auto partes = [](const std::string& k) {
                std::vector<std::string> p;
                for (size_t i = 0, j; i <= k.size(); i = j + 1)
                    p.push_back(k.substr(i, (j = std::min(k.find('|', i), k.size())) - i));
                return p;
            };
            // Serials sold (none left of them) or in stock, for returns and refusals.
            std::erase_if(vendidas, [&](const std::string& k) { return partes(k)[3].empty(); });
            std::vector<std::string> seriesEnStock;
            for (const std::string& k : enStockAhora)
                if (!partes(k)[3].empty())
                    seriesEnStock.push_back(k);

            if (op.tipo == Tipo::OtraVez || op.tipo == Tipo::EleccionVieja) {
                if (posteados.empty() || (op.tipo == Tipo::EleccionVieja && ultimaSalida < 0))
                    continue;
                Posteado& antes = posteados[op.tipo == Tipo::OtraVez ? hasta(static_cast<int>(posteados.size()))
                                                                      : ultimaSalida];
                comprobantes::PedidoStock pedido = antes.pedido;
                pedido.lote = hasta(2) == 1;
                const bool alcanza = stock_azar::alcanza(antes.cambio, modelo);
                const bool otraVez = op.tipo == Tipo::OtraVez;
                if (!otraVez)
                    pedido.numero = std::to_string(++numero);
                const bool posta = !otraVez && alcanza;
                if (otraVez)
                    ui_.expectMessage("El comprobante " + pedido.tc + " " + antes.id + " ya tiene grabado su stock");
                else if (!alcanza)
                    ui_.expectMessage("La línea 1 (artículo " + antes.articulo + "): ");
                ClsCmnCptes cmn;
                const comprobantes::GrabacionStock g = comprobantes::grabaStock(cmn, antes.comprobante->articulos, pedido);
                ASSERT_TRUE(ui_.allAnswered());
                ASSERT_EQ(g.grabado, posta) << g.mensaje;
                if (posta) {
                    for (const auto& [k, q] : antes.cambio)
                        modelo[k] += q;
                    Posteado nuevo{antes.comprobante, pedido, g.comprobante, antes.articulo, antes.cambio, {}, {}};
                    nuevo.movimientos = movimientosDe(nuevo);
                    nuevo.asiento = asientoDe(nuevo);
                    posteados.push_back(std::move(nuevo));
                }
                verifica(modelo, inicial, desde);
                verificaPosteados(posteados);
                continue;
            }

            auto nuevo = std::make_unique<comprobantes::ComprobantePrueba>();
            comprobantes::ComprobantePrueba& c = *nuevo;
            c.vacia();
            comprobantes::CapturaLinea captura(c);
            Saldos cambio, entrega;
            bool graba = true;
            if (op.tipo == Tipo::Entrega || op.tipo == Tipo::CargaOtraVez) {
                EXPECT_EQ(cargaPedido(c), abierto());
                double total = 0;
                for (int r = 1; op.tipo == Tipo::Entrega && r < c.articulos.Rows(); ++r) {
                    const int q = static_cast<int>(numeroDe(c.articulos.TextMatrix(r, A::Cantidad)));
                    if (q <= 0)
                        continue;
                    const int parte = hasta(q + 1);
                    c.articulos.setTextMatrix(r, A::Cantidad, std::to_string(parte));
                    entrega[c.articulos.TextMatrix(r, A::IdArticulo)] += parte;
                    total += parte;
                }
                // A voucher that moves nothing is not posted.
                graba = total > 0;
            } else if (op.tipo == Tipo::Salida) {
                if (disponible < 1)
                    continue;
                const int cantidad = 1 + hasta(std::min(6, static_cast<int>(disponible)));
                linea(c, 1, op.articulo, cantidad);
                ui_.expectModal("FrmCargaLotesySeries", [&](ModalDialog& d) {
                    stock_azar::tomaLotes(dynamic_cast<FrmCargaLotesySeries&>(d), cantidad, azar,
                                          [&](const GridModel& g, int r, int toma) {
                                              cambio[clave(op.articulo, op.deposito, g.TextMatrix(r, 0),
                                                           g.TextMatrix(r, 1))] -= toma;
                                          });
                });
                captura.lotesYSeries(true, op.deposito);
            } else if (op.tipo == Tipo::Devolucion && vendidas.empty()) {
                continue;
            } else {
                const bool serie = std::string(op.articulo).starts_with("3");
                const bool conLote = std::string(op.articulo) != "300001";
                const char* lotes[] = {"L2406", "L2407", "LN1"};
                const char* lotesSerie[] = {"B2405", "B2406", "B9"};
                std::vector<std::pair<std::string, std::string>> unidades;   // lot, serial
                if (op.tipo == Tipo::Entrada) {
                    const int cantidad = 1 + hasta(3);
                    for (int u = 0; u < cantidad; ++u)
                        unidades.emplace_back(serie ? lotesSerie[hasta(3)] : lotes[hasta(3)],
                                              serie ? "N" + std::to_string(semilla) + "-" + std::to_string(++nuevas) : "");
                } else if (op.tipo == Tipo::DosLineas) {
                    unidades.emplace_back("", "D" + std::to_string(semilla) + "-" + std::to_string(++nuevas));
                } else {
                    const std::vector<std::string>& de = op.tipo == Tipo::Devolucion ? vendidas : seriesEnStock;
                    if (de.empty())
                        continue;
                    const std::vector<std::string> p = partes(de[hasta(static_cast<int>(de.size()))]);
                    unidades.emplace_back(p[2], p[3]);
                }
                if (!conLote)
                    for (auto& u : unidades)
                        u.first.clear();
                const int columnaSerie = conLote ? 2 : 1;
                const auto escribe = [&, columnaSerie](FrmCargaLotesySeries& f) {
                    for (size_t u = 0; u < unidades.size(); ++u) {
                        if (conLote)
                            f.MSFlexGrid1.setTextMatrix(static_cast<int>(u) + 1, 1, unidades[u].first);
                        if (serie)
                            f.MSFlexGrid1.setTextMatrix(static_cast<int>(u) + 1, columnaSerie, unidades[u].second);
                    }
                };
                linea(c, 1, op.articulo, static_cast<int>(unidades.size()));
                if (op.tipo == Tipo::DosLineas) {
                    ui_.expectModal("FrmCargaLotesySeries", [&](ModalDialog& d) {
                        escribe(dynamic_cast<FrmCargaLotesySeries&>(d));
                        dynamic_cast<FrmCargaLotesySeries&>(d).CmdAceptar_Click();
                    });
                    captura.lotesYSeries(false, op.deposito);
                    linea(c, 2, op.articulo, 1);
                }
                const bool refusada = op.tipo == Tipo::EntradaEnStock || op.tipo == Tipo::DosLineas;
                ui_.expectModal("FrmCargaLotesySeries", [&](ModalDialog& d) {
                    auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
                    escribe(f);
                    if (refusada)
                        ui_.expectMessage("La serie " + unidades[0].second + " ya ");
                    f.CmdAceptar_Click();
                    if (refusada)
                        f.CmdCancelar_Click();
                });
                captura.lotesYSeries(false, op.deposito);
                graba = op.tipo != Tipo::EntradaEnStock;
                // Two lines of the same serial: the second one went, the first one comes in.
                for (const auto& [lote, s] : unidades)
                    if (op.tipo != Tipo::EntradaEnStock)
                        cambio[clave(op.articulo, op.deposito, lote, s)] += 1;
            }
            ASSERT_TRUE(ui_.allAnswered());
            if (graba) {
                const bool lote = hasta(2) == 1;
                const comprobantes::PedidoStock pedido =
                    stock_azar::pedidoStock(op.tc, ++numero, c.Letra, op.deposito, lote);
                ClsCmnCptes cmn;
                const comprobantes::GrabacionStock g = comprobantes::grabaStock(cmn, c.articulos, pedido);
                ASSERT_TRUE(g.grabado) << g.mensaje;
                for (const auto& [k, q] : cambio)
                    modelo[k] += q;
                for (const auto& [articulo, q] : entrega)
                    entregado_[articulo] += q;
                Posteado posteado{std::move(nuevo), pedido, g.comprobante, op.articulo, cambio, {}, {}};
                posteado.movimientos = movimientosDe(posteado);
                posteado.asiento = asientoDe(posteado);
                if (op.tipo == Tipo::Salida)
                    ultimaSalida = static_cast<int>(posteados.size());
                posteados.push_back(std::move(posteado));
            }
            verifica(modelo, inicial, desde);
            verificaPosteados(posteados);
        }
    }
}

} // namespace
} // namespace kvo::test
