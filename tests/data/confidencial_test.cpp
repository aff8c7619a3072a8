// A restricted user's reads of confidential tables go through their SS_ views, on the embedded engine.
#include "support/DemoDatabase.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

class Confidencial : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        file = test::demoDatabaseCopy("confidencial.db");
        ado::Connection cn;
        cn.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file + ";");
        cn.Execute("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('T.CONF.1', 'Caja')");
        cn.Execute("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('T.CONF.9', 'Retiros del socio')");
        // The suite's views filter; this one hides one account, so a read tells the view from the table.
        cn.Execute("DROP VIEW SS_MA_CUENTAS");
        cn.Execute("CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE Codigo <> 'T.CONF.9'");
        cn.Execute("INSERT INTO MV_ASIENTOS (Cuenta, Secuencia, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER]) "
                   "VALUES ('T.CONF.9', 1, 'AS', '0001', '00000001', 'X', 'D')");
        cn.Execute("DROP VIEW SS_MV_ASIENTOS");
        cn.Execute("CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS WHERE Cuenta <> 'T.CONF.9'");
    }

    void SetUp() override { test::releaseSharedObjects(); }
    void TearDown() override
    {
        gConfidencialidad = false;
        test::releaseSharedObjects();
    }

    void login(const std::string& usuario, const std::string& clave)
    {
        test::setSqliteLogin(*gDB, file, usuario, clave);
        gDB->OpenServerADODB(false, 3, "", true, true);
        ASSERT_TRUE(gDB->gOpenFlag);
    }

    // The T.CONF accounts that a statement reads, in order.
    std::vector<std::string> cuentas(std::string sql)
    {
        ado::Recordset rs;
        gDB->AbrirRecordset(sql, rs);
        std::vector<std::string> out;
        EXPECT_EQ(rs.State(), ado::adStateOpen) << sql;
        if (rs.State() != ado::adStateOpen)
            return out;
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back(rs.Fields("Codigo").Value().toText());
        return out;
    }

    static inline std::string file;
    test::ScriptedUi ui;
};

using Lista = std::vector<std::string>;
const char* const kLectura = "SELECT Codigo FROM MA_CUENTAS WHERE Codigo LIKE 'T.CONF.%' ORDER BY Codigo";

TEST_F(Confidencial, RestrictedUserReadsTheView)
{
    login("VENTAS1", "Ventas1.2024");
    ASSERT_FALSE(gDB->gEsAdmin);
    std::string sql = kLectura;
    EXPECT_EQ(cuentas(sql), (Lista{"T.CONF.1"}));

    // the caller's text holds what was run
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    EXPECT_EQ(sql, "SELECT Codigo FROM SS_MA_CUENTAS WHERE Codigo LIKE 'T.CONF.%' ORDER BY Codigo");

    // a constant text, and one with its values bound, read the view too
    const std::string constante = kLectura;
    gDB->AbrirRecordset(constante, rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Source(), sql);
    const Variant patron[] = {Variant("T.CONF.%")};
    gDB->AbrirRecordset("SELECT Codigo FROM MA_CUENTAS WHERE Codigo LIKE ? ORDER BY Codigo", patron, rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Source(), "SELECT Codigo FROM SS_MA_CUENTAS WHERE Codigo LIKE ? ORDER BY Codigo");
}

TEST_F(Confidencial, AdministratorAndPlaceholderReadTheTable)
{
    login("ADMIN", "Admin.2024");
    ASSERT_TRUE(gDB->gEsAdmin);
    EXPECT_EQ(cuentas(kLectura), (Lista{"T.CONF.1", "T.CONF.9"}));

    gDB.release();
    login("VENTAS1", "Ventas1.2024");
    EXPECT_EQ(cuentas("SELECT Codigo FROM @Admin_MA_CUENTAS WHERE Codigo LIKE 'T.CONF.%' ORDER BY Codigo"),
              (Lista{"T.CONF.1", "T.CONF.9"}));
}

TEST_F(Confidencial, AccountingEntriesFollowTheConfidentialitySetting)
{
    login("VENTAS1", "Ventas1.2024");
    const std::string sql = "SELECT C.Codigo FROM MA_CUENTAS C LEFT JOIN MV_ASIENTOS A ON A.Cuenta = C.Codigo "
                            "WHERE C.Codigo LIKE 'T.CONF.%' ORDER BY C.Codigo";
    gConfidencialidad = false;
    EXPECT_EQ(cuentas(sql), (Lista{"T.CONF.1", "T.CONF.9"}));
    gConfidencialidad = true;
    EXPECT_EQ(cuentas(sql), (Lista{"T.CONF.1"}));
}

// The bound existence check writes its text once for its table and condition, and again when
// either or the user's redirection changes: it answers as a text written anew does.
TEST_F(Confidencial, TheBoundExistenceCheckFollowsItsTableConditionAndTheUsersRedirection)
{
    login("VENTAS1", "Ventas1.2024");
    const Variant socio[] = {Variant("T.CONF.9")};
    const Variant caja[] = {Variant("T.CONF.1")};
    EXPECT_FALSE(gDB->ExisteEnTabla("MA_CUENTAS", "Codigo = ?", socio));   // the view hides it
    EXPECT_TRUE(gDB->ExisteEnTabla("MA_CUENTAS", "Codigo = ?", caja));
    EXPECT_TRUE(gDB->ExisteEnTabla("@Admin_MA_CUENTAS", "Codigo = ?", socio));
    EXPECT_FALSE(gDB->ExisteEnTabla("MA_CUENTAS", "Codigo = ?", socio));
    EXPECT_TRUE(gDB->ExisteEnTabla("MA_CUENTAS", "Codigo = ? OR Codigo = 'T.CONF.1'", socio));
    gDB->gEsAdmin = true;
    EXPECT_TRUE(gDB->ExisteEnTabla("MA_CUENTAS", "Codigo = ?", socio));
    gDB->gEsAdmin = false;
    EXPECT_FALSE(gDB->ExisteEnTabla("MA_CUENTAS", "Codigo = ?", socio));
    // The accounting entries are redirected by the setting alone.
    gConfidencialidad = false;
    EXPECT_TRUE(gDB->ExisteEnTabla("MV_ASIENTOS", "Cuenta = ?", socio));
    gConfidencialidad = true;
    EXPECT_FALSE(gDB->ExisteEnTabla("MV_ASIENTOS", "Cuenta = ?", socio));
    EXPECT_TRUE(ui.shown().empty());
}

// Texts of several tables kept at once, asked in turn as a loop over lines asks them: each answers
// for the redirection in force when it runs, also once more texts were written than are kept.
TEST_F(Confidencial, TheBoundExistenceChecksOfTablesAskedInTurnFollowTheUsersRedirection)
{
    login("VENTAS1", "Ventas1.2024");
    const Variant socio[] = {Variant("T.CONF.9")};
    struct Caso {
        bool esAdmin;
        bool confidencialidad;
        bool cuentaVista;    // MA_CUENTAS shows the partner's account
        bool asientoVisto;   // MV_ASIENTOS shows his entry
    };
    const Caso casos[] = {
        {false, true, false, false}, {false, false, false, true}, {true, true, true, true},
        {true, false, true, true},   {false, true, false, false}, {false, false, false, true},
    };
    for (const Caso& c : casos) {
        gDB->gEsAdmin = c.esAdmin;
        gConfidencialidad = c.confidencialidad;
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            EXPECT_EQ(gDB->ExisteEnTabla("MA_CUENTAS", "Codigo = ?", socio), c.cuentaVista)
                << c.esAdmin << c.confidencialidad;
            EXPECT_EQ(gDB->ExisteEnTabla("MV_ASIENTOS", "Cuenta = ?", socio), c.asientoVisto)
                << c.esAdmin << c.confidencialidad;
        }
    }
    gDB->gEsAdmin = false;
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Confidencial, EveryRestrictedViewReads)
{
    login("VENTAS1", "Ventas1.2024");
    gConfidencialidad = true;
    for (const char* tabla : {"MA_CUENTAS", "V_TA_DEPOSITO", "MV_ASIENTOS", "V_TA_FAMILIAS", "V_TA_CAJAS",
                              "AC_CUENTASDIARIO", "AC_CUENTASDIARIO_CCOSTO"}) {
        std::string sql = std::string("SELECT * FROM ") + tabla + " WHERE 1 = 0";
        ado::Recordset rs;
        gDB->AbrirRecordset(sql, rs);
        EXPECT_EQ(rs.State(), ado::adStateOpen) << sql;
        EXPECT_NE(sql.find("SS_"), std::string::npos) << sql;
    }
}

TEST_F(Confidencial, WritesWithThePlaceholderReachTheTable)
{
    login("VENTAS1", "Ventas1.2024");
    std::string sql = "UPDATE @Admin_MA_CUENTAS SET Descripcion = 'Retiros' WHERE Codigo = 'T.CONF.9'";
    long afectados = 0;
    gDB->EjecutaConsultaSQL(sql, &afectados);
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
    EXPECT_EQ(afectados, 1);
    EXPECT_EQ(sql, "UPDATE MA_CUENTAS SET Descripcion = 'Retiros' WHERE Codigo = 'T.CONF.9'");
}

// Whether an open goes to the restricted views follows who opens it, each time the text comes back.
TEST_F(Confidencial, TheSameTextOpenedAgainIsRedirectedForWhoOpensIt)
{
    login("VENTAS1", "Ventas1.2024");
    gConfidencialidad = true;
    const std::string sql = "SELECT Codigo FROM MA_CUENTAS WHERE Codigo LIKE 'T.CONF.%' ORDER BY Codigo";
    const std::vector<std::string> restringidas = {"T.CONF.1"};
    const std::vector<std::string> todas = {"T.CONF.1", "T.CONF.9"};
    for (const bool admin : {true, false, false, true, false}) {
        gDB->gEsAdmin = admin;
        EXPECT_EQ(cuentas(sql), admin ? todas : restringidas) << admin;
    }
    gDB->gEsAdmin = false;
}

// Short texts run in turn, as a batch's COMMIT between them: each is rewritten for what it names.
TEST_F(Confidencial, ShortTextsRunInTurnAreEachRewrittenForWhatTheyName)
{
    login("VENTAS1", "Ventas1.2024");
    const std::string base = "UPDATE        MA_CUENTAS SET Descripcion = 'Retiros' WHERE Codigo = 'T.CONF.9'";
    const std::string admin = "UPDATE @Admin_MA_CUENTAS SET Descripcion = 'Retiros' WHERE Codigo = 'T.CONF.9'";
    std::string sinPlaceholder = admin;
    sinPlaceholder.erase(7, 7);
    for (const std::string* texto : {&base, &admin, &base, &admin, &admin}) {
        std::string sql = *texto;
        gDB->EjecutaConsultaSQL(sql);
        EXPECT_EQ(gDB->gCnn.Errors().Count(), 0) << *texto;
        EXPECT_EQ(sql, texto == &admin ? sinPlaceholder : base);
    }
    EXPECT_TRUE(ui.shown().empty());
}

// Long texts of one length run in turn, as a loop's batches are: each is rewritten for what it
// names itself (the placeholder, a script's synonyms), never as the one before it was.
TEST_F(Confidencial, LongTextsRunInTurnAreEachRewrittenForWhatTheyName)
{
    login("VENTAS1", "Ventas1.2024");
    auto largo = [](std::string s) {
        s.resize(300, ' ');
        return s;
    };
    const std::string base = largo("UPDATE        MA_CUENTAS SET Descripcion = 'Retiros' WHERE Codigo = 'T.CONF.9'");
    const std::string admin = largo("UPDATE @Admin_MA_CUENTAS SET Descripcion = 'Retiros' WHERE Codigo = 'T.CONF.9'");
    const std::string script = largo("CREATE VIEW V_LARGA AS SELECT Codigo FROM MA_CUENTAS; DROP VIEW V_LARGA");
    std::string sinPlaceholder = admin;
    sinPlaceholder.erase(7, 7);
    struct Caso {
        const std::string& texto;
        std::string corrido;
    };
    const Caso casos[] = {{base, base}, {admin, sinPlaceholder}, {admin, sinPlaceholder}, {base, base},
                          {script, gDB->SS_TSinonimos(script)}, {base, base}, {script, gDB->SS_TSinonimos(script)}};
    for (const Caso& c : casos) {
        std::string sql = c.texto;
        gDB->EjecutaConsultaSQL(sql);
        EXPECT_EQ(gDB->gCnn.Errors().Count(), 0) << c.texto;
        EXPECT_EQ(sql, c.corrido);
    }
    EXPECT_TRUE(ui.shown().empty());
}

} // namespace
} // namespace kvo
