// The login dialog: its controls, its buttons, and what its answers do to the connection.
#include "support/DemoDatabase.h"
#include "ServerLoginTest.h"
#include "data/Globales.h"
#include "data/frmAcceso.h"
#include "support/ScriptedUi.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kvo {
namespace {

// Checks the login dialog alone and then as OpenServerADODB uses it. The first cases build a
// frmAcceso and look at its controls and keys. The later ones queue a function that plays the
// user: it runs when the open shows the dialog, fills the boxes and presses a button, and the test
// then compares the fields of gDB with what reached the fake server. The function must be queued
// before the open is called.
TEST(frmAcceso, HasTheCaptionControlsAndLabels)
{
    frmAcceso f;
    EXPECT_EQ(f.windowTitle(), "Control de Acceso");
    EXPECT_EQ(f.dialogName(), "frmAcceso");
    const std::pair<const char*, const char*> boxes[] = {{"TxtUserId", "&Usuario"},
                                                         {"TxtUserPassword", "&Contraseña"},
                                                         {"TxtDbName", "&Base de Datos"},
                                                         {"TxtServidor", "&Servidor"}};
    // The controls are looked up by object name, so renaming one breaks this even if the screen
    // looks the same. A caption counts only on a label whose buddy is the box, since that link is
    // what makes its "&" key move the focus there.
    for (auto [name, caption] : boxes) {
        auto* box = f.findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        bool labelled = false;
        for (QLabel* l : f.findChildren<QLabel*>())
            labelled = labelled || (l->buddy() == box && l->text() == QString::fromUtf8(caption));
        EXPECT_TRUE(labelled) << name;
    }
    EXPECT_EQ(f.TxtUserPassword->echoMode(), QLineEdit::Password);
    f.TxtUserPassword->setText(QStringLiteral("clave"));
    // The password echo mode alone leaves the masking character to the style; five letters shown
    // as five asterisks also fixes the character.
    EXPECT_EQ(f.TxtUserPassword->displayText(), "*****");
    auto* plataforma = f.findChild<QComboBox*>("CboPlataformaDB");
    ASSERT_NE(plataforma, nullptr);
    EXPECT_FALSE(plataforma->isEditable());
    ASSERT_EQ(plataforma->count(), 2);
    EXPECT_EQ(plataforma->itemText(0), "SQL Server");
    EXPECT_EQ(plataforma->itemText(1), "ORACLE");
    EXPECT_EQ(f.findChild<QPushButton*>("bcAceptar")->text(), "Aceptar");
    EXPECT_TRUE(f.bcAceptar->isDefault());
    EXPECT_EQ(f.findChild<QPushButton*>("bcCancelar")->text(), "Cancelar");
}

// Sent straight to the dialog and handled before sendEvent returns, so no event loop is needed and
// the event can live on the stack.
void press(frmAcceso& f, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &down);
}

TEST(frmAcceso, EnterAcceptsAndEscCancelsAndBothHide)
{
    struct Case {
        int key;
        bool aceptar;
    };
    for (Case c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}}) {
        frmAcceso f;
        // Starts at the opposite of what is expected, so the check passes only if the key handler
        // really writes it.
        f.Aceptar = !c.aceptar;
        f.show();
        press(f, c.key);
        EXPECT_EQ(f.Aceptar, c.aceptar);
        EXPECT_FALSE(f.isVisible());
    }
}

// The text given to the base is the password that the cancel case expects to find unchanged in
// gUserPassWord.
class LoginDialog : public test::ServerLoginTest {
protected:
    LoginDialog() : ServerLoginTest("vieja") {}
};

TEST_F(LoginDialog, AcceptedValuesAndPlatformSetTheFields)
{
    // What the user picks and types, then what must come out: the server name kept, the provider
    // text, and the engine asked for. Choosing ORACLE puts "#" before "ORCL", but a name typed as
    // "#ORCL" does not get a second one.
    struct Case {
        int plataforma;
        std::string servidorTecleado, servidor, proveedor;
        ado::ConnectionParams::Provider motor;
    };
    const Case cases[] = {
        {0, "SRV02", "SRV02", "SQLOLEDB", ado::ConnectionParams::Provider::SqlServer},
        {1, "ORCL", "#ORCL", "OraOLEDB.Oracle.1", ado::ConnectionParams::Provider::Oracle},
        {1, "#ORCL", "#ORCL", "OraOLEDB.Oracle.1", ado::ConnectionParams::Provider::Oracle},
        // The "#" decides the engine, whatever the list says.
        {0, "#ORCL", "#ORCL", "SQLOLEDB", ado::ConnectionParams::Provider::Oracle},
    };
    for (const Case& c : cases) {
        // The list of opens and the fields still hold the previous round's values, so both are
        // reset; otherwise the count of one open and the prefilled boxes would be wrong from the
        // second case on.
        server->opens.clear();
        gDB->gServidor = "SRV01";
        gDB->gUsuario = "USR1";
        gDB->gUserPassWord = "vieja";
        ui.expectModal("frmAcceso", [&](ModalDialog& d) {
            // The cast to a reference throws if the open shows some other dialog.
            auto& f = dynamic_cast<frmAcceso&>(d);
            // The boxes come filled with the fields and the list on "SQL Server".
            EXPECT_EQ(f.TxtServidor->text(), "SRV01");
            EXPECT_EQ(f.TxtDbName->text(), "EMPRESA");
            EXPECT_EQ(f.TxtUserId->text(), "USR1");
            EXPECT_EQ(f.TxtUserPassword->text(), "vieja");
            EXPECT_EQ(f.CboPlataformaDB->currentIndex(), 0);
            f.TxtServidor->setText(QString::fromStdString(c.servidorTecleado));
            f.TxtUserId->setText(" USR2 ");
            f.TxtUserPassword->setText("clave");
            f.CboPlataformaDB->setCurrentIndex(c.plataforma);
            f.bcAceptar->click();
        });
        gDB->OpenServerADODB(true, 3, "", false, false);
        EXPECT_TRUE(gDB->gOpenFlag) << c.servidorTecleado;
        EXPECT_EQ(gDB->gServidor, c.servidor);
        EXPECT_EQ(gDB->gProveedor, c.proveedor);
        EXPECT_EQ(gDB->gUsuario, " USR2 ");   // as typed
        ASSERT_EQ(server->opens.size(), 1u);
        EXPECT_EQ(server->opens[0].provider(), c.motor);
        EXPECT_EQ(server->opens[0].user(), " USR2 ");
        // Closed here so that the next round does not start with a connection already open.
        gDB->gCnn.Close();
    }
}

TEST_F(LoginDialog, CancelLeavesNoConnection)
{
    // Cancels once through the button and once through reject(), the slot that QDialog runs for
    // Esc.
    for (bool porTecla : {false, true}) {
        ui.expectModal("frmAcceso", [&](ModalDialog& d) {
            auto& f = dynamic_cast<frmAcceso&>(d);
            // Typed and then abandoned: the old password must still be in gUserPassWord, and the
            // server must have seen no attempt.
            f.TxtUserPassword->setText("clave");
            if (porTecla)
                f.reject();
            else
                f.bcCancelar->click();
        });
        gDB->OpenServerADODB(true, 3, "", true, true);
        EXPECT_FALSE(gDB->gOpenFlag);
        EXPECT_EQ(gDB->gCnn.State(), ado::adStateClosed);
        EXPECT_TRUE(server->opens.empty());
        EXPECT_EQ(gDB->gUserPassWord, "vieja");
    }
}

} // namespace
} // namespace kvo
