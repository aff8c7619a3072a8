// The ODBC texts built from the program's connection texts, and a check that the FreeTDS driver
// loads and takes them (no SQL Server runs here: the attempt must fail at the network, not before).
#include "data/ado/Constants.h"
#include "data/ado/Connection.h"
#include "data/ado/DbException.h"
#include "data/ado/odbc/OdbcConnectionText.h"
#include "data/ado/odbc/OdbcEngine.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>

// Checks the translation from the program's connection texts to ODBC ones, then tries one real
// open through FreeTDS. The text cases parse a connection text, add the settings and a function
// that lists drivers, and compare the whole result. The last case needs the driver installed and
// expects a failure from the network layer.
KVO_TESTS_WITHOUT_QT;

using namespace kvo;
using namespace kvo::ado;
using namespace kvo::ado::odbc;

namespace {

// Given as the list of installed drivers, so the result does not depend on the machine running the
// test.
std::vector<std::string> noDrivers()
{
    return {};
}

TEST(OdbcConnectionText, BuiltFromTheProgramsTexts)
{
    OdbcSettings s;   // FreeTDS, TDS 7.4, no Oracle driver named
    struct Caso {
        const char* texto;
        const char* odbc;
    };
    // A server written as "host,port" is split into SERVER and PORT. An unquoted password ends at
    // the first ";", so "a;b" gives "a"; the quoted "x;y}" is kept whole, put in braces with its
    // "}" doubled, as {x;y}}}. Texts that name a driver or a DSN get no TDS settings.
    const Caso casos[] = {
        {"PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=USR1;Pwd=secreto;",
         "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=EMPRESA;UID=USR1;PWD=secreto;TDS_Version=7.4;ClientCharset=UTF-8;"},
        {"PROVIDER=SQLOLEDB;Server=10.0.0.5,1433;Database =EMPRESA;UId=USR1;Pwd=a;b;",
         "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1433;DATABASE=EMPRESA;UID=USR1;PWD=a;TDS_Version=7.4;ClientCharset=UTF-8;"},
        {"PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=USR1;Pwd=\"x;y}\";",
         "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=EMPRESA;UID=USR1;PWD={x;y}}};TDS_Version=7.4;ClientCharset=UTF-8;"},
        {"Driver=/usr/lib/odbc/libsqlite3odbc.so;Database=/tmp/a.db;",
         "DRIVER={/usr/lib/odbc/libsqlite3odbc.so};database=/tmp/a.db;"},
        {"DSN=Empresa;UID=USR1;PWD=clave;", "dsn=Empresa;UID=USR1;PWD=clave;"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(odbcConnectionText(ConnectionParams::parse(c.texto), s, noDrivers), c.odbc) << c.texto;
}

TEST(OdbcConnectionText, DriverAndTdsVersionAreSettings)
{
    OdbcSettings s;
    s.driverSqlServer = "ODBC Driver 18 for SQL Server";
    // An empty version leaves TDS_Version out of the text altogether.
    s.versionTds = "";
    EXPECT_EQ(odbcConnectionText(ConnectionParams::parse("PROVIDER=SQLOLEDB;Server=S;Database =D;UId=U;Pwd=P;"), s,
                                 noDrivers),
              "DRIVER={ODBC Driver 18 for SQL Server};SERVER=S;DATABASE=D;UID=U;PWD=P;ClientCharset=UTF-8;");

    // load() reads the environment on each call. The variable belongs to the whole process, so it
    // is removed again, and that also shows the default coming back.
    setenv("KVO_ODBC_TDS_VERSION", "7.3", 1);
    EXPECT_EQ(OdbcSettings::load().versionTds, "7.3");
    unsetenv("KVO_ODBC_TDS_VERSION");
    EXPECT_EQ(OdbcSettings::load().versionTds, "7.4");
}

TEST(OdbcConnectionText, OracleTakesTheNamedOrTheInstalledOracleDriver)
{
    const auto params = ConnectionParams::parse("Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=USR1;Password=P;");
    OdbcSettings s;
    // The Oracle driver is picked out of the list although FreeTDS comes first; a name in the
    // settings wins over the installed one.
    const auto installed = [] { return std::vector<std::string>{"FreeTDS", "Oracle 21 ODBC driver"}; };
    EXPECT_EQ(odbcConnectionText(params, s, installed), "DRIVER={Oracle 21 ODBC driver};DBQ=EMPRESA;UID=USR1;PWD=P;");
    s.driverOracle = "OracleODBC-19";
    EXPECT_EQ(odbcConnectionText(params, s, installed), "DRIVER={OracleODBC-19};DBQ=EMPRESA;UID=USR1;PWD=P;");

    // With no name set and none installed, building the text throws, before any connection is
    // tried.
    s.driverOracle.clear();
    try {
        odbcConnectionText(params, s, noDrivers);
        ADD_FAILURE() << "no Oracle driver, no text";
    } catch (const DbException& e) {
        EXPECT_EQ(e.Number(), adErrProviderNotFound);
        EXPECT_NE(e.Description().find("Oracle"), std::string::npos);
    }
}

// FreeTDS is installed and loads: an open to a port where nothing listens fails at the network
// (a connection error), never with "driver not found", and tells no password.
TEST(OdbcFreeTds, DriverLoadsAndTakesTheConnectionText)
{
    // The engine must be registered before find can return it.
    registerOdbcEngine();
    auto* engine = dynamic_cast<OdbcEngine*>(Engine::find("odbc"));
    ASSERT_NE(engine, nullptr);
    const auto drivers = engine->installedDrivers();
    EXPECT_NE(std::find(drivers.begin(), drivers.end(), "FreeTDS"), drivers.end());

    Connection cn;
    // Limits the wait to two seconds if the network gives no answer.
    cn.setConnectionTimeout(2);
    try {
        cn.Open("PROVIDER=SQLOLEDB;Server=127.0.0.1,1;Database =EMPRESA;UId=USR1;Pwd=NoSeMuestra;");
        ADD_FAILURE() << "nothing listens on port 1";
    } catch (const DbException& e) {
        ASSERT_GE(cn.Errors().Count(), 1);
        const Error& first = cn.Errors().Item(0);
        // IM002 means that the data source or driver was not found, IM003 that the driver could
        // not be loaded: either would mean that the network was never reached.
        EXPECT_NE(first.SQLState, "IM002") << first.Description;
        EXPECT_NE(first.SQLState, "IM003") << first.Description;
        // Class 08 holds the connection errors; HYT00 is a timeout and S1T00 its older ODBC 2
        // form.
        EXPECT_TRUE(first.SQLState.starts_with("08") || first.SQLState == "HYT00" || first.SQLState == "S1T00")
            << first.SQLState << " " << first.Description;
        // Goes through all the errors, since a driver can report several and the password could be
        // in a later one.
        for (const Error& err : cn.Errors())
            EXPECT_EQ(err.Description.find("NoSeMuestra"), std::string::npos);
    }
    EXPECT_EQ(cn.State(), adStateClosed);
}

} // namespace
