// The connection texts built from the fields, and what reaches the server from them.
#include "support/DemoDatabase.h"
#include "ServerLoginTest.h"
#include "data/ConnectionText.h"
#include "data/Globales.h"
#include "data/ado/ConnectionParams.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

// Checks connection texts at two levels. The ConnectionText tests compare the built strings
// exactly, then parse them back to show that a value cannot become a property. The OpenServerText
// tests set fields on gDB, open against a scripted server and look at the parameters that arrived,
// next to the masked text and provider name that gDB keeps.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

using ado::ConnectionParams;

// The first five members follow the argument order of ConnectionText::sqlServer.
struct ServerCase {
    std::string servidor, base, usuario, password, extended, expected;
};

TEST(ConnectionText, SqlServerTextIsExact)
{
    // An empty password still writes "Pwd=;", the extended part is appended as given, and a value
    // holding a semicolon is put in double quotes: a;b becomes "a;b".
    const ServerCase cases[] = {
        {"SRV01", "EMPRESA", "USR1", "s3cr3t", "", "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=USR1;Pwd=s3cr3t;"},
        {"SRV01", "EMPRESA", "USR1", "", "", "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=USR1;Pwd=;"},
        {"SRV01", "EMPRESA", "USR1", "s3cr3t", "Connect Timeout=5;",
         "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=USR1;Pwd=s3cr3t;Connect Timeout=5;"},
        {"SRV01", "EMPRESA", "USR1", "a;b", "", "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=USR1;Pwd=\"a;b\";"},
    };
    for (const ServerCase& c : cases)
        EXPECT_EQ(ConnectionText::sqlServer(c.servidor, c.base, c.usuario, c.password, c.extended), c.expected);
}

TEST(ConnectionText, OracleAndAccessTextsAreExact)
{
    EXPECT_EQ(ConnectionText::oracle("EMPRESA", "USR1", "s3cr3t"),
              "Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=USR1;Password=s3cr3t;");
    // The caller supplies the property names for user and password here, and an empty last
    // argument adds nothing.
    EXPECT_EQ(ConnectionText::access("Microsoft.Jet.OLEDB.4.0", "C:\\datos\\ventas.mdb", "User Id", "Admin", "Password",
                                     "", ""),
              "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =C:\\datos\\ventas.mdb;User Id=Admin;Password=;");
}

// Whatever a value holds, it reads back as itself and adds no property of its own.
TEST(ConnectionText, ValuesCannotInjectProperties)
{
    const std::string hostile[] = {"USR1;Server=otro", "p;Database=master;", "O'Brien", "di\"jo", " con blancos ", "'",
                                   "Peña"};
    for (const std::string& v : hostile) {
        // The server stays fixed while the value fills the other three fields, so a "Server=otro"
        // that escaped from one of them would show up in server().
        ConnectionParams p = ConnectionParams::parse(ConnectionText::sqlServer("SRV01", v, v, v, ""));
        EXPECT_EQ(p.server(), "SRV01") << v;
        EXPECT_EQ(p.database(), v);
        EXPECT_EQ(p.user(), v);
        EXPECT_EQ(p.password(), v);
        ConnectionParams o = ConnectionParams::parse(ConnectionText::oracle(v, v, v));
        EXPECT_EQ(o.database(), v);
        EXPECT_EQ(o.password(), v);
        // Provider, Data Source, User Id and Password: a fifth property would have come out of a
        // value.
        EXPECT_EQ(o.properties().size(), 4u) << v;
    }
}

class OpenServerText : public test::ServerLoginTest {};

TEST_F(OpenServerText, FieldsBuildTheSqlServerText)
{
    gDB->OpenServerADODB(false, 3, "", false, false);
    ASSERT_TRUE(gDB->gOpenFlag);
    ASSERT_EQ(server->opens.size(), 1u);
    EXPECT_EQ(server->opens[0].provider(), ConnectionParams::Provider::SqlServer);
    EXPECT_EQ(server->opens[0].server(), "SRV01");
    EXPECT_EQ(server->opens[0].database(), "EMPRESA");
    EXPECT_EQ(server->opens[0].user(), "USR1");
    // The kept text has the password replaced by asterisks.
    EXPECT_EQ(gDB->gConnString, "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=USR1;Pwd=********;");
    EXPECT_EQ(gDB->gProveedor, "SQLOLEDB");
}

TEST_F(OpenServerText, HashInTheServerBuildsTheOracleText)
{
    // The leading # selects Oracle. The rest of the name does not reach the text, whose Data
    // Source comes from the database field.
    gDB->gServidor = "#ORCL";
    gDB->OpenServerADODB(false, 3, "", false, false);
    ASSERT_TRUE(gDB->gOpenFlag);
    EXPECT_EQ(server->opens.at(0).provider(), ConnectionParams::Provider::Oracle);
    EXPECT_EQ(server->opens.at(0).database(), "EMPRESA");
    EXPECT_EQ(gDB->gConnString, "Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=USR1;Password=********;");
}

TEST_F(OpenServerText, GivenTextIsUsedUnchangedAndLeavesTheProvider)
{
    struct Case {
        std::string proveedorAntes, texto, proveedorDespues;
    };
    // An empty provider becomes SQLOLEDB even when the given text names Oracle, as in the second
    // case; one already set stays, as in the third.
    const Case cases[] = {
        {"", "PROVIDER=SQLOLEDB;Server=OTRO;Database =VENTAS;UId=U2;Pwd=clave;", "SQLOLEDB"},
        {"", "Provider=OraOLEDB.Oracle.1;Data Source=TNS1;User Id=U;Password=clave;", "SQLOLEDB"},
        {"Microsoft.Jet.OLEDB.4.0", "PROVIDER=SQLOLEDB;Server=OTRO;Database =VENTAS;UId=U2;Pwd=clave;",
         "Microsoft.Jet.OLEDB.4.0"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new gDB and an empty list, so neither the provider nor the opens
        // of the previous case count in this one.
        gDB.release();
        server->opens.clear();
        gDB->gProveedor = c.proveedorAntes;
        gDB->OpenServerADODB(false, 3, c.texto, false, false);
        EXPECT_TRUE(gDB->gOpenFlag) << c.texto;
        EXPECT_EQ(gDB->gProveedor, c.proveedorDespues);
        EXPECT_EQ(gDB->gConnString, ConnectionParams::masked(c.texto));
        ASSERT_EQ(server->opens.size(), 1u);
        // Parsing both sides lets one check serve "Database" and Oracle's "Data Source" alike.
        EXPECT_EQ(server->opens[0].database(), ConnectionParams::parse(c.texto).database());
    }
}

} // namespace
} // namespace kvo
