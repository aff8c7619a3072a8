// EjecutaConsultaSQL: which errors are shown, which stay for the caller, and the placeholder.
#include "support/DemoDatabase.h"
#include "FakeServer.h"
#include "data/Globales.h"
#include "data/QueryText.h"
#include "data/ado/Recordset.h"
#include "support/ScriptedUi.h"
#include "support/SentenciasContadas.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

class Statements : public ::testing::Test {
protected:
    void SetUp() override { test::releaseSharedObjects(); }
    void TearDown() override { test::releaseSharedObjects(); }

    void openDemo()
    {
        test::setSqliteLogin(*gDB, test::demoDatabaseCopy("statements.db"), "ADMIN", "Admin.2024");
        gDB->OpenServerADODB(false, 3, "", true, true);
        ASSERT_TRUE(gDB->gOpenFlag);
    }
    void openFake()
    {
        server = &test::FakeServer::installFor(*gDB);
        gDB->OpenServerADODB(false, 3, "", false, true);
        ASSERT_TRUE(gDB->gOpenFlag);
    }
    std::string usuario(const std::string& columna, const std::string& nombre)
    {
        return gDB->DatosTabla("ta_usuarios", nombre, columna, "Nombre").toText();
    }

    test::ScriptedUi ui;
    test::FakeServer* server = nullptr;
};

TEST_F(Statements, DatabaseErrorsStaySilentlyInTheCollection)
{
    openDemo();
    struct Case {
        std::string sentencia;
        long nativo;
    };
    const Case cases[] = {
        {"INSERT INTO ta_usuarios (Nombre, Administrador) VALUES ('ADMIN', 0)", 2627},
        {"UPDATE NO_EXISTE SET A = 1", 208},
        {"UPDATE ta_usuarios SET NoHay = 1", 207},
    };
    for (const Case& c : cases) {
        gDB->EjecutaConsultaSQL(c.sentencia);
        ASSERT_GT(gDB->gCnn.Errors().Count(), 0) << c.sentencia;
        EXPECT_EQ(gDB->gCnn.Errors().Item(0).NativeError, c.nativo) << c.sentencia;
    }
    EXPECT_TRUE(ui.shown().empty());
}

// A trimmed text comparison binds its value: it finds what its literal found (the trimmed column
// is an expression, so the literal's collation came from the expression, not the literal), in
// any case and accent, with blanks around the value or inside it, with an apostrophe.
TEST_F(Statements, ATrimmedTextComparisonBindsItsValueAndFindsWhatItsLiteralFound)
{
    openDemo();
    gDB->EjecutaConsultaSQL("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('PEÑA', 'uno'), "
                            "('O''B1', 'dos'), ('  ARBOL 2', 'tres'), ('árbol 3 ', 'cuatro')");
    ASSERT_EQ(gDB->gCnn.Errors().Count(), 0);
    auto literal = [](const std::string& valor) {
        ado::Recordset rs;
        gDB->AbrirRecordset(QueryText::datosTabla("V_MA_ARTICULOS", valor, "IDARTICULO", 8, "", true), rs);
        return rs.Eof() ? std::string() : rs.Fields("DESCRIPCION").Value().toText();
    };
    const std::pair<std::string, std::string> cases[] = {
        {"peña", "uno"},        {"PENA ", "uno"},     {"  pena", "uno"},   {"pe", ""},
        {"o'b1", "dos"},        {" O'B1 ", "dos"},    {"o''b1", ""},       {"arbol 2", "tres"},
        {"ÁRBOL 2", "tres"},    {"arbol  2", ""},     {"Arbol 3", "cuatro"}, {"x", ""},
    };
    test::SentenciasContadas ligadas("=?");
    for (const auto& [valor, descripcion] : cases) {
        EXPECT_EQ(gDB->DatosTabla("V_MA_ARTICULOS", valor, "DESCRIPCION", "IDARTICULO").toText(), descripcion) << valor;
        EXPECT_EQ(literal(valor), descripcion) << valor;
        EXPECT_EQ(gDB->ExisteEnTabla("V_MA_ARTICULOS", valor, "IDARTICULO"), !descripcion.empty()) << valor;
    }
    EXPECT_EQ(ligadas.veces, 2 * static_cast<int>(std::size(cases)));
    // Untrimmed, or under a caller's condition, the value stays written in.
    EXPECT_EQ(gDB->DatosTabla("V_MA_ARTICULOS", "o'b1", "DESCRIPCION", "IDARTICULO", 8, "", false).toText(), "dos");
    EXPECT_EQ(gDB->DatosTabla("V_MA_ARTICULOS", " o'b1", "DESCRIPCION", "IDARTICULO", 8, "", false).toText(), "");
    EXPECT_TRUE(gDB->ExisteEnTabla("V_MA_ARTICULOS", "x", "IDARTICULO", nullptr, 8, "DESCRIPCION = 'tres'"));
    EXPECT_EQ(ligadas.veces, 2 * static_cast<int>(std::size(cases)));
    EXPECT_TRUE(ui.shown().empty());
}

// Other errors are shown; they stay in the collection too. A truncation is a failure like any
// other, and a "TRANS" inside a name or a value silences nothing: only batches are marked.
// On a server the existence check answers from the rows its statement gives, its values bound.
TEST_F(Statements, AnExistenceCheckOnAServerAnswersFromItsRows)
{
    openFake();
    const Variant codigo[] = {Variant("1")};
    EXPECT_TRUE(gDB->ExisteEnTabla("MA_CUENTAS", "Codigo = ?", codigo));
    server->sinFilas = true;
    EXPECT_FALSE(gDB->ExisteEnTabla("MA_CUENTAS", "Codigo = ?", codigo));
    ASSERT_FALSE(server->boundValues.empty());
    EXPECT_EQ(server->boundValues.back(), std::vector<Variant>{codigo[0]});
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Statements, OtherErrorsAreShownAndKept)
{
    openFake();
    struct Case {
        ado::Error error;
        std::string sentencia, mensaje;
    };
    const Case cases[] = {
        {test::FakeServer::timeout(), "UPDATE V_MA_PRECIOS SET Oferta = 1", "Query timeout expired"},
        {test::FakeServer::truncation(), "UPDATE C_PROVEEDORES SET Nombre = 'x'", "would be truncated"},
        {test::FakeServer::timeout(), "UPDATE V_MV_FLETES SET TRANSPORTE = 1", "Query timeout expired"},
        {test::FakeServer::truncation(), "INSERT INTO NOTAS (Texto) VALUES ('Transferencia')", "would be truncated"},
    };
    for (const Case& c : cases) {
        server->statementError = c.error;
        server->failStatements = 1;
        ui.expectMessage(c.mensaje, mb::Ok);
        gDB->EjecutaConsultaSQL(c.sentencia);
        EXPECT_EQ(ui.shown().back().title, "Aviso al operador!!!");
        ASSERT_EQ(gDB->gCnn.Errors().Count(), 1) << c.sentencia;
        EXPECT_EQ(gDB->gCnn.Errors().Item(0).NativeError, c.error.NativeError);
    }
}

TEST_F(Statements, BatchErrorsAreLeftToTheBatchRunner)
{
    openFake();
    server->statementError = test::FakeServer::truncation();
    server->failStatements = 1;
    gDB->EjecutaConsultaSQL("BEGIN TRANSACTION \r\r\rUPDATE A SET B = 'x'\r", nullptr, nullptr, true);
    EXPECT_TRUE(ui.shown().empty());
    ASSERT_EQ(gDB->gCnn.Errors().Count(), 1);
    EXPECT_EQ(gDB->gCnn.Errors().Item(0).NativeError, 8152);
    // A statement of a batch with its values bound.
    server->failStatements = 1;
    const Variant valores[] = {Variant("x")};
    gDB->EjecutaConsultaSQL("UPDATE A SET B = ?", valores, nullptr, nullptr, true);
    EXPECT_TRUE(ui.shown().empty());
    ASSERT_EQ(gDB->gCnn.Errors().Count(), 1);
    EXPECT_EQ(gDB->gCnn.Errors().Item(0).NativeError, 8152);
}

TEST_F(Statements, ClosedConnectionIsShownAndReported)
{
    ui.expectMessage("closed", mb::Ok);
    gDB->EjecutaConsultaSQL("UPDATE ta_usuarios SET UNegocio = '   2'");
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 1);
}

TEST_F(Statements, PlaceholderIsRemovedAndTheBaseTableUpdated)
{
    openDemo();
    for (const std::string marca : {"@Admin_", "@admin_", "@ADMIN_"}) {
        std::string sentencia = "UPDATE " + marca + "ta_usuarios SET UNegocio = '   3' WHERE Nombre = 'VENTAS2'";
        long afectados = -1;
        gDB->EjecutaConsultaSQL(sentencia, &afectados);
        EXPECT_EQ(sentencia, "UPDATE ta_usuarios SET UNegocio = '   3' WHERE Nombre = 'VENTAS2'");
        EXPECT_EQ(afectados, 1);
        EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
        EXPECT_EQ(usuario("UNegocio", "VENTAS2"), "   3");
    }
}

// Bound values: the count of each run, an apostrophe stored as typed, and a failure reported as
// a written-in text's is (silently for the database's own refusals).
TEST_F(Statements, BoundValuesAreWrittenCountedAndTheirFailuresKept)
{
    openDemo();
    const std::string sentencia = "UPDATE ta_usuarios SET UNegocio = ? WHERE Nombre = ?";
    struct Case {
        std::string negocio, nombre;
        long afectados;
    };
    for (const Case& c : {Case{"O'1", "VENTAS2", 1}, Case{"   4", "VENTAS1", 1}, Case{"   5", "NADIE", 0}}) {
        const Variant valores[] = {Variant(c.negocio), Variant(c.nombre)};
        long afectados = -1;
        gDB->EjecutaConsultaSQL(sentencia, valores, &afectados);
        EXPECT_EQ(afectados, c.afectados) << c.nombre;
        EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
        if (c.afectados)
            EXPECT_EQ(usuario("UNegocio", c.nombre), c.negocio);
    }
    const Variant repetido[] = {Variant("ADMIN"), Variant(0LL)};
    gDB->EjecutaConsultaSQL("INSERT INTO ta_usuarios (Nombre, Administrador) VALUES (?, ?)", repetido);
    ASSERT_GT(gDB->gCnn.Errors().Count(), 0);
    EXPECT_EQ(gDB->gCnn.Errors().Item(0).NativeError, 2627);
    EXPECT_TRUE(ui.shown().empty());
}

// The given recordset holds what the text gave: its rows from the first, read-only, an open one
// replaced; closed after a text without rows. The count is of the rows changed, 0 for a query.
TEST_F(Statements, GivenRecordsetReceivesTheRows)
{
    openDemo();
    ado::Recordset rs;
    const std::string admins = "SELECT Nombre FROM ta_usuarios WHERE Administrador = 1 ORDER BY Nombre";
    long afectados = -1;
    gDB->EjecutaConsultaSQL(admins, &afectados, &rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields("Nombre").Value().toText(), "ADMIN");
    EXPECT_EQ(rs.Source(), admins);
    EXPECT_EQ(afectados, 0);

    rs.MoveNext();
    const std::string ventas = "SELECT Nombre FROM ta_usuarios WHERE Nombre LIKE 'VENTAS%' ORDER BY Nombre DESC";
    gDB->EjecutaConsultaSQL(ventas, nullptr, &rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields("Nombre").Value().toText(), "VENTAS2");
    EXPECT_EQ(rs.Source(), ventas);
    EXPECT_EQ(rs.LockType(), ado::adLockReadOnly);
    EXPECT_THROW(rs.AddNew(), ado::DbException);

    rs.Close();
    gDB->EjecutaConsultaSQL("UPDATE ta_usuarios SET UNegocio = '   6' WHERE Nombre LIKE 'VENTAS%'", &afectados, &rs);
    EXPECT_EQ(afectados, 2);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_EQ(rs.Source(), "");
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
}

// Oracle is told by the provider: a SQL Server text whose database or password holds the word
// keeps its statements in T-SQL (a TOP stays a TOP, no ROWNUM).
TEST_F(Statements, OnlyAnOracleProviderSwitchesStatementsToOracleForm)
{
    openDemo();
    ado::Recordset rs;
    const std::string conn = gDB->gConnString;
    gDB->gConnString = "PROVIDER=SQLOLEDB;Server=sqlite;Database =oracle_copia.db;UId=ADMIN;Pwd=ORACLE1;";
    gDB->AbrirRecordset("SELECT TOP 1 Nombre FROM ta_usuarios ORDER BY Nombre", rs);
    ASSERT_EQ(rs.State(), 1);
    EXPECT_FALSE(rs.Eof());
    gDB->CierraRecordset(rs);
    gDB->gConnString = conn;
}

} // namespace
} // namespace kvo
