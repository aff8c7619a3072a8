// What a posting delivers against the voucher its lines were loaded from, and a transfer's two
// warehouses: checked by the posting in its own transaction (a batch counting its own earlier lines)
// and refused by the store however the movement is written, also by two programs at once.
#include "ActualizaStockFixture.h"
#include "DosProcesos.h"
#include "cmncptes/ClsCmnCptes.h"
#include "data/Globales.h"
#include "platform/GrillasComprobante.h"
#include <cstdio>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

class PendienteOrigenTest : public ActualizaStockFixture {
protected:
    void SetUp() override
    {
        ActualizaStockFixture::SetUp();
        pedido("000900000077X", 8);
    }

    // An order of `cantidad` of A1 on two lines.
    void pedido(const std::string& id, int cantidad)
    {
        exec("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IdComplemento, IdArticulo, Cantidad) VALUES "
             "('NP', '" + id + "', 0, 'A1', " + std::to_string(cantidad - 3) + "), ('NP', '" + id + "', 0, 'A1', 3)");
    }

    // A grid of lines of A1 loaded from the order, one per quantity.
    void cargada(const std::vector<const char*>& cantidades, const std::string& id = "000900000077X")
    {
        grilla(static_cast<int>(cantidades.size()));
        for (size_t i = 0; i < cantidades.size(); ++i) {
            const int fila = static_cast<int>(i) + 1;
            linea(fila, "A1", cantidades[i]);
            celda(fila, A::AuxCpteOrigen, "NP  " + id);
        }
    }

    // Posts the grid as `tc` `id`, at once or as a batch run afterwards; true when it was posted.
    bool postea(const std::string& tc, const std::string& id, bool lote, std::string* error = nullptr)
    {
        ParametrosActualizaStock p = parametros(tc, id);
        p.TcOrigen = p.ComprobanteOrigen = "ELDELGRID";
        p.GeneraSentenciaSQL = lote;
        posta(p);
        if (p.HayError) {
            EXPECT_EQ(p.SQLTemp, "");
            return false;
        }
        return !lote || !fallaLote(p.SQLTemp, error);
    }

    static double abierto(const std::string& id = "000900000077X")
    {
        return ClsCmnCptes().CantRepartoPend("NP", id, "A1");
    }
};

// Deliveries against an order of 8 in turn, each at once and as a batch: what would deliver beyond
// what is open is refused naming its line, the order and what is open, and writes nothing; a
// return gives back what it returns, and a later delivery may take it again.
TEST_F(PendienteOrigenTest, ALineDeliversNoMoreThanIsOpenOfItsSource)
{
    const struct {
        const char* caso;
        std::vector<const char*> cantidades;
        const char* rechazo;   // the message's part, or null when posted
        double abierto;        // after it
    } pasos[] = {
        {"five of eight", {"5"}, nullptr, 3},
        {"the same page again", {"5"}, "La línea 1 (artículo A1) entrega 5 del comprobante NP 000900000077X, que tiene 3 "
                                       "pendiente de entregar.", 3},
        {"two lines that pass it together", {"2", "2"}, "La línea 2 (artículo A1) entrega 2 del comprobante NP "
                                                        "000900000077X, que tiene 1 pendiente de entregar.", 3},
        // A batch's return is there for its later lines to deliver.
        {"a return and a delivery beyond what was open before it", {"-2", "4"}, nullptr, 1},
        {"a return of two", {"-2"}, nullptr, 3},
        // Open is what was ordered less what went out and did not come back, never more than ordered:
        // the unit returned beyond what went out stays counted against later deliveries.
        {"a return beyond what went out", {"-6"}, nullptr, 8},
        {"nine, beyond what was ordered", {"9"}, "que tiene 8 pendiente de entregar.", 8},
        {"eight on two lines", {"6", "2"}, nullptr, 1},
        {"the last one", {"1"}, nullptr, 0},
        {"one more", {"1"}, "que tiene 0 pendiente de entregar.", 0},
    };
    for (const bool lote : {false, true}) {
        exec("DELETE FROM V_MV_STOCK");
        int numero = 0;
        for (const auto& p : pasos) {
            SCOPED_TRACE(std::string(p.caso) + (lote ? ", en lote" : ""));
            cargada(p.cantidades);
            char id[16];
            std::snprintf(id, sizeof id, "0001%08dX", ++numero);
            if (p.rechazo)
                user_->expectMessage(p.rechazo);
            EXPECT_EQ(postea("RM", id, lote), p.rechazo == nullptr);
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_EQ(movimientos("RM", id).size(), p.rechazo ? 0u : p.cantidades.size());
            EXPECT_EQ(abierto(), p.abierto);
        }
    }
    // Goods gone out beyond the order before the store held it to it (here written without a
    // warehouse): nothing is open, never less, and what comes back is still taken.
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia, IdArticulo, Cantidad, Tc_Origen, "
         "IdComprobante_Origen) VALUES ('RM', '000100000098X', 1, 'A1', -50, 'NP', '000900000077X')");
    cargada({"1"});
    user_->expectMessage("que tiene 0 pendiente de entregar.");
    EXPECT_FALSE(postea("RM", "000100000097X", false));
    EXPECT_TRUE(user_->allAnswered());
    cargada({"-1"});
    EXPECT_TRUE(postea("RM", "000100000096X", false));
    EXPECT_EQ(abierto(), 0);
    // A line of an article the order does not have, and a line naming no order, are not held to it.
    grilla(2);
    linea(1, "A2", "50");
    celda(1, A::AuxCpteOrigen, "NP  000900000077X");
    linea(2, "A1", "50");
    EXPECT_TRUE(postea("RM", "000100000099X", false));
}

// The store refuses what goes out against a source beyond its quantity, whatever writes it, and a
// transfer into the warehouse it leaves; a return, a transfer and a movement moving no stock pass.
TEST_F(PendienteOrigenTest, TheStoreRefusesADeliveryBeyondTheSourceAndATransferIntoItself)
{
    const struct {
        const char* caso;
        const char* valores;   // TC, IDCOMPROBANTE, Secuencia, IdDeposito, IDDEPOSITO_DESTINO, Cantidad, origin
        bool refusado;
    } casos[] = {
        {"six of eight", "'RM', '000100000001X', 1, '1', NULL, -6, 'NP', '000900000077X'", false},
        {"three more", "'RM', '000100000002X', 1, '1', NULL, -3, 'NP', '000900000077X'", true},
        {"two more, the source's key padded", "'RM', '000100000002X', 1, '1 ', NULL, -2, 'NP  ', '000900000077X'", false},
        {"a return of five", "'DVPE', '000100000003X', 1, '1', NULL, 5, 'NP', '000900000077X'", false},
        {"six again", "'RM', '000100000004X', 1, '1', NULL, -6, 'NP', '000900000077X'", true},
        {"five again", "'RM', '000100000004X', 1, '1', NULL, -5, 'NP', '000900000077X'", false},
        {"a transfer of it", "'TR', '000100000005X', 1, '1', '2', -50, 'NP', '000900000077X'", false},
        {"the components voucher of a posting", "'PE', '000100000006X', 1, '1', NULL, -50, 'NP', '000900000077X'", false},
        {"no warehouse", "'RM', '000100000007X', 1, NULL, NULL, -50, 'NP', '000900000077X'", false},
        {"a transfer into itself", "'TR', '000100000008X', 1, '2', '2 ', -1, NULL, NULL", true},
        {"its incoming side", "'TR', '000100000008X', 2, '2', '2', 1, NULL, NULL", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string sql = std::string("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia, IdDeposito, "
                                            "IDDEPOSITO_DESTINO, Cantidad, Tc_Origen, IdComprobante_Origen, "
                                            "IdArticulo) VALUES (") + c.valores + ", 'A1')";
        if (c.refusado)
            EXPECT_THROW(exec(sql), std::exception);
        else
            EXPECT_NO_THROW(exec(sql));
    }
    EXPECT_EQ(abierto(), 0);
    EXPECT_EQ(columna("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'TR' AND IDCOMPROBANTE = '000100000008X'"),
              std::vector<std::string>{"0"});
}

// A transfer whose line leaves from the warehouse it goes into is refused naming the line, at once
// and as a batch, and nothing is written: by the voucher's warehouses or the line's own.
TEST_F(PendienteOrigenTest, ATransferIntoTheWarehouseItLeavesIsRefused)
{
    for (const bool lote : {false, true})
        for (const bool deLaLinea : {false, true}) {
            SCOPED_TRACE(std::string(deLaLinea ? "the line's warehouse" : "the voucher's") + (lote ? ", en lote" : ""));
            grilla(2);
            linea(1, "A2", "3");
            linea(2, "A1", "4");
            ParametrosActualizaStock p = transferencia();
            p.GeneraSentenciaSQL = lote;
            if (deLaLinea) {
                p.IdDeposito = "ELDELGRID";
                celda(1, A::IdDepositoArt, "1");
                celda(2, A::IdDepositoArt, "2");
            } else {
                p.IdDepositoDestino = "1";
            }
            user_->expectMessage(std::string("La línea ") + (deLaLinea ? "2 (artículo A1)" : "1 (artículo A2)") +
                                 ": la transferencia sale del depósito " + (deLaLinea ? "2" : "1") +
                                 " y entra en el mismo depósito.");
            posta(p);
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_TRUE(p.HayError);
            EXPECT_EQ(p.SQLTemp, "");
            EXPECT_EQ(columna("SELECT COUNT(*) FROM V_MV_STOCK"), std::vector<std::string>{"0"});
        }
}

constexpr int kPedidos = 12;

// Two programs deliver 5 of each of a dozen orders of 8 at the same time, at once or as batches:
// of each order one delivery passes and the other is refused, never both.
TEST_F(PendienteOrigenTest, TwoProgramsNeverBothDeliverWhatIsOpenOnce)
{
    for (int i = 0; i < kPedidos; ++i)
        pedido("00090000" + std::to_string(1000 + i) + "X", 8);
    for (const bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "a la vez");
        exec("DELETE FROM V_MV_STOCK");
        // Each program answers its refusals; one told anything else counts 100.
        const std::vector<int> pasaron = enDosProcesos(file_, [&](int proceso) {
            user_.reset();
            user_.emplace();
            for (int i = 0; i < kPedidos; ++i)
                user_->expectMessage("");
            int n = 0;
            for (int i = 0; i < kPedidos; ++i) {
                cargada({"5"}, "00090000" + std::to_string(1000 + i) + "X");
                char id[16];
                std::snprintf(id, sizeof id, "0001%04d%04dX", proceso + 1, i);
                n += postea("RM", id, lote) ? 1 : 0;
            }
            for (const ScriptedUi::Shown& s : user_->shown())
                if (s.kind == "message" && s.text.find("que tiene 3 pendiente de entregar") == std::string::npos)
                    n += 100;
            return n;
        });
        ASSERT_TRUE(gDB->gOpenFlag);
        ASSERT_EQ(pasaron.size(), 2u);
        EXPECT_EQ(pasaron[0] + pasaron[1], kPedidos);
        for (int i = 0; i < kPedidos; ++i)
            EXPECT_EQ(abierto("00090000" + std::to_string(1000 + i) + "X"), 3) << i;
    }
}

} // namespace
} // namespace kvo::test

namespace kvo::test {
namespace {

// An order and its deliveries in other units than the article's are counted in the article's on
// both sides, by the posting (at once and as a batch) and by the store: 24 boxes of a dozen do not
// deliver an order of 24 units, and 120 units deliver an order of 10 boxes.
TEST_F(PendienteOrigenTest, WhatIsOpenIsCountedInTheArticlesUnit)
{
    exec("UPDATE V_MA_ARTICULOS SET IDUNIDAD = 'UN' WHERE IDARTICULO = 'A3'");
    exec("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES ('A3', 'CJ', 'UN', 12)");
    exec("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IdComplemento, IdArticulo, IdUnidad, Cantidad) VALUES "
         "('NP', '000900000081X', 0, 'A3', 'UN', 24), ('NP', '000900000082X', 0, 'A3', 'CJ', 10)");
    const auto abiertoA3 = [](const char* id) { return ClsCmnCptes().CantRepartoPend("NP", id, "A3"); };
    const struct {
        const char* caso;
        const char* pedido;
        const char* unidad;
        int cantidad;
        const char* rechazo;   // the message's part, or null when posted
        double abierto;        // of its order after it, in units
    } pasos[] = {
        {"24 boxes against 24 units", "000900000081X", "CJ", 24,
         "La línea 1 (artículo A3) entrega 24 CJ del comprobante NP 000900000081X, que tiene 2 CJ pendiente de entregar.", 24},
        {"a box against 24 units", "000900000081X", "CJ", 1, nullptr, 12},
        {"120 units against 10 boxes", "000900000082X", "UN", 120, nullptr, 0},
        {"one unit more", "000900000082X", "UN", 1, "que tiene 0 pendiente de entregar.", 0},
    };
    for (const bool lote : {false, true}) {
        exec("DELETE FROM V_MV_STOCK");
        int numero = 0;
        for (const auto& p : pasos) {
            SCOPED_TRACE(std::string(p.caso) + (lote ? ", en lote" : ""));
            grilla(1);
            linea(1, "A3", std::to_string(p.cantidad));
            celda(1, A::AuxCpteOrigen, std::string("NP  ") + p.pedido);
            celda(1, A::IdUnidad, p.unidad);
            char id[16];
            std::snprintf(id, sizeof id, "0001%08dX", ++numero);
            if (p.rechazo)
                user_->expectMessage(p.rechazo);
            EXPECT_EQ(postea("RM", id, lote), p.rechazo == nullptr);
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_EQ(abiertoA3(p.pedido), p.abierto);
        }
    }
    // The store, whatever writes the movement.
    exec("DELETE FROM V_MV_STOCK");
    const struct {
        const char* caso;
        const char* valores;   // IdUnidad, Cantidad, origin
        bool refusado;
    } casos[] = {
        {"24 boxes against 24 units", "'CJ', -24, 'NP', '000900000081X'", true},
        {"two boxes against 24 units", "'CJ', -2, 'NP', '000900000081X'", false},
        {"120 units against 10 boxes", "'UN', -120, 'NP', '000900000082X'", false},
        {"one unit more", "'UN', -1, 'NP', '000900000082X'", true},
    };
    int secuencia = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string sql = "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia, IdDeposito, IdArticulo, IdUnidad, "
                                "Cantidad, Tc_Origen, IdComprobante_Origen) VALUES ('RM', '000100000001X', " +
                                std::to_string(++secuencia) + ", '1', 'A3', " + c.valores + ")";
        if (c.refusado)
            EXPECT_THROW(exec(sql), std::exception);
        else
            EXPECT_NO_THROW(exec(sql));
    }
    EXPECT_EQ(abiertoA3("000900000081X"), 0);
    EXPECT_EQ(abiertoA3("000900000082X"), 0);
}

} // namespace
} // namespace kvo::test
