// Seeded random sequences over the demo data of lines whose hidden cells could say something else
// than the line: lots chosen by position (some of the rows, in any order), lots chosen in the lots
// window, the same voucher again, an old choice posted again, a lot returned, and the order loaded
// with one of its lines typed over with another article. After each step every lot's balance (its
// positions together) and every article's balance is what the steps asked and the sum of its
// movements, no lot row is below zero, what is open of the order is what was delivered of its own
// lines, a retyped line names no source and costs its own article, and each delivery's entry is the
// cost of what moved.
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
#include <random>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

// Chooses the branch a step takes. OtraVez and EleccionVieja post a stored voucher again, while
// the others build a new one. Retipeada is handled by the last else, so a new value without its
// own branch would run as a retyped order.
enum class Tipo { Posiciones, Lotes, OtraVez, EleccionVieja, Devolucion, Retipeada };

// One kind of step. The fields left empty are not known beforehand: a repeated posting takes them
// from the stored voucher, and the retyped order draws its article at random.
struct Operacion {
    const char* nombre;
    const char* tc;
    const char* articulo;
    const char* deposito;
    Tipo tipo;
};

// 100156 and 100153 lie by lots in positions of the cold store; 100155 by lots in no position in Funes.
const Operacion kOperaciones[] = {
    {"lotes de 100156 por posición", "RM", "100156", "2", Tipo::Posiciones},
    {"lotes de 100153 por posición", "RM", "100153", "2", Tipo::Posiciones},
    {"lotes de 100156 en la ventana de lotes", "RM", "100156", "2", Tipo::Lotes},
    {"lotes de 100155 en la ventana de lotes", "RM", "100155", "3", Tipo::Lotes},
    {"el mismo comprobante otra vez", "", "", "", Tipo::OtraVez},
    {"la elección vieja otra vez", "RM", "", "", Tipo::EleccionVieja},
    {"devolución de un lote de 100155", "NC", "100155", "3", Tipo::Devolucion},
    {"el pedido con una línea cambiada de artículo", "RM", "", "1", Tipo::Retipeada},
};

// The order loaded by the Retipeada steps and the one whose ordered, delivered and open quantities
// are read back, so all of them have to use this same number.
const char* const kPedido = "000900000001X";

using stock_azar::linea;
using stock_azar::numeroDe;
using stock_azar::Saldos;

// A posted voucher, kept so that it can be posted again and so that its movements can be compared
// after every later step.
struct Posteado {
    std::shared_ptr<comprobantes::ComprobantePrueba> comprobante;
    comprobantes::PedidoStock pedido;
    std::string id;
    // Signed: negative for what went out, positive for what came back. Taking 3 of LF1 from
    // warehouse 3 is "100155|3|LF1" = -3.
    Saldos cambio;   // by "article|warehouse|lot"
    // Read right after posting; verifica() expects exactly these rows from then on.
    std::vector<std::string> movimientos;
};

// Has to give the same text as K in the queries of lotes() and lotesMovidos(), for instance
// "100156|2|L2407". Otherwise the model would hold keys that the database never returns.
std::string clave(const std::string& articulo, const std::string& deposito, const std::string& lote)
{
    return articulo + "|" + deposito + "|" + lote;
}

// Reads balances, movements and order quantities back from the database and compares them with
// what the test worked out by itself.
class LineasAzar : public HostAdmin {
protected:
    static Saldos lee(const std::string& sql) { return stock_azar::lee(sql); }
    // Lots of every article in every warehouse, their positions together.
    static Saldos lotes()
    {
        // Grouping by K leaves the position out: a lot with 4 in one position and 6 in another is
        // a single key with 10. Rows without a lot are skipped.
        return lee("SELECT K || '=' || printf('%g', SUM(Q)) FROM (SELECT TRIM(IDARTICULO) || '|' || TRIM(IdDeposito) || "
                   "'|' || TRIM(NroLote) AS K, CANTIDAD AS Q FROM STK_SERIES_Y_LOTES WHERE NroLote <> '') GROUP BY K");
    }
    // Net quantity moved per lot by the movements inserted after rowid `desde`, which is spliced
    // into the query as text and so must be a number.
    static Saldos lotesMovidos(const std::string& desde)
    {
        return lee("SELECT K || '=' || printf('%g', SUM(Q)) FROM (SELECT TRIM(IdArticulo) || '|' || TRIM(IdDeposito) || "
                   "'|' || TRIM(NroLote) AS K, Cantidad AS Q FROM V_MV_STOCK WHERE NroLote <> '' AND rowid > " + desde +
                   ") GROUP BY K");
    }
    static Saldos pedido() { return stock_azar::pedido(kPedido); }
    static Saldos entregado() { return stock_azar::entregado(kPedido); }
    static std::vector<std::string> movimientosDe(const std::string& tc, const std::string& id)
    {
        // IFNULL is needed because joining a NULL with || makes the whole text NULL, and a
        // movement without lot or source would then lose its other fields. The order by Secuencia
        // makes two readings comparable as lists.
        return column("SELECT Secuencia || '|' || TRIM(IdArticulo) || '|' || IFNULL(TRIM(NroLote), '') || '|' || "
                      "printf('%g', Cantidad) || '|' || IFNULL(TRIM(Tc_Origen), '') FROM V_MV_STOCK WHERE TC = '" + tc +
                      "' AND IDCOMPROBANTE = '" + id + "' ORDER BY Secuencia");
    }
    // Rereads the database and compares it with the caller's expectations, so modelo, entregados
    // and posteados must already include the step just posted.
    void verifica(const Saldos& modelo, const Saldos& inicial, const Saldos& inicialArticulos, const std::string& desde,
                  const Saldos& pedidoTotal, const Saldos& entregados, const std::vector<Posteado>& posteados)
    {
        stock_azar::verificaSaldos(lotes(), modelo, inicial, lotesMovidos(desde));
        stock_azar::verificaArticulos(inicialArticulos, desde);
        // Comparing the rows with an empty list, instead of counting them, makes a failure print
        // the article and lot that went below zero.
        EXPECT_EQ(column("SELECT TRIM(IDARTICULO) || ' ' || TRIM(NroLote) FROM STK_SERIES_Y_LOTES WHERE CANTIDAD < 0"),
                  std::vector<std::string>{});
        Saldos pendiente, abierto;
        for (const auto& [a, q] : pedidoTotal) {
            pendiente[a] = ClsCmnCptes().CantRepartoPend("NP", kPedido, a);
            // An article with no delivery counts as 0, and the open quantity stops at zero: 10
            // ordered with 4 delivered leaves 6, with 12 delivered leaves 0.
            abierto[a] = std::max(0.0, q - (entregados.count(a) ? entregados.at(a) : 0.0));
        }
        EXPECT_EQ(pendiente, abierto);
        // A step may deliver 0 of an article and still create its key in entregados. Maps with
        // different keys are unequal, so the zeros are dropped before comparing.
        EXPECT_EQ(entregado(), [&] {
            Saldos e;
            for (const auto& [a, q] : entregados)
                if (q != 0)
                    e[a] = q;
            return e;
        }());
        // Goes over all vouchers posted so far, not just the last, so that a later posting which
        // changes or adds rows under an earlier number is noticed.
        for (const Posteado& p : posteados) {
            SCOPED_TRACE(p.pedido.tc + " " + p.id);
            EXPECT_EQ(movimientosDe(p.pedido.tc, p.id), p.movimientos);
            if (p.pedido.tc != "RM")
                continue;
            // The id is cut by position into 4 digits of branch, 8 of number and the letter:
            // "000100000080B" gives "0001", "00000080" and "B".
            const std::string donde = "TC = 'RM' AND SUCURSAL = '" + p.id.substr(0, 4) + "' AND NUMERO = '" +
                                      p.id.substr(4, 8) + "' AND LETRA = '" + p.id.substr(12) + "'";
            // Outgoing quantities are negative, hence ABS: 2 units at 1459.61 must give debits of
            // 2919.22. Both sides are rounded to two decimals and compared as text.
            EXPECT_EQ(column("SELECT printf('%.2f', SUM(Importe)) FROM MV_ASIENTOS WHERE [DEBE-HABER] = 'D' AND " + donde),
                      column("SELECT printf('%.2f', SUM(ABS(Cantidad) * Costo)) FROM V_MV_STOCK WHERE TC = 'RM' AND "
                             "IDCOMPROBANTE = '" + p.id + "'"));
        }
    }
};

TEST_F(LineasAzar, RetypedLoadedLinesAndLotsChosenByPositionKeepEveryBalanceTrue)
{
    // Declared outside the loop over seeds and raised before each use, so new vouchers start at
    // 301 and never share a number. Only OtraVez repeats one, on purpose.
    int numero = 300;
    for (unsigned semilla : stock_azar::semillas({11, 12, 13})) {
        SCOPED_TRACE(stock_azar::trazaSemilla(semilla));
        // The framework has already set the fixture up once, so it is torn down before being set
        // up again. Each seed then starts without the vouchers of the one before, and the
        // framework's own last TearDown still has its pair.
        HostAdmin::TearDown();
        HostAdmin::SetUp();
        std::mt19937 azar(semilla);
        // Uniform from 0 to n - 1. n must be at least 1, which is why the steps check for empty
        // lists and missing stock before drawing.
        const auto hasta = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar); };
        const Saldos inicial = lotes(), inicialArticulos = stock_azar::articulos(), pedidoTotal = pedido();
        Saldos entregados = entregado();
        ASSERT_EQ(pedidoTotal.size(), 2u);
        // The expected balance of each lot. It changes only after a posting was accepted, by that
        // voucher's `cambio`.
        Saldos modelo = inicial;
        std::vector<Posteado> posteados;
        // Index in posteados of the last voucher whose lots were chosen in a window, or -1 while
        // there is none. It stays valid because posteados only grows.
        int ultimaSalida = -1;
        const std::string desde = stock_azar::ultimoMovimiento();
        // Stops at the first failure, since model and database may no longer agree and later steps
        // would only repeat the error. HasFailure() covers the whole test, so the following seeds
        // run no steps either.
        for (int paso = 0; paso < 16 && !HasFailure(); ++paso) {
            const Operacion& op = kOperaciones[hasta(std::size(kOperaciones))];
            SCOPED_TRACE("paso " + std::to_string(paso) + ": " + op.nombre);

            if (op.tipo == Tipo::OtraVez || op.tipo == Tipo::EleccionVieja) {
                if (posteados.empty() || (op.tipo == Tipo::EleccionVieja && ultimaSalida < 0))
                    continue;
                const Posteado antes = posteados[op.tipo == Tipo::OtraVez ? hasta(static_cast<int>(posteados.size()))
                                                                           : ultimaSalida];
                comprobantes::PedidoStock pedido = antes.pedido;
                // Drawn again at random; nothing in the model depends on it, so the balances must
                // come out the same with either value.
                pedido.lote = hasta(2) == 1;
                // Worked out before posting, while the model still holds the balances the posting
                // will meet. An old choice of 6 from a lot with 4 left has to be refused.
                const bool alcanza = stock_azar::alcanza(antes.cambio, modelo);
                const bool otraVez = op.tipo == Tipo::OtraVez;
                if (otraVez)
                    ui_.expectMessage("ya tiene grabado su stock");
                else {
                    // A new number makes this a different voucher with the same lot cells; with
                    // the old one it would be refused as already posted, whatever the stock.
                    pedido.numero = std::to_string(++numero);
                    if (!alcanza)
                        ui_.expectMessage("La línea 1 (artículo ");
                }
                ClsCmnCptes cmn;
                const comprobantes::GrabacionStock g = comprobantes::grabaStock(cmn, antes.comprobante->articulos, pedido);
                ASSERT_TRUE(ui_.allAnswered());
                // A repeated voucher is never posted, even when the stock would cover it; an old
                // choice is posted exactly when the stock covers it.
                ASSERT_EQ(g.grabado, !otraVez && alcanza) << g.mensaje;
                if (g.grabado) {
                    for (const auto& [k, q] : antes.cambio)
                        modelo[k] += q;
                    posteados.push_back({antes.comprobante, pedido, g.comprobante, antes.cambio,
                                         movimientosDe(pedido.tc, g.comprobante)});
                }
                // Checked after a refusal too, when nothing may have moved.
                verifica(modelo, inicial, inicialArticulos, desde, pedidoTotal, entregados, posteados);
                continue;
            }

            // Shared because posteados keeps the voucher, with its hidden cells, beyond this step,
            // and an old choice posted again adds a second entry for the same one.
            auto nuevo = std::make_shared<comprobantes::ComprobantePrueba>();
            comprobantes::ComprobantePrueba& c = *nuevo;
            c.vacia();
            comprobantes::CapturaLinea captura(c);
            Saldos cambio, entrega;
            int retipeada = -1, cantidadNueva = 0;
            std::string articuloNuevo;
            double disponible = 0;
            // The closing bar keeps warehouse "2" from also matching one that merely begins with
            // 2.
            const std::string prefijo = std::string(op.articulo) + "|" + op.deposito + "|";
            for (const auto& [k, q] : modelo)
                if (k.rfind(prefijo, 0) == 0 && q > 0)
                    disponible += q;

            if (op.tipo == Tipo::Posiciones) {
                if (disponible < 1)
                    continue;
                // From 1 to 6, or to the whole units available if fewer: with 3 in stock, from 1
                // to 3. The posting can then be required to succeed.
                const int cantidad = 1 + hasta(std::min(6, static_cast<int>(disponible)));
                linea(c, 1, op.articulo, cantidad);
                // The window is answered while captura.posiciones() runs, so the answer is
                // registered first. It also fills `cambio`, which is complete by the time the
                // voucher is posted.
                ui_.expectModal("FrmLoteyPosicion", [&](ModalDialog& d) {
                    auto& f = dynamic_cast<FrmLoteyPosicion&>(d);
                    GridModel& g = f.MSFlexGrid1;
                    std::vector<int> filas;
                    for (int r = 1; r < g.Rows(); ++r) {
                        g.setTextMatrix(r, 4, "0");
                        filas.push_back(r);
                    }
                    std::shuffle(filas.begin(), filas.end(), azar);
                    int resto = cantidad;
                    for (int r : filas) {
                        // Takes what each row offers until the quantity is covered: 5 over rows of
                        // 3 and 4 gives 3 and 2, and the rows left get 0. Rows of one lot in
                        // several positions add up under a single key.
                        const int toma = std::min(resto, static_cast<int>(numeroDe(g.TextMatrix(r, 3))));
                        g.setTextMatrix(r, 4, std::to_string(toma));
                        cambio[clave(op.articulo, op.deposito, g.TextMatrix(r, 1))] -= toma;
                        resto -= toma;
                    }
                    f.CmdAceptar_Click();
                });
                captura.posiciones(op.deposito);
            } else if (op.tipo == Tipo::Lotes) {
                if (disponible < 1)
                    continue;
                const int cantidad = 1 + hasta(std::min(6, static_cast<int>(disponible)));
                linea(c, 1, op.articulo, cantidad);
                ui_.expectModal("FrmCargaLotesySeries", [&](ModalDialog& d) {
                    stock_azar::tomaLotes(dynamic_cast<FrmCargaLotesySeries&>(d), cantidad, azar,
                                          [&](const GridModel& g, int r, int toma) {
                                              // The lot is in column 0 of this window, but in
                                              // column 1 of the one for positions.
                                              cambio[clave(op.articulo, op.deposito, g.TextMatrix(r, 0))] -= toma;
                                          });
                });
                captura.lotesYSeries(true, op.deposito);
            } else if (op.tipo == Tipo::Devolucion) {
                const char* lotesDe[] = {"LF1", "LF2"};
                const std::string lote = lotesDe[hasta(2)];
                const int cantidad = 1 + hasta(3);
                linea(c, 1, op.articulo, cantidad);
                ui_.expectModal("FrmCargaLotesySeries", [&](ModalDialog& d) {
                    auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
                    // Only row 1 is given the lot before CompletaTodoIgual(); the model expects
                    // the whole quantity of the line in that lot.
                    f.MSFlexGrid1.setTextMatrix(1, 1, lote);
                    f.CompletaTodoIgual();
                    f.CmdAceptar_Click();
                });
                captura.lotesYSeries(false, op.deposito);
                cambio[clave(op.articulo, op.deposito, lote)] += cantidad;
            } else {
                stock_azar::cargaPedido(c, kPedido);
                std::vector<int> filas;
                for (int r = 1; r < c.articulos.Rows(); ++r)
                    if (!c.articulos.TextMatrix(r, A::IdArticulo).empty())
                        filas.push_back(r);
                ASSERT_FALSE(filas.empty());
                retipeada = filas[hasta(static_cast<int>(filas.size()))];
                const char* otros[] = {"100001", "100002", "100003"};
                // Draws until the article differs from the one loaded. At least two of the three
                // candidates always differ, so the loop ends.
                do
                    articuloNuevo = otros[hasta(3)];
                while (articuloNuevo == c.articulos.TextMatrix(retipeada, A::IdArticulo));
                // As the page does when the article cell is typed over.
                c.articulos.setTextMatrix(retipeada, A::IdArticulo, articuloNuevo);
                // Called once the cell holds the new article and before tomaArticulo() takes it
                // up. The checks after posting expect no source and the master's cost on this
                // line.
                c.cambiaArticulo(retipeada);
                ASSERT_TRUE(c.tomaArticulo(retipeada));
                // Left out of `entrega`: the retyped line delivers nothing of the order, so the
                // quantity open for its former article must not go down.
                cantidadNueva = 1 + hasta(3);
                c.articulos.setTextMatrix(retipeada, A::Cantidad, std::to_string(cantidadNueva));
                for (int r : filas) {
                    if (r == retipeada)
                        continue;
                    const int q = static_cast<int>(numeroDe(c.articulos.TextMatrix(r, A::Cantidad)));
                    // From 0 to the loaded quantity, both included, so a line never delivers more
                    // than it was loaded with. A part of 0 leaves the line undelivered.
                    const int parte = q > 0 ? hasta(q + 1) : 0;
                    c.articulos.setTextMatrix(r, A::Cantidad, std::to_string(parte));
                    entrega[c.articulos.TextMatrix(r, A::IdArticulo)] += parte;
                }
            }
            ASSERT_TRUE(ui_.allAnswered());
            const bool lote = hasta(2) == 1;
            const comprobantes::PedidoStock pedido = stock_azar::pedidoStock(op.tc, ++numero, c.Letra, op.deposito, lote);
            ClsCmnCptes cmn;
            const comprobantes::GrabacionStock g = comprobantes::grabaStock(cmn, c.articulos, pedido);
            // New vouchers stay within the available lots or the loaded quantities, so a refusal
            // here is a failure, unlike in the repeated postings above.
            ASSERT_TRUE(g.grabado) << g.mensaje;
            for (const auto& [k, q] : cambio)
                modelo[k] += q;
            for (const auto& [a, q] : entrega)
                entregados[a] += q;
            posteados.push_back({nuevo, pedido, g.comprobante, cambio, movimientosDe(pedido.tc, g.comprobante)});
            // Returns and retyped orders are left out, so that EleccionVieja always repeats an
            // outgoing choice of lots.
            if (op.tipo == Tipo::Posiciones || op.tipo == Tipo::Lotes)
                ultimaSalida = static_cast<int>(posteados.size()) - 1;
            if (retipeada > 0) {
                // The retyped line moves its own article with no source at the master's cost; the
                // order's other lines move what was delivered of them, with their source.
                EXPECT_EQ(column("SELECT TRIM(M.IdArticulo) || '|' || printf('%g', M.Cantidad) || '|' || "
                                 "printf('%.4f', M.Costo - A.Costo) FROM V_MV_STOCK M JOIN V_MA_ARTICULOS A ON "
                                 "A.IDARTICULO = M.IdArticulo WHERE M.TC = 'RM' AND M.IDCOMPROBANTE = '" + g.comprobante +
                                 "' AND IFNULL(TRIM(M.Tc_Origen), '') = ''"),
                          std::vector<std::string>{articuloNuevo + "|-" + std::to_string(cantidadNueva) + "|0.0000"});
                Saldos conOrigen;
                for (const auto& [a, q] : entrega)
                    if (q != 0)
                        conOrigen[a] = q;
                // The sign is turned because deliveries are negative movements, while `entrega`
                // counts them as positive. Lines delivered with 0 are expected to have no
                // movement, hence the filter above.
                EXPECT_EQ(lee("SELECT K || '=' || printf('%g', -SUM(Q)) FROM (SELECT TRIM(IdArticulo) AS K, Cantidad AS Q "
                              "FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '" + g.comprobante +
                              "' AND Tc_Origen = 'NP') GROUP BY K"),
                          conOrigen);
            }
            verifica(modelo, inicial, inicialArticulos, desde, pedidoTotal, entregados, posteados);
        }
    }
}

} // namespace
} // namespace kvo::test
