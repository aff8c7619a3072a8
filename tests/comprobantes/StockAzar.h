#pragma once
// What the seeded random sequences of stock vouchers share: their seeds, balances read by key, a
// line typed, lots taken at random in the lots window, the voucher's posting request and the
// checks of every balance against the model and the movements.
#include "comprobantes/CargaDemo.h"
#include "comprobantes/ComprobantePrueba.h"
#include "comprobantes/GrabaStock.h"
#include "platform/GrillasComprobante.h"
#include "stock/FrmCargaLotesySeries.h"
#include "support/DemoDatabase.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kvo::test::stock_azar {

// Balances by key.
using Saldos = std::map<std::string, double>;

// The three seeds, or the one KVO_SEMILLA names three times.
inline std::array<unsigned, 3> semillas(std::array<unsigned, 3> dadas)
{
    if (const char* s = std::getenv("KVO_SEMILLA"))
        dadas.fill(static_cast<unsigned>(std::strtoul(s, nullptr, 10)));
    return dadas;
}
inline std::string trazaSemilla(unsigned semilla)
{
    return "semilla " + std::to_string(semilla) + " (KVO_SEMILLA la repite)";
}

inline double numeroDe(std::string texto)
{
    std::replace(texto.begin(), texto.end(), ',', '.');
    return texto.empty() ? 0 : std::stod(texto);
}

// Rows "key=quantity" of a query.
inline Saldos lee(const std::string& sql)
{
    Saldos s;
    for (const std::string& fila : columnOf(sql)) {
        const size_t igual = fila.rfind('=');
        s[fila.substr(0, igual)] = numeroDe(fila.substr(igual + 1));
    }
    return s;
}

// Each article's balance, by "article".
inline Saldos articulos()
{
    return lee("SELECT TRIM(IDARTICULO) || '=' || printf('%g', STOCK) FROM STK_SALDOS_ARTICULOS");
}
inline Saldos articulosMovidos(const std::string& desde)
{
    return lee("SELECT TRIM(IdArticulo) || '=' || printf('%g', SUM(Cantidad)) FROM V_MV_STOCK WHERE rowid > " + desde +
               " GROUP BY TRIM(IdArticulo)");
}
// The last stock movement so far: what comes after it is what the sequence moved.
inline std::string ultimoMovimiento()
{
    return columnOf("SELECT IFNULL(MAX(rowid), 0) FROM V_MV_STOCK")[0];
}

// An order and what its deliveries moved, by article.
inline Saldos pedido(const std::string& id)
{
    return lee("SELECT TRIM(IDARTICULO) || '=' || printf('%g', SUM(Cantidad)) FROM V_MV_CPTEINSUMOS "
               "WHERE TC = 'NP' AND IDCOMPROBANTE = '" + id + "' GROUP BY TRIM(IDARTICULO)");
}
inline Saldos entregado(const std::string& id)
{
    return lee("SELECT TRIM(IdArticulo) || '=' || printf('%g', -SUM(Cantidad)) FROM V_MV_STOCK WHERE "
               "Tc_Origen = 'NP' AND IdComprobante_Origen = '" + id + "' GROUP BY TRIM(IdArticulo)");
}

// The customer's order `id` loaded into the voucher as an invoice loads it.
inline void cargaPedido(comprobantes::ComprobantePrueba& c, const std::string& id)
{
    comprobantes::OrigenCarga o;
    o.tc = "NP";
    o.id = id;
    o.destino = "FC";
    comprobantes::CargaDemo::cargar(c, o, [](const std::string& t) { return static_cast<int>(t.size()) * 100; });
}

// Whether the model's balances bear `cambio` again: none would fall below zero.
inline bool alcanza(const Saldos& cambio, const Saldos& modelo)
{
    bool alcanza = true;
    for (const auto& [k, q] : cambio)
        alcanza = alcanza && (modelo.count(k) ? modelo.at(k) : 0.0) + q >= 0;
    return alcanza;
}

// A line of `cantidad` of the article in row `fila`, the cursor on it.
inline void linea(comprobantes::ComprobantePrueba& c, int fila, const std::string& articulo, int cantidad)
{
    GridModel& g = c.articulos;
    g.setTextMatrix(fila, GrillaArticulos::IdArticulo, articulo);
    g.setTextMatrix(fila, GrillaArticulos::Cantidad, std::to_string(cantidad));
    ASSERT_TRUE(c.tomaArticulo(fila));
    g.setCurrentCell(fila, GrillaArticulos::Cantidad);
}

// In the lots window, `cantidad` taken from the rows that hold some, in a random order; `toma` hears
// each row and what was taken of it. Accepted.
inline void tomaLotes(FrmCargaLotesySeries& f, int cantidad, std::mt19937& azar,
                      const std::function<void(const GridModel&, int fila, int toma)>& toma)
{
    GridModel& g = f.MSFlexGrid1;
    std::vector<int> filas;
    for (int r = 1; r < g.Rows(); ++r) {
        g.setTextMatrix(r, 3, "0");
        if (numeroDe(g.TextMatrix(r, 2)) > 0)
            filas.push_back(r);
    }
    std::shuffle(filas.begin(), filas.end(), azar);
    int resto = cantidad;
    for (int r : filas) {
        const int q = std::min(resto, static_cast<int>(numeroDe(g.TextMatrix(r, 2))));
        g.setTextMatrix(r, 3, std::to_string(q));
        toma(g, r, q);
        resto -= q;
    }
    f.CmdAceptar_Click();
}

// What posts a new voucher of the sequence.
inline comprobantes::PedidoStock pedidoStock(const std::string& tc, int numero, const std::string& letra,
                                             const std::string& deposito, bool lote)
{
    comprobantes::PedidoStock pedido;
    pedido.tc = tc;
    pedido.numero = std::to_string(numero);
    pedido.letra = letra;
    pedido.deposito = deposito;
    pedido.fecha = "15/12/2026";
    pedido.lote = lote;
    return pedido;
}

// Every key's balance is what the model says and what it started with plus what moved.
inline void verificaSaldos(const Saldos& stock, const Saldos& modelo, const Saldos& inicial, const Saldos& mov)
{
    Saldos claves = stock;
    claves.insert(modelo.begin(), modelo.end());
    claves.insert(mov.begin(), mov.end());
    for (const auto& par : claves) {
        const std::string& k = par.first;
        const auto valor = [&k](const Saldos& s) { return s.count(k) ? s.at(k) : 0.0; };
        EXPECT_EQ(valor(stock), valor(modelo)) << k;
        EXPECT_EQ(valor(stock), valor(inicial) + valor(mov)) << k;
    }
}
// Every article's balance is what it started with plus what moved since `desde`.
inline void verificaArticulos(const Saldos& inicialArticulos, const std::string& desde)
{
    const Saldos articulo = articulos(), movido = articulosMovidos(desde);
    for (const auto& [k, q] : articulo)
        EXPECT_EQ(q, (inicialArticulos.count(k) ? inicialArticulos.at(k) : 0.0) + (movido.count(k) ? movido.at(k) : 0.0))
            << k;
}

} // namespace kvo::test::stock_azar
