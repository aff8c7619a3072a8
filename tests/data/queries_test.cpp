// Existence and value queries on the embedded engine: answers, failures told apart from missing
// rows, the error answers, values handed back, aggregates, accounts and the server date.
#include "AccessFixture.h"
#include "data/ConfigValues.h"
#include "data/SharedQueries.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "support/FixedClock.h"
#include "support/LocaleScope.h"
#include "support/SentenciasVistas.h"
#include "support/WithoutQt.h"

KVO_TESTS_WITHOUT_QT;

namespace kvo::test {
namespace {

class Queries : public AccessDb {
protected:
    void SetUp() override
    {
        AccessDb::SetUp();
        exec("CREATE TABLE PRUEBA_Q (Codigo VARCHAR(10) COLLATE CI_AI NOT NULL PRIMARY KEY, "
             "Nombre VARCHAR(40) COLLATE CI_AI NULL, Cantidad FLOAT NULL, Importe MONEY NULL, "
             "Fecha DATETIME NULL, Nro INTEGER NULL)");
        exec("INSERT INTO PRUEBA_Q VALUES ('A1', 'Uno', 2.25, 1.5, '31/12/2024', 10)");
        exec("INSERT INTO PRUEBA_Q VALUES ('D''Angelo', NULL, NULL, NULL, NULL, 3)");
        exec("INSERT INTO PRUEBA_Q VALUES ('0012', 'Doce', 1234567.5, 0, '01/02/2023 10:20:30', 7)");
        exec("CREATE TABLE PRUEBA_VACIA (Nro INTEGER NULL, Fecha DATETIME NULL)");
    }
};

TEST_F(Queries, AMissingRowIsNotAFailure)
{
    bool fallo = true;
    EXPECT_TRUE(gDB->ExisteEnTabla("PRUEBA_Q", "A1", "Codigo", nullptr, 8, "", true, &fallo));
    EXPECT_FALSE(fallo);
    fallo = true;
    EXPECT_FALSE(gDB->ExisteEnTabla("PRUEBA_Q", "ZZ", "Codigo", nullptr, 8, "", true, &fallo));
    EXPECT_FALSE(fallo);
    fallo = true;
    EXPECT_TRUE(gDB->ExisteEnTabla("PRUEBA_Q", "D'Angelo", "Codigo", nullptr, 8, "", true, &fallo));
    EXPECT_FALSE(fallo);
    EXPECT_TRUE(ExisteRegistro("PRUEBA_Q", "D'Angelo", "Codigo", nullptr, 8, "", true, &fallo));
    EXPECT_TRUE(gDB->ExisteEnTablaST("PRUEBA_Q", "7", "Nro", nullptr, 3, "", true, &fallo));
    EXPECT_TRUE(gDB->ExisteEnTabla("PRUEBA_Q", "", "Codigo", nullptr, 8, "Nro > 5"));
    EXPECT_FALSE(gDB->ExisteEnTabla("PRUEBA_Q", "", "Codigo", nullptr, 8, "Nro > 50"));
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(Queries, EachQueryTrimsWhatItTrims)
{
    // A value with a blank before it: only ExisteEnTabla trims the value.
    EXPECT_TRUE(gDB->ExisteEnTabla("PRUEBA_Q", " A1 ", "Codigo"));
    EXPECT_FALSE(gDB->ExisteEnTablaST("PRUEBA_Q", " A1", "Codigo"));
    EXPECT_FALSE(ExisteRegistro("PRUEBA_Q", " A1", "Codigo", nullptr, 8, "", true));
    EXPECT_TRUE(ExisteRegistro("PRUEBA_Q", "a1", "Codigo", nullptr, 8, "", true));
}

struct AnswerCase {
    const char* name;
    std::vector<int> answers;   // one per dialog shown
    bool createFirst;           // the table appears while the first dialog is open
    bool existe;
    bool fallo;
};

class ExistenceAnswers : public Queries, public testing::WithParamInterface<AnswerCase> {};

TEST_P(ExistenceAnswers, DriveTheQuery)
{
    const AnswerCase& c = GetParam();
    HookUi hook(ui_);
    if (c.createFirst)
        hook.beforeMessage.push_back([] {
            exec("CREATE TABLE PRUEBA_NUEVA (Codigo VARCHAR(10) COLLATE CI_AI NULL)");
            exec("INSERT INTO PRUEBA_NUEVA VALUES ('N1')");
        });
    for (int a : c.answers)
        ui_.expectMessage("", a);
    bool fallo = !c.fallo;
    EXPECT_EQ(gDB->ExisteEnTabla("PRUEBA_NUEVA", "N1", "Codigo", nullptr, 8, "", true, &fallo), c.existe);
    EXPECT_EQ(fallo, c.fallo);
    ASSERT_EQ(ui_.shown().size(), c.answers.size());
    for (const auto& s : ui_.shown())
        EXPECT_EQ(s.title, "Aviso al Operador");
    for (int style : hook.styles)
        EXPECT_EQ(style, mb::AbortRetryIgnore + mb::Critical);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExistenceAnswers,
    testing::Values(AnswerCase{"retryAfterTheTableAppears", {4}, true, true, false},
                    // Ignore goes on: the reading of the rows fails in turn and asks again.
                    AnswerCase{"ignoreThenAbort", {5, 3}, false, false, true},
                    // Ignored again, closing what never opened asks a third time.
                    AnswerCase{"ignoreTwiceThenAbort", {5, 5, 3}, false, false, true},
                    AnswerCase{"abort", {3}, false, false, true},
                    AnswerCase{"otherAnswerLeaves", {2}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A bound check retried after its error box runs its own text, whatever other checks ran while the
// box was open (the texts of more tables and conditions than are kept).
TEST_F(Queries, ABoundCheckRetriedRunsItsOwnTextAfterOtherChecksRanMeanwhile)
{
    HookUi hook(ui_);
    hook.beforeMessage.push_back([] {
        exec("CREATE TABLE PRUEBA_NUEVA (Codigo VARCHAR(10) COLLATE CI_AI NULL)");
        exec("INSERT INTO PRUEBA_NUEVA VALUES ('N1')");
        const Variant otro[] = {Variant("N1")};
        for (int i = 1; i <= 8; ++i)
            EXPECT_FALSE(gDB->ExisteEnTabla("PRUEBA_Q", "Codigo = ? AND Nro = " + std::to_string(-i), otro));
    });
    ui_.expectMessage("", 4);
    const Variant n1[] = {Variant("N1")};
    EXPECT_TRUE(gDB->ExisteEnTabla("PRUEBA_NUEVA", "Codigo = ?", n1));
    EXPECT_EQ(ui_.shown().size(), 1u);
}

TEST_F(Queries, ACallersRecordsetIsReopenedAndLeftOnTheRow)
{
    ado::Recordset rs;
    rs.Open("SELECT * FROM ta_usuarios", gDB->gCnn);
    EXPECT_TRUE(gDB->ExisteEnTabla("PRUEBA_Q", "0012", "Codigo", &rs));
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields("Nombre").Value().toText(), "Doce");
    EXPECT_EQ(rs.RecordCount(), 1);

    EXPECT_TRUE(gDB->ExisteEnTablaST("PRUEBA_Q", "", "Codigo", &rs, 8, "Nro > 0"));
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(ExisteRegistro("PRUEBA_Q", "nada", "Codigo", &rs, 8, "", true));
    EXPECT_EQ(rs.State(), ado::adStateOpen);
}

TEST_F(Queries, DatosTablaHandsBackTextTheProgramReadsBack)
{
    kvo::test::LocaleScope regional(argentineLocale());
    EXPECT_EQ(gDB->DatosTabla("PRUEBA_Q", "A1", "Nombre"), Variant("Uno"));
    EXPECT_EQ(gDB->DatosTabla("PRUEBA_Q", "D'Angelo", "Nombre"), Variant(""));   // Null
    EXPECT_EQ(gDB->DatosTabla("PRUEBA_Q", "A1", "Nro"), Variant("10"));
    const Variant cantidad = gDB->DatosTabla("PRUEBA_Q", "0012", "Cantidad");
    EXPECT_EQ(cantidad, Variant("1234567.5"));
    EXPECT_EQ(NumberText::leading(cantidad.toText()).toDouble(), 1234567.5);
    EXPECT_EQ(gDB->DatosTabla("PRUEBA_Q", "A1", "Importe"), Variant("1.5"));
    EXPECT_EQ(gDB->DatosTabla("PRUEBA_Q", "A1", "Fecha"), Variant("31/12/2024"));
    EXPECT_EQ(gDB->DatosTabla("PRUEBA_Q", "0012", "Fecha"), Variant("01/02/2023 10:20:30"));
    // Looked up by a date, by a number with letters after it, and with a condition.
    EXPECT_EQ(gDB->DatosTabla("PRUEBA_Q", "31/12/2024", "Codigo", "Fecha", 7), Variant("A1"));
    EXPECT_EQ(gDB->DatosTabla("PRUEBA_Q", "7abc", "Codigo", "Nro", 3), Variant("0012"));
    EXPECT_EQ(gDB->DatosTabla("PRUEBA_Q", "A1", "Codigo", "Codigo", 8, "Nro = 10"), Variant("A1"));
    EXPECT_EQ(gDB->DatosTabla("PRUEBA_Q", "A1", "Codigo", "Codigo", 8, "Nro = 11"), Variant(""));
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(Queries, DatosTablaTellsANoRowFromAFailure)
{
    bool fallo = true;
    const Variant sinFila = gDB->DatosTabla("ta_usuarios", "NADIE", "Administrador", "nombre", 8, "", true, false, &fallo);
    EXPECT_TRUE(sinFila.isText());
    EXPECT_EQ(sinFila, Variant(""));
    EXPECT_FALSE(fallo);

    // Ignoring errors: only the open's own dialog, then the empty value.
    ui_.expectMessage("", mb::Abort);
    const Variant ignorado = gDB->DatosTabla("NO_EXISTE", "x", "y", "Codigo", 8, "", true, true, &fallo);
    EXPECT_TRUE(ignorado.isEmpty());
    EXPECT_TRUE(fallo);

    // Not ignoring: the open's dialog, then the query's own.
    ui_.expectMessage("", mb::Ignore).expectMessage("", mb::Abort);
    EXPECT_TRUE(gDB->DatosTabla("NO_EXISTE", "x", "y", "Codigo", 8, "", true, false, &fallo).isEmpty());
    EXPECT_TRUE(fallo);
    EXPECT_EQ(ui_.shown().back().title, "Aviso al Operador");

    gDB->gOpenFlag = false;
    EXPECT_TRUE(gDB->DatosTabla("PRUEBA_Q", "A1", "Nombre", "Codigo", 8, "", true, false, &fallo).isEmpty());
    EXPECT_TRUE(fallo);
}

TEST_F(Queries, MaximumAndMinimum)
{
    EXPECT_EQ(gDB->BuscaMaximo("PRUEBA_VACIA", "Nro").toInt(), 0);
    EXPECT_TRUE(gDB->BuscaMaximo("PRUEBA_VACIA", "Nro").isNumeric());
    EXPECT_EQ(gDB->BuscaMaximo("PRUEBA_VACIA", "Fecha", 7), Variant(""));
    EXPECT_EQ(gDB->BuscaMaximo("PRUEBA_Q", "Nro").toInt(), 10);
    EXPECT_EQ(gDB->BuscaMaximo("PRUEBA_Q", "Nro", {}, Variant("Nro < 10")).toInt(), 7);
    EXPECT_EQ(gDB->BuscaMaximo("PRUEBA_Q", "Fecha", 7).toDate(), *DateTime::fromParts(2024, 12, 31));
    EXPECT_EQ(gDB->BuscaMinimo("PRUEBA_Q", "Nro").toInt(), 3);
    EXPECT_EQ(gDB->BuscaMinimo("PRUEBA_VACIA", "Nro").toInt(), 0);
    // The leading number of a text code.
    EXPECT_EQ(gDB->BuscaUltimoCodigo("PRUEBA_Q", "Codigo", 8, "Codigo LIKE '00%'").toInt(), 12);
    // A condition given but empty is an error the caller sees, not a maximum over every row.
    EXPECT_THROW(gDB->BuscaMaximo("PRUEBA_Q", "Nro", {}, Variant("")), ado::DbException);
    EXPECT_THROW(gDB->BuscaMaximo("NO_EXISTE", "Nro"), ado::DbException);
    EXPECT_TRUE(ui_.shown().empty());
}

struct AccountCase {
    const char* name;
    std::string cuenta;
    bool opcional;
    bool existe;
    std::string cuentaAfter;
    bool opcionalAfter;
};

class Accounts : public Queries, public testing::WithParamInterface<AccountCase> {};

TEST_P(Accounts, AreFoundByEitherCode)
{
    exec("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion) VALUES ('1.1.01', 'CAJA', 'Caja')");
    exec("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion) VALUES ('1.1.02', NULL, 'Banco')");
    const AccountCase& c = GetParam();
    std::string cuenta = c.cuenta;
    bool opcional = c.opcional;
    ado::Recordset rs;
    EXPECT_EQ(ExisteCuentaContable(cuenta, rs, true, opcional), c.existe);
    EXPECT_EQ(cuenta, c.cuentaAfter);
    EXPECT_EQ(opcional, c.opcionalAfter);
    EXPECT_EQ(rs.State(), ado::adStateOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Accounts,
    testing::Values(AccountCase{"byCode", "1.1.01", false, true, "1.1.01", false},
                    AccountCase{"alternativeTypedAsCode", "CAJA", false, true, "1.1.01", true},
                    AccountCase{"codeTypedAsAlternative", "1.1.02", true, true, "1.1.02", true},
                    AccountCase{"byAlternative", "caja", true, true, "1.1.01", true},
                    AccountCase{"missing", "9.9", false, false, "9.9", false},
                    AccountCase{"apostrophe", "1'1", false, false, "1'1", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, AFailedAccountQueryReachesTheCaller)
{
    exec("DROP TABLE MA_CUENTAS");
    ui_.expectMessage("", mb::Abort);   // the open's own dialog
    std::string cuenta = "1";
    bool opcional = false;
    ado::Recordset rs;
    EXPECT_THROW(ExisteCuentaContable(cuenta, rs, true, opcional), ado::DbException);
}

// The one-row question read without a recordset answers as a recordset's open and read would.
TEST_F(Queries, AFieldOfTheFirstRowIsReadAsTheRecordsetReadsIt)
{
    const Variant doce[] = {Variant("0012")}, ninguno[] = {Variant("ZZ")}, apostrofo[] = {Variant("D'Angelo")};
    const std::string nombre = "SELECT Nombre, Nro FROM PRUEBA_Q WHERE Codigo = ?";
    EXPECT_EQ(gDB->ValorDeFila(nombre, "nro", doce)->toInt(), 7);   // by its name in any case
    EXPECT_EQ(gDB->ValorDeFila(nombre, "NOMBRE", doce)->toText(), "Doce");
    EXPECT_TRUE(gDB->ValorDeFila(nombre, "Nombre", apostrofo)->isNull());
    EXPECT_EQ(gDB->ValorDeFila("SELECT Nro FROM PRUEBA_Q ORDER BY Nro", "Nro")->toInt(), 3);   // the first row
    EXPECT_FALSE(gDB->ValorDeFila(nombre, "Nombre", ninguno));
    EXPECT_FALSE(gDB->ValorDeFila("SELECT Nro FROM PRUEBA_VACIA", "Nro"));
    EXPECT_FALSE(gDB->ValorDeFila("UPDATE PRUEBA_Q SET Nro = Nro WHERE Codigo = 'ZZ'", "Nro"));   // no rows at all
    try {
        gDB->ValorDeFila(nombre, "Otro", doce);
        ADD_FAILURE() << "a field the row lacks";
    } catch (const ado::DbException& e) {
        EXPECT_EQ(e.Number(), ado::adErrItemNotFound);
    }
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(Queries, AFailedFirstRowGoesToTheOpensDialog)
{
    // Retry runs it again once the table has appeared with its row; Abort leaves with none.
    HookUi hook(ui_);
    hook.beforeMessage.push_back([] {
        exec("CREATE TABLE PRUEBA_NUEVA (Nro INTEGER NULL)");
        exec("INSERT INTO PRUEBA_NUEVA VALUES (5)");
    });
    ui_.expectMessage("", mb::Retry);
    EXPECT_EQ(gDB->ValorDeFila("SELECT Nro FROM PRUEBA_NUEVA", "Nro")->toInt(), 5);
    ui_.expectMessage("", mb::Abort);
    EXPECT_FALSE(gDB->ValorDeFila("SELECT Nro FROM PRUEBA_NINGUNA", "Nro"));
    ASSERT_EQ(ui_.shown().size(), 2u);
    for (const auto& s : ui_.shown())
        EXPECT_NE(s.title.find("AbrirRecordset"), std::string::npos) << s.title;
}

TEST_F(Queries, TheServerDateComesToTheSecond)
{
    FixedClock reloj(*DateTime::fromParts(2026, 12, 15, 9, 30, 7, 250));
    const DateTime d = ObtieneFechaServidor();
    EXPECT_EQ(d, *DateTime::fromParts(2026, 12, 15, 9, 30, 7));
}

// An embedded database's date is the clock its GETDATE() reads, to the second, without a statement;
// a closed connection has none to give (the date is then asked as of a server, see below).
TEST_F(Queries, AnEmbeddedDatabasesDateIsItsClockReadWithoutAStatement)
{
    FixedClock reloj(*DateTime::fromParts(2026, 12, 15, 9, 30, 7, 250));
    int sentencias = 0;
    {
        const test::SentenciasVistas vistas([&](const std::string&) { ++sentencias; });
        EXPECT_EQ(ObtieneFechaServidor(), *DateTime::fromParts(2026, 12, 15, 9, 30, 7));
    }
    EXPECT_EQ(sentencias, 0);
    EXPECT_EQ(gDB->gCnn.ownClock(), *DateTime::fromParts(2026, 12, 15, 9, 30, 7, 250));
    gDB->gCnn.Close();
    EXPECT_FALSE(gDB->gCnn.ownClock());
}

// The day the operator works on (a setting) stands in only for a date the server did not give.
TEST_F(Queries, TheServerDateIsReadBeforeTheOperatingDaySetting)
{
    FixedClock reloj(*DateTime::fromParts(2026, 12, 15, 9, 30, 7, 250));
    exec("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('FECHAOPERHASTA', '01/02/2025')");
    const bool antes = gUtilizarFechaDia;
    gUtilizarFechaDia = true;
    EXPECT_EQ(ObtieneFechaServidor(), *DateTime::fromParts(2026, 12, 15, 9, 30, 7));
    gUtilizarFechaDia = antes;
}

TEST_F(Queries, AFailedServerDateIsNeverTheZeroDate)
{
    gDB->gCnn.Close();
    ui_.expectMessage("(3709)", mb::Abort);   // the open's own dialog
    const DateTime d = ObtieneFechaServidor();
    EXPECT_EQ(d, DateTime::now());
}

} // namespace
} // namespace kvo::test
