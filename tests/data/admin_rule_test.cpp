// The administrator rule applied when the connection opens, on the demo database.
#include "support/DemoDatabase.h"
#include "data/Globales.h"
#include "data/ado/Credentials.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

class AdminRule : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A user who may log in but has no row in ta_usuarios.
        file = test::demoDatabaseCopy("admin_rule.db");
        ado::Connection cn;
        cn.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file + ";");
        ado::setUserPassword(cn, "INVITADO", "Invitado.1");
        cn.Execute("INSERT INTO ta_usuarios (Nombre, Administrador) VALUES ('Peña', 1)");
        ado::setUserPassword(cn, "Peña", "Pena.2024");
    }
    void SetUp() override { test::releaseSharedObjects(); }
    void TearDown() override { test::releaseSharedObjects(); }

    static inline std::string file;
    test::ScriptedUi ui;
};

TEST_F(AdminRule, AdministradorColumnDecides)
{
    struct Case {
        std::string usuario, password;
        bool esAdmin;
    };
    const Case cases[] = {
        {"ADMIN", "Admin.2024", true},        // 1
        {"VENTAS1", "Ventas1.2024", false},   // 0
        {"COMPRAS1", "Compras1.2024", false}, // Null
        {"INVITADO", "Invitado.1", false},    // no row
        // The row is found as the server finds it: case, trailing blanks and accents do not count.
        {"admin", "Admin.2024", true},
        {"ADMIN ", "Admin.2024", true},
        {"PENA", "Pena.2024", true},
    };
    for (const Case& c : cases) {
        gDB.release();
        test::setSqliteLogin(*gDB, file, c.usuario, c.password);
        gDB->gEsAdmin = !c.esAdmin;
        gDB->OpenServerADODB(false, 3, "", true, true);
        ASSERT_TRUE(gDB->gOpenFlag) << c.usuario;
        EXPECT_EQ(gDB->gEsAdmin, c.esAdmin) << c.usuario;
    }
}

// The existence and value queries compare names as the server does, whatever their TOP 1.
TEST_F(AdminRule, ExistenceAndValueQueriesFindTheUserAsTheServerDoes)
{
    test::setSqliteLogin(*gDB, file, "ADMIN", "Admin.2024");
    gDB->OpenServerADODB(false, 3, "", true, true);
    ASSERT_TRUE(gDB->gOpenFlag);
    for (const char* nombre : {"admin", "ADMIN ", "peña", "PENA"}) {
        EXPECT_TRUE(gDB->ExisteEnTabla("ta_usuarios", nombre, "Nombre")) << nombre;
        EXPECT_TRUE(gDB->ExisteEnTablaST("ta_usuarios", nombre, "Nombre")) << nombre;
        EXPECT_EQ(gDB->DatosTabla("ta_usuarios", nombre, "Administrador", "nombre").toText(), "1") << nombre;
    }
    EXPECT_FALSE(gDB->ExisteEnTabla("ta_usuarios", "adm", "Nombre"));
    EXPECT_EQ(gDB->DatosTabla("ta_usuarios", "nadie", "Administrador", "nombre").toText(), "");
}

TEST_F(AdminRule, WithoutValidaAdminEveryoneIsAdministrator)
{
    test::setSqliteLogin(*gDB, file, "VENTAS1", "Ventas1.2024");
    gDB->OpenServerADODB(false, 3, "", false, true);
    ASSERT_TRUE(gDB->gOpenFlag);
    EXPECT_TRUE(gDB->gEsAdmin);
}

TEST_F(AdminRule, NoDatabaseNameLeavesTheFlagAlone)
{
    const std::string texto = "PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file + ";UId=VENTAS1;Pwd=Ventas1.2024;";
    for (bool antes : {false, true}) {
        gDB.release();
        gDB->gEsAdmin = antes;
        gDB->OpenServerADODB(false, 3, texto, true, true);
        ASSERT_TRUE(gDB->gOpenFlag);
        EXPECT_EQ(gDB->gEsAdmin, antes);
    }
}

// The statistics object is opened without messages: it counts as administrator as soon as the
// main database has the users table.
TEST_F(AdminRule, SilentObjectIsAdministratorWhenTheMainDatabaseHasUsers)
{
    test::setSqliteLogin(*gDB, file, "VENTAS1", "Ventas1.2024");
    gDB->OpenServerADODB(false, 3, "", true, true);
    ASSERT_TRUE(gDB->gOpenFlag);
    ASSERT_FALSE(gDB->gEsAdmin);

    test::setSqliteLogin(*gDBEstadisticas, file, "VENTAS1", "Ventas1.2024");
    gDBEstadisticas->OpenServerADODB(false, 3, "", true, false);
    ASSERT_TRUE(gDBEstadisticas->gOpenFlag);
    EXPECT_TRUE(gDBEstadisticas->gEsAdmin);
}

} // namespace
} // namespace kvo
