// The lock a server keeps for one session: each engine's own texts, how its answers read, and the
// engines that offer none.
#include "FakeServer.h"
#include "OdbcSqlite.h"
#include "data/ado/Connection.h"
#include "data/ado/EngineSession.h"
#include "data/ado/SessionLock.h"
#include "data/ado/odbc/OdbcDialect.h"
#include "data/ado/sqlite/SqliteDialect.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

// Checks a named lock that belongs to a database session. The engine's dialect writes the texts
// that take and release it, and SessionLock sends them and turns the server's result or error into
// a LockAnswer with a reason. The first test compares the texts alone; the fixture's tests play
// each engine through a fake server, which is told what to answer before each call. The last one
// uses a real SQLite connection, where no lock is offered.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

using ado::LockAnswer;
using ado::odbc::OdbcBackend;

TEST(SessionLockTexts, EachServerEngineHasItsOwnAndTheOthersNone)
{
    // An engine and a lock name with the two texts expected; empty texts mean that the engine has
    // no such lock.
    struct Case {
        OdbcBackend engine;
        std::string name, take, release;
    };
    // Both takes ask with a timeout of 0, so a held lock is answered at once instead of waited
    // for. SQL Server returns its code as a row. The Oracle block returns no row, so it raises its
    // answer as an error: 1 (timed out) becomes 20861, 0 (granted) and 4 (already owned) pass, and
    // other codes become 20862 with the code in the text. The name goes inside a literal, so the
    // quote in d'oficina must be doubled or it would end the literal early.
    const Case cases[] = {
        {OdbcBackend::SqlServer, "insertos-reserva-00000004",
         "SET NOCOUNT ON; DECLARE @r INT; EXEC @r = sp_getapplock @Resource = N'insertos-reserva-00000004', "
         "@LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 0; SELECT @r AS Resultado",
         "EXEC sp_releaseapplock @Resource = N'insertos-reserva-00000004', @LockOwner = 'Session'"},
        {OdbcBackend::SqlServer, "d'oficina",
         "SET NOCOUNT ON; DECLARE @r INT; EXEC @r = sp_getapplock @Resource = N'd''oficina', @LockMode = 'Exclusive', "
         "@LockOwner = 'Session', @LockTimeout = 0; SELECT @r AS Resultado",
         "EXEC sp_releaseapplock @Resource = N'd''oficina', @LockOwner = 'Session'"},
        {OdbcBackend::Oracle, "insertos-reserva-00000004",
         "DECLARE h VARCHAR2(128); r INTEGER; BEGIN DBMS_LOCK.ALLOCATE_UNIQUE_AUTONOMOUS('insertos-reserva-00000004', "
         "h); r := DBMS_LOCK.REQUEST(h, DBMS_LOCK.X_MODE, 0, FALSE); IF r = 1 THEN RAISE_APPLICATION_ERROR(-20861, "
         "'held'); ELSIF r NOT IN (0, 4) THEN RAISE_APPLICATION_ERROR(-20862, 'DBMS_LOCK.REQUEST: ' || r); END IF; "
         "END;",
         "DECLARE h VARCHAR2(128); r INTEGER; BEGIN DBMS_LOCK.ALLOCATE_UNIQUE_AUTONOMOUS('insertos-reserva-00000004', "
         "h); r := DBMS_LOCK.RELEASE(h); END;"},
        {OdbcBackend::Oracle, "d'oficina",
         "DECLARE h VARCHAR2(128); r INTEGER; BEGIN DBMS_LOCK.ALLOCATE_UNIQUE_AUTONOMOUS('d''oficina', h); "
         "r := DBMS_LOCK.REQUEST(h, DBMS_LOCK.X_MODE, 0, FALSE); IF r = 1 THEN RAISE_APPLICATION_ERROR(-20861, "
         "'held'); ELSIF r NOT IN (0, 4) THEN RAISE_APPLICATION_ERROR(-20862, 'DBMS_LOCK.REQUEST: ' || r); END IF; "
         "END;",
         "DECLARE h VARCHAR2(128); r INTEGER; BEGIN DBMS_LOCK.ALLOCATE_UNIQUE_AUTONOMOUS('d''oficina', h); "
         "r := DBMS_LOCK.RELEASE(h); END;"},
        {OdbcBackend::Sqlite, "insertos-reserva-00000004", "", ""},
        {OdbcBackend::Other, "insertos-reserva-00000004", "", ""},
    };
    for (const Case& c : cases) {
        const ado::odbc::OdbcDialect d(c.engine);
        EXPECT_EQ(d.sessionLockTake(c.name), c.take) << d.name();
        EXPECT_EQ(d.sessionLockRelease(c.name), c.release) << d.name();
    }
    // The embedded SQLite dialect is a class apart from the ODBC one, so it is asked separately.
    EXPECT_EQ(ado::sqlite::SqliteDialect().sessionLockTake("insertos-reserva-00000004"), "");
}

// Opens one connection to the fake server. The tests then change the server's backend without
// opening it again, and the session follows the engine set at that moment.
class SessionLockTest : public ::testing::Test {
protected:
    // What the take names the lock after, in each engine's text.
    static std::string enviado(OdbcBackend engine)
    {
        // Ends just before the quoted name, so a test can add the name and look for both together.
        // The N belongs to SQL Server's literal.
        return engine == OdbcBackend::Oracle ? "ALLOCATE_UNIQUE_AUTONOMOUS(" : "sp_getapplock @Resource = N";
    }

    void SetUp() override
    {
        // The fake must be in place before Open, or the connection would look for a real server.
        server = &test::FakeServer::install();
        cn.Open("PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=USR1;Pwd=clave;");
    }

    // Points to the fake that install() gives; the fixture does not delete it.
    test::FakeServer* server = nullptr;
    ado::Connection cn;
};

// What the server did with the take, read by its engine: granted, held by another session, a lock
// that could not be had (said, and counted as held by the caller), or none for this login.
TEST_F(SessionLockTest, TheServersAnswerIsReadByItsEngine)
{
    // The errors differ in their last field, the engine's own number, and that number decides the
    // answer. 2812 and 229 say that this login has no lock procedure to call; 6550 and 1031 say
    // the same for Oracle's package. 20861 and 20862 are the numbers raised by the block that
    // takes the Oracle lock.
    const ado::Error sinProcedimiento{ado::E_FAIL, "Could not find stored procedure 'sp_getapplock'.", "Servidor",
                                      "42000", 2812};
    const ado::Error sinPermiso{ado::E_FAIL, "The EXECUTE permission was denied on the object 'sp_getapplock'.",
                                "Servidor", "42000", 229};
    const ado::Error tomado{ado::E_FAIL, "ORA-20861: held", "Servidor", "HY000", 20861};
    const ado::Error otraRespuesta{ado::E_FAIL, "ORA-20862: DBMS_LOCK.REQUEST: 3", "Servidor", "HY000", 20862};
    const ado::Error sinPaquete{ado::E_FAIL, "ORA-06550: PLS-00201: identifier 'DBMS_LOCK' must be declared",
                                "Servidor", "HY000", 6550};
    const ado::Error sinPrivilegio{ado::E_FAIL, "ORA-01031: insufficient privileges", "Servidor", "HY000", 1031};
    // A lost connection says nothing about the lock, so on both engines it must read as Unusable,
    // not as Held or NotOffered.
    const ado::Error red = test::FakeServer::lostConnection();
    // What the server answers and how it must be read. A null error means the statement succeeds;
    // otherwise it points to one of the errors above, which live as long as the table does.
    struct Case {
        OdbcBackend engine;
        Variant cell;
        const ado::Error* error;
        LockAnswer answer;
        std::string why;
    };
    // For SQL Server 0 and 1 are both grants, the second after a wait, and only -1 means that
    // another session holds it; -3, -999 or an empty cell are Unusable, with the value in the
    // reason. An error outweighs the cell, which is why those rows carry a 1 that must be ignored.
    // For Oracle, no error is the grant. Numbers are read only by their own engine: 20861 from SQL
    // Server and 2812 from Oracle are both Unusable.
    const Case cases[] = {
        {OdbcBackend::SqlServer, Variant(0), nullptr, LockAnswer::Taken, ""},
        {OdbcBackend::SqlServer, Variant(1), nullptr, LockAnswer::Taken, ""},
        {OdbcBackend::SqlServer, Variant(-1), nullptr, LockAnswer::Held, ""},
        {OdbcBackend::SqlServer, Variant(-3), nullptr, LockAnswer::Unusable,
         "el servidor respondió -3 al pedido del bloqueo"},
        {OdbcBackend::SqlServer, Variant(-999), nullptr, LockAnswer::Unusable,
         "el servidor respondió -999 al pedido del bloqueo"},
        {OdbcBackend::SqlServer, Variant(), nullptr, LockAnswer::Unusable,
         "el servidor respondió sin resultado al pedido del bloqueo"},
        {OdbcBackend::SqlServer, Variant(1), &sinProcedimiento, LockAnswer::NotOffered, sinProcedimiento.Description},
        {OdbcBackend::SqlServer, Variant(1), &sinPermiso, LockAnswer::NotOffered, sinPermiso.Description},
        {OdbcBackend::SqlServer, Variant(1), &red, LockAnswer::Unusable, red.Description},
        {OdbcBackend::SqlServer, Variant(1), &tomado, LockAnswer::Unusable, tomado.Description},
        {OdbcBackend::Oracle, Variant(), nullptr, LockAnswer::Taken, ""},
        {OdbcBackend::Oracle, Variant(), &tomado, LockAnswer::Held, tomado.Description},
        {OdbcBackend::Oracle, Variant(), &otraRespuesta, LockAnswer::Unusable, otraRespuesta.Description},
        {OdbcBackend::Oracle, Variant(), &sinPaquete, LockAnswer::NotOffered, sinPaquete.Description},
        {OdbcBackend::Oracle, Variant(), &sinPrivilegio, LockAnswer::NotOffered, sinPrivilegio.Description},
        {OdbcBackend::Oracle, Variant(), &red, LockAnswer::Unusable, red.Description},
        {OdbcBackend::Oracle, Variant(), &sinProcedimiento, LockAnswer::Unusable, sinProcedimiento.Description},
    };
    for (const Case& c : cases) {
        server->backend = c.engine;
        server->cell = c.cell;
        // Fails just the one statement the take sends. With 0 the error left by an earlier case is
        // not used.
        server->failStatements = c.error ? 1 : 0;
        if (c.error)
            server->statementError = *c.error;
        server->statements.clear();
        // Not empty on purpose: a granted lock must clear the reason, not leave the caller's old
        // text.
        std::string why = "antes";
        const std::string trace = enviado(c.engine) + " " + c.cell.toText() + " " + (c.error ? c.error->Description : "");
        EXPECT_EQ(ado::SessionLock::take(cn.session(), "insertos-reserva-00000007", why), c.answer) << trace;
        EXPECT_EQ(why, c.why) << trace;
        // One statement for each take, so a failure is not tried again. It is an ASSERT because
        // the next check reads the first element.
        ASSERT_EQ(server->statements.size(), 1u) << trace;
        // The name must come right after the engine's own call, which also proves that the text
        // was written for the engine set in this case.
        EXPECT_NE(server->statements[0].find(enviado(c.engine) + "'insertos-reserva-00000007'"), std::string::npos)
            << server->statements[0];
    }
}

// The release goes to the server as its engine writes it; one the server refuses is passed over,
// since the server lets the lock go with the session anyway.
TEST_F(SessionLockTest, TheReleaseReachesTheServerAndARefusedOneIsPassedOver)
{
    for (OdbcBackend engine : {OdbcBackend::SqlServer, OdbcBackend::Oracle}) {
        server->backend = engine;
        server->statements.clear();
        // The release is refused each time, so the checks below cover both that it was sent and
        // that its error goes no further.
        server->failStatements = 1;
        EXPECT_NO_THROW(ado::SessionLock::release(cn.session(), "insertos-reserva-00000007"));
        // Sent once and not repeated after the refusal.
        ASSERT_EQ(server->statements.size(), 1u);
        EXPECT_NE(server->statements[0].find(engine == OdbcBackend::Oracle ? "RELEASE" : "sp_releaseapplock"),
                  std::string::npos);
        EXPECT_NE(server->statements[0].find("'insertos-reserva-00000007'"), std::string::npos);
    }
}

// A database that offers no session lock is asked nothing: neither the SQLite driver standing in
// for a server nor the embedded engine.
TEST(SessionLockOffered, NoneWhereTheEngineHasNone)
{
    // Goes through ODBC like a server would, but the engine behind it is SQLite, whose lock texts
    // are empty.
    test::OdbcSqliteDb odbc("session_lock.db");
    std::string why;
    EXPECT_EQ(ado::SessionLock::take(odbc.cn.session(), "insertos-reserva-00000007", why), LockAnswer::NotOffered);
    // The reason is the program's own, not a driver's error text, so the caller has something to
    // show even though no server refused anything.
    EXPECT_EQ(why, "la base de datos no ofrece bloqueos de sesión");
    // Releasing is harmless where nothing could be taken, so a caller need not ask first whether
    // the engine has locks.
    EXPECT_NO_THROW(ado::SessionLock::release(odbc.cn.session(), "insertos-reserva-00000007"));
}

} // namespace
} // namespace kvo
