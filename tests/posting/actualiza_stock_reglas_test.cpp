// How a stock posting prepares its parameters, chooses its passes, signs and lines, and the
// statements and movement type it builds itself.
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "posting/ActualizaStockReglas.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo::test {
namespace {

// The prepared values are ready-made SQL: a quoted literal or a bare NULL. The marker is
// recognised in either case, comes back without quotes and raises the flag, so it must be replaced
// by a line's value before it reaches a statement.
TEST(ActualizaStockReglas, ParameterTable)
{
    struct Caso {
        const char* nombre;
        std::string dado;
        std::string esperado;
        bool delGrid;
    };
    // The key is trimmed and padded to four characters before its apostrophes are doubled: O'C
    // gets one blank and only then becomes 'O''C ', five characters between the quotes.
    const Caso tcOrigen[] = {
        {"marker", " eldelgrid ", "eldelgrid", true},
        {"blank", "   ", "NULL", false},
        {"type", " OC", "'OC  '", false},
        {"apostrophe", "O'C", "'O''C '", false},
    };
    for (const Caso& k : tcOrigen) {
        SCOPED_TRACE(std::string("TcOrigen ") + k.nombre);
        // Starts as the opposite of the expected answer, so a function that never sets the flag
        // fails the check.
        bool delGrid = !k.delGrid;
        EXPECT_EQ(tcOrigenPreparado(k.dado, &delGrid), k.esperado);
        EXPECT_EQ(delGrid, k.delGrid);
    }
    // Unlike the type, an id is neither trimmed nor padded: its trailing blank stays inside the
    // literal. Doubling the apostrophe in the last case keeps the rest of the text within the
    // literal too.
    const Caso comprobante[] = {
        {"marker", "ELDELGRID", "ELDELGRID", true},
        {"blank", "", "NULL", false},
        {"id kept untrimmed", "000100001234R ", "'000100001234R '", false},
        {"hostile", "x'; DROP TABLE x; --", "'x''; DROP TABLE x; --'", false},
    };
    for (const Caso& k : comprobante) {
        SCOPED_TRACE(std::string("ComprobanteOrigen ") + k.nombre);
        bool delGrid = !k.delGrid;
        EXPECT_EQ(comprobanteOrigenPreparado(k.dado, &delGrid), k.esperado);
        EXPECT_EQ(delGrid, k.delGrid);
    }
    // Empty and blank are different inputs: an empty motive takes the default 7, one of blanks
    // only gives NULL. Apostrophes are removed here, not doubled, so " 5'" ends as '5   '.
    const Caso motivo[] = {
        {"marker", "ELDELGRID", "ELDELGRID", true},
        {"empty takes the default", "", "'7   '", false},
        {"blanks give NULL", "   ", "NULL", false},
        {"code without apostrophes", " 5'", "'5   '", false},
        {"only apostrophes and blanks", " ' ", "NULL", false},
    };
    for (const Caso& k : motivo) {
        SCOPED_TRACE(std::string("IdMotivoStock ") + k.nombre);
        bool delGrid = !k.delGrid;
        EXPECT_EQ(motivoPreparado(k.dado, "7", &delGrid), k.esperado);
        EXPECT_EQ(delGrid, k.delGrid);
    }

    // The source warehouse falls back to the default when empty, but the destination has no
    // default and becomes NULL.
    EXPECT_EQ(depositoPreparado("ELDELGRID", "3"), "ELDELGRID");
    EXPECT_EQ(depositoPreparado(" 1 ", "3"), "'1   '");
    EXPECT_EQ(depositoPreparado("", "3"), "'3   '");
    EXPECT_EQ(depositoPreparado("  ", " "), "'    '");   // no default warehouse: the blank key, not NULL
    EXPECT_EQ(depositoPreparado("1'", "3"), "'1''  '");
    EXPECT_EQ(depositoDestinoPreparado(""), "NULL");
    EXPECT_EQ(depositoDestinoPreparado(" 2"), "'2   '");
}

// The signs are checked apart from the number of passes: signoPasada is not told about spnl, so it
// still answers -1 for a second pass that such an order does not run.
TEST(ActualizaStockReglas, PassesAndSigns)
{
    struct Caso {
        const char* nombre;
        bool transferencia, op, spnl;
        int pasadas;
        int signos[2];   // of passes 1 and 2, from a voucher sign of -1
    };
    const Caso casos[] = {
        {"ordinary", false, false, false, 1, {-1, -1}},
        {"transfer", true, false, false, 2, {-1, 1}},
        {"production order", false, true, false, 2, {1, -1}},
        {"production order with spnl", false, true, true, 1, {1, -1}},
        {"order rule prevails", true, true, false, 2, {1, -1}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(cantidadPasadas(k.transferencia, k.op, k.spnl), k.pasadas);
        EXPECT_EQ(signoPasada(1, -1, k.transferencia, k.op), k.signos[0]);
        EXPECT_EQ(signoPasada(2, -1, k.transferencia, k.op), k.signos[1]);
    }
    EXPECT_EQ(signoPasada(1, 1, false, false), 1);
    EXPECT_TRUE(esOrdenProduccion("op"));
    // Case is ignored, but the whole type has to match; beginning with OP is not enough.
    EXPECT_FALSE(esOrdenProduccion("OPX"));
}

TEST(ActualizaStockReglas, LineSelection)
{
    using namespace GrillaArticulos;
    GridModel g(8, Columnas);
    auto linea = [&](int fila, const char* codigo, const char* cantidad, const char* producido) {
        g.setTextMatrix(fila, IdArticulo, codigo);
        g.setTextMatrix(fila, Cantidad, cantidad);
        g.setTextMatrix(fila, AuxCantidadInsumo, producido);
    };
    linea(1, "A1", "3", "-1");
    linea(2, "A2", "0", "");
    linea(3, "   ", "2", "");     // a code of blanks only
    linea(4, "", "2", "");
    linea(5, "A5", "-2", "0");    // negative quantities are posted
    linea(6, "A6", "abc", "");
    linea(7, "A7", "0.00001", "");   // rounds to 0 at four decimals
    const bool ordinario[] = {false, true, false, false, false, true, false, false};
    for (int f = 1; f < 8; ++f) {
        EXPECT_EQ(lineaSePosta(g, f, false, 1), ordinario[f]) << f;
        // Outside an order the pass makes no difference, which lets a transfer post the same lines
        // in both of its passes.
        EXPECT_EQ(lineaSePosta(g, f, false, 2), ordinario[f]) << f;
    }
    EXPECT_TRUE(lineaSePosta(g, 1, true, 1));
    EXPECT_FALSE(lineaSePosta(g, 1, true, 2));
    EXPECT_FALSE(lineaSePosta(g, 5, true, 1));
    EXPECT_TRUE(lineaSePosta(g, 5, true, 2));
}

// A reception is recorded for RMC and FCC vouchers that come from an OC. The third argument
// switches it off, and a source still holding the marker does not count as an OC.
TEST(ActualizaStockReglas, ReceptionOfAPurchaseOrder)
{
    EXPECT_TRUE(registraRecepcion("RMC", "OC", false));
    EXPECT_TRUE(registraRecepcion("fcc", " oc  ", false));
    EXPECT_FALSE(registraRecepcion("RMC", "OC", true));
    EXPECT_FALSE(registraRecepcion("RM", "OC", false));
    EXPECT_FALSE(registraRecepcion("RMC", "ELDELGRID", false));
    EXPECT_FALSE(registraRecepcion("RMC", "OCX", false));

    EXPECT_FALSE(irObligatorio(" "));
    EXPECT_FALSE(irObligatorio("no"));
    EXPECT_TRUE(irObligatorio("NO "));
    EXPECT_TRUE(irObligatorio("SI"));

    // The type and the id arrive already quoted and are inserted as they are, so raw text must not
    // be passed for them. The date arrives raw and is quoted here: 1'4 becomes '1''4'. The null
    // condition keeps a date that is already stored.
    EXPECT_EQ(sentenciaFechaRecepcion("'OC  '", "'000100000007X'", "14/12/2026"),
              "if exists(select * from c_mv_cpte  with(nolock)  where TC='OC  ' and IDCOMPROBANTE='000100000007X' "
              "and fecharecepcion is null)  UPDATE c_mv_cpte set FechaRecepcion='14/12/2026' where TC='OC  ' and "
              "IDCOMPROBANTE='000100000007X'");
    EXPECT_EQ(sentenciaFechaRecepcion("'OC  '", "'1'", "1'4"),
              "if exists(select * from c_mv_cpte  with(nolock)  where TC='OC  ' and IDCOMPROBANTE='1' and "
              "fecharecepcion is null)  UPDATE c_mv_cpte set FechaRecepcion='1''4' where TC='OC  ' and IDCOMPROBANTE='1'");
}

// Both arguments are raw here, unlike those of the reception statement: the type is trimmed,
// padded to four and quoted, and the id is quoted with its apostrophes doubled.
TEST(ActualizaStockReglas, SequenceQuery)
{
    EXPECT_EQ(sentenciaMaxSecuencia(" OP ", "000100000005X"),
              "SELECT MAX(SECUENCIA) AS MAX_SECUENCIA FROM V_MV_STOCK WHERE TC = 'OP  ' AND IDCOMPROBANTE = "
              "'000100000005X'");
    EXPECT_EQ(sentenciaMaxSecuencia("OP", "0001'"),
              "SELECT MAX(SECUENCIA) AS MAX_SECUENCIA FROM V_MV_STOCK WHERE TC = 'OP  ' AND IDCOMPROBANTE = '0001'''");
}

// The source is given in its prepared form, so the word NULL stands for none and turns an IR from
// 4 to 0. For an RM the comodato flag comes before the account: with both set the type is 2, not
// 3. The account is compared without regard to case but with its blanks, so " CD" gives 1.
TEST(ActualizaStockReglas, MovementTypeOfTheEntry)
{
    struct Caso {
        const char* tc;
        const char* origen;
        bool comodato;
        const char* cuenta;
        int tipo;
    };
    const Caso casos[] = {
        {"IR", "OC", true, "CD", 5},   {"ir", " oc ", false, "", 5}, {"RMC", "NULL", false, "", 5},
        {"IR", "RM", false, "", 4},    {"IR", "NULL", false, "", 0}, {"RM", "OC", true, "CD", 2},
        {"RM", "", false, "cd", 3},    {"RM", "", false, " CD", 1},  {"RM", "", false, "X", 1},
        {"FC", "OC", true, "CD", 0},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(tipoMovimiento(k.tc, k.origen, k.comodato, k.cuenta, "CD"), k.tipo)
            << k.tc << " " << k.origen << " " << k.cuenta;
}

} // namespace
} // namespace kvo::test
