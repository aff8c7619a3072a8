// Statement batches run as one transaction: rollback on any failure, the AUX_ERR row, the error
// log line and the operator's message; hostile values written and read back unchanged.
#include "AccessFixture.h"
#include "FakeServer.h"
#include "data/BatchTransaction.h"
#include "data/GActualizarDatoScript.h"
#include "data/GrabaErrorAuxErr.h"
#include "data/SqlScan.h"
#include "data/StatementBuilder.h"
#include "data/ado/EngineSession.h"
#include <algorithm>
#include "support/WithoutQt.h"
#include <regex>

KVO_TESTS_WITHOUT_QT;

namespace kvo::test {
namespace {

class Batch : public AccessDb {
protected:
    void SetUp() override
    {
        AccessDb::SetUp();
        exec("CREATE TABLE PRUEBA_LOTE (Codigo VARCHAR(10) COLLATE CI_AI NOT NULL PRIMARY KEY, "
             "Nombre TEXT COLLATE CI_AI NULL)");
        exec("INSERT INTO PRUEBA_LOTE (Codigo, Nombre) VALUES ('B', 'existente')");
    }

    static std::string insert(const std::string& codigo, const Variant& nombre)
    {
        ParesCampoValor pares;
        AgregaCampoValor(pares, "Codigo", Variant(codigo), "'", true);
        AgregaCampoValor(pares, "Nombre", nombre, "'", false);
        LoteSentencias lote;
        ArmaSentenciaSQL(pares, lote, "PRUEBA_LOTE", false, std::string(), false);
        return lote[1];
    }

    struct Outcome {
        bool falla = false;
        long nativo = -1;
        std::string textoLote = "previo";
        std::string textoError = "previo";
    };
    static Outcome run(const LoteSentencias& lote, bool aceptaDuplicado = false, bool muestra = true)
    {
        Outcome o;
        GActualizarDatoScript(lote, o.falla, o.nativo, aceptaDuplicado, false, o.textoLote, o.textoError, muestra);
        return o;
    }
    static long level() { return gDB->gCnn.session().transactionLevel(); }
    // A new row, then one whose key exists.
    static LoteSentencias duplicateInTheSecond()
    {
        LoteSentencias lote;
        lote.agrega(insert("A", Variant("nuevo")));
        lote.agrega(insert("B", Variant("repetido")));
        return lote;
    }
};

// A batch that asks for its INSERT's identity runs the engine's identity query after it and gets
// the identity each row received.
TEST_F(Batch, ABatchGivesTheIdentityItsInsertReceived)
{
    exec("CREATE TABLE PRUEBA_NUMERADA (ID INTEGER PRIMARY KEY AUTOINCREMENT, Texto VARCHAR(10) NULL)");
    for (const int64_t esperada : {1, 2}) {
        LoteSentencias lote;
        lote.agrega("INSERT INTO PRUEBA_NUMERADA (Texto) VALUES ('x')");
        Outcome o;
        int64_t identidad = 0;
        GActualizarDatoScript(lote, o.falla, o.nativo, false, false, o.textoLote, o.textoError, true, identidad);
        EXPECT_FALSE(o.falla) << o.textoError;
        EXPECT_EQ(identidad, esperada);
        EXPECT_EQ(o.textoLote, "BEGIN TRANSACTION \r\r\r" + lote[0] + "\rSELECT SCOPE_IDENTITY() AS ID\r");
    }
}

TEST_F(Batch, ADuplicateInTheSecondStatementUndoesTheFirstAndIsReported)
{
    const LoteSentencias lote = duplicateInTheSecond();
    ui_.expectMessage("Ya hay un registro con la misma clave", mb::Ok);

    const Outcome o = run(lote);

    EXPECT_TRUE(o.falla);
    EXPECT_EQ(o.nativo, 2627);
    EXPECT_EQ(o.textoLote, "BEGIN TRANSACTION \r\r\r" + lote[0] + "\r" + lote[1] + "\r");
    // The user is told in Spanish what was refused; the engine's lines are the record's.
    EXPECT_EQ(o.textoError, "Ya hay un registro con la misma clave (PRUEBA_LOTE.Codigo): no se grabó.");
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].title, "Aviso al Operador!");
    EXPECT_EQ(ui_.shown()[0].text, o.textoError);

    EXPECT_EQ(column("SELECT Codigo FROM PRUEBA_LOTE ORDER BY Codigo"), std::vector<std::string>{"B"});
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(column("SELECT Error FROM AUX_ERR"), std::vector<std::string>{"2627"});
    const std::string registrada = column("SELECT Descripcion FROM AUX_ERR").at(0);
    EXPECT_EQ(registrada.rfind("2627 : ", 0), 0u);
    EXPECT_EQ(registrada.substr(registrada.size() - 2), "\r\n");
    // Every error gets its line: the server's closing message is not taken for granted and dropped.
    EXPECT_NE(registrada.find("\r\n3621 : "), std::string::npos) << registrada;
    EXPECT_EQ(column("SELECT SQL FROM AUX_ERR"), std::vector<std::string>{o.textoLote});
    EXPECT_EQ(column("SELECT Usuario FROM AUX_ERR"), std::vector<std::string>{"ADMIN"});
    EXPECT_FALSE(column("SELECT Proceso FROM AUX_ERR").at(0).empty());

    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" Rutina: - GActualizarDatoScript Mensaje 2627 : "), std::string::npos) << lines[0];
}

TEST_F(Batch, AnAcceptedDuplicateShowsNothingButIsStillRolledBack)
{
    const LoteSentencias lote = duplicateInTheSecond();

    const Outcome o = run(lote, true);

    EXPECT_TRUE(ui_.shown().empty());
    EXPECT_TRUE(o.falla);
    EXPECT_EQ(o.nativo, 2627);
    EXPECT_EQ(o.textoError.find("\r\n"), std::string::npos);   // the description alone
    EXPECT_FALSE(o.textoError.empty());
    EXPECT_EQ(column("SELECT Codigo FROM PRUEBA_LOTE"), std::vector<std::string>{"B"});
    EXPECT_EQ(column("SELECT Error FROM AUX_ERR"), std::vector<std::string>{"2627"});
    EXPECT_EQ(column("SELECT Descripcion FROM AUX_ERR"), std::vector<std::string>{""});
    EXPECT_EQ(level(), 0);
}

TEST_F(Batch, ASoundBatchCommitsEveryStatement)
{
    LoteSentencias lote;
    lote.agrega(insert("A", Variant("uno")));
    lote.agrega("   ");
    lote.agrega(insert("C", Variant::null()));
    lote.agrega("UPDATE PRUEBA_LOTE SET Nombre = 'cambiado' WHERE Codigo = 'B'");

    const Outcome o = run(lote);

    EXPECT_FALSE(o.falla);
    EXPECT_EQ(o.nativo, 0);
    EXPECT_EQ(o.textoError, "previo");
    EXPECT_EQ(column("SELECT Codigo || '=' || IFNULL(Nombre, '<null>') FROM PRUEBA_LOTE ORDER BY Codigo"),
              (std::vector<std::string>{"A=uno", "B=cambiado", "C=<null>"}));
    EXPECT_EQ(count("AUX_ERR"), 0);
    EXPECT_EQ(level(), 0);
    EXPECT_TRUE(logText().empty());
}

// A batch's values stand in its text's order, as a server binds them: an IF takes its condition's,
// then those of the branch it runs, and the branch it leaves keeps its own from the statements after.
TEST_F(Batch, BoundValuesGoToTheirMarkersWhicheverBranchRuns)
{
    const std::string upsert = "IF EXISTS (SELECT * FROM PRUEBA_LOTE WHERE Codigo = ?) "
                               "UPDATE PRUEBA_LOTE SET Nombre = ? WHERE Codigo = ? "
                               "ELSE INSERT INTO PRUEBA_LOTE (Codigo, Nombre) VALUES (?, ?)";
    // A branch left with an IF of its own leaves its condition's values too.
    const std::string anidado = "IF EXISTS (SELECT * FROM PRUEBA_LOTE WHERE Codigo = ?) "
                                "UPDATE PRUEBA_LOTE SET Nombre = Nombre || ? WHERE Codigo = ? "
                                "ELSE IF EXISTS (SELECT * FROM PRUEBA_LOTE WHERE Codigo = ?) "
                                "DELETE FROM PRUEBA_LOTE WHERE Codigo = ? "
                                "ELSE INSERT INTO PRUEBA_LOTE (Codigo, Nombre) VALUES (?, ?)";
    LoteSentencias lote;
    lote.agrega(upsert);
    lote.agrega(upsert);
    lote.agrega(anidado);
    lote.agrega("UPDATE PRUEBA_LOTE SET Nombre = Nombre || ? WHERE Codigo = ?");
    for (const char* v : {"b ", "d'Oro", "b", "b", "no va", "A", "no va", "a", "a", "O'Higgins", "B", "?", "B", "no va",
                          "no va", "no va", "no va", "!", "A"})
        lote.valores().push_back(Variant(std::string(v)));

    const Outcome o = run(lote);

    EXPECT_FALSE(o.falla);
    EXPECT_EQ(column("SELECT Codigo || '=' || Nombre FROM PRUEBA_LOTE ORDER BY Codigo"),
              (std::vector<std::string>{"a=O'Higgins!", "B=d'Oro?"}));
    EXPECT_EQ(o.textoLote, "BEGIN TRANSACTION \r\r\r" + upsert + "\r" + upsert + "\r" + anidado + "\r" + lote[3] + "\r");
    EXPECT_EQ(count("AUX_ERR"), 0);
}

// A bound batch that fails is recorded with its values written where their markers stand: the
// record says what was to be written.
TEST_F(Batch, AFailedBoundBatchIsRecordedWithItsValuesWrittenIn)
{
    LoteSentencias lote;
    lote.agrega("INSERT INTO PRUEBA_LOTE (Codigo, Nombre) VALUES (?, ?)");
    lote.agrega("INSERT INTO PRUEBA_LOTE (Codigo, Nombre) VALUES (?, '?')");
    lote.valores() = {Variant(std::string("A")), Variant(std::string("d'Oro")), Variant(std::string("B"))};
    ui_.expectMessage("Ya hay un registro con la misma clave", mb::Ok);

    const Outcome o = run(lote);

    EXPECT_TRUE(o.falla);
    EXPECT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(column("SELECT Codigo FROM PRUEBA_LOTE"), std::vector<std::string>{"B"});
    EXPECT_EQ(column("SELECT SQL FROM AUX_ERR"),
              std::vector<std::string>{"BEGIN TRANSACTION \r\r\rINSERT INTO PRUEBA_LOTE (Codigo, Nombre) VALUES ('A', "
                                       "'d''Oro')\rINSERT INTO PRUEBA_LOTE (Codigo, Nombre) VALUES ('B', '?')\r"});
    EXPECT_EQ(conValoresEscritos("SET P = ?, Q = ?, R = ? /* ? */", std::vector<Variant>{Variant(*Amount::parse("12.3456")), Variant(7)}),
              "SET P = 12.3456, Q = 7, R = ? /* ? */");
}

// Inside the caller's transaction a sound batch joins it: the caller's ROLLBACK undoes it too.
TEST_F(Batch, ASoundBatchInsideTheCallersTransactionIsTheCallersToKeep)
{
    gDB->gCnn.BeginTrans();
    LoteSentencias lote;
    lote.agrega(insert("A", Variant("uno")));
    EXPECT_FALSE(run(lote).falla);
    EXPECT_EQ(level(), 1);
    gDB->gCnn.RollbackTrans();
    EXPECT_EQ(column("SELECT Codigo FROM PRUEBA_LOTE"), std::vector<std::string>{"B"});
}

// A failing batch undoes everything, the caller's work before it included, as the server's
// ROLLBACK does; the caller is told, and nothing commits until it rolls back.
TEST_F(Batch, AFailingBatchInsideTheCallersTransactionUndoesItAll)
{
    gDB->gCnn.BeginTrans();
    exec(insert("C", Variant("del llamador")));
    const LoteSentencias lote = duplicateInTheSecond();
    ui_.expectMessage("Ya hay un registro con la misma clave", mb::Ok);

    const Outcome o = run(lote);

    EXPECT_TRUE(o.falla);
    EXPECT_EQ(o.nativo, 2627);
    EXPECT_NE(logText().find(" 3930 : The transaction was rolled back after the error: Violation"), std::string::npos)
        << logText();
    EXPECT_EQ(level(), 1);
    EXPECT_THROW(gDB->gCnn.CommitTrans(), ado::DbException);
    // The error row cannot go into the rolled-back transaction: the log keeps it.
    EXPECT_NE(logText().find("No se pudo grabar AUX_ERR (3930 "), std::string::npos) << logText();
    gDB->gCnn.RollbackTrans();
    EXPECT_EQ(column("SELECT Codigo FROM PRUEBA_LOTE"), std::vector<std::string>{"B"});
}

TEST_F(Batch, ABatchOfBlanksRunsNothing)
{
    LoteSentencias lote;
    lote.agrega("");
    lote.agrega("  ");
    const Outcome o = run(lote);
    EXPECT_FALSE(o.falla);
    EXPECT_EQ(o.nativo, -1);
    EXPECT_EQ(o.textoLote, "previo");
    EXPECT_EQ(count("PRUEBA_LOTE"), 1);
}

TEST_F(Batch, ABatchThatCannotRunIsAFailureAndItsErrorRowGoesToTheLog)
{
    LoteSentencias lote;
    lote.agrega(insert("A", Variant("uno")));
    gDB->gCnn.Close();
    ui_.expectMessage("", mb::Ok);

    const Outcome o = run(lote);

    EXPECT_TRUE(o.falla);
    EXPECT_FALSE(o.textoError.empty());
    const std::string log = logText();
    // The AUX_ERR row could not be written: the log keeps it.
    EXPECT_NE(log.find("Rutina: - GrabaErrorAuxErr Mensaje No se pudo grabar AUX_ERR"), std::string::npos) << log;
    EXPECT_NE(log.find("Rutina: - GActualizarDatoScript"), std::string::npos) << log;
}

TEST_F(Batch, ATransactionNotCommittedIsRolledBackWhenItGoesOutOfScope)
{
    {
        BatchTransaction t(*gDB);
        std::string texto = "BEGIN TRANSACTION \r\r\r" + insert("A", Variant("uno")) + "\r";
        EXPECT_TRUE(t.run(texto).empty());
        EXPECT_EQ(level(), 1);
    }
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(count("PRUEBA_LOTE"), 1);
}

TEST_F(Batch, HostileValuesAreStoredAndReadBackAsTheyWere)
{
    exec("CREATE TABLE x (n INTEGER)");
    exec("INSERT INTO x (n) VALUES (7)");
    auto otherTables = [] {
        std::vector<std::pair<std::string, long>> counts;
        for (const std::string& t : gDB->gCnn.TableNames())
            if (t != "PRUEBA_LOTE" && t.rfind("sqlite_", 0) != 0)
                counts.emplace_back(t, count(t));
        return counts;
    };
    const auto before = otherTables();
    const std::vector<std::string> values{
        "D'Angelo",
        "'; DROP TABLE x; --",
        "'); DELETE FROM PRUEBA_LOTE; --",
        "O''Reilly",
        "100% _seguro_",
        "Ñandú ñoño – «comillas» “curvas” 日本",
        "",
        "línea 1\r\nlínea 2\ttab",
        "\\ barra \\' y comilla",
        std::string(20000, '\''),
        std::string(100000, 'z') + "'",
    };
    LoteSentencias lote;
    for (size_t i = 0; i < values.size(); ++i)
        lote.agrega(insert("H" + std::to_string(i), Variant(values[i])));
    ParesCampoValor pares;
    AgregaCampoValor(pares, "Nombre", Variant(values[1]), "'", true);
    ArmaSentenciaSQL(pares, lote, "PRUEBA_LOTE", true, std::string("Codigo = 'B'"), false);

    const Outcome o = run(lote);
    ASSERT_FALSE(o.falla) << o.textoError;

    for (size_t i = 0; i < values.size(); ++i) {
        ado::Recordset rs;
        rs.Open("SELECT Nombre FROM PRUEBA_LOTE WHERE Codigo = 'H" + std::to_string(i) + "'", gDB->gCnn);
        ASSERT_FALSE(rs.Eof()) << i;
        EXPECT_EQ(rs.Fields("Nombre").Value().toText(), values[i]) << i;
    }
    EXPECT_EQ(column("SELECT Nombre FROM PRUEBA_LOTE WHERE Codigo = 'B'"), std::vector<std::string>{values[1]});
    EXPECT_EQ(count("PRUEBA_LOTE"), static_cast<long>(values.size()) + 1);
    EXPECT_EQ(column("SELECT n FROM x"), std::vector<std::string>{"7"});
    EXPECT_EQ(otherTables(), before);
}

TEST_F(Batch, TheErrorRowCutsTheDescriptionButKeepsTheWholeStatement)
{
    std::string descripcion;
    for (int i = 0; i < 300; ++i)
        descripcion += "\xc3\xa9";   // é
    const std::string sql = "BEGIN TRANSACTION \r\r\r" + std::string(5000, 'x') + " Pwd=Secreto1;\r";
    std::string proceso;
    GrabaErrorAuxErr(sql, proceso, 547, descripcion);
    EXPECT_FALSE(proceso.empty());
    EXPECT_EQ(column("SELECT Proceso FROM AUX_ERR"), std::vector<std::string>{proceso});
    const std::string guardada = column("SELECT Descripcion FROM AUX_ERR").at(0);
    EXPECT_EQ(guardada, descripcion.substr(0, 500));   // 250 characters of two bytes
    const std::string guardado = column("SELECT SQL FROM AUX_ERR").at(0);
    EXPECT_EQ(guardado.size(), sql.size() - std::string("Secreto1").size() + 4);
    EXPECT_EQ(guardado.find("Secreto1"), std::string::npos);
    EXPECT_TRUE(std::regex_match(column("SELECT Fecha FROM AUX_ERR").at(0),
                                 std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d)")));
}


// A batch run on the tests' stand-in server, opened as SQL Server; each test ends with the shared
// connection released, also when an assertion stops it part way (a test that turns the connection
// into Oracle's leaves nothing for the next).
class BatchOnAServer : public testing::Test {
protected:
    static FakeServer& abreServidor()
    {
        releaseSharedObjects();
        FakeServer& server = FakeServer::installFor(*gDB);
        gDB->OpenServerADODB(false, 3, "", false, true);
        return server;
    }
    void SetUp() override { ASSERT_TRUE(gDB->gOpenFlag); }
    void TearDown() override { releaseSharedObjects(); }

    ScriptedUi ui;
    FakeServer& server = abreServidor();
};

// A server that never opened the batch's transaction (here one that ignores BEGIN) could not undo
// what ran: the batch counts as a failure, and no COMMIT follows it.
TEST_F(BatchOnAServer, ABatchWhoseTransactionNeverOpenedIsAFailure)
{
    LoteSentencias lote;
    lote.agrega("UPDATE PRUEBA SET A = 1");
    ui.expectMessage("no quedó abierta", mb::Ok);
    bool falla = false;
    long nativo = -1;
    std::string textoLote, textoError;
    GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true);
    EXPECT_TRUE(falla);
    ASSERT_FALSE(server.statements.empty());
    EXPECT_NE(std::find(server.statements.begin(), server.statements.end(), textoLote), server.statements.end());
    EXPECT_EQ(std::find(server.statements.begin(), server.statements.end(), "COMMIT TRANSACTION"),
              server.statements.end());
}

// A bound batch reaches a server with its values in the text's order: SQL Server takes the batch
// whole with all of them, Oracle each statement of the script with its own (an IF EXISTS as one block).
TEST_F(BatchOnAServer, ABatchsValuesReachEveryEngineInTheTextsOrder)
{
    LoteSentencias lote;
    lote.agrega("IF EXISTS (SELECT * FROM @Admin_PRUEBA WHERE A = ?) UPDATE PRUEBA SET B = ? WHERE A = ? "
                "ELSE INSERT INTO PRUEBA (A, B) VALUES (?, ?)");
    lote.agrega("UPDATE OTRA SET C = ?");
    for (const char* v : {"1", "dos", "1", "1", "dos", "tres"})
        lote.valores().push_back(Variant(std::string(v)));
    auto textos = [](const std::vector<Variant>& valores) {
        std::vector<std::string> out;
        for (const Variant& v : valores)
            out.push_back(v.toText());
        return out;
    };
    bool falla = false;
    long nativo = -1;
    std::string textoLote, textoError;

    ui.expectMessage("no quedó abierta", mb::Ok);   // the stand-in ignores BEGIN on SQL Server
    GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true);
    ASSERT_FALSE(server.statements.empty());
    EXPECT_EQ(server.statements.front(), SqlScan::replaceAllNoCase(textoLote, "@Admin_", ""));
    EXPECT_EQ(textos(server.boundValues.front()), (std::vector<std::string>{"1", "dos", "1", "1", "dos", "tres"}));

    gDB->gConnString = "Provider=OraOLEDB.Oracle.1;Data Source=PRUEBA;";
    server.statements.clear();
    server.boundValues.clear();
    GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true);
    EXPECT_FALSE(falla) << textoError;
    ASSERT_EQ(server.statements.size(), 2u);
    EXPECT_EQ(server.statements[0].rfind("DECLARE kvo_filas NUMBER; BEGIN", 0), 0u) << server.statements[0];
    EXPECT_EQ(textos(server.boundValues[0]), (std::vector<std::string>{"1", "dos", "1", "1", "dos"}));
    EXPECT_EQ(server.statements[1], "UPDATE OTRA SET C = ?");
    EXPECT_EQ(textos(server.boundValues[1]), std::vector<std::string>{"tres"});

    // A value short, the script is refused before any of it reaches the server.
    lote.valores().pop_back();
    server.statements.clear();
    ui.expectMessage("8178 : ", mb::Ok);
    GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true);
    EXPECT_TRUE(falla);
    EXPECT_EQ(nativo, 8178);
    EXPECT_TRUE(std::none_of(server.statements.begin(), server.statements.end(),
                             [](const std::string& s) { return s.rfind("DECLARE", 0) == 0 || s.rfind("UPDATE", 0) == 0; }))
        << server.statements.front();
}

// On Oracle the script runner stops at the statement that fails, after the ones before it ran and
// were rolled back: the batch's record keeps the text from that statement on, with its own values
// written where their markers stand, and tells the server's error.
TEST_F(BatchOnAServer, AnOracleScriptFailingAtItsSecondStatementIsRecordedFromThere)
{
    gDB->gConnString = "Provider=OraOLEDB.Oracle.1;Data Source=PRUEBA;";
    LoteSentencias lote;
    lote.agrega("UPDATE PRUEBA SET B = ? WHERE A = ?");
    lote.agrega("INSERT INTO PRUEBA (A, B) VALUES (?, ?)");
    for (const char* v : {"uno", "1", "2", "d'Oro"})
        lote.valores().push_back(Variant(std::string(v)));
    server.passStatements = 1;
    server.failStatements = 1;
    server.statementError = {ado::DB_E_INTEGRITYVIOLATION, "ORA-00001: unique constraint violated", "Fake Server",
                             "23000", ado::nativeDuplicateKey};
    ui.expectMessage("2627 : ORA-00001: unique constraint violated", mb::Ok);
    bool falla = false;
    long nativo = -1;
    std::string textoLote, textoError;

    GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true);

    EXPECT_TRUE(falla);
    EXPECT_EQ(nativo, ado::nativeDuplicateKey);
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(gDB->gCnn.session().transactionLevel(), 0);
    ASSERT_EQ(server.statements.size(), 3u);
    EXPECT_EQ(server.statements[1], "INSERT INTO PRUEBA (A, B) VALUES (?, ?)");
    const std::string& registro = server.statements[2];
    ASSERT_EQ(registro.rfind("INSERT INTO AUX_ERR", 0), 0u) << registro;
    // The record as a quoted value: the batch's apostrophes doubled once more.
    EXPECT_NE(registro.find(",2627,'2627 : ORA-00001: unique constraint violated"), std::string::npos) << registro;
    EXPECT_NE(registro.find(",'INSERT INTO PRUEBA (A, B) VALUES (''2'', ''d''''Oro'') ',"), std::string::npos)
        << registro;
    EXPECT_EQ(registro.find("UPDATE PRUEBA"), std::string::npos) << registro;
}

} // namespace
} // namespace kvo::test
