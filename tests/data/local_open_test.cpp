// OpenLocalADODB: a database file opened by path, the file dialog, and the database password.
#include "support/DemoDatabase.h"
#include "data/Globales.h"
#include "platform/ProgramFolder.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

// Drives OpenLocalADODB on the shared gDB against the demo database file. Each case sets the
// fields the open reads, queues the user's answers in the scripted interface, and only then calls
// the open, which uses those answers while it runs. Success is judged by the connection's state.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// gDB outlives a single test, so it is released before and after each one; otherwise fields or an
// open connection would pass into the next case.
class LocalOpen : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::releaseSharedObjects();
        gDB->gProveedor = gDB->pJETOLEDB40();
        gDB->gUsuario = "ADMIN";
        gDB->gUserPassWord = "Admin.2024";
    }
    void TearDown() override { test::releaseSharedObjects(); }

    bool open() const { return gDB->gCnn.State() == ado::adStateOpen; }

    test::ScriptedUi ui;
};

// gOpenFlag stays false even though the connection is open, so after a local open the state is
// what tells success.
TEST_F(LocalOpen, OpensTheFileAndLeavesTheFlagAlone)
{
    gDB->gDBName = test::demoDatabase();
    gDB->OpenLocalADODB();
    EXPECT_TRUE(open());
    EXPECT_FALSE(gDB->gOpenFlag);
    EXPECT_EQ(gDB->gConnString.rfind("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =", 0), 0u);
}

TEST_F(LocalOpen, NoFileNameAsksForOneAndCancelLeavesItClosed)
{
    // SetUp gives no file name, which is what brings up the dialog; nullopt is the user cancelling
    // it.
    ui.expectOpenFile(std::nullopt);
    gDB->OpenLocalADODB();
    EXPECT_FALSE(open());
    EXPECT_EQ(ui.shown().at(0).title, "Buscar Base de Datos");
    EXPECT_EQ(ui.shown().at(0).text, "Base de Datos de Microsoft Access |*.MDB");
}

TEST_F(LocalOpen, MissingFileAsksForAnother)
{
    gDB->gDBName = programFile("no_existe.mdb");
    ui.expectOpenFile(test::demoDatabase());
    gDB->OpenLocalADODB();
    EXPECT_TRUE(open());
    // The path picked in the dialog replaces the missing one in gDBName.
    EXPECT_EQ(gDB->gDBName, test::demoDatabase());

    gDB.release();
    gDB->gProveedor = gDB->pJETOLEDB40();
    gDB->gDBName = programFile("no_existe.mdb");
    ui.expectOpenFile(std::nullopt);
    gDB->OpenLocalADODB();
    EXPECT_FALSE(open());
}

TEST_F(LocalOpen, WrongPasswordIsAskedForAFewTimesAndEmptyLeaves)
{
    gDB->gDBName = test::demoDatabase();
    gDB->gUserPassWord = "mala";
    // The first argument is what the user types, the second the prompt expected.
    ui.expectInput("Admin.2024", "ingrese el password:");
    gDB->OpenLocalADODB();
    EXPECT_TRUE(open());

    gDB.release();
    gDB->gProveedor = gDB->pJETOLEDB40();
    gDB->gDBName = test::demoDatabase();
    gDB->gUsuario = "ADMIN";
    gDB->gUserPassWord = "mala";
    // An empty answer ends the asking, and no message is queued for it.
    ui.expectInput("", "ingrese el password:");
    gDB->OpenLocalADODB();
    EXPECT_FALSE(open());

    gDB.release();
    gDB->gProveedor = gDB->pJETOLEDB40();
    gDB->gDBName = test::demoDatabase();
    gDB->gUsuario = "ADMIN";
    gDB->gUserPassWord = "mala";
    // Three typed passwords follow the stored one, all refused; there is no fourth prompt.
    ui.expectInput("otra1").expectInput("otra2").expectInput("otra3");
    ui.expectMessage("", mb::Ok);   // then the refusal is shown and the open gives up
    gDB->OpenLocalADODB();
    EXPECT_FALSE(open());
}

TEST_F(LocalOpen, StoredPasswordIsTriedOnce)
{
    gDB->gDBName = test::demoDatabase();
    gDB->gUserPassWord = "mala";
    // With this set, the refusal goes straight to the message: no password prompt is queued.
    gDB->gIgnoraPassWord = true;
    ui.expectMessage("", mb::Ok);
    gDB->OpenLocalADODB();
    EXPECT_FALSE(open());
}

} // namespace
} // namespace kvo
