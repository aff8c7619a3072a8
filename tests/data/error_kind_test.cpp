// What an engine failure is to the user and to an act over many items: a notice in Spanish naming
// what was refused (the engine's text kept for the log), and whether every write after it fails the
// same way. An act stops at the first failure that repeats and tells it once; one item's refusal is
// told where it arose and the act goes on.
#include "AccessFixture.h"
#include "data/ErrorResume.h"
#include "data/GActualizarDatoScript.h"
#include "data/StatementBuilder.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/ErrorKind.h"
#include "data/ado/sqlite/SqliteErrors.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "support/WithoutQt.h"
#include <sqlite3.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo::test {
namespace {

using ado::ErrorKind;

// Words of the engine's texts, which the user is never shown.
const char* const kDelMotor[] = {"constraint", "database or disk", "readonly", "statement", "I/O", "unable to open",
                                 "failed"};

TEST(ErrorKind, EachEngineFailureIsToldInSpanishAndKeepsTheEnginesTextForTheLog)
{
    const std::string base = "/datos/demo.db";
    const struct {
        int rc;
        const char* mensaje;
        long nativo;
        ErrorKind tipo;
        std::vector<std::string> dice;
    } casos[] = {
        {SQLITE_FULL, "database or disk is full", ado::nativeDiskFull, ErrorKind::Repeats,
         {"El disco donde está la base de datos /datos/demo.db está lleno", "Libere espacio"}},
        {SQLITE_READONLY, "attempt to write a readonly database", ado::nativeReadOnly, ErrorKind::Repeats,
         {"No se puede grabar en la base de datos /datos/demo.db", "solo lectura"}},
        {SQLITE_READONLY_DIRECTORY, "attempt to write a readonly database", ado::nativeReadOnly, ErrorKind::Repeats,
         {"solo lectura"}},
        {SQLITE_IOERR_WRITE, "disk I/O error", ado::nativeFileFault, ErrorKind::Repeats,
         {"No se pudo leer o escribir el archivo de la base de datos /datos/demo.db"}},
        {SQLITE_CORRUPT, "database disk image is malformed", ado::nativeFileFault, ErrorKind::Repeats,
         {"/datos/demo.db"}},
        {SQLITE_CANTOPEN, "unable to open database file", ado::nativeCannotOpenDatabase, ErrorKind::Repeats,
         {"No se pudo abrir el archivo de la base de datos /datos/demo.db"}},
        {SQLITE_CONSTRAINT_TRIGGER, "Un lote o serie no puede sacar más de lo que tiene", ado::nativeConstraint,
         ErrorKind::Item, {"Un lote o serie no puede sacar más de lo que tiene"}},
        {SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: kvo_len_Maquina", ado::nativeTruncated, ErrorKind::Item,
         {"El texto de Maquina es más largo"}},
        {SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: precio_positivo", ado::nativeConstraint, ErrorKind::Item,
         {"no cumple la regla precio_positivo"}},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: T.a, T.b", ado::nativeDuplicateKey, ErrorKind::Item,
         {"Ya hay un registro con la misma clave (T.a, T.b)"}},
        {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: T.Nombre", 515, ErrorKind::Item,
         {"Falta el valor de T.Nombre"}},
        {SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed", ado::nativeConstraint, ErrorKind::Item,
         {"se refiere a un dato que no existe"}},
        {SQLITE_CONSTRAINT_ROWID, "constraint failed", ado::nativeConstraint, ErrorKind::Item,
         {"La base de datos no aceptó el cambio"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const std::vector<ado::Error> errores = ado::sqlite::sqliteErrors(c.rc, c.mensaje, base);
        ASSERT_FALSE(errores.empty());
        EXPECT_EQ(errores.front().NativeError, c.nativo);
        EXPECT_EQ(ado::kindOf(errores.front()), c.tipo);
        const std::string aviso = ado::noticeOf(errores);
        for (const std::string& parte : c.dice)
            EXPECT_NE(aviso.find(parte), std::string::npos) << aviso;
        for (const char* ingles : kDelMotor)
            EXPECT_EQ(aviso.find(ingles), std::string::npos) << ingles << " in: " << aviso;
        EXPECT_NE(errores.front().Description.find(c.rc == SQLITE_CONSTRAINT_NOTNULL ? "T.Nombre" : c.mensaje),
                  std::string::npos)
            << errores.front().Description;
    }
    // Nothing is known of the file: the database is named without it.
    EXPECT_NE(ado::noticeOf(ado::sqlite::sqliteErrors(SQLITE_FULL, "database or disk is full")).find(
                  "El disco donde está la base de datos está lleno"),
              std::string::npos);
    // A lock another workstation holds is this write's: the next one may go.
    EXPECT_EQ(ado::kindOf(ado::sqlite::sqliteErrors(SQLITE_BUSY, "database is locked").front()), ErrorKind::Item);
}

TEST(ErrorKind, AServersLostLinkRepeatsAndItsErrorsKeepTheirText)
{
    ado::Error perdida;
    perdida.Number = ado::E_FAIL;
    perdida.SQLState = "08S01";
    perdida.Description = "[Microsoft][ODBC Driver] Communication link failure";
    EXPECT_EQ(ado::kindOf(perdida), ErrorKind::Repeats);

    ado::Error cerrada;
    cerrada.Number = 3709;
    EXPECT_EQ(ado::kindOf(cerrada), ErrorKind::Repeats);

    ado::Error propia;
    propia.NativeError = 50000;
    propia.SQLState = "42000";
    propia.Description = "El comprobante ya fue anulado";
    EXPECT_EQ(ado::kindOf(propia), ErrorKind::Item);
    EXPECT_EQ(ado::noticeOf(propia), "El comprobante ya fue anulado");
    EXPECT_EQ(ado::noticeOf(perdida), perdida.Description);
}

ado::Error deDisco()
{
    return ado::sqlite::sqliteErrors(SQLITE_FULL, "database or disk is full", "/d.db").front();
}
ado::Error deUnValor()
{
    return ado::sqlite::sqliteErrors(SQLITE_CONSTRAINT_TRIGGER, "El Insert esta finalizado", "/d.db").front();
}

TEST(BulkAct, TheFirstFailureThatRepeatsStopsTheActAndIsToldOnceWithWhatWasDone)
{
    EXPECT_FALSE(ado::BulkAct::running());
    EXPECT_FALSE(ado::BulkAct::stops(deDisco()));   // no act: the reporting point tells it
    {
        ado::BulkAct acto;
        EXPECT_TRUE(ado::BulkAct::running());
        EXPECT_FALSE(ado::BulkAct::stops(deUnValor()));
        EXPECT_FALSE(acto.stopped());
        {
            ado::BulkAct dentro;   // part of the act around it
            EXPECT_TRUE(ado::BulkAct::stops(deDisco()));
            EXPECT_TRUE(dentro.stopped());
        }
        EXPECT_TRUE(acto.stopped());
        EXPECT_TRUE(ado::BulkAct::running());
        // A later failure is not the one told.
        ado::Error otra = deDisco();
        otra.Notice = "otro aviso";
        EXPECT_TRUE(ado::BulkAct::stops(otra));
        EXPECT_EQ(acto.notice("Se hicieron 3."), ado::noticeOf(deDisco()) + "\r\nSe hicieron 3.");
    }
    EXPECT_FALSE(ado::BulkAct::running());
    ado::BulkAct nuevo;
    EXPECT_FALSE(nuevo.stopped());
}

class ErrorKindRunner : public AccessDb {
protected:
    void SetUp() override
    {
        AccessDb::SetUp();
        crudo("CREATE TABLE PRUEBA_ACTO (Codigo TEXT NOT NULL PRIMARY KEY)");
        crudo("CREATE TRIGGER PRUEBA_ACTO_X BEFORE INSERT ON PRUEBA_ACTO WHEN NEW.Codigo = 'X' BEGIN "
              "SELECT RAISE(ABORT, 'El codigo X no se admite'); END");
    }
    // Straight to the engine, as another program would.
    static void crudo(const char* sql)
    {
        sqlite3* db = static_cast<ado::sqlite::SqliteSession&>(gDB->gCnn.session()).handle();
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    static void soloLectura() { crudo("PRAGMA query_only = 1"); }
    struct Fin {
        bool falla = false;
        long nativo = 0;
        std::string textoError;
    };
    static Fin inserta(const std::string& codigo)
    {
        LoteSentencias lote;
        lote.agrega("INSERT INTO PRUEBA_ACTO (Codigo) VALUES ('" + codigo + "')");
        Fin f;
        std::string textoLote;
        GActualizarDatoScript(lote, f.falla, f.nativo, false, false, textoLote, f.textoError, true);
        return f;
    }
};

// Outside an act the batch's box tells the refusal in Spanish; the log keeps the engine's lines.
TEST_F(ErrorKindRunner, ABatchsBoxTellsTheRefusalInSpanishAndTheLogTheEngine)
{
    ui_.expectMessage("El codigo X no se admite");
    const Fin x = inserta("X");
    EXPECT_TRUE(x.falla);
    EXPECT_EQ(x.textoError, "El codigo X no se admite");
    soloLectura();
    ui_.expectMessage("No se puede grabar en la base de datos " + file_);
    const Fin a = inserta("A");
    EXPECT_TRUE(a.falla);
    EXPECT_EQ(a.nativo, ado::nativeReadOnly);
    EXPECT_TRUE(ui_.allAnswered());
    for (const auto& visto : ui_.shown())
        for (const char* ingles : kDelMotor)
            EXPECT_EQ(visto.text.find(ingles), std::string::npos) << visto.text;
    const std::string log = logText();
    EXPECT_NE(log.find("547 : The statement conflicted with a constraint. (El codigo X no se admite)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("3906 : Failed to update database because the database is read-only."), std::string::npos)
        << log;
}

// In an act an item's refusal is told and the act goes on; the read-only file stops it with no box
// of the batch's, nor of the error dialogs, and the act has it to tell.
TEST_F(ErrorKindRunner, InAnActAFailureThatRepeatsStopsItWithoutABox)
{
    ado::BulkAct acto;
    ui_.expectMessage("El codigo X no se admite");
    EXPECT_TRUE(inserta("X").falla);
    EXPECT_FALSE(acto.stopped());
    EXPECT_FALSE(inserta("A").falla);
    soloLectura();
    const Fin b = inserta("B");
    EXPECT_TRUE(b.falla);
    EXPECT_TRUE(acto.stopped());
    EXPECT_NE(acto.notice("1 hecho").find("No se puede grabar en la base de datos " + file_), std::string::npos);
    // The dialogs of the database object and of the steps say nothing either: the act leaves.
    EXPECT_EQ(gDB->TratamientoErrores(deDisco(), {}, "Prueba"), mb::Cancel);
    try {
        gDB->gCnn.Execute("INSERT INTO PRUEBA_ACTO (Codigo) VALUES ('C')");
        ADD_FAILURE() << "a read-only database took a row";
    } catch (const ado::DbException&) {
        const ErrorInfo e = errorOf(std::current_exception());
        EXPECT_TRUE(e.told);
        EXPECT_NE(e.Description.find("solo lectura"), std::string::npos) << e.Description;
    }
    // Nor does a statement the database object runs and reports itself.
    gDB->EjecutaConsultaSQL(std::string("INSERT INTO PRUEBA_ACTO (Codigo) VALUES ('D')"));
    ASSERT_GT(gDB->gCnn.Errors().Count(), 0);
    EXPECT_NE(ado::noticeOf(gDB->gCnn.Errors().Item(0)).find("solo lectura"), std::string::npos);
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(ui_.shown().size(), 1u);
}

// The database object's dialog outside an act shows the notice and logs the engine's text with it.
TEST_F(ErrorKindRunner, TheErrorDialogShowsTheNoticeAndLogsTheEnginesText)
{
    ui_.expectMessage("Ha ocurrido el Siguiente Error (" + std::to_string(ado::E_FAIL) + ") El disco donde está", mb::Abort);
    EXPECT_EQ(gDB->TratamientoErrores(deDisco(), {}, "Prueba"), mb::Abort);
    EXPECT_TRUE(ui_.allAnswered());
    const std::string log = logText();
    EXPECT_NE(log.find("El disco donde está la base de datos /d.db está lleno"), std::string::npos) << log;
    EXPECT_NE(log.find("(1105 : Could not allocate space: the database or disk is full."), std::string::npos) << log;
}

} // namespace
} // namespace kvo::test
