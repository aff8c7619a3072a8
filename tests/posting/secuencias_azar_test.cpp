// Seeded random sequences of postings, at once and as batches: serials brought in, moved between
// warehouses and back and sold, production orders posted in stages and again, deliveries of recipe
// articles whose components come from lots. After every step: each serial is in stock 0 or 1 times
// over every warehouse, as the postings taken say; no lot is below zero; every posted delivery and
// production order has its entry and it balances, a production order's entry holding each of its
// movements once.
#include "ActualizaStockFixture.h"
#include "platform/Caracter255.h"
#include "platform/GrillasComprobante.h"
#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

namespace kvo::test {
namespace {

using namespace GrillaArticulos;

class SecuenciasAzarTest : public ActualizaStockFixture {
protected:
    void SetUp() override
    {
        ActualizaStockFixture::SetUp();
        config("MotivoStockDefault", "1");
        config("DescargaInsumosProduccion", "NO");
        config("ART_FormatoSerieAsterisco", "NO");
        exec("UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.1.05.01' WHERE IDARTICULO IN ('A1', 'A2', 'A3')");
        // A stage may bring two new lines of an account the order's entry has not met yet.
        exec("UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.1.05.02' WHERE IDARTICULO IN ('A4', 'A5')");
        exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CUENTAPROVEEDOR, COSTO, CUENTACONTABLEC) VALUES "
             "('P1', 'Canasta', '2101', 10, '1.1.05.01'), ('C1', 'Taza', '2201', 2.5, NULL), "
             "('C2', 'Te', NULL, 1.25, NULL)");
        exec("INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad) VALUES "
             "('P1', 'C1', 'UN', 2), ('P1', 'C2', 'UN', 0.5)");
        exec("DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO IN ('A1', 'C1')");
        exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, CANTIDAD) VALUES "
             "('C1', '1', 'L01', NULL, 7), ('C1', '1', 'L02', NULL, 9), ('C1', '1', 'L03', NULL, 30)");
        exec("DELETE FROM MV_ASIENTOS");
        sesionDeAsiento();
    }

    std::mt19937 azar_;
    int hasta(int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar_); }

    // Posts the grid; a batch is run as its caller runs it. False when refused, with `mensaje`
    // (a beginning of it) shown.
    bool posta(ParametrosActualizaStock p, bool lote, const std::string& mensaje)
    {
        p.GeneraSentenciaSQL = lote;
        if (!mensaje.empty())
            user_->expectMessage(mensaje);
        ActualizaStockFixture::posta(p);
        EXPECT_TRUE(user_->allAnswered());
        if (p.HayError) {
            EXPECT_EQ(p.SQLTemp, "");
            return false;
        }
        std::string error;
        EXPECT_FALSE(lote && fallaLote(p.SQLTemp, &error)) << error;
        return true;
    }
    void lineaSerie(int fila, const std::string& serie, bool entra)
    {
        linea(fila, "A1", "1");
        if (entra) {
            celda(fila, AuxPideSerie, "1");
            celda(fila, AuxNroSerie, "|" + serie + "|");
        } else {
            celda(fila, AuxNroLote, "|" + std::string(kCaracter255) + serie + "|");
            celda(fila, AuxNroSerie, "|1|");
        }
    }

    // What the store says against what the postings taken say.
    void verifica(const std::map<std::string, std::map<std::string, int>>& series,
                  const std::map<std::string, std::set<std::string>>& ordenes)
    {
        for (const auto& [serie, donde] : series) {
            int total = 0;
            for (const auto& [deposito, q] : donde) {
                total += q;
                EXPECT_EQ(columna("SELECT printf('%g', IFNULL(SUM(CANTIDAD), 0)) FROM STK_SERIES_Y_LOTES WHERE "
                                  "IDARTICULO = 'A1' AND NroSerie = '" + serie + "' AND IdDeposito = '" + deposito + "'"),
                          std::vector<std::string>{std::to_string(q)})
                    << serie << " in " << deposito;
            }
            EXPECT_LE(total, 1) << serie;
        }
        EXPECT_EQ(columna("SELECT COUNT(*) FROM (SELECT IDARTICULO, NroSerie FROM STK_SERIES_Y_LOTES WHERE NroSerie <> '' "
                          "GROUP BY IDARTICULO, NroSerie HAVING SUM(CANTIDAD) NOT IN (0, 1))"),
                  std::vector<std::string>{"0"});
        EXPECT_EQ(columna("SELECT COUNT(*) FROM STK_SERIES_Y_LOTES WHERE CANTIDAD < -0.00005 AND "
                          "(NroLote <> '' OR NroSerie <> '')"),
                  std::vector<std::string>{"0"});
        // Every delivery and order posted has an entry that balances.
        for (const std::string& v : columna("SELECT DISTINCT TRIM(TC) || '|' || IDCOMPROBANTE FROM V_MV_STOCK WHERE "
                                            "TC IN ('RM', 'OP')")) {
            const std::string tc = v.substr(0, v.find('|')), id = v.substr(v.find('|') + 1);
            const std::string donde = " FROM MV_ASIENTOS WHERE TC = '" + tc + "' AND SUCURSAL || NUMERO || LETRA = '" +
                                      id + "'";
            EXPECT_EQ(columna("SELECT printf('%.4f', IFNULL(SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE "
                              "-Importe END), 0)) || '|' || COUNT(DISTINCT [Numero Asiento]) || '|' || "
                              "(COUNT(*) > 0)" + donde),
                      std::vector<std::string>{"0.0000|1|1"})
                << v;
            // One line per account and side, however many stages added to it.
            EXPECT_EQ(columna("SELECT COUNT(*) FROM (SELECT Cuenta" + donde +
                              " GROUP BY Cuenta, [DEBE-HABER] HAVING COUNT(*) > 1)"),
                      std::vector<std::string>{"0"})
                << v;
            // An order's entry counts each of its movements once, at the line's cost of 6.
            if (tc == "OP") {
                EXPECT_EQ(columna("SELECT printf('%.4f', SUM(Importe))" + donde + " AND [DEBE-HABER] = 'D'"),
                          columna("SELECT printf('%.4f', 6 * SUM(ABS(Cantidad))) FROM V_MV_STOCK WHERE TC = 'OP' AND "
                                  "IDCOMPROBANTE = '" + id + "'"))
                    << v;
            }
        }
        for (const auto& [id, articulos] : ordenes) {
            std::set<std::string> grabados;
            for (const std::string& a : columna("SELECT TRIM(IdArticulo) FROM V_MV_STOCK WHERE TC = 'OP' AND "
                                                "IDCOMPROBANTE = '" + id + "'"))
                EXPECT_TRUE(grabados.insert(a).second) << a << " posted twice by OP " << id;
            EXPECT_EQ(grabados, articulos) << id;
        }
    }
};

TEST_F(SecuenciasAzarTest, SerialsStagesAndRecipesKeepTheirInvariantsAfterEveryStep)
{
    unsigned semillas[] = {11, 12, 13};
    if (const char* s = std::getenv("KVO_SEMILLA"))
        semillas[0] = semillas[1] = semillas[2] = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    const std::vector<std::string> serieS = {"S1", "S2", "S3"};
    const std::vector<std::string> depositos = {"1", "2", "3"};
    const std::vector<std::string> componentes = {"A2", "A4", "A5"};
    int numero = 0;
    for (unsigned semilla : semillas) {
        SCOPED_TRACE("semilla " + std::to_string(semilla) + " (KVO_SEMILLA la repite)");
        azar_.seed(semilla);
        exec("DELETE FROM V_MV_STOCK");
        exec("DELETE FROM MV_ASIENTOS");
        exec("DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'A1'");
        std::map<std::string, std::map<std::string, int>> series;   // serial -> warehouse -> units
        std::map<std::string, std::set<std::string>> ordenes;       // order -> articles posted
        std::map<std::string, int> etapas;                          // order -> lines of its grid so far
        auto enStock = [&](const std::string& s, const std::string& d) { return series[s][d]; };
        auto total = [&](const std::string& s) {
            int t = 0;
            for (const auto& [d, q] : series[s])
                t += q;
            return t;
        };
        for (int paso = 0; paso < 40 && !HasFailure(); ++paso) {
            const bool lote = hasta(2) == 1;
            const std::string n = std::to_string(++numero);
            const std::string id = "0001" + std::string(8 - n.size(), '0') + n + "X";
            const std::string serie = serieS[hasta(3)];
            const std::string de = depositos[hasta(3)];
            std::string a = depositos[hasta(3)];
            const int op = hasta(5);
            SCOPED_TRACE("paso " + std::to_string(paso) + ", operación " + std::to_string(op) + (lote ? ", en lote" : ""));
            const std::string refusada = "La línea 1 (artículo A1): la serie " + serie;
            if (op == 0) {   // a serial comes in
                grilla(1);
                lineaSerie(1, serie, true);
                ParametrosActualizaStock p = parametros("IR", id);
                p.IdDeposito = de;
                const bool puede = total(serie) == 0;
                if (posta(p, lote, puede ? "" : refusada) != puede)
                    ADD_FAILURE() << "serial " << serie << " into " << de;
                if (puede)
                    series[serie][de] = 1;
            } else if (op == 1) {   // moved to another warehouse (and back, another time)
                if (a == de)
                    a = a == "1" ? "2" : "1";
                grilla(1);
                lineaSerie(1, serie, false);
                ParametrosActualizaStock p = transferencia();
                p.SucNroLetra = id;
                p.IdDeposito = de;
                p.IdDepositoDestino = a;
                const bool puede = enStock(serie, de) == 1;
                if (posta(p, lote, puede ? "" : refusada) != puede)
                    ADD_FAILURE() << "serial " << serie << " from " << de << " to " << a;
                if (puede) {
                    series[serie][de] = 0;
                    series[serie][a] = 1;
                }
            } else if (op == 2) {   // sold
                grilla(1);
                lineaSerie(1, serie, false);
                ParametrosActualizaStock p = parametros("RM", id);
                p.IdDeposito = de;
                const bool puede = enStock(serie, de) == 1;
                if (posta(p, lote, puede ? "" : refusada) != puede)
                    ADD_FAILURE() << "serial " << serie << " sold from " << de;
                if (puede)
                    series[serie][de] = 0;
            } else if (op == 3) {   // a production order's next stage, or the same one again
                const std::string orden = hasta(2) == 0 ? "000100000001X" : "000100000002X";
                int& lineas = etapas[orden];
                if (lineas == 0 || (lineas < 4 && hasta(2) == 0))
                    lineas = std::min(4, lineas + 1 + hasta(2));
                grilla(lineas);
                linea(1, "A3", "2");
                celda(1, AuxCantidadInsumo, "-1");
                for (int f = 2; f <= lineas; ++f)
                    linea(f, componentes[static_cast<size_t>(f - 2)], std::to_string(f));
                std::set<std::string> articulos = {"A3"};
                for (int f = 2; f <= lineas; ++f)
                    articulos.insert(componentes[static_cast<size_t>(f - 2)]);
                const bool puede = articulos != ordenes[orden];
                if (posta(parametros("OP", orden), lote,
                          puede ? "" : "El comprobante OP " + orden + " ya tiene grabado su stock") != puede)
                    ADD_FAILURE() << "order " << orden << " of " << lineas << " lines";
                if (puede)
                    ordenes[orden] = articulos;
            } else {   // a delivery of recipe articles: its components from lots, first in first out
                const int lineas = 1 + hasta(3);
                grilla(lineas);
                for (int f = 1; f <= lineas; ++f)
                    linea(f, "P1", std::to_string(1 + hasta(3)));
                EXPECT_TRUE(posta(parametros("RM", id), lote, ""));
            }
            verifica(series, ordenes);
        }
    }
}

} // namespace
} // namespace kvo::test
