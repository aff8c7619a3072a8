// A connection that fails to open: the question to try again, the login dialog, and the flag.
#include "support/DemoDatabase.h"
#include "ServerLoginTest.h"
#include "data/Globales.h"
#include "data/frmAcceso.h"
#include "support/ScriptedUi.h"
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kvo {
namespace {

// Runs OpenServerADODB against a scripted server that refuses the fixture's password, with the
// user's answers queued in ui beforehand, since the question and the login dialog come up inside
// that call. After a refusal, No ends the attempt, while Yes opens frmAcceso, which either feeds a
// second open or is cancelled. The outcome is read from gOpenFlag and from the number of opens the
// server saw.
class ConnectionError : public test::ServerLoginTest {
protected:
    ConnectionError() : ServerLoginTest("Equivocada.77") {}
};

TEST_F(ConnectionError, WrongPasswordAsksAndNoGivesUp)
{
    ui.expectMessage("Desea Intentarlo Nuevamente", mb::No);
    gDB->OpenServerADODB(false, 3, "", true, true);
    EXPECT_FALSE(gDB->gOpenFlag);
    EXPECT_EQ(gDB->gCnn.State(), ado::adStateClosed);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].title, " Error de Conexion a Base de Datos");
    // 28000 and 18456 are the SQL state and native number SQL Server gives for a failed login; the
    // parts are split by a bare \r.
    EXPECT_EQ(ui.shown()[0].text, " Estado de Sql: 28000\rNumero de Error: " + std::to_string(ado::DB_SEC_E_AUTH_FAILED)
                                      + "\rDescripcion: Login failed for user 'USR1'.\rCodigo Nativo: 18456\r"
                                        " - Desea Intentarlo Nuevamente??? ");
}

TEST_F(ConnectionError, YesShowsTheLoginWithTheValuesAsTheyWere)
{
    ui.expectMessage("Desea Intentarlo Nuevamente", mb::Yes);
    ui.expectModal("frmAcceso", [](ModalDialog& d) {
        auto& f = dynamic_cast<frmAcceso&>(d);
        EXPECT_EQ(f.TxtUserId->text(), "USR1");
        EXPECT_EQ(f.TxtServidor->text(), "SRV01");
        EXPECT_EQ(f.TxtUserPassword->text(), "Equivocada.77");
        // Only the password changes, so the second open goes to the same server and user.
        f.TxtUserPassword->setText("clave");
        f.bcAceptar->click();
    });
    gDB->OpenServerADODB(false, 3, "", false, true);
    EXPECT_TRUE(gDB->gOpenFlag);
    EXPECT_EQ(gDB->gCnn.State(), ado::adStateOpen);
    // One open refused with the first password, one accepted with the corrected one, whose success
    // leaves no error behind.
    EXPECT_EQ(server->opens.size(), 2u);
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
}

TEST_F(ConnectionError, YesThenCancelGivesUp)
{
    ui.expectMessage("Desea Intentarlo Nuevamente", mb::Yes);
    ui.expectModal("frmAcceso", [](ModalDialog& d) { dynamic_cast<frmAcceso&>(d).bcCancelar->click(); });
    gDB->OpenServerADODB(false, 3, "", true, true);
    EXPECT_FALSE(gDB->gOpenFlag);
    EXPECT_EQ(server->opens.size(), 1u);
}

TEST_F(ConnectionError, WithoutMessagesFailsSilently)
{
    // The last argument turns messages off: no question is asked, so the login dialog is never
    // reached.
    gDB->OpenServerADODB(false, 3, "", true, false);
    EXPECT_FALSE(gDB->gOpenFlag);
    EXPECT_TRUE(ui.shown().empty());
}

// A failure that leaves no provider error (an error of the layer itself) is shown, and the flag
// tells that nothing is open.
TEST_F(ConnectionError, FailureWithoutProviderErrorLeavesTheFlagFalse)
{
    // With the accepted password, the error set on the next line is the only cause of failure.
    gDB->gUserPassWord = "clave";
    server->adoErrorOnOpen = true;
    ui.expectMessage("Provider cannot be found", mb::Ok);
    gDB->OpenServerADODB(false, 3, "", true, true);
    EXPECT_FALSE(gDB->gOpenFlag);
}

} // namespace
} // namespace kvo
