/*
 * Checks how a connection text is taken apart, masked and put back together, and how a Connection
 * uses it. A table of texts goes through ConnectionParams::parse and is compared part by part;
 * masked and quoteValue are then tested on their own. The last tests open real connections: one
 * reopens with the masked text the connection itself reported, the other names a server for which
 * no engine is found.
 */
#include "AdoTestDb.h"
#include "data/ado/ConnectionParams.h"
#include "data/ado/DbException.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

using namespace kvo;
using namespace kvo::ado;
using P = ConnectionParams::Provider;

namespace {

// One connection text with the parts expected from it. A part the text lacks is expected as an
// empty string. In these cases the engine is "sqlite" when the provider is Jet or the server is
// named sqlite in any case, and "odbc" otherwise.
struct TextCase {
    const char* text;
    P provider;
    const char* server;
    const char* database;
    const char* user;
    const char* password;
    const char* engine;
};

class ConnectionText : public testing::TestWithParam<TextCase> {};

TEST_P(ConnectionText, ReadsItsParts)
{
    const TextCase& c = GetParam();
    ConnectionParams p = ConnectionParams::parse(c.text);
    EXPECT_EQ(p.provider(), c.provider);
    EXPECT_EQ(p.server(), c.server);
    EXPECT_EQ(p.database(), c.database);
    EXPECT_EQ(p.user(), c.user);
    EXPECT_EQ(p.password(), c.password);
    EXPECT_EQ(p.engineName(), c.engine);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConnectionText,
    testing::Values(
        // The SQL Server text as built, with the blank in "Database =".
        TextCase{"PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=USR1;Pwd=s3cr3t;", P::SqlServer, "SRV01",
                 "EMPRESA", "USR1", "s3cr3t", "odbc"},
        TextCase{"PROVIDER=SQLOLEDB;Server=SQLite;Database =demo.db;UId=USR1;Pwd=x;", P::SqlServer, "SQLite",
                 "demo.db", "USR1", "x", "sqlite"},
        TextCase{"Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=USR1;Password=pw;", P::Oracle, "",
                 "EMPRESA", "USR1", "pw", "odbc"},
        TextCase{"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =C:\\datos\\x.mdb;User Id=Admin;Password=;",
                 P::Jet, "", "C:\\datos\\x.mdb", "Admin", "", "sqlite"},
        // Keys in any case and with blanks around them; an empty extension at the end.
        TextCase{" provider = sqloledb ; SERVER =  sqlite ;  database= a b.db ;uid= u ;PWD= p q ;", P::SqlServer,
                 "sqlite", "a b.db", "u", "p q", "sqlite"},
        // A quoted value keeps its ";" and its doubled quote; the last of a repeated key counts.
        TextCase{"PROVIDER=SQLOLEDB;Server=sqlite;Database=d.db;UId=u;Pwd=\"a;b\"\"c\";", P::SqlServer, "sqlite",
                 "d.db", "u", "a;b\"c", "sqlite"},
        TextCase{"PROVIDER=SQLOLEDB;Server=x;Server=sqlite;Database=d.db;", P::SqlServer, "sqlite", "d.db", "", "",
                 "sqlite"},
        // The Jet database password wins over the user's password.
        TextCase{"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =f.db;User Id=A;Password=w; Jet OLEDB:Database Password=db;",
                 P::Jet, "", "f.db", "A", "db", "sqlite"},
        TextCase{"", P::Other, "", "", "", "", "odbc"}));

TEST(ConnectionText, MaskHidesEveryPasswordAndKeepsTheRest)
{
    EXPECT_EQ(ConnectionParams::masked("PROVIDER=SQLOLEDB;Server=S;Database =E;UId=U;Pwd=secret;"),
              "PROVIDER=SQLOLEDB;Server=S;Database =E;UId=U;Pwd=********;");
    // The quoted password holds a ";", so the mask must cover the value up to its closing quote;
    // stopping at the first ";" would leave b" readable.
    EXPECT_EQ(ConnectionParams::masked("Provider=OraOLEDB.Oracle.1;Data Source=E;User Id=U;Password=\"a;b\";"),
              "Provider=OraOLEDB.Oracle.1;Data Source=E;User Id=U;Password=********;");
    EXPECT_EQ(ConnectionParams::masked("X=1; Jet OLEDB:Database Password=abc;"), "X=1; Jet OLEDB:Database Password=********;");
    // An empty password stays empty, so the masked text still shows that none was given.
    EXPECT_EQ(ConnectionParams::masked("UId=U;Pwd=;"), "UId=U;Pwd=;");
}

TEST(ConnectionText, QuotedValueReadsBackWhole)
{
    // Values that break a naive reader: a separator, either kind of quote, blanks at the edges
    // that an unquoted value would lose, and all the special characters together.
    for (std::string v : {"plain", "a;b", "it's", "say \"x\"", " edge ", "both'\";"}) {
        ConnectionParams p = ConnectionParams::parse("UId=u;Pwd=" + ConnectionParams::quoteValue(v) + ";Server=s;");
        EXPECT_EQ(p.password(), v);
        // Server comes after the password in the text, so it reads back as "s" only if the quoted
        // value ended where it should.
        EXPECT_EQ(p.server(), "s");
    }
}

TEST(ConnectionText, ConnectionReportsTheTextMaskedAndReopensWithTheKeptPassword)
{
    test::AdoTestDb db("params.db");
    // The ";" in the password forces quoting below, so the reopen also depends on the quoted value
    // being read whole.
    setUserPassword(db.cn, "USR1", "clave;1");
    db.cn.Close();
    Connection cn;
    std::string text = "PROVIDER=SQLOLEDB;Server=sqlite;Database =params.db;UId=USR1;Pwd="
                       + ConnectionParams::quoteValue("clave;1") + ";";
    cn.Open(text);
    std::string shown = cn.ConnectionString();
    EXPECT_EQ(shown.find("clave"), std::string::npos);
    EXPECT_NE(shown.find("Pwd=********"), std::string::npos);
    cn.Close();
    // The text now carries asterisks in place of the password, so this open can succeed only with
    // the password the connection kept from its first open. A new Connection given the same text
    // would not have it.
    cn.Open(shown);   // a reconnect with the connection's own text
    EXPECT_EQ(cn.State(), adStateOpen);
}

TEST(ConnectionText, AServerWithoutEngineFailsWithAClearError)
{
    Connection cn;
    try {
        // SRV01 is not sqlite, so this text asks for the "odbc" engine, and the open is expected
        // to fail with the server's name in the description.
        cn.Open("PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=USR1;Pwd=x;");
        FAIL() << "opened";
    } catch (const DbException& e) {
        EXPECT_EQ(e.Number(), adErrProviderNotFound);
        EXPECT_NE(e.Description().find("SRV01"), std::string::npos);
    }
    // Stops the test here if the collection is empty, since the next line reads its first item.
    ASSERT_EQ(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors().Item(0).Number, adErrProviderNotFound);
    EXPECT_EQ(cn.State(), adStateClosed);
}

} // namespace
