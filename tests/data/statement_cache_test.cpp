// Which statements the session keeps prepared: those that come back soon, never at the cost of
// them a loop of texts that each carry their own values.
#include "AdoTestDb.h"
#include "data/ado/DbException.h"
#include "data/ado/sqlite/LruCache.h"
#include "data/ado/sqlite/RecentTexts.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

TEST(StatementCache, AnEntryFoundAgainByItsPlaceIsMadeMostRecentAndLostOnceAnyEntryLeft)
{
    using Cache = ado::sqlite::LruCache<int>;
    Cache::Ref none;
    std::vector<int> finalized;
    Cache cache(2, [&](int& v) { finalized.push_back(v); });
    EXPECT_EQ(cache.find(none), nullptr);
    Cache::Ref a, b;
    cache.put("a", 1, &a);
    cache.put("b", 2);
    ASSERT_NE(cache.find("b", &b), nullptr);
    ASSERT_NE(cache.find(a), nullptr);
    EXPECT_EQ(*cache.find(a), 1);
    cache.put("c", 3);   // "a" was found last by its place: "b" leaves
    EXPECT_EQ(finalized, std::vector<int>{2});
    EXPECT_NE(cache.find("a"), nullptr);
    // Once an entry has left, no place found before is trusted: it may be the one that left.
    EXPECT_EQ(cache.find(a), nullptr);
    EXPECT_EQ(cache.find(b), nullptr);

    struct Departure {
        const char* what;
        std::function<void(Cache&)> make;
    };
    const Departure departures[] = {
        {"pushed out", [](Cache& c) { c.put("z", 9); }},
        {"replaced", [](Cache& c) { c.put("a", 7); }},
        {"cleared", [](Cache& c) { c.clear(); }},
    };
    for (const Departure& d : departures) {
        Cache c(2);
        Cache::Ref ra;
        c.put("a", 1, &ra);
        c.put("b", 2);
        ASSERT_NE(c.find(ra), nullptr) << d.what;
        d.make(c);
        EXPECT_EQ(c.find(ra), nullptr) << d.what;
        if (int* v = c.find("a", &ra)) {
            EXPECT_EQ(c.find(ra), v) << d.what << ": found again by text, then by its place";
        }
    }
}

// A place kept for the last text of some kind finds its entry only for that very text, makes it
// most recent, and is lost once any entry left.
TEST(StatementCache, AnEntryFoundAgainByItsPlaceAndTextIsThatTextsOnly)
{
    using Cache = ado::sqlite::LruCache<int>;
    Cache cache(2);
    Cache::Ref uno;
    cache.put("uno", 1, &uno);
    ASSERT_NE(cache.find(uno, "uno"), nullptr);
    EXPECT_EQ(*cache.find(uno, "uno"), 1);
    for (const char* other : {"dos", "un", "unos", "UNO", ""})
        EXPECT_EQ(cache.find(uno, other), nullptr) << other;
    cache.put("dos", 2);
    ASSERT_NE(cache.find(uno, "uno"), nullptr);   // "uno" made most recent: "dos" leaves next
    cache.put("tres", 3);
    EXPECT_NE(cache.find("uno"), nullptr);
    EXPECT_EQ(cache.find("dos"), nullptr);
    EXPECT_EQ(cache.find(uno, "uno"), nullptr) << "an entry left since the place was taken";
    ASSERT_NE(cache.find("uno", &uno), nullptr);
    cache.put("uno", 7);   // replaced under its text
    EXPECT_EQ(cache.find(uno, "uno"), nullptr);
}

// Texts of one length, run in turn and kept, each give their own result: the last text of a
// length is found again only when it is the same text.
TEST(StatementCache, TextsOfOneLengthRunInTurnEachGiveTheirOwnResult)
{
    test::AdoTestDb db("statement_cache_length.db", "CREATE TABLE T (ID INT PRIMARY KEY, V INT)");
    db.cn.Execute("INSERT INTO T (ID, V) VALUES (1, 10), (2, 20), (3, 30)");
    const std::string texts[] = {"SELECT V FROM T WHERE ID = 1", "SELECT V FROM T WHERE ID = 2",
                                 "SELECT V FROM T WHERE ID = 3"};
    const std::string expected[] = {"10", "20", "30"};
    for (int round = 0; round < 4; ++round)
        for (size_t i : {0u, 1u, 0u, 2u, 2u, 1u}) {
            auto rs = db.cn.Execute(texts[i]);
            ASSERT_TRUE(rs && !rs->Eof()) << texts[i];
            EXPECT_EQ(rs->Fields(0L).Value().toText(), expected[i]) << texts[i] << ", round " << round;
        }
    // A column added drops the adapted texts: each is adapted again and still gives its own.
    db.cn.Execute("ALTER TABLE T ADD W INT");
    db.cn.Execute("UPDATE T SET V = V + 1");
    for (size_t i : {1u, 0u, 1u, 2u}) {
        auto rs = db.cn.Execute(texts[i]);
        ASSERT_TRUE(rs && !rs->Eof()) << texts[i];
        EXPECT_EQ(rs->Fields(0L).Value().toInt(), std::stoi(expected[i]) + 1) << texts[i];
    }
}

TEST(StatementCache, AStatementPushedOutOrChangedUnderItsTextRunsAgainFreshlyPrepared)
{
    test::AdoTestDb db("statement_cache_again.db", "CREATE TABLE T (ID INT PRIMARY KEY, V INT)");
    db.cn.Execute("INSERT INTO T (ID, V) VALUES (1, 10), (2, 20)");
    const std::string hot = "SELECT V AS vuelve FROM T WHERE ID = ?";
    auto valueOf = [&](long long id) {
        const Variant ids[] = {Variant(id)};
        auto rs = db.cn.Execute(hot, nullptr, -1, ids);
        return rs && !rs->Eof() ? rs->Fields(0L).Value().toText() : std::string("ninguna");
    };
    for (int i = 0; i < 3; ++i)   // kept, then found by its place
        EXPECT_EQ(valueOf(1), "10");
    EXPECT_TRUE(kept(db.cn, "vuelve"));
    for (int i = 0; i < 200; ++i)   // more statements than the cache holds, each kept
        for (int twice = 0; twice < 2; ++twice)
            db.cn.Execute("SELECT V AS otra" + std::to_string(i) + " FROM T");
    EXPECT_FALSE(kept(db.cn, "vuelve"));
    EXPECT_EQ(valueOf(2), "20");
    EXPECT_EQ(valueOf(1), "10");
    EXPECT_TRUE(kept(db.cn, "vuelve"));
    // A column added drops the adapted texts and makes SQLite prepare the statement again.
    db.cn.Execute("ALTER TABLE T ADD W INT");
    db.cn.Execute("UPDATE T SET V = 11 WHERE ID = 1");
    EXPECT_EQ(valueOf(1), "11");
    EXPECT_EQ(valueOf(3), "ninguna");
    EXPECT_EQ(valueOf(1), "11");
}

// Every statement of a kept text is prepared before any of it runs, the branch it does not take
// included: found where it was kept while nothing left the cache, prepared again once the cache
// pushed it out.
TEST(StatementCache, ATextsStatementsAreFoundWhereKeptAndPreparedAgainOncePushedOut)
{
    test::AdoTestDb db("statement_cache_text.db",
                       "CREATE TABLE T (ID INT PRIMARY KEY, V INT);\nCREATE TABLE U (ID INT PRIMARY KEY)");
    db.cn.Execute("INSERT INTO T (ID, V) VALUES (1, 10)");
    const std::string text = "IF EXISTS (SELECT * FROM T WHERE ID = ?) UPDATE T SET V = V + 1 WHERE ID = ? "
                             "ELSE INSERT INTO U (ID) VALUES (? + 7770)";
    auto run = [&](long long id) {
        const Variant ids[] = {Variant(id), Variant(id), Variant(id)};
        db.cn.Execute(text, nullptr, -1, ids);
    };
    for (int i = 0; i < 3; ++i)   // kept, then found where kept
        run(1);
    EXPECT_TRUE(kept(db.cn, "7770")) << "the branch not taken is prepared too";
    EXPECT_EQ(db.scalar("SELECT V FROM T WHERE ID = 1"), "13");
    for (int i = 0; i < 200; ++i)   // more statements than the cache holds, each kept
        for (int twice = 0; twice < 2; ++twice)
            db.cn.Execute("SELECT V AS otra" + std::to_string(i) + " FROM T");
    ASSERT_FALSE(kept(db.cn, "7770"));
    run(1);
    run(1);
    EXPECT_TRUE(kept(db.cn, "7770")) << "prepared again before the text ran, its branch not taken";
    EXPECT_EQ(db.scalar("SELECT V FROM T WHERE ID = 1"), "15");
    run(2);
    EXPECT_EQ(db.scalar("SELECT ID FROM U"), "7772");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T"), "1");
}

// A text of several statements runs each of them from where it was kept, in its order, while
// nothing left the cache: with an IF between two (the IF keeps places of its own), and with a
// table made midway (what follows is prepared when reached); and again once pushed out.
TEST(StatementCache, ATextsStatementsFoundWhereKeptEachRunTheirOwn)
{
    test::AdoTestDb db("statement_cache_places.db", "CREATE TABLE T (ID INT PRIMARY KEY, V INT)");
    db.cn.Execute("INSERT INTO T (ID, V) VALUES (1, 10), (2, 20)");
    const std::string texts[] = {
        "UPDATE T SET V = V + 1 WHERE ID = ?\nSELECT V AS plano FROM T WHERE ID = ?",
        "UPDATE T SET V = V + 1 WHERE ID = ?\nIF EXISTS (SELECT * FROM T WHERE ID = ?) UPDATE T SET V = V + 100 "
        "WHERE ID = 2\nSELECT V AS conif FROM T WHERE ID = ?",
        "UPDATE T SET V = V + 1 WHERE ID = ?\nCREATE TABLE IF NOT EXISTS W (X INT)\nSELECT V AS creada FROM T WHERE ID = ?",
    };
    for (const std::string& text : texts) {
        db.cn.Execute("UPDATE T SET V = 10 WHERE ID = 1");
        const long long second = std::stoll(db.scalar("SELECT V FROM T WHERE ID = 2"));
        const bool withIf = text.find("IF EXISTS") != std::string::npos;
        auto run = [&](int times) {
            const Variant ids[] = {Variant(1LL), Variant(1LL), Variant(1LL)};
            auto rs = db.cn.Execute(text, nullptr, -1, std::span<const Variant>(ids, withIf ? 3 : 2));
            EXPECT_TRUE(rs && !rs->Eof()) << text;
            EXPECT_EQ(rs && !rs->Eof() ? rs->Fields(0L).Value().toInt() : -1, 10 + times) << text;
            EXPECT_EQ(std::stoll(db.scalar("SELECT V FROM T WHERE ID = 2")), second + (withIf ? 100 * times : 0))
                << text;
        };
        for (int i = 1; i <= 3; ++i)   // kept, then found where kept
            run(i);
        for (int i = 0; i < 200; ++i)   // more statements than the cache holds, each kept
            for (int twice = 0; twice < 2; ++twice)
                db.cn.Execute("SELECT V AS otra" + std::to_string(i) + " FROM T");
        run(4);
        run(5);
    }
}

// A kept text of IFs, as a finalisation's batch (the test, the update and the insert of each list),
// here with two statements a branch: each statement, condition and branch found where it was kept
// runs its own text with its own values, the branch not taken skipping its values; again after the
// cache pushed them out, and after the table changed under them (a column more, before the others).
TEST(StatementCache, TheStatementsOfAKeptTextOfIfsEachRunTheirOwnWithTheirOwnValues)
{
    test::AdoTestDb db("statement_cache_ifs.db",
                       "CREATE TABLE P (L TEXT, A INT, V INT, N INT DEFAULT 0, PRIMARY KEY (L, A))");
    const std::string upsert =
        "IF EXISTS (SELECT * FROM P WHERE L = ? AND A = ?)\nBEGIN\n UPDATE P SET V = ? WHERE L = ? AND A = ?\n"
        " UPDATE P SET N = N + 1 WHERE L = ? AND A = ?\nEND\nELSE\nBEGIN\n INSERT INTO P (L, A, V) VALUES (?, ?, ? + 1000)\n"
        " UPDATE P SET N = N + 10 WHERE L = ? AND A = ?\nEND\n";
    const std::string text = "BEGIN TRANSACTION\n" + upsert + upsert + "SELECT COUNT(*) AS cuenta FROM P WHERE A = ?\n"
                             "COMMIT TRANSACTION";
    // Both lists get the article's value: updated where the row is (its count up by 1), inserted
    // where not (plus 1000, its count 10).
    auto run = [&](long long a, long long v) {
        std::vector<Variant> values;
        for (const char* l : {"L1", "L2"})
            for (const Variant& x : {Variant(l), Variant(a), Variant(v), Variant(l), Variant(a), Variant(l), Variant(a),
                                     Variant(l), Variant(a), Variant(v), Variant(l), Variant(a)})
                values.push_back(x);
        values.emplace_back(a);
        auto rs = db.cn.Execute(text, nullptr, -1, values);
        return rs && !rs->Eof() ? rs->Fields(0L).Value().toText() : std::string("ninguna");
    };
    auto rows = [&] { return test::rowsOf(db.cn, "SELECT L, A, V, N FROM P ORDER BY L, A"); };
    db.cn.Execute("INSERT INTO P (L, A, V) VALUES ('L2', 1, 5)");
    // L1 inserted and L2 updated, then both updated; both inserted, then updated.
    EXPECT_EQ(run(1, 7), "2");
    EXPECT_EQ(rows(), "L1|1|1007|10\nL2|1|7|1");
    for (int i = 0; i < 3; ++i) {   // kept, then found where kept
        EXPECT_EQ(run(1, 8 + i), "2");
        EXPECT_EQ(run(2, 20 + i), "2");
    }
    EXPECT_EQ(rows(), "L1|1|10|13\nL1|2|22|12\nL2|1|10|4\nL2|2|22|12");
    EXPECT_TRUE(kept(db.cn, "1000"));
    for (int i = 0; i < 200; ++i)   // more statements than the cache holds, each kept
        for (int twice = 0; twice < 2; ++twice)
            db.cn.Execute("SELECT V AS otra" + std::to_string(i) + " FROM P");
    EXPECT_FALSE(kept(db.cn, "1000"));
    EXPECT_EQ(run(3, 30), "2");
    EXPECT_EQ(run(3, 31), "2");
    EXPECT_EQ(run(1, 32), "2");
    EXPECT_EQ(rows(), "L1|1|32|14\nL1|2|22|12\nL1|3|31|11\nL2|1|32|5\nL2|2|22|12\nL2|3|31|11");
    // The table made again with a column before the others: every statement of the text prepared
    // again for it.
    db.cn.Execute("DROP TABLE P");
    db.cn.Execute("CREATE TABLE P (X TEXT DEFAULT 'x', L TEXT, A INT, V INT, N INT DEFAULT 0, PRIMARY KEY (L, A))");
    db.cn.Execute("INSERT INTO P (L, A, V) VALUES ('L1', 4, 1)");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run(4, 40 + i), "2");
    EXPECT_EQ(rows(), "L1|4|42|3\nL2|4|42|12");
    EXPECT_EQ(test::rowsOf(db.cn, "SELECT DISTINCT X FROM P"), "x");
}

// A kept text with an IF inside an IF's branch: the branch not taken skips the values of the inner
// IF's condition and of its statement, each counted where it was kept.
TEST(StatementCache, AKeptTextSkipsTheValuesOfAnIfInsideTheBranchNotTaken)
{
    test::AdoTestDb db("statement_cache_nested.db", "CREATE TABLE P (A INT PRIMARY KEY, V INT)");
    const std::string text =
        "IF EXISTS (SELECT * FROM P WHERE A = ?)\nBEGIN\n"
        " IF EXISTS (SELECT * FROM P WHERE A = ? AND V >= ? AND V <= ?) UPDATE P SET V = V + ? WHERE A = ?\n"
        "END\nELSE INSERT INTO P (A, V) VALUES (?, ?)\nSELECT V AS anidada FROM P WHERE A = ?";
    auto run = [&](long long a, long long v) {
        const Variant values[] = {Variant(a), Variant(a), Variant(0LL), Variant(1000LL), Variant(v),
                                  Variant(a), Variant(a), Variant(v),   Variant(a)};
        auto rs = db.cn.Execute(text, nullptr, -1, std::span<const Variant>(values));
        return rs && !rs->Eof() ? rs->Fields(0L).Value().toText() : std::string("ninguna");
    };
    for (long long a = 1; a <= 4; ++a) {   // each line inserted, then added to: the text kept after its first run
        EXPECT_EQ(run(a, 5), "5") << a;
        EXPECT_EQ(run(a, 7), "12") << a;
    }
    EXPECT_EQ(test::rowsOf(db.cn, "SELECT A, V FROM P ORDER BY A"), "1|12\n2|12\n3|12\n4|12");
}

// Whether a statement gives a row is answered by the statement kept prepared for its reading, and
// leaves it reading every row and cell as before; a text without rows answers nothing.
TEST(StatementCache, WhetherARowComesIsAskedOfTheSameStatementAndLeavesItReadingWhole)
{
    test::AdoTestDb db("statement_cache_row.db", "CREATE TABLE T (ID INT PRIMARY KEY, V INT)");
    db.cn.Execute("INSERT INTO T (ID, V) VALUES (1, 10), (2, 20), (3, 20)");
    const std::string sql = "SELECT ID, V AS fila FROM T WHERE V = ? ORDER BY ID";
    auto whole = [&](long long v) {
        const Variant vs[] = {Variant(v)};
        return db.cn.executeResult(sql, vs).cells.size();
    };
    auto hasRow = [&](long long v) {
        const Variant vs[] = {Variant(v)};
        return db.cn.hasRow(sql, vs);
    };
    struct Case {
        long long v;
        std::optional<bool> row;
        size_t cells;
    };
    for (const Case& c : {Case{20, true, 4}, Case{30, false, 0}, Case{10, true, 2}, Case{20, true, 4}}) {
        EXPECT_EQ(hasRow(c.v), c.row) << c.v;
        EXPECT_EQ(whole(c.v), c.cells) << c.v;
        EXPECT_EQ(hasRow(c.v), c.row) << c.v;
    }
    EXPECT_TRUE(kept(db.cn, "fila"));
    EXPECT_EQ(db.cn.hasRow("UPDATE T SET V = V WHERE ID = 1"), std::nullopt);
    // A text of several statements is read whole, its first result set answering.
    EXPECT_EQ(db.cn.hasRow("UPDATE T SET V = V WHERE ID = 1\nSELECT ID FROM T WHERE ID = 9"), false);
    EXPECT_EQ(db.cn.hasRow("UPDATE T SET V = V WHERE ID = 1\nSELECT ID FROM T WHERE ID = 2"), true);
    EXPECT_THROW(db.cn.hasRow("SELECT NoHay FROM T"), ado::DbException);
    EXPECT_GT(db.cn.Errors().Count(), 0);
}

} // namespace
} // namespace kvo
