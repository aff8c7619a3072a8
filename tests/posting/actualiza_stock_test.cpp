// A stock posting end to end on a fixture database: what it writes or gathers, what the caller gets
// back, and that a failure of any kind leaves nothing.
#include "ActualizaStockFixture.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "platform/GrillasComprobante.h"

namespace kvo::test {
namespace {

using namespace GrillaArticulos;

class ActualizaStockTest : public ActualizaStockFixture {};

// A stored key without the blanks its key form pads it with.
std::string sinRelleno(const ActualizaStockFixture::Fila& f, const char* columna)
{
    const std::string& v = f.at(columna);
    // For a value of blanks only, find_last_not_of returns npos, and npos + 1 wraps round to 0,
    // which gives an empty string.
    return v.substr(0, v.find_last_not_of(' ') + 1);
}

// The business unit is checked before the posting touches its output: the text in SQLTemp
// survives, no movement is stored, and the one thing shown is the message.
TEST_F(ActualizaStockTest, WithoutBusinessUnitNothingIsPostedOrShownButTheMessage)
{
    gUNegocio = "    ";
    grilla(1);
    linea(1, "A1", "3");
    ParametrosActualizaStock p = parametros("RM");
    p.MuestraCartel = true;
    p.GeneraSentenciaSQL = true;
    p.SQLTemp = "previo";
    user_->expectMessage("ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO\r\nVerifique si el usuario tiene asignado una "
                         "unidad de negocio");
    posta(p);
    EXPECT_TRUE(p.HayError);
    EXPECT_EQ(p.SQLTemp, "previo");
    ASSERT_EQ(user_->shown().size(), 1u);
    EXPECT_EQ(user_->shown()[0].title, "Atencion!");
    EXPECT_TRUE(movimientos("RM").empty());
}

// The posting writes its prepared values back into the caller's structure, and their forms differ:
// both warehouses and the source id return quoted, the motive and the source type padded but
// without quotes. A caller that reuses the structure has to allow for this.
TEST_F(ActualizaStockTest, ParametersComeBackRewritten)
{
    grilla(2);
    linea(1, "A1", "3");
    celda(1, MotivoStock, "3");
    linea(2, "A2", "1");
    celda(2, MotivoStock, "7");
    ParametrosActualizaStock p = parametros("RM");
    // An empty warehouse takes the default one, 1, and comes back as '1   '.
    p.IdDeposito = "";
    p.IdDepositoDestino = " 2 ";
    // With the marker each line uses its own motive, so 3 and 7 are both stored; the parameter can
    // return only one and keeps the last.
    p.IdMotivoStock = "eldelgrid";
    p.TcOrigen = " oc ";
    p.ComprobanteOrigen = "000100000009X";
    p.HayError = true;   // set false on entry
    posta(p);
    EXPECT_FALSE(p.HayError);
    EXPECT_EQ(p.IdDeposito, "'1   '");
    EXPECT_EQ(p.IdDepositoDestino, "'2   '");
    EXPECT_EQ(p.IdMotivoStock, "7   ");          // the last line's motive, without apostrophes
    EXPECT_EQ(p.TcOrigen, "oc  ");               // the key without apostrophes
    EXPECT_EQ(p.ComprobanteOrigen, "'000100000009X'");
    EXPECT_EQ(p.SQLTemp, "");
    EXPECT_EQ(columna("SELECT RTRIM(IdMotivoStock) FROM V_MV_STOCK ORDER BY Secuencia"),
              (std::vector<std::string>{"3", "7"}));
}

TEST_F(ActualizaStockTest, AutomaticLotOnlyForIncomingVouchersAndTheCallerSeesIt)
{
    config("AsignacionAutomaticaDeLoteING", "si");
    // Seeds 41 as a stored incoming lot, so the next automatic lot is 42.
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia, NroLote) VALUES ('IR', '000100000077X', 1, '41')");
    grilla(1);
    linea(1, "A1", "2");
    ParametrosActualizaStock salida = parametros("RM");
    salida.LoteFijo = "L7";
    posta(salida);
    // The setting is on for this posting too, yet an outgoing voucher keeps the lot it was given.
    EXPECT_EQ(salida.LoteFijo, "L7");
    ParametrosActualizaStock entrada = parametros("IR");
    entrada.LoteFijo = "L7";
    posta(entrada);
    // For an incoming voucher the automatic lot replaces the caller's L7, both in the structure
    // and in the stored row.
    EXPECT_EQ(entrada.LoteFijo, "42");
    EXPECT_EQ(columna("SELECT RTRIM(NroLote) FROM V_MV_STOCK WHERE TC = 'IR' AND IDCOMPROBANTE = '000100000001X'"),
              (std::vector<std::string>{"42"}));
}

TEST_F(ActualizaStockTest, SequenceFollowsSecuenciaFijaAndAProductionOrderFollowsItsStoredMaximum)
{
    grilla(2);
    linea(1, "A1", "2");
    linea(2, "A2", "1");
    ParametrosActualizaStock p = parametros("RM");
    p.SecuenciaFija = 5;
    posta(p);
    EXPECT_EQ(columna("SELECT Secuencia FROM V_MV_STOCK WHERE TC = 'RM' ORDER BY Secuencia"),
              (std::vector<std::string>{"6", "7"}));

    // An order without movements numbers from 1; one whose movements reach 4 goes on at 6.
    celda(1, AuxCantidadInsumo, "-1");
    ParametrosActualizaStock op = parametros("OP", "000100000002X");
    // An order does not use this value: with no stored movements its rows are 1 and 2, not 6 and
    // 7.
    op.SecuenciaFija = 5;
    posta(op);
    EXPECT_EQ(columna("SELECT Secuencia FROM V_MV_STOCK WHERE TC = 'OP' ORDER BY Secuencia"),
              (std::vector<std::string>{"1", "2"}));
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia) VALUES ('OP', '000100000003X', 4)");
    ParametrosActualizaStock otra = parametros("OP", "000100000003X");
    posta(otra);
    // The 4 is the row inserted above; the two new rows follow it as 6 and 7, leaving 5 unused.
    EXPECT_EQ(columna("SELECT Secuencia FROM V_MV_STOCK WHERE TC = 'OP' AND IDCOMPROBANTE = '000100000003X' "
                      "ORDER BY Secuencia"),
              (std::vector<std::string>{"4", "6", "7"}));
}

TEST_F(ActualizaStockTest, ProductionOrderWithAndWithoutSpnlMovements)
{
    grilla(3);
    linea(1, "A1", "2");
    celda(1, AuxCantidadInsumo, "-1");   // the produced article
    linea(2, "A2", "4");
    linea(3, "A3", "1");
    ParametrosActualizaStock p = parametros("OP");
    p.IdDeposito = "3";
    posta(p);
    ASSERT_FALSE(p.HayError);
    // The test sets no destination; the order takes its own warehouse for it and returns it
    // quoted.
    EXPECT_EQ(p.IdDepositoDestino, "'3   '");
    const auto filas = movimientos("OP");
    ASSERT_EQ(filas.size(), 3u);
    // The rows follow the passes: the produced article is entered first, then the other two lines
    // go out in grid order.
    EXPECT_EQ(sinRelleno(filas[0], "IdArticulo"), "A1");
    EXPECT_EQ(filas[0].at("Cantidad"), "2");
    EXPECT_EQ(sinRelleno(filas[1], "IdArticulo"), "A2");
    EXPECT_EQ(filas[1].at("Cantidad"), "-4");
    EXPECT_EQ(filas[2].at("Cantidad"), "-1");
    for (const auto& f : filas)
        EXPECT_EQ(sinRelleno(f, "IdDeposito"), "3");

    // With "spnl" movements the order only enters its produced articles.
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Secuencia, Tc_Origen, IdComprobante_Origen) VALUES "
         "('spnl', '000100000050X', 1, 'OP', '000100000004X')");
    ParametrosActualizaStock conSpnl = parametros("OP", "000100000004X");
    posta(conSpnl);
    const auto solo = movimientos("OP", "000100000004X");
    // The second pass is not run, so A2 and A3 leave no row although the grid still holds them.
    ASSERT_EQ(solo.size(), 1u);
    EXPECT_EQ(sinRelleno(solo[0], "IdArticulo"), "A1");
    EXPECT_EQ(solo[0].at("Cantidad"), "2");
}

// The reception date is written once per purchase order. The steps build on each other: order 7
// receives its date in direct mode and must keep it, and order 8 must still be without one when
// the setting is tried at the end.
TEST_F(ActualizaStockTest, ReceptionDateOfThePurchaseOrder)
{
    exec("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA) VALUES "
         "('OC', '000100000007X', '0001', '00000007', 'X'), ('OC', '000100000008X', '0001', '00000008', 'X')");
    grilla(1);
    linea(1, "A1", "2");

    // Direct mode: written with the movements, once, only where still empty.
    ParametrosActualizaStock p = parametros("RMC");
    p.TcOrigen = "OC";
    p.ComprobanteOrigen = "000100000007X";
    posta(p);
    ASSERT_FALSE(p.HayError);
    const std::string fecha = "SELECT FechaRecepcion FROM C_MV_CPTE WHERE TC = 'OC' AND IDCOMPROBANTE = ";
    const auto recibida = columna(fecha + "'000100000007X'");
    ASSERT_EQ(recibida.size(), 1u);
    EXPECT_NE(recibida[0], "NULL");
    // Puts a date other than the voucher's in place, so that an overwrite by the second reception
    // would show.
    exec("UPDATE C_MV_CPTE SET FechaRecepcion = '2026-01-02' WHERE IDCOMPROBANTE = '000100000007X'");
    // Read back instead of written out, so the comparison does not depend on how the database
    // returns a date.
    const auto anterior = columna(fecha + "'000100000007X'");
    ParametrosActualizaStock otra = parametros("RMC", "000100000002X");
    otra.TcOrigen = "OC";
    otra.ComprobanteOrigen = "000100000007X";
    posta(otra);
    EXPECT_EQ(columna(fecha + "'000100000007X'"), anterior);

    // Batch mode: the statement leads SQLTemp, nothing is run.
    ParametrosActualizaStock lote = parametros("RMC", "000100000003X");
    lote.TcOrigen = "OC";
    lote.ComprobanteOrigen = "000100000008X";
    lote.GeneraSentenciaSQL = true;
    posta(lote);
    ASSERT_FALSE(lote.HayError);
    const std::string esperada =
        "\rif exists(select * from c_mv_cpte  with(nolock)  where TC='OC  ' and IDCOMPROBANTE='000100000008X' and "
        "fecharecepcion is null)  UPDATE c_mv_cpte set FechaRecepcion='14/12/2026' where TC='OC  ' and "
        "IDCOMPROBANTE='000100000008X'\rINSERT INTO V_MV_STOCK(";
    // Compares the beginning only: the reception statement has to come first, followed directly by
    // the first insert.
    EXPECT_EQ(lote.SQLTemp.substr(0, esperada.size()), esperada);
    // The date is still NULL because the statement was gathered and not run.
    EXPECT_EQ(columna(fecha + "'000100000008X'"), (std::vector<std::string>{"NULL"}));
    EXPECT_TRUE(movimientos("RMC", "000100000003X").empty());

    // IR_Oblig set: no reception date.
    config("IR_Oblig", "SI");
    ParametrosActualizaStock obligatorio = parametros("RMC", "000100000004X");
    obligatorio.TcOrigen = "OC";
    obligatorio.ComprobanteOrigen = "000100000008X";
    obligatorio.GeneraSentenciaSQL = true;
    posta(obligatorio);
    // 24 is the length of the expected text with its leading carriage return. Order 8 still has no
    // date, so it is the setting that keeps the reception statement out.
    EXPECT_EQ(obligatorio.SQLTemp.substr(0, 24), "\rINSERT INTO V_MV_STOCK(");
}

const char* const kFechaOrden =
    "SELECT FechaRecepcion FROM C_MV_CPTE WHERE TC = 'OC' AND IDCOMPROBANTE = '000100000007X'";

// Five lines of a reception from a purchase order, the third movement failing in the database.
class AtomicidadTest : public ActualizaStockTest {
protected:
    void SetUp() override
    {
        // The base SetUp opens the database copy that the statements below write to, so it has to
        // run first.
        ActualizaStockTest::SetUp();
        exec("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA) VALUES "
             "('OC', '000100000007X', '0001', '00000007', 'X')");
        grilla(5);
        for (int f = 1; f <= 5; ++f)
            linea(f, "A" + std::to_string(f), std::to_string(f));
        // Taken after the preparation, so a later difference in the balances can only come from a
        // posting.
        antes_ = saldos();
    }
    ParametrosActualizaStock recepcion()
    {
        ParametrosActualizaStock p = parametros("RMC");
        p.TcOrigen = "OC";
        p.ComprobanteOrigen = "000100000007X";
        p.MuestraCartel = true;
        return p;
    }
    // Checks the three places a reception writes to: the movements, the stock balances and the
    // order's date. A rollback that missed one of them would show here.
    void nadaQueda()
    {
        EXPECT_TRUE(movimientos("RMC").empty());
        EXPECT_EQ(saldos(), antes_);
        EXPECT_EQ(columna(kFechaOrden), (std::vector<std::string>{"NULL"}));
    }
    // The titles of the message boxes shown, from the `desde`th thing shown on.
    std::vector<std::string> mensajes(size_t desde = 0) const
    {
        std::vector<std::string> titulos;
        for (size_t i = desde; i < user_->shown().size(); ++i)
            if (user_->shown()[i].kind == "message")
                titulos.push_back(user_->shown()[i].title);
        return titulos;
    }
    std::vector<std::string> antes_;
};

// A database failure on the third movement, or on the order's reception date (written in the
// posting's transaction), fails the posting and leaves nothing; the user is told once, by the
// posting, whatever the failure.
TEST_F(AtomicidadTest, ADatabaseFailureLeavesNothing)
{
    struct Caso { const char* donde; const char* disparador; const char* mensaje; };
    const Caso casos[] = {
        {"third movement",
         "CREATE TRIGGER falla BEFORE INSERT ON V_MV_STOCK WHEN NEW.Secuencia = 3 "
         "BEGIN SELECT RAISE(ABORT, 'movimiento rechazado'); END",
         "movimiento rechazado"},
        {"a value too long for its column, written by the third movement's trigger",
         "CREATE TRIGGER falla BEFORE INSERT ON V_MV_STOCK WHEN NEW.Secuencia = 3 "
         "BEGIN INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE) VALUES ('LARGO', 'x'); END",
         "would be truncated"},
        {"reception date",
         "CREATE TRIGGER falla BEFORE UPDATE ON C_MV_CPTE BEGIN SELECT RAISE(ABORT, 'orden bloqueada'); END",
         "orden bloqueada"},
    };
    // The cases share one database, so each drops its trigger at the end; a trigger left behind
    // would make the next CREATE fail on the same name.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        exec(c.disparador);
        ParametrosActualizaStock p = recepcion();
        // shown() keeps growing from case to case, so only the messages after this point belong to
        // the current posting.
        const size_t vistos = user_->shown().size();
        user_->expectMessage(c.mensaje);
        posta(p);
        EXPECT_TRUE(p.HayError);
        EXPECT_EQ(mensajes(vistos), (std::vector<std::string>{"Aviso al operador"}));
        nadaQueda();
        exec("DROP TRIGGER falla");
    }
}

TEST_F(AtomicidadTest, ARunTimeErrorAnsweredIgnoreStillEndsThePostingUndone)
{
    // The bad line is the fourth, so three good lines and the order's reception come before it and
    // must leave nothing either.
    celda(4, Cantidad, "99999999999999999999");   // beyond the amount range
    for (const bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "batch" : "direct");
        ParametrosActualizaStock p = recepcion();
        p.GeneraSentenciaSQL = lote;
        p.SQLTemp = "previo";
        // The direct posting is answered with a retry first, which meets the same error and asks
        // again; the batch gets the ignore answer at once.
        if (!lote)
            user_->expectMessage("", 4);   // retried: the same error again
        user_->expectMessage("", 5);
        posta(p);
        EXPECT_TRUE(p.HayError);
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // was shown.
        ASSERT_FALSE(user_->shown().empty());
        EXPECT_NE(user_->shown().back().title.find("ActualizaStock"), std::string::npos);
        // Text gathered before the error is not handed back, so the caller cannot run half an
        // entry.
        EXPECT_EQ(p.SQLTemp, "previo");
        nadaQueda();
    }
}

// The same gathered text is run twice, first with a trigger that rejects the third movement and
// then without it.
TEST_F(AtomicidadTest, ABatchWithAFailingStatementLeavesNothingThroughTheBatchRunner)
{
    ParametrosActualizaStock p = recepcion();
    p.GeneraSentenciaSQL = true;
    posta(p);
    ASSERT_FALSE(p.HayError);
    nadaQueda();   // gathered only

    exec("CREATE TRIGGER falla_tercero BEFORE INSERT ON V_MV_STOCK WHEN NEW.Secuencia = 3 "
         "BEGIN SELECT RAISE(ABORT, 'movimiento rechazado'); END");
    // The reception update and two inserts come before the rejected one, so this also shows that
    // the runner undoes statements that had already succeeded.
    EXPECT_TRUE(fallaLote(p.SQLTemp));
    nadaQueda();

    exec("DROP TRIGGER falla_tercero");
    // The text is unchanged, and its rows can be written now because the failed run left none
    // behind.
    EXPECT_FALSE(fallaLote(p.SQLTemp));
    EXPECT_EQ(movimientos("RMC").size(), 5u);
    EXPECT_NE(columna(kFechaOrden), (std::vector<std::string>{"NULL"}));
}

TEST_F(AtomicidadTest, ALineWithoutWarehouseIsRefusedBeforeAnythingStays)
{
    // With no default warehouse, a line that names none has nothing to fall back on.
    config("DepositoDefault", "");
    ParametrosActualizaStock p = recepcion();
    p.IdDeposito = "ELDELGRID";
    celda(1, IdDepositoArt, "1");
    celda(2, IdDepositoArt, "1");
    user_->expectMessage("La línea 3 no tiene depósito");
    posta(p);
    EXPECT_TRUE(p.HayError);
    EXPECT_EQ(mensajes(), (std::vector<std::string>{"Aviso al operador"}));
    nadaQueda();
}

} // namespace
} // namespace kvo::test
