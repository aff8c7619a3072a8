// A serial is one unit of goods over every warehouse, and a production order posts each of its
// articles once, over as many stages as it takes, each stage with its entry: checked in the
// posting, refused by the store whatever writes it.
#include "ActualizaStockFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "platform/Caracter255.h"
#include "platform/GrillasComprobante.h"

namespace kvo::test {
namespace {

using namespace GrillaArticulos;

class SerieYEtapasTest : public ActualizaStockFixture {
protected:
    void SetUp() override
    {
        ActualizaStockFixture::SetUp();
        exec("DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO IN ('A1', 'A2')");
        exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, CANTIDAD) VALUES "
             "('A1', '3', NULL, 'S5', 1)");
    }
    // Line `fila`: one unit of serial `serie` of A1, without lot, as the capture leaves it for goods
    // coming in (`entra`) or going out.
    void lineaSerie(int fila, const std::string& serie, bool entra)
    {
        linea(fila, "A1", "1");
        if (entra) {
            celda(fila, AuxPideSerie, "1");
            celda(fila, AuxNroSerie, "|" + serie + "|");
            return;
        }
        celda(fila, AuxNroLote, "|" + std::string(kCaracter255) + serie + "|");
        celda(fila, AuxNroSerie, "|1|");
    }
    // Where serial `serie` of A1 is: "warehouse=balance" for each warehouse that holds some.
    std::vector<std::string> donde(const std::string& serie)
    {
        return columna("SELECT TRIM(IdDeposito) || '=' || printf('%g', SUM(CANTIDAD)) FROM STK_SERIES_Y_LOTES "
                       "WHERE IDARTICULO = 'A1' AND NroSerie = '" + serie +
                       "' GROUP BY IdDeposito HAVING SUM(CANTIDAD) <> 0 ORDER BY 1");
    }
    // Posts at once or as a batch, which is then run as its caller runs it; false when refused.
    bool postaEn(ParametrosActualizaStock p, bool lote)
    {
        p.GeneraSentenciaSQL = lote;
        posta(p);
        if (p.HayError) {
            EXPECT_EQ(p.SQLTemp, "");
            return false;
        }
        std::string error;
        EXPECT_FALSE(lote && fallaLote(p.SQLTemp, &error)) << error;
        return true;
    }
    std::vector<std::string> todos()
    {
        return columna("SELECT TRIM(TC) || '|' || IDCOMPROBANTE || '|' || Secuencia || '|' || TRIM(IdArticulo) || '|' "
                       "|| printf('%g', Cantidad) FROM V_MV_STOCK ORDER BY TC, IDCOMPROBANTE, Secuencia");
    }
    // The voucher's entry lines, "number|side|amount" in account order.
    std::vector<std::string> asiento(const std::string& tc)
    {
        return columna("SELECT [Numero Asiento] || '|' || [DEBE-HABER] || '|' || printf('%g', Importe) FROM "
                       "MV_ASIENTOS WHERE TC = '" + tc + "' ORDER BY Cuenta, [DEBE-HABER]");
    }
    // The voucher's entry balances: its debits add up to its credits, and it has lines.
    void balancea(const std::string& tc)
    {
        const std::vector<std::string> d = columna(
            "SELECT printf('%.4f', IFNULL(SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE -Importe END), 0)) || "
            "'|' || COUNT(*) FROM MV_ASIENTOS WHERE TC = '" + tc + "'");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].substr(0, d[0].find('|')), "0.0000") << tc;
        EXPECT_NE(d[0].substr(d[0].find('|')), "|0") << tc << " has no entry";
    }
};

// The store itself: a serial comes into a second warehouse only once it has left the first, and a
// second incoming is refused wherever it lands; with serials naming stacks a serial may hold more.
TEST_F(SerieYEtapasTest, TheStoreHoldsASerialOnceOverEveryWarehouse)
{
    const char* alta = "INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, CANTIDAD) VALUES ";
    const struct {
        const char* caso;
        std::vector<std::string> sentencias;
        bool refusada;   // the last statement
    } casos[] = {
        {"into another warehouse while held", {std::string(alta) + "('A1', '1', NULL, 'S5', 1)"}, true},
        {"into another warehouse under a lot while held", {std::string(alta) + "('A1', '1', 'L1', 's5', 1)"}, true},
        {"a row raised in another warehouse", {std::string(alta) + "('A1', '1', NULL, 'S5', 0)",
                                               "UPDATE STK_SERIES_Y_LOTES SET CANTIDAD = 1 WHERE IdDeposito = '1'"},
         true},
        {"moved: out of one, then into the other",
         {"UPDATE STK_SERIES_Y_LOTES SET CANTIDAD = 0 WHERE NroSerie = 'S5'",
          std::string(alta) + "('A1', '1', NULL, 'S5', 1)"},
         false},
        {"moved, then in a third warehouse too",
         {"UPDATE STK_SERIES_Y_LOTES SET CANTIDAD = 0 WHERE NroSerie = 'S5'",
          std::string(alta) + "('A1', '1', NULL, 'S5', 1)", std::string(alta) + "('A1', '2', NULL, 'S5', 1)"},
         true},
        {"below none in a warehouse", {std::string(alta) + "('A1', '1', NULL, 'S5', -1)"}, true},
        {"another article's serial of the same name", {std::string(alta) + "('A2', '1', NULL, 'S5', 1)"}, false},
    };
    for (bool pilas : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (pilas ? ", serials naming stacks" : ""));
            config("ART_FormatoSerieAsterisco", pilas ? "SI" : "NO");
            exec("DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO IN ('A1', 'A2')");
            exec(std::string(alta) + "('A1', '3', NULL, 'S5', 1)");
            for (size_t i = 0; i + 1 < c.sentencias.size(); ++i)
                exec(c.sentencias[i]);
            const bool negativo = c.sentencias.back().find("-1)") != std::string::npos;
            if (c.refusada && (!pilas || negativo))
                EXPECT_ANY_THROW(exec(c.sentencias.back()));
            else
                EXPECT_NO_THROW(exec(c.sentencias.back()));
        }
}

// A serial typed into an incoming voucher while another warehouse holds it is refused at posting,
// naming the line, the article, the serial and where it is; nothing is written or gathered. A
// transfer moves it, there and back, and what one voucher brings twice is refused at its second line.
TEST_F(SerieYEtapasTest, ASerialComesInOnlyWhereNoWarehouseHoldsIt)
{
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "at once");
        exec("DELETE FROM V_MV_STOCK");
        exec("DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'A1'");
        exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, CANTIDAD) VALUES "
             "('A1', '3', NULL, 'S5', 1)");
        const std::vector<std::string> antes = saldos();

        grilla(1);
        lineaSerie(1, "S5", true);
        user_->expectMessage("La línea 1 (artículo A1): la serie S5 ya está en stock en el depósito 3: una serie es "
                             "una unidad y no entra otra vez.");
        EXPECT_FALSE(postaEn(parametros("IR"), lote));
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(todos(), std::vector<std::string>{});
        EXPECT_EQ(saldos(), antes);

        // Moved from 3 to 1 and back: one unit all along.
        grilla(1);
        lineaSerie(1, "S5", false);
        ParametrosActualizaStock ida = transferencia();
        ida.IdDeposito = "3";
        ida.IdDepositoDestino = "1";
        ASSERT_TRUE(postaEn(ida, lote));
        EXPECT_EQ(donde("S5"), std::vector<std::string>{"1=1"});
        ParametrosActualizaStock vuelta = transferencia();
        vuelta.SucNroLetra = "000100000002X";
        vuelta.IdDeposito = "1";
        vuelta.IdDepositoDestino = "3";
        ASSERT_TRUE(postaEn(vuelta, lote));
        EXPECT_EQ(donde("S5"), std::vector<std::string>{"3=1"});

        // A new serial brought twice by one voucher: its second line is refused.
        grilla(2);
        lineaSerie(1, "S6", true);
        lineaSerie(2, "s6", true);
        const std::vector<std::string> movimientos = todos();
        user_->expectMessage("La línea 2 (artículo A1): la serie s6 ya está en stock en el depósito 1");
        EXPECT_FALSE(postaEn(parametros("IR", "000100000003X"), lote));
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(todos(), movimientos);
        EXPECT_EQ(donde("S6"), std::vector<std::string>{});

        // Another article's serial of the same name, going out first, leaves this one where it is.
        exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, CANTIDAD) VALUES "
             "('A2', '1', NULL, 'S5', 1)");
        grilla(2);
        linea(1, "A2", "-1");   // going back out of an incoming voucher
        celda(1, AuxPideSerie, "1");
        celda(1, AuxNroSerie, "|S5|");
        lineaSerie(2, "S5", true);
        user_->expectMessage("La línea 2 (artículo A1): la serie S5 ya está en stock en el depósito 3");
        EXPECT_FALSE(postaEn(parametros("IR", "000100000007X"), lote));
        EXPECT_TRUE(user_->allAnswered());
        exec("DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'A2'");

        // Serials that name stacks may grow wherever they are.
        config("ART_FormatoSerieAsterisco", "SI");
        grilla(1);
        lineaSerie(1, "S5", true);
        ASSERT_TRUE(postaEn(parametros("IR", "000100000006X"), lote));
        EXPECT_EQ(donde("S5"), (std::vector<std::string>{"1=1", "3=1"}));
        exec("DELETE FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000006X'");
        exec("UPDATE STK_SERIES_Y_LOTES SET CANTIDAD = 0 WHERE NroSerie = 'S5' AND IdDeposito = '1'");
        config("ART_FormatoSerieAsterisco", "NO");

        // Sold from the warehouse it is in, it may come in again anywhere.
        grilla(1);
        lineaSerie(1, "S5", false);
        ParametrosActualizaStock venta = parametros("RM", "000100000004X");
        venta.IdDeposito = "3";
        ASSERT_TRUE(postaEn(venta, lote));
        grilla(1);
        lineaSerie(1, "S5", true);
        ASSERT_TRUE(postaEn(parametros("IR", "000100000005X"), lote));
        EXPECT_EQ(donde("S5"), std::vector<std::string>{"1=1"});
    }
}

// A production order posts each of its articles once. A later stage posts only the lines no earlier
// stage posted, its entry lines added to the order's entry, which still balances; a stage with
// nothing new is a repeat, refused naming the order, and writes nothing.
TEST_F(SerieYEtapasTest, AProductionOrderPostsEachArticleOnceOverItsStages)
{
    config("MotivoStockDefault", "1");
    exec("UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.1.05.01' WHERE IDARTICULO IN ('A1', 'A2')");
    // The second stage's lines, of an account the order's entry has not met yet.
    exec("UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.1.05.02' WHERE IDARTICULO IN ('A3', 'A4')");
    sesionDeAsiento();
    const std::string repetida = "El comprobante OP 000100000001X ya tiene grabado su stock: no se graba dos veces.";
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "at once");
        exec("DELETE FROM V_MV_STOCK");
        exec("DELETE FROM MV_ASIENTOS");
        auto orden = [&](int lineas) {
            grilla(lineas);
            linea(1, "A1", "2");
            celda(1, AuxCantidadInsumo, "-1");   // the produced article
            if (lineas > 1)
                linea(2, "A2", "1");
            if (lineas > 2)
                linea(3, "A3", "4");
            if (lineas > 3)
                linea(4, "A4", "1");
        };
        // Posted whole, then again: refused, nothing added.
        orden(2);
        ASSERT_TRUE(postaEn(parametros("OP"), lote));
        EXPECT_EQ(todos(), (std::vector<std::string>{"OP|000100000001X|1|A1|2", "OP|000100000001X|2|A2|-1"}));
        balancea("OP");
        const std::vector<std::string> entrada = asiento("OP");
        user_->expectMessage(repetida);
        EXPECT_FALSE(postaEn(parametros("OP"), lote));
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(todos().size(), 2u);
        EXPECT_EQ(asiento("OP"), entrada);

        // A second stage brings two new components: only they are posted, and they enter the
        // entry, one line for their account on each side.
        orden(4);
        ASSERT_TRUE(postaEn(parametros("OP"), lote));
        EXPECT_TRUE(user_->allAnswered());
        const std::vector<std::string> escrito = todos();
        ASSERT_EQ(escrito.size(), 4u);
        EXPECT_EQ(escrito[2].substr(escrito[2].find("|A")), "|A3|-4");
        EXPECT_EQ(escrito[3].substr(escrito[3].find("|A")), "|A4|-1");
        balancea("OP");
        EXPECT_NE(asiento("OP"), entrada);
        EXPECT_EQ(columna("SELECT COUNT(DISTINCT [Numero Asiento]) || '|' || COUNT(*) FROM MV_ASIENTOS WHERE TC = 'OP' "
                          "AND Cuenta = '1.1.05.02'"),
                  std::vector<std::string>{"1|1"});

        // The same stage again, an article typed in small letters: a repeat.
        const std::vector<std::string> despues = asiento("OP");
        orden(4);
        celda(2, IdArticulo, "a2");
        user_->expectMessage(repetida);
        EXPECT_FALSE(postaEn(parametros("OP"), lote));
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(todos(), escrito);
        EXPECT_EQ(asiento("OP"), despues);
    }
}

// A stage's leave to add to an entry is its own: the same voucher object, having posted an order's
// stage, still refuses a delivery whose entry is already written.
TEST_F(SerieYEtapasTest, AStagesLeaveToAddToAnEntryEndsWithIt)
{
    config("MotivoStockDefault", "1");
    exec("UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.1.05.01' WHERE IDARTICULO IN ('A1', 'A2')");
    sesionDeAsiento();
    ClsCmnCptes comun;
    grilla(1);
    linea(1, "A2", "1");
    ParametrosActualizaStock entrega = parametros("RM", "000100000009X");
    comun.ActualizaStock(*grilla_, entrega);
    ASSERT_FALSE(entrega.HayError);
    exec("DELETE FROM V_MV_STOCK WHERE TC = 'RM'");   // its entry stays

    for (const char* lineas : {"A1", "A1 A2"}) {
        grilla(lineas[2] ? 2 : 1);
        linea(1, "A1", "2");
        celda(1, AuxCantidadInsumo, "-1");
        if (lineas[2])
            linea(2, "A2", "1");
        ParametrosActualizaStock etapa = parametros("OP");
        comun.ActualizaStock(*grilla_, etapa);
        ASSERT_FALSE(etapa.HayError) << lineas;
    }
    const std::vector<std::string> antes = asiento("RM");
    grilla(1);
    linea(1, "A2", "1");
    user_->expectMessage("El comprobante ya ha Sido Cargado.");
    user_->expectMessage("El comprobante RM 000100000009X ya tiene su asiento de stock. No se grabó el stock.");
    ParametrosActualizaStock otra = parametros("RM", "000100000009X");
    comun.ActualizaStock(*grilla_, otra);
    EXPECT_TRUE(otra.HayError);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(asiento("RM"), antes);
    EXPECT_TRUE(movimientos("RM", "000100000009X").empty());
}

// A stage's lines are told apart by what earlier stages moved of each article, not by the article
// alone: a new line of an article already posted is posted, with its entry; the same stage again
// is a repeat; a posted line changed is refused naming it, and nothing is written.
TEST_F(SerieYEtapasTest, AStagePostsANewLineOfAnArticleAnEarlierStagePosted)
{
    config("MotivoStockDefault", "1");
    exec("UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.1.05.01' WHERE IDARTICULO IN ('A1', 'A2')");
    sesionDeAsiento();
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "at once");
        exec("DELETE FROM V_MV_STOCK");
        exec("DELETE FROM MV_ASIENTOS");
        // Lines: the produced A1 × 2, then the given ones (A1 produced, the others components).
        auto orden = [&](std::vector<std::pair<const char*, const char*>> lineas) {
            lineas.insert(lineas.begin(), {"A1", "2"});
            grilla(static_cast<int>(lineas.size()));
            int f = 0;
            for (const auto& [articulo, cantidad] : lineas) {
                linea(++f, articulo, cantidad);
                if (std::string(articulo) == "A1")
                    celda(f, AuxCantidadInsumo, "-1");
            }
        };
        orden({{"A2", "1"}});
        ASSERT_TRUE(postaEn(parametros("OP"), lote));
        balancea("OP");
        const std::vector<std::string> primera = asiento("OP");

        // A second stage: another line of A2, another of the produced A1, and one A2 given back.
        orden({{"A2", "1"}, {"A2", "3"}, {"A1", "5"}, {"A2", "-1"}});
        ASSERT_TRUE(postaEn(parametros("OP"), lote));
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(columna("SELECT TRIM(IdArticulo) || '|' || printf('%g', SUM(Cantidad)) FROM V_MV_STOCK WHERE TC = "
                          "'OP' GROUP BY IdArticulo ORDER BY 1"),
                  (std::vector<std::string>{"A1|7", "A2|-3"}));
        EXPECT_EQ(todos().size(), 5u);
        balancea("OP");
        const std::vector<std::string> escrito = todos();
        const std::vector<std::string> entrada = asiento("OP");
        EXPECT_NE(entrada, primera);

        const struct {
            const char* caso;
            std::vector<std::pair<const char*, const char*>> componentes;
            std::string mensaje;
        } refusadas[] = {
            {"the same stage again", {{"A2", "1"}, {"A2", "3"}, {"A1", "5"}, {"A2", "-1"}},
             "El comprobante OP 000100000001X ya tiene grabado su stock: no se graba dos veces."},
            {"a posted line raised", {{"A2", "2"}, {"A2", "3"}, {"A1", "5"}, {"A2", "-1"}},
             "La línea 3 (artículo A2) del comprobante OP 000100000001X no coincide con lo que grabaron sus etapas "
             "anteriores"},
        };
        for (const auto& r : refusadas) {
            SCOPED_TRACE(r.caso);
            orden(r.componentes);
            user_->expectMessage(r.mensaje);
            EXPECT_FALSE(postaEn(parametros("OP"), lote));
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_EQ(todos(), escrito);
            EXPECT_EQ(asiento("OP"), entrada);
        }
    }
}

// A serial line in a unit that holds another number of the article's (a box of 12) is refused
// at posting in Spanish, naming the line, the article, the serial and the unit, and moves
// nothing; in a unit of one it posts.
TEST_F(SerieYEtapasTest, ASerialLineInAUnitOfSeveralIsRefused)
{
    exec("UPDATE V_MA_ARTICULOS SET IDUNIDAD = 'UN' WHERE IDARTICULO = 'A1'");
    exec("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES "
         "('A1', 'CJ', 'UN', 12), ('A1', 'PZ', 'UN', 1)");
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "at once");
        exec("DELETE FROM V_MV_STOCK");
        grilla(1);
        lineaSerie(1, "S9", true);
        celda(1, IdUnidad, "CJ");
        user_->expectMessage("La línea 1 (artículo A1) lleva la serie S9 en CJ, pero una serie es una UN, la unidad "
                             "del artículo: cargue la línea en UN y una serie por unidad. No se grabó el stock.");
        EXPECT_FALSE(postaEn(parametros("IR", "000100000011X"), lote));
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(todos().empty());
        EXPECT_TRUE(donde("S9").empty());

        celda(1, IdUnidad, "PZ");
        ASSERT_TRUE(postaEn(parametros("IR", "000100000011X"), lote));
        EXPECT_EQ(donde("S9"), (std::vector<std::string>{"1=1"}));
        exec("DELETE FROM STK_SERIES_Y_LOTES WHERE NroSerie = 'S9'");
    }
}

} // namespace
} // namespace kvo::test
