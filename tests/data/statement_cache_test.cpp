// Which statements the session keeps prepared: those that come back soon, never at the cost of
// them a loop of texts that each carry their own values.
#include "AdoTestDb.h"
#include "data/ado/sqlite/RecentTexts.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// Whether a statement whose text holds `mark` is still prepared on the connection.
bool kept(ado::Connection& cn, const std::string& mark)
{
    sqlite3* h = dynamic_cast<ado::sqlite::SqliteSession&>(cn.session()).handle();
    for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
        if (std::string(sqlite3_sql(st)).find(mark) != std::string::npos)
            return true;
    return false;
}

TEST(StatementCache, AStatementBackSoonStaysPreparedThroughALoopOfTextsCarryingTheirValues)
{
    test::AdoTestDb db("statement_cache.db", "CREATE TABLE T (ID INT PRIMARY KEY, V INT)");
    db.cn.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                  "INSERT INTO T (ID, V) SELECT i, 0 FROM n");
    const std::string hot = "SELECT COUNT(*) AS frecuente FROM T";
    db.cn.Execute(hot);
    EXPECT_FALSE(kept(db.cn, "frecuente")) << "a text met once is not kept";
    db.cn.Execute(hot);
    EXPECT_TRUE(kept(db.cn, "frecuente")) << "a text back soon is kept";
    // Two turns of a loop over more lines than the cache holds, each text with its line's key:
    // every text comes back only after hundreds of others, too late for any cache to serve it.
    for (int turn = 0; turn < 2; ++turn)
        for (int id = 1; id <= 400; ++id)
            db.cn.Execute("UPDATE T SET V = V + 1 WHERE ID = " + std::to_string(id) + " AND 'linea' <> ''");
    EXPECT_FALSE(kept(db.cn, "linea"));
    EXPECT_TRUE(kept(db.cn, "frecuente")) << "the loop pushed out the statement that comes back";
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T WHERE V = 2"), "400");
}

TEST(StatementCache, ATextIsBackSoonWithinTheCachesRoomAndForgottenPastWhatIsRemembered)
{
    ado::sqlite::RecentTexts recent(3, 5);
    EXPECT_FALSE(recent.backSoon(1));
    EXPECT_TRUE(recent.backSoon(1));   // nothing between
    recent.backSoon(2);
    recent.backSoon(3);
    EXPECT_TRUE(recent.backSoon(1));   // two others between, the third meeting within three
    recent.backSoon(4);
    recent.backSoon(5);
    recent.backSoon(2);
    EXPECT_FALSE(recent.backSoon(1));   // three others met after it: past the room
    EXPECT_TRUE(recent.backSoon(1));
    recent.backSoon(10);   // a sixth text: the memory starts again, forgetting even one just met
    EXPECT_FALSE(recent.backSoon(1));
}

} // namespace
} // namespace kvo
