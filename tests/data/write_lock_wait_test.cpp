// A write that meets another workstation's write lock on the embedded database: the user sees
// that the program is waiting, and the wait ends at the command time-out with the lock error.
#include "AdoTestDb.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/EngineSession.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <functional>

namespace kvo {
namespace {

TEST(WriteLock, AWaitOnAnotherWritersLockShowsTheWaitWindowAndEndsAtTheTimeOut)
{
    test::ScriptedUi ui;
    test::AdoTestDb db("espera.db", "CREATE TABLE T (A INT)");
    ado::Connection otro;
    otro.OpenForSetup(db.text());
    otro.BeginTrans();
    otro.Execute("INSERT INTO T (A) VALUES (1)");   // holds the write lock

    ado::Connection cn;
    cn.OpenForSetup(db.text());
    cn.setCommandTimeout(1);
    try {
        cn.Execute("INSERT INTO T (A) VALUES (2)");
        ADD_FAILURE() << "the write went through another writer's lock";
    } catch (const ado::DbException& e) {
        EXPECT_EQ(e.error().NativeError, 1222);
    }
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().front().kind, "progress");
    EXPECT_EQ(ui.shown().front().title, "Esperando la base de datos");

    // Once the other writer is done, the write goes through without any window.
    otro.CommitTrans();
    const size_t shown = ui.shown().size();
    cn.Execute("INSERT INTO T (A) VALUES (2)");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T"), "2");
    EXPECT_EQ(ui.shown().size(), shown);
}

// Cancelar on the wait is the user's own act, not a time-out: the write and the transaction
// that waited fail saying so, nothing of them is kept, and the next wait starts afresh.
TEST(WriteLock, CancelarOnTheWaitFailsTheWriteAsTheUsersCancel)
{
    test::ScriptedUi ui;
    ui.watchProgress([](const std::string& text) { return text.find("Esperando a que termine") != std::string::npos; });
    test::AdoTestDb db("espera_cancelada.db", "CREATE TABLE T (A INT)");
    ado::Connection otro;
    otro.OpenForSetup(db.text());
    otro.BeginTrans();
    otro.Execute("INSERT INTO T (A) VALUES (1)");

    ado::Connection cn;
    cn.OpenForSetup(db.text());
    cn.setCommandTimeout(0);   // no time-out: only the user ends the wait
    const std::function<void()> writes[] = {
        [&] { cn.Execute("INSERT INTO T (A) VALUES (2)"); },
        [&] { cn.BeginTrans(); },
        [&] { cn.Execute("BEGIN TRANSACTION\r\nINSERT INTO T (A) VALUES (3)\r\nCOMMIT TRANSACTION"); },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "the write went through another writer's lock";
        } catch (const ado::DbException& e) {
            EXPECT_EQ(e.error().NativeError, ado::nativeCancelledByClient);
            EXPECT_EQ(e.error().SQLState, "HY008");
            EXPECT_NE(e.error().Description.find("Se dejó de esperar a la base de datos (Cancelar)"), std::string::npos);
        }
        EXPECT_EQ(cn.session().transactionLevel(), 0);
    }
    otro.RollbackTrans();
    cn.Execute("INSERT INTO T (A) VALUES (4)");
    EXPECT_EQ(test::rowsOf(db.cn, "SELECT A FROM T"), "4");

    // A wait that is not cancelled ends at the time-out as before, not as a Cancelar.
    test::ScriptedUi sinCancelar;
    otro.BeginTrans();
    otro.Execute("INSERT INTO T (A) VALUES (5)");
    cn.setCommandTimeout(1);
    try {
        cn.Execute("INSERT INTO T (A) VALUES (6)");
        ADD_FAILURE() << "the write went through another writer's lock";
    } catch (const ado::DbException& e) {
        EXPECT_EQ(e.error().NativeError, 1222);
    }
    otro.RollbackTrans();
}

// A tool or test with no UI service waits all the same, and says once that nobody could be shown
// the wait (not at every look at the lock); a later wait with someone to show it to is shown.
TEST(WriteLock, AWaitWithoutAUiServiceSaysSoOnce)
{
    test::AdoTestDb db("espera2.db", "CREATE TABLE T (A INT)");
    ado::Connection otro;
    otro.OpenForSetup(db.text());
    otro.BeginTrans();
    otro.Execute("INSERT INTO T (A) VALUES (1)");

    ado::Connection cn;
    cn.OpenForSetup(db.text());
    cn.setCommandTimeout(1);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(cn.Execute("INSERT INTO T (A) VALUES (2)"), ado::DbException);
    const std::string said = testing::internal::GetCapturedStderr();
    size_t times = 0;
    for (size_t at = said.find("before any UI service"); at != std::string::npos;
         at = said.find("before any UI service", at + 1))
        ++times;
    EXPECT_LE(times, 1u) << said;

    // Each wait asks again: once there is someone to show it to, the next wait is shown.
    test::ScriptedUi ui;
    EXPECT_THROW(cn.Execute("INSERT INTO T (A) VALUES (3)"), ado::DbException);
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().front().kind, "progress");
    otro.RollbackTrans();
}

} // namespace
} // namespace kvo
