// The password stays inside the connection: never in the connection texts others read, the
// messages, or the dialog's caption; and what is typed cannot add connection properties.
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

// The ";" would end an unquoted value in a connection text, so a login that arrives whole shows it
// was carried as one value. The searches look for "Secreta" alone, which also catches a copy cut
// at the ";".
const std::string kSecreta = "Secreta;99";

class Password : public test::ServerLoginTest {
protected:
    Password() : ServerLoginTest(kSecreta) {}

    void SetUp() override
    {
        ServerLoginTest::SetUp();
        server->password = kSecreta;
    }

    // Looks at both connection texts and at each dialog shown so far, so it has to be called after
    // the step under test.
    void expectNoSecret()
    {
        EXPECT_EQ(gDB->gConnString.find("Secreta"), std::string::npos) << gDB->gConnString;
        EXPECT_EQ(gDB->gCnn.ConnectionString().find("Secreta"), std::string::npos);
        for (const auto& s : ui.shown()) {
            EXPECT_EQ(s.text.find("Secreta"), std::string::npos) << s.text;
            EXPECT_EQ(s.title.find("Secreta"), std::string::npos) << s.title;
        }
    }
};

TEST_F(Password, NotInTheTextsOfAnOpenConnection)
{
    for (std::string servidor : {"SRV01", "#ORCL"}) {
        gDB.release();
        gDB->gServidor = servidor;
        gDB->gDBName = "EMPRESA";
        gDB->gUsuario = "USR1";
        gDB->gUserPassWord = kSecreta;
        gDB->OpenServerADODB(false, 3, "", false, true);
        ASSERT_TRUE(gDB->gOpenFlag) << servidor;
        EXPECT_EQ(server->opens.back().password(), kSecreta);
        expectNoSecret();
        gDB->ReintentaConectar();   // the connection re-opens from its own, masked, text
        EXPECT_TRUE(gDB->gOpenFlag);
        // A login made with the mask itself would show here: the real password has to be put back
        // for the re-open.
        EXPECT_EQ(server->opens.back().password(), kSecreta);
    }
}

TEST_F(Password, NotInTheQuestionAfterARefusedLogin)
{
    // Differs from the password the login sends, so the server refuses it and the retry question
    // appears; No leaves the connection closed.
    server->password = "otra";
    ui.expectMessage("Desea Intentarlo Nuevamente", mb::No);
    gDB->OpenServerADODB(false, 3, "", true, true);
    EXPECT_FALSE(gDB->gOpenFlag);
    expectNoSecret();
}

TEST_F(Password, NotInTheQuestionOfTheEmbeddedEngine)
{
    // ADMIN opens the demo database with another password, as the local database test below does,
    // so this login fails and asks.
    test::setSqliteLogin(*gDB, test::demoDatabase(), "ADMIN", kSecreta);
    ui.expectMessage("Desea Intentarlo Nuevamente", mb::No);
    gDB->OpenServerADODB(false, 3, "", true, true);
    EXPECT_FALSE(gDB->gOpenFlag);
    expectNoSecret();
}

TEST_F(Password, TypedValuesReachTheServerWhole)
{
    ui.expectModal("frmAcceso", [](ModalDialog& d) {
        auto& f = dynamic_cast<frmAcceso&>(d);
        EXPECT_EQ(f.windowTitle().toStdString().find("Secreta"), std::string::npos);
        // Joined unquoted into a connection text, these values would lead the login to the server
        // "otro" and the database "master".
        f.TxtUserId->setText("USR1;Server=otro");
        f.TxtDbName->setText("EMPRESA;Database=master");
        f.TxtUserPassword->setText(QString::fromStdString(kSecreta));
        f.bcAceptar->click();
    });
    gDB->OpenServerADODB(true, 3, "", false, true);
    ASSERT_TRUE(gDB->gOpenFlag);
    const auto& p = server->opens.back();
    EXPECT_EQ(p.server(), "SRV01");
    EXPECT_EQ(p.user(), "USR1;Server=otro");
    EXPECT_EQ(p.database(), "EMPRESA;Database=master");
    EXPECT_EQ(p.password(), kSecreta);
    expectNoSecret();
}

TEST_F(Password, NotInTheTextOfALocalDatabase)
{
    gDB->gProveedor = gDB->pJETOLEDB40();
    gDB->gDBName = test::demoDatabase();
    gDB->gUsuario = "ADMIN";
    gDB->gUserPassWord = "Admin.2024";
    gDB->OpenLocalADODB();
    ASSERT_EQ(gDB->gCnn.State(), ado::adStateOpen);
    EXPECT_EQ(gDB->gConnString.find("Admin.2024"), std::string::npos);
    // Finding no password would also pass if the text had lost the property altogether, so the
    // mask is looked for in its place. Its eight asterisks stand for a password of ten characters:
    // the length is not given away either.
    EXPECT_NE(gDB->gConnString.find("Password=********;"), std::string::npos);
}

} // namespace
} // namespace kvo
