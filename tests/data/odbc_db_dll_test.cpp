// DB_Dll over the ODBC engine (the SQLite ODBC driver standing in for a server): statements and
// their Errors, recordsets, the restricted views, the statement batch runner, and the Oracle script
// runner on a real connection.
#include "OdbcSqlite.h"
#include "data/AdaptaSQLOracle.h"
#include "data/ErrorLog.h"
#include "data/GActualizarDatoScript.h"
#include "data/Globales.h"
#include "data/ado/EngineSession.h"
#include "data/ado/Recordset.h"
#include "support/LocaleScope.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

class OdbcDbDll : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::OdbcSqliteDb fresh("odbc_db_dll.db");
        fresh.cn.Execute("CREATE TABLE MA_CUENTAS (Codigo VARCHAR(20) NOT NULL PRIMARY KEY, Descripcion VARCHAR(60))");
        fresh.cn.Execute("CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE Codigo <> '9'");
        fresh.cn.Execute("INSERT INTO MA_CUENTAS VALUES ('1', 'Caja');\nINSERT INTO MA_CUENTAS VALUES ('9', 'Socios')");
        text = fresh.text();
        fresh.cn.Close();
        gDB.release();
        gDB->OpenServerADODB(false, 3, text, true, true);
        ASSERT_TRUE(gDB->gOpenFlag);
    }
    void TearDown() override { gDB.release(); }

    long cuenta(const std::string& sql)
    {
        ado::Recordset rs;
        gDB->AbrirRecordset(sql, rs);
        return rs.State() == ado::adStateOpen ? rs.RecordCount() : -1;
    }

    std::string text;
    test::ScriptedUi ui;   // any message box would fail the test
};

TEST_F(OdbcDbDll, DuplicateKeyAndSyntaxErrorAreLeftInErrorsSilently)
{
    gDB->EjecutaConsultaSQL("INSERT INTO MA_CUENTAS VALUES ('1', 'Otra')");
    ASSERT_GE(gDB->gCnn.Errors().Count(), 1);
    EXPECT_EQ(gDB->gCnn.Errors().Item(0).NativeError, ado::nativeDuplicateKey);
    EXPECT_EQ(gDB->gCnn.Errors().Item(0).SQLState, "23000");

    gDB->EjecutaConsultaSQL("UPDATE MA_CUENTAS SETT Descripcion = 'x'");
    ASSERT_GE(gDB->gCnn.Errors().Count(), 1);
    EXPECT_EQ(gDB->gCnn.Errors().Item(0).Number, ado::DB_E_ERRORSINCOMMAND);
    EXPECT_EQ(gDB->gCnn.Errors().Item(0).NativeError, ado::nativeSyntax);

    long n = 0;
    gDB->EjecutaConsultaSQL("UPDATE MA_CUENTAS SET Descripcion = 'Caja central' WHERE Codigo = '1'", &n);
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
    EXPECT_EQ(n, 1);
}

TEST_F(OdbcDbDll, RestrictedUserReadsTheViewOverOdbc)
{
    gDB->gEsAdmin = true;
    EXPECT_EQ(cuenta("SELECT * FROM MA_CUENTAS"), 2);
    gDB->gEsAdmin = false;
    EXPECT_EQ(cuenta("SELECT * FROM MA_CUENTAS"), 1);
    EXPECT_EQ(cuenta("SELECT * FROM @Admin_MA_CUENTAS"), 2);
}

// A batch that asks for its INSERT's identity gets it through the engine's own identity query.
TEST_F(OdbcDbDll, ABatchGivesTheIdentityItsInsertReceived)
{
    gDB->EjecutaConsultaSQL("CREATE TABLE AUX_NUMERADA (ID INTEGER PRIMARY KEY AUTOINCREMENT, Texto VARCHAR(20))");
    for (const int64_t esperada : {1, 2}) {
        LoteSentencias lote;
        lote.agrega("INSERT INTO AUX_NUMERADA (Texto) VALUES ('x')");
        bool falla = true;
        long nativo = -1;
        std::string textoLote, textoError;
        int64_t identidad = 0;
        GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true, identidad);
        EXPECT_FALSE(falla) << textoError;
        EXPECT_EQ(identidad, esperada);
    }
}

// A connection text naming Oracle sends every statement through the script runner; the SQLite
// driver runs the plain statements the same way an Oracle server would.
TEST_F(OdbcDbDll, ScriptRunnerRunsBatchesStatementByStatement)
{
    gDB->gConnString = "Provider=OraOLEDB.Oracle.1;Data Source=PRUEBA;";
    long n = 0;
    std::string lote = "BEGIN TRANSACTION \r\r\rINSERT INTO MA_CUENTAS VALUES ('2', 'Bancos')\r"
                       "INSERT INTO MA_CUENTAS VALUES ('3', 'Valores a depositar')\r";
    gDB->EjecutaConsultaSQL(lote, &n, nullptr, true);
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
    EXPECT_EQ(n, 2);
    gDB->EjecutaConsultaSQL("COMMIT TRANSACTION", nullptr, nullptr, true);
    gDB->gEsAdmin = true;
    EXPECT_EQ(cuenta("SELECT * FROM MA_CUENTAS"), 4);

    // A failing batch: its transaction is rolled back, its error stays for the caller, and the
    // caller's own rollback afterwards finds nothing open.
    lote = "BEGIN TRANSACTION \r\r\rINSERT INTO MA_CUENTAS VALUES ('4', 'Deudores')\r"
           "INSERT INTO MA_CUENTAS VALUES ('1', 'Repetida')\r";
    gDB->EjecutaConsultaSQL(lote, nullptr, nullptr, true);
    ASSERT_GE(gDB->gCnn.Errors().Count(), 1);
    EXPECT_EQ(gDB->gCnn.Errors().Item(0).NativeError, ado::nativeDuplicateKey);
    EXPECT_EQ(gDB->gCnn.session().transactionLevel(), 0);
    gDB->EjecutaConsultaSQL("ROLLBACK TRANSACTION", nullptr, nullptr, true);
    EXPECT_EQ(gDB->gCnn.Errors().Item(0).NativeError, ado::nativeDuplicateKey);
    EXPECT_EQ(cuenta("SELECT * FROM MA_CUENTAS"), 4);
}

// On an Oracle connection text the adaptation asks the catalogue which columns hold text, so a
// date-looking value bound for one stays a text; on any other connection nothing changes. The
// literals are read by the workstation's short date: here the users' own, day first.
TEST_F(OdbcDbDll, OracleAdaptationFollowsTheConnectionAndTheColumnTypes)
{
    test::LocaleScope dayFirst(argentineLocale());
    gDB->gCnn.Execute("CREATE TABLE MV_FECHAS (Obs VARCHAR(20), F DATETIME)");
    const std::string update = "UPDATE MV_FECHAS SET Obs = '01/02/2024', F = '01/02/2024'";
    EXPECT_EQ(gDB->ORACLE_Dicc(update), update);
    EXPECT_EQ(AdaptaSQLOracle("SELECT TOP 1 * FROM T"), "SELECT TOP 1 * FROM T");

    gDB->gConnString = "Provider=OraOLEDB.Oracle.1;Data Source=PRUEBA;";
    EXPECT_EQ(gDB->ORACLE_Dicc(update),
              "UPDATE MV_FECHAS SET Obs = '01/02/2024', F = TO_DATE('01/02/2024','DD/MM/YYYY')");
    EXPECT_EQ(AdaptaSQLOracle("SELECT TOP 1 * FROM T"), "SELECT  *  FROM T WHERE ROWNUM <=  1 ");
    EXPECT_EQ(AdaptaSQLOracle("LEN"), "LENGTH");
}

// The statement batch runner over ODBC: a duplicate in the second statement undoes the first and
// leaves its error row, log line and message; with the duplicate accepted nothing is shown, and a
// sound batch commits.
TEST_F(OdbcDbDll, ABatchWithADuplicateIsRolledBackAndReported)
{
    gDB->gCnn.Execute("CREATE TABLE AUX_ERR (IdAuxErr INTEGER PRIMARY KEY AUTOINCREMENT, Proceso VARCHAR(50), "
                      "Fecha VARCHAR(14), Error INTEGER, Descripcion VARCHAR(250), SQL TEXT, PC VARCHAR(50), "
                      "Usuario VARCHAR(50))");
    std::filesystem::remove(ErrorLog::defaultPath());
    gDB->gEsAdmin = true;
    auto run = [](const LoteSentencias& lote, bool aceptaDuplicado, bool& falla, long& nativo) {
        std::string textoLote, textoError;
        GActualizarDatoScript(lote, falla, nativo, aceptaDuplicado, false, textoLote, textoError, true);
    };
    LoteSentencias lote;
    lote.agrega("INSERT INTO MA_CUENTAS VALUES ('2', 'Bancos')");
    lote.agrega("INSERT INTO MA_CUENTAS VALUES ('1', 'Repetida')");
    bool falla = false;
    long nativo = -1;

    ui.expectMessage("Ya hay un registro con la misma clave (MA_CUENTAS.Codigo)", mb::Ok);
    run(lote, false, falla, nativo);
    EXPECT_TRUE(falla);
    EXPECT_EQ(nativo, ado::nativeDuplicateKey);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].title, "Aviso al Operador!");
    EXPECT_EQ(gDB->gCnn.session().transactionLevel(), 0);
    EXPECT_EQ(cuenta("SELECT * FROM MA_CUENTAS"), 2);
    EXPECT_EQ(cuenta("SELECT * FROM AUX_ERR WHERE Error = 2627"), 1);
    std::ifstream log(ErrorLog::defaultPath(), std::ios::binary);
    const std::string linea((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(linea.find("Rutina: - GActualizarDatoScript Mensaje 2627 : "), std::string::npos) << linea;

    run(lote, true, falla, nativo);
    EXPECT_TRUE(falla);
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(cuenta("SELECT * FROM MA_CUENTAS"), 2);
    EXPECT_EQ(cuenta("SELECT * FROM AUX_ERR"), 2);

    LoteSentencias sano;
    sano.agrega("INSERT INTO MA_CUENTAS VALUES ('2', 'Bancos')");
    sano.agrega("UPDATE MA_CUENTAS SET Descripcion = 'Caja central' WHERE Codigo = '1'");
    run(sano, true, falla, nativo);
    EXPECT_FALSE(falla);
    EXPECT_EQ(nativo, 0);
    EXPECT_EQ(gDB->gCnn.session().transactionLevel(), 0);
    EXPECT_EQ(cuenta("SELECT * FROM MA_CUENTAS WHERE Codigo = '2' OR Descripcion = 'Caja central'"), 2);
}

} // namespace
} // namespace kvo
