// AbrirRecordset and CierraRecordset on the demo database.
#include "support/DemoDatabase.h"
#include "data/Globales.h"
#include "data/ado/Recordset.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include "support/VectorUnit.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

class Recordsets : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::releaseSharedObjects();
        test::setSqliteLogin(*gDB, test::demoDatabaseCopy("recordsets.db"), "ADMIN", "Admin.2024");
        gDB->OpenServerADODB(false, 3, "", true, true);
        ASSERT_TRUE(gDB->gOpenFlag);
    }
    void TearDown() override { test::releaseSharedObjects(); }

    test::ScriptedUi ui;
};

TEST_F(Recordsets, OpenRecordsetIsClosedAndReopenedOnTheNewText)
{
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT Nombre FROM ta_usuarios WHERE Nombre = 'ADMIN'", rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    std::string sentencia = "SELECT Nombre FROM ta_usuarios with(nolock) WHERE Administrador = 0 ORDER BY Nombre";
    gDB->AbrirRecordset(sentencia, rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Fields("Nombre").Value().toText(), "DEPOSITO1");
    gDB->CierraRecordset(rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    gDB->CierraRecordset(rs);   // closing a closed one is no error
    EXPECT_TRUE(ui.shown().empty());
}

// Values bound to the markers: each call reads its own row through the one text, an apostrophe
// is a value like any other, and a value that matches nothing gives no row.
TEST_F(Recordsets, BoundValuesChooseTheRowsOfEachOpen)
{
    gDB->EjecutaConsultaSQL("INSERT INTO ta_usuarios (Nombre, Administrador) VALUES ('O''HARA', 0)");
    struct Case {
        Variant nombre;
        long filas;
    };
    const std::string sentencia = "SELECT Nombre FROM ta_usuarios WHERE Nombre = ? AND Administrador = ?";
    ado::Recordset rs;
    for (const Case& c : {Case{Variant("ADMIN"), 0}, Case{Variant("DEPOSITO1"), 1}, Case{Variant("O'HARA"), 1},
                          Case{Variant("NADIE"), 0}}) {
        const Variant valores[] = {c.nombre, Variant(0LL)};
        gDB->AbrirRecordset(sentencia, valores, rs);
        ASSERT_EQ(rs.State(), ado::adStateOpen) << c.nombre.toText();
        ASSERT_EQ(rs.RecordCount(), c.filas) << c.nombre.toText();
        if (c.filas)
            EXPECT_EQ(rs.Fields("Nombre").Value().toText(), c.nombre.toText());
    }
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Recordsets, OpensOnTheConnectionItIsGiven)
{
    ado::Connection otra;
    otra.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + test::demoDatabaseCopy("recordsets_otra.db") + ";");
    otra.Execute("CREATE TABLE SOLO_OTRA (Nombre VARCHAR(20))");
    otra.Execute("INSERT INTO SOLO_OTRA VALUES ('DE LA OTRA')");
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT Nombre FROM SOLO_OTRA", rs, &otra);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields("Nombre").Value().toText(), "DE LA OTRA");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Recordsets, PendingNewRowIsDroppedOnClose)
{
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT * FROM ta_usuarios", rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    rs.AddNew();
    rs.Fields("Nombre") = Variant("NUEVO");
    gDB->AbrirRecordset("SELECT * FROM ta_usuarios WHERE Nombre = 'NUEVO'", rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Recordsets, FailedOpenFollowsTheAnswer)
{
    struct Case {
        std::vector<int> respuestas;
    };
    // Retry runs the open again; go on and leave both end with the recordset closed.
    for (const Case& c : {Case{{mb::Ignore}}, Case{{mb::Abort}}, Case{{mb::Retry, mb::Abort}}}) {
        for (int r : c.respuestas)
            ui.expectMessage("Ha ocurrido el Siguiente Error (", r);
        const size_t antes = ui.shown().size();
        ado::Recordset rs;
        gDB->AbrirRecordset("SELECT FROM WHERE", rs);
        EXPECT_EQ(rs.State(), ado::adStateClosed);
        ASSERT_EQ(ui.shown().size(), antes + c.respuestas.size());
        EXPECT_NE(ui.shown().back().title.find(" - AbrirRecordset Aviso al operador!!! "), std::string::npos);
    }
    // With bound values the same answers apply, a retry binding them again.
    for (const Case& c : {Case{{mb::Ignore}}, Case{{mb::Retry, mb::Abort}}}) {
        for (int r : c.respuestas)
            ui.expectMessage("Ha ocurrido el Siguiente Error (", r);
        const size_t antes = ui.shown().size();
        const Variant valores[] = {Variant("ADMIN")};
        ado::Recordset rs;
        gDB->AbrirRecordset("SELECT Nombre FROM NO_EXISTE WHERE Nombre = ?", valores, rs);
        EXPECT_EQ(rs.State(), ado::adStateClosed);
        ASSERT_EQ(ui.shown().size(), antes + c.respuestas.size());
    }
}

// The rows are read with the upper halves of the vector registers cleared, whatever code ran before
// left them in: left in use, they make every SSE move of the reading slower.
TEST_F(Recordsets, RowsAreReadWithTheVectorRegistersCleared)
{
    if (!test::canSeeUpperHalves())
        GTEST_SKIP() << "the processor does not report its registers' state";
    ado::Recordset rs;
    test::leaveUpperHalvesInUse();
    gDB->AbrirRecordset("SELECT Nombre FROM ta_usuarios ORDER BY Nombre", rs);
    EXPECT_FALSE(test::upperHalvesInUse());
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_GT(rs.RecordCount(), 1);
    gDB->CierraRecordset(rs);
}

} // namespace
} // namespace kvo
