// Opening again over an open connection (3705), re-connecting a lost one, and the bound on
// re-connections when a recordset will not open.
#include "support/DemoDatabase.h"
#include "FakeServer.h"
#include "data/Globales.h"
#include "data/ado/EngineSession.h"
#include "data/ado/Recordset.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

class Reconnect : public ::testing::Test {
protected:
    void SetUp() override { test::releaseSharedObjects(); }
    void TearDown() override { test::releaseSharedObjects(); }

    void openFake()
    {
        server = &test::FakeServer::installFor(*gDB);
        gDB->OpenServerADODB(false, 3, "", false, true);
        ASSERT_TRUE(gDB->gOpenFlag);
    }

    test::ScriptedUi ui;
    test::FakeServer* server = nullptr;
};

TEST_F(Reconnect, OpeningAgainWhileOpenClosesAndOpensTheNewDatabase)
{
    const std::string primera = test::demoDatabaseCopy("reconnect_a.db");
    const std::string segunda = test::demoDatabaseCopy("reconnect_b.db");
    {
        ado::Connection cn;
        cn.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + segunda + ";");
        cn.Execute("INSERT INTO ta_usuarios (Nombre, Administrador) VALUES ('SOLO_B', 0)");
    }
    test::setSqliteLogin(*gDB, primera, "ADMIN", "Admin.2024");
    gDB->OpenServerADODB(false, 3, "", true, true);
    ASSERT_TRUE(gDB->gOpenFlag);

    gDB->gDBName = segunda;
    gDB->OpenServerADODB(false, 3, "", true, true);   // no dialog: 3705 closes and opens again
    ASSERT_TRUE(gDB->gOpenFlag);
    EXPECT_NE(gDB->gConnString.find("reconnect_b.db"), std::string::npos);
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT Nombre FROM ta_usuarios WHERE Nombre = 'SOLO_B'", rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_FALSE(rs.Eof());
}

// The statistics object opens without messages: the 3705 close-and-retry serves it as well.
TEST_F(Reconnect, OpeningAgainWhileOpenRetriesOnceWithMessagesOnOrOff)
{
    for (bool muestraError : {true, false}) {
        gDB.release();
        openFake();
        gDB->gDBName = "VENTAS";
        gDB->OpenServerADODB(false, 3, "", false, muestraError);
        EXPECT_TRUE(gDB->gOpenFlag) << muestraError;
        EXPECT_EQ(gDB->gCnn.State(), ado::adStateOpen);
        ASSERT_EQ(server->opens.size(), 2u);
        EXPECT_EQ(server->opens.back().database(), "VENTAS");
    }
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Reconnect, ReintentaConectarReopensWithFiveSecondTimeout)
{
    test::setSqliteLogin(*gDB, test::demoDatabase(), "ADMIN", "Admin.2024");
    gDB->OpenServerADODB(false, 3, "", true, true);
    ASSERT_TRUE(gDB->gOpenFlag);
    gDB->ReintentaConectar();
    EXPECT_TRUE(gDB->gOpenFlag);
    EXPECT_EQ(gDB->gCnn.State(), ado::adStateOpen);
    EXPECT_EQ(gDB->gCnn.CommandTimeout(), 5);
}

// Answering "go on" after a refused re-open used to end with the flag set; it says the truth now.
TEST_F(Reconnect, FailedReopenLeavesTheFlagFalseWhateverTheAnswer)
{
    openFake();
    server->password = "cambiada";
    for (int respuesta : {mb::Ignore, mb::Abort}) {
        ui.expectMessage("Login failed", respuesta);
        gDB->ReintentaConectar();
        EXPECT_FALSE(gDB->gOpenFlag);
        EXPECT_NE(ui.shown().back().title.find("AbrirRecordset"), std::string::npos);
    }
}

TEST_F(Reconnect, LostNetworkOnReopenIsSilent)
{
    openFake();
    server->failOpens = 5;
    gDB->ReintentaConectar();
    EXPECT_FALSE(gDB->gOpenFlag);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Reconnect, LostConnectionDuringAnOpenIsRestoredSilently)
{
    openFake();
    server->failStatements = 1;
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT 1 AS Valor", rs);
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(server->opens.size(), 2u);
    EXPECT_TRUE(ui.shown().empty());
}

// Re-opened, the connection would lose the transaction it holds and the caller's next statements
// would commit on their own: the error goes to the user instead.
TEST_F(Reconnect, AConnectionHoldingATransactionIsNotReopened)
{
    openFake();
    gDB->gCnn.BeginTrans();
    server->failStatements = 1;
    ui.expectMessage("General network error", mb::Abort);
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT 1 AS Valor", rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_EQ(server->opens.size(), 1u);
    EXPECT_EQ(gDB->gCnn.session().transactionLevel(), 1);
}

// A connection that cannot say whether it holds a transaction is lost with it: re-opened, silently.
TEST_F(Reconnect, AConnectionThatCannotSayItsTransactionIsReopened)
{
    openFake();
    server->failStatements = 1;
    server->failTransactionLevel = true;
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT 1 AS Valor", rs);
    server->failTransactionLevel = false;
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(server->opens.size(), 2u);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Reconnect, PersistentFailureReconnectsABoundedNumberOfTimes)
{
    openFake();
    server->failStatements = 1000;
    ui.expectMessage("General network error", mb::Abort);
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT 1 AS Valor", rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_EQ(server->opens.size(), 3u);   // the first open and two re-connections
    EXPECT_NE(ui.shown().back().title.find("AbrirRecordset"), std::string::npos);
}

} // namespace
} // namespace kvo
