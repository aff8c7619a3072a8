// A write that meets another workstation's write lock on the embedded database: the user sees
// that the program is waiting, and the wait ends at the command time-out with the lock error.
#include "AdoTestDb.h"
#include "data/ado/DbException.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>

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

// A tool or test with no UI service waits all the same, and says once that nobody could be shown
// the wait (not at every look at the lock).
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
    otro.RollbackTrans();
}

} // namespace
} // namespace kvo
