/*
 * Checks how a SQL Server batch is turned into statements Oracle can run. The text is normalised,
 * split where statements begin, and each piece is dropped, translated by the caller's function or
 * joined into a PL/SQL block, then sent to a Destino with the values of its own markers. Registro
 * stands in for the connection and records what reaches it, so the tests compare lists of steps.
 * The transaction level it keeps decides whether a rollback is sent, and the script text itself is
 * consumed as its statements run.
 */
#include "data/ScriptOracle.h"
#include "data/SqlScan.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <stdexcept>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// Records what the script asked of the connection; a statement holding "FALLA" is refused.
class Registro : public ScriptOracle::Destino {
public:
    // Holds only what was accepted: a refused statement leaves no step here, though its values are
    // already in the list below.
    std::vector<std::string> pasos;
    std::vector<std::vector<Variant>> valores;   // those of each statement sent
    long nivel = 0;
    // The row count given back for each statement; a test sets it to -1 for a statement that
    // reports no count.
    long filas = 1;

    void comienza() override { pasos.push_back("BEGIN"); ++nivel; }
    // Ends the transaction at whatever depth, as the rollback below does, so the level falls to 0
    // and not by one.
    void confirma() override { pasos.push_back("COMMIT"); nivel = 0; }
    void deshace() override { pasos.push_back("ROLLBACK"); nivel = 0; }
    long nivelTransaccion() const override { return nivel; }
    long ejecuta(const std::string& s, std::span<const Variant> v) override
    {
        // Copied at once, because the span is only a view of values that belong to the caller.
        valores.emplace_back(v.begin(), v.end());
        if (s.find("FALLA") != std::string::npos)
            throw std::runtime_error("refused");
        pasos.push_back(s);
        return filas;
    }
};

// Splits a script as the runner would, without running it. The pieces are offsets into the
// normalised text, so they must be cut from n and not from the script, whose length may differ;
// fin is one past the last character.
std::vector<std::string> sentencias(const std::string& script)
{
    const std::string n = ScriptOracle::normaliza(script);
    std::vector<std::string> out;
    for (const auto& t : ScriptOracle::divide(n))
        out.push_back(n.substr(t.inicio, t.fin - t.inicio));
    return out;
}

using Lista = std::vector<std::string>;

TEST(ScriptOracle, SplitsWhereStatementsBegin)
{
    struct Caso {
        const char* script;
        Lista esperado;
    };
    // The hard cases are keywords that begin nothing: the DELETE and UPDATE of a foreign key's ON
    // clauses, the ALTER COLUMN inside an ALTER TABLE, the privileges of a GRANT, and words inside
    // quotes, comments or longer names such as UPDATEX. A SELECT does not begin a statement, so
    // alone it gives an empty list, and after INSERT INTO it stays with the insert. An existence
    // test is a piece of its own, apart from the statement it guards.
    const Caso casos[] = {
        {"INSERT INTO T VALUES (1) INSERT INTO T VALUES (2)", {"INSERT INTO T VALUES (1)", "INSERT INTO T VALUES (2)"}},
        {"INSERT INTO T VALUES (1);\nUPDATE T SET A=2;", {"INSERT INTO T VALUES (1)", "UPDATE T SET A=2"}},
        {"CREATE TABLE H (ID INT, P INT REFERENCES T(ID) ON DELETE CASCADE ON UPDATE CASCADE)",
         {"CREATE TABLE H (ID INT, P INT REFERENCES T(ID) ON DELETE CASCADE ON UPDATE CASCADE)"}},
        {"ALTER TABLE H ADD CONSTRAINT FK FOREIGN KEY (P) REFERENCES T (ID) ON DELETE CASCADE DROP TABLE X",
         {"ALTER TABLE H ADD CONSTRAINT FK FOREIGN KEY (P) REFERENCES T (ID) ON DELETE CASCADE", "DROP TABLE X"}},
        {"ALTER TABLE H DROP COLUMN C ALTER TABLE H ALTER COLUMN D INT", {"ALTER TABLE H DROP COLUMN C", "ALTER TABLE H ALTER COLUMN D INT"}},
        {"UPDATE T SET OBS = 'DELETE FROM T; UPDATE ' WHERE ID = 1 /* INSERT */ DELETE FROM U",
         {"UPDATE T SET OBS = 'DELETE FROM T; UPDATE ' WHERE ID = 1 /* INSERT */", "DELETE FROM U"}},
        {"GRANT SELECT, INSERT, UPDATE ON T TO U WITH GRANT OPTION", {"GRANT SELECT, INSERT, UPDATE ON T TO U WITH GRANT OPTION"}},
        {"INSERT INTO T (A) SELECT A FROM (SELECT A FROM U) X", {"INSERT INTO T (A) SELECT A FROM (SELECT A FROM U) X"}},
        {"IF NOT EXISTS (SELECT * FROM T WHERE A = 1) CREATE TABLE Z (A INT)",
         {"IF NOT EXISTS (SELECT * FROM T WHERE A = 1)", "CREATE TABLE Z (A INT)"}},
        {"SELECT * FROM T", {}},
        {"UPDATEX T SET A=1", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(sentencias(c.script), c.esperado) << c.script;
}

TEST(ScriptOracle, NormalisesSqlServerBatchWords)
{
    // Traced: SET NOCOUNT ON vanishes, each carriage return outside quotes becomes a blank, BEGIN
    // TRANSACTION becomes SET TRANSACTION, and the GO line leaves only blanks. The line break
    // inside 'a\r\nb' is data and must stay as it is.
    EXPECT_EQ(ScriptOracle::normaliza("SET NOCOUNT ON\r\nBEGIN TRANSACTION \r\rINSERT INTO T VALUES ('a\r\nb')\r\nGO\r\ncommit transaction"),
              " \nSET TRANSACTION   INSERT INTO T VALUES ('a\r\nb') \n  \nCOMMIT");
    EXPECT_EQ(ScriptOracle::normaliza("ROLLBACK TRANS"), "ROLLBACK");
    // GO counts only as a batch word; inside quotes it is a value.
    EXPECT_EQ(ScriptOracle::normaliza("SELECT 'GO' AS X"), "SELECT 'GO' AS X");
}

TEST(ScriptOracle, RunsATransactionBatchStatementByStatement)
{
    Registro cnn;
    std::string script = "BEGIN TRANSACTION \r\r\rINSERT INTO T VALUES (1)\rINSERT INTO T VALUES (2)\r";
    // Starts at 5 to show that the count is added to and not replaced: two inserts of one row each
    // make 7, and BEGIN adds nothing.
    long afectados = 5;
    ScriptOracle::ejecuta(script, afectados, cnn, [](std::string_view s) { return "/*o*/" + std::string(s); });
    // The translator's mark is on the two inserts only; the transaction goes through comienza()
    // and is never translated.
    EXPECT_EQ(cnn.pasos, (Lista{"BEGIN", "/*o*/INSERT INTO T VALUES (1)", "/*o*/INSERT INTO T VALUES (2)"}));
    EXPECT_EQ(afectados, 7);
    // The text is used up as it runs, so an empty script tells the caller that all of it was done.
    EXPECT_EQ(script, "");
    EXPECT_EQ(cnn.nivel, 1);   // the caller commits or rolls back with its next text

    std::string fin = "COMMIT TRANSACTION";
    // The same Registro still has the transaction open, so this commit has something to close. An
    // empty function means the statements go as they are.
    ScriptOracle::ejecuta(fin, afectados, cnn, {});
    EXPECT_EQ(cnn.pasos.back(), "COMMIT");
}

TEST(ScriptOracle, NoKeywordNothingRun)
{
    Registro cnn;
    std::string script = "SELECT * FROM T";
    long afectados = 0;
    ScriptOracle::ejecuta(script, afectados, cnn, {});
    EXPECT_TRUE(cnn.pasos.empty());
    // Text in which no statement begins is used up too, without an error.
    EXPECT_EQ(script, "");
}

TEST(ScriptOracle, ExistenceTestIsDroppedAndTheCreateRuns)
{
    Registro cnn;
    std::string script = "IF NOT EXISTS (SELECT * FROM T) CREATE TABLE Z (A INT)";
    long afectados = 0;
    // A negative count must not be added: the total below stays at 0 and does not fall to -1.
    cnn.filas = -1;
    ScriptOracle::ejecuta(script, afectados, cnn, {});
    EXPECT_EQ(cnn.pasos, (Lista{"CREATE TABLE Z (A INT)"}));
    EXPECT_EQ(afectados, 0);
}

// Oracle has no IF in a statement of its own: an IF EXISTS guarding a statement (and one after its
// ELSE) runs as one PL/SQL block, each part in its Oracle form; what follows runs on its own.
TEST(ScriptOracle, AnExistenceTestGuardingAStatementRunsAsABlock)
{
    // The braces show exactly which parts reach the translator: the query, the guarded statement
    // and the ELSE statement, each by itself and without the PL/SQL around them.
    const auto marca = [](std::string_view s) { return "{" + std::string(s) + "}"; };
    // The opening shared by the blocks. The block counts the rows of the query into a variable,
    // since PL/SQL does not take EXISTS as the condition of an IF.
    const std::string bloque = "DECLARE kvo_filas NUMBER; BEGIN SELECT COUNT(*) INTO kvo_filas FROM (";
    struct Case {
        std::string script;
        Lista pasos;
    };
    // What must hold is where a block ends. It takes one guarded statement and at most one after
    // ELSE, so a further INSERT or a second IF EXISTS becomes a step of its own. An ELSE counts
    // only outside quotes and outside a CASE: in CASE WHEN B=1 THEN 1 ELSE 2 END ELSE INSERT, the
    // second ELSE is the block's.
    const Case cases[] = {
        {" if Exists(Select * from v_ma_Precios where idarticulo='1' and idlista='L')\r\n"
         " Update v_ma_Precios set Precio1=10 Where idlista='L' and idarticulo='1' else \r\n"
         " INSERT INTO v_ma_Precios (IDLISTA,IDARTICULO,Precio1) VALUES('L' ,'1' ,10 )",
         {bloque + "{Select * from v_ma_Precios where idarticulo='1' and idlista='L'}); IF kvo_filas > 0 THEN "
                   "{Update v_ma_Precios set Precio1=10 Where idlista='L' and idarticulo='1'}; ELSE "
                   "{INSERT INTO v_ma_Precios (IDLISTA,IDARTICULO,Precio1) VALUES('L' ,'1' ,10 )}; END IF; END;"}},
        {"if exists(select * from c_mv_cpte where TC='RC' and fecharecepcion is null)  UPDATE c_mv_cpte set "
         "FechaRecepcion='01/02/2024' where TC='RC'",
         {bloque + "{select * from c_mv_cpte where TC='RC' and fecharecepcion is null}); IF kvo_filas > 0 THEN "
                   "{UPDATE c_mv_cpte set FechaRecepcion='01/02/2024' where TC='RC'}; END IF; END;"}},
        {"IF EXISTS (SELECT * FROM T WHERE (A)=1) DELETE FROM T WHERE A=1 ELSE INSERT INTO T VALUES (1) "
         "INSERT INTO U VALUES (2)",
         {bloque + "{SELECT * FROM T WHERE (A)=1}); IF kvo_filas > 0 THEN {DELETE FROM T WHERE A=1}; ELSE "
                   "{INSERT INTO T VALUES (1)}; END IF; END;",
          "{INSERT INTO U VALUES (2)}"}},
        {"IF EXISTS (SELECT * FROM T WHERE L=1) UPDATE T SET P=1 WHERE L=1 ELSE INSERT INTO T VALUES (1,1)\r\n"
         "IF EXISTS (SELECT * FROM T WHERE L=2) UPDATE T SET P=1 WHERE L=2 ELSE INSERT INTO T VALUES (2,1)",
         {bloque + "{SELECT * FROM T WHERE L=1}); IF kvo_filas > 0 THEN {UPDATE T SET P=1 WHERE L=1}; ELSE "
                   "{INSERT INTO T VALUES (1,1)}; END IF; END;",
          bloque + "{SELECT * FROM T WHERE L=2}); IF kvo_filas > 0 THEN {UPDATE T SET P=1 WHERE L=2}; ELSE "
                   "{INSERT INTO T VALUES (2,1)}; END IF; END;"}},
        // Guarding no row statement, the test is no block: it goes on as before.
        {"IF EXISTS (SELECT * FROM T) DROP TABLE T", {"{IF EXISTS (SELECT * FROM T)}", "{DROP TABLE T}"}},
        {"IF EXISTS (SELECT * FROM T) UPDATE T SET A=1 INSERT INTO U VALUES ('else')",
         {bloque + "{SELECT * FROM T}); IF kvo_filas > 0 THEN {UPDATE T SET A=1}; END IF; END;",
          "{INSERT INTO U VALUES ('else')}"}},
        // The ELSE of a CASE in the guarded statement belongs to the CASE.
        {"IF EXISTS (SELECT * FROM T) UPDATE T SET A = CASE WHEN B=1 THEN 1 ELSE 2 END ELSE INSERT INTO T VALUES (3)",
         {bloque + "{SELECT * FROM T}); IF kvo_filas > 0 THEN {UPDATE T SET A = CASE WHEN B=1 THEN 1 ELSE 2 END}; "
                   "ELSE {INSERT INTO T VALUES (3)}; END IF; END;"}},
        {"IF EXISTS (SELECT * FROM T) UPDATE T SET A = CASE B WHEN 1 THEN 1 ELSE 2 END WHERE C=1",
         {bloque + "{SELECT * FROM T}); IF kvo_filas > 0 THEN {UPDATE T SET A = CASE B WHEN 1 THEN 1 ELSE 2 END "
                   "WHERE C=1}; END IF; END;"}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so no steps carry over.
        Registro cnn;
        std::string script = c.script;
        long afectados = 0;
        ScriptOracle::ejecuta(script, afectados, cnn, marca);
        EXPECT_EQ(cnn.pasos, c.pasos) << c.script;
    }
}

// The values of a script's markers stand in its order, as a server binds a batch's: each statement
// gets its own, a block all of its parts', a dropped statement's go unused; a "?" quoted is a value.
TEST(ScriptOracle, EachStatementGetsTheValuesOfItsOwnMarkers)
{
    Registro cnn;
    std::string script = "BEGIN TRANSACTION \r\rIF NOT EXISTS (SELECT * FROM T WHERE A=?) CREATE TABLE Z (A INT)\r"
                         "IF EXISTS(SELECT * FROM T WHERE L=?) UPDATE T SET P=? WHERE L=? ELSE INSERT INTO T VALUES (?,?)\r"
                         "INSERT INTO U VALUES ('?', ?)";
    // Seven values for seven markers. The first, "a", belongs to the dropped IF NOT EXISTS; the
    // next five go to the block, one for its query, two for the UPDATE and two for the INSERT; "u"
    // goes to the last INSERT. If the dropped marker were not counted, each later statement would
    // get the value before its own.
    const Variant valores[] = {Variant(std::string("a")), Variant(std::string("L1")), Variant(5),
                               Variant(std::string("L2")), Variant(std::string("L3")), Variant(6),
                               Variant(std::string("u"))};
    long afectados = 0;
    ScriptOracle::ejecuta(script, afectados, cnn, {}, valores);
    // Compares the values as text, so the number 5 is expected as "5".
    auto textos = [](const std::vector<Variant>& v) {
        Lista out;
        for (const Variant& x : v)
            out.push_back(x.toText());
        return out;
    };
    // BEGIN is not among them, because it does not go through ejecuta().
    ASSERT_EQ(cnn.valores.size(), 3u);   // the CREATE, the block, the last INSERT
    EXPECT_EQ(textos(cnn.valores[0]), Lista{});
    EXPECT_EQ(textos(cnn.valores[1]), (Lista{"L1", "5", "L2", "L3", "6"}));
    EXPECT_EQ(textos(cnn.valores[2]), Lista{"u"});
}

TEST(ScriptOracle, AFailureRollsBackTheScriptsOwnTransactionAndKeepsTheRest)
{
    Registro cnn;
    std::string script = "BEGIN TRANSACTION INSERT INTO T VALUES (1) INSERT INTO FALLA VALUES (2) INSERT INTO T VALUES (3)";
    long afectados = 0;
    // The error reaches the caller after the rollback has been sent.
    EXPECT_THROW(ScriptOracle::ejecuta(script, afectados, cnn, {}), std::runtime_error);
    EXPECT_EQ(cnn.pasos, (Lista{"BEGIN", "INSERT INTO T VALUES (1)", "ROLLBACK"}));
    EXPECT_EQ(cnn.nivel, 0);
    // What is left starts at the refused statement, not after it, so the caller can tell where the
    // script stopped. The first INSERT is gone from the text although the rollback undid it.
    EXPECT_EQ(script, "INSERT INTO FALLA VALUES (2) INSERT INTO T VALUES (3)");

    // the batch runner's own rollback afterwards finds nothing open and does nothing
    std::string rollback = "ROLLBACK TRANSACTION";
    ScriptOracle::ejecuta(rollback, afectados, cnn, {});
    // Still the three steps from before: with the level at 0 the ROLLBACK is not sent.
    EXPECT_EQ(cnn.pasos.size(), 3u);
}

TEST(ScriptOracle, AFailureLeavesATransactionBegunEarlierToItsOwner)
{
    Registro cnn;
    // Stands for a transaction opened by an earlier text.
    cnn.nivel = 1;
    std::string script = "UPDATE FALLA SET A=1";
    long afectados = 0;
    EXPECT_THROW(ScriptOracle::ejecuta(script, afectados, cnn, {}), std::runtime_error);
    // This script did not begin the transaction, so its failure must not undo the owner's earlier
    // work: no rollback is sent and the level stays at 1.
    EXPECT_EQ(cnn.nivel, 1);
    EXPECT_TRUE(cnn.pasos.empty());
}

TEST(ScriptOracle, DiscardsStatementsWithoutOracleMeaning)
{
    // What is dropped is decided by how the statement begins: the same words inside the quoted
    // value of an UPDATE leave it whole. An empty result means there is nothing to send.
    const std::pair<const char*, const char*> casos[] = {
        {"SET NOCOUNT ON", ""},
        {"IF NOT EXISTS (SELECT 1)", ""},
        {"UPDATE T SET OBS = 'IF NOT EXISTS'", "UPDATE T SET OBS = 'IF NOT EXISTS'"},
        {"INSERT INTO T VALUES (1)", "INSERT INTO T VALUES (1)"},
    };
    for (const auto& [in, out] : casos) {
        std::string s = in;
        EXPECT_EQ(ScriptOracle::descarta(s), out) << in;
    }
}

} // namespace
} // namespace kvo
