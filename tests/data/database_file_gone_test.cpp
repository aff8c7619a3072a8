// An embedded database whose file is taken from under a running program (removed, or moved aside
// with a copy moved in, as a restore does): the program stops writing, says so once, and nothing
// it is told was stored is missing from the file at the database's name.
#include "AdoTestDb.h"
#include "data/ErrorLog.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "support/FileFacts.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <functional>

namespace kvo {
namespace {

namespace fs = std::filesystem;

size_t times(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// What stands at the name afterwards: nothing (removed) or a copy of the file as it was.
enum class Fate { Removed, Replaced };

// Each way the file goes, under each way of writing: a statement of its own, a transaction begun
// after it went, one begun before it went (its COMMIT refused, its work rolled back). Every
// write after it is refused too, and the user is told once, naming the file.
TEST(DatabaseFileGone, NothingMoreIsWrittenAndTheUserIsToldOnce)
{
    enum class Write { Statement, TransactionAfter, TransactionAcross };
    struct Case {
        Fate fate;
        Write write;
    };
    const Case cases[] = {
        {Fate::Removed, Write::Statement},           {Fate::Replaced, Write::Statement},
        {Fate::Removed, Write::TransactionAfter},    {Fate::Replaced, Write::TransactionAfter},
        {Fate::Removed, Write::TransactionAcross},   {Fate::Replaced, Write::TransactionAcross},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.fate == Fate::Removed ? "removed" : "replaced") + " / "
            + std::to_string(static_cast<int>(c.write));
        fs::remove(ErrorLog::defaultPath());
        test::ScriptedUi ui;
        test::AdoTestDb db("ido.db", "CREATE TABLE T (A INT)");
        db.cn.Execute("INSERT INTO T (A) VALUES (1)");
        const std::string file = kvo::programFile("ido.db");
        const std::string shown = fs::canonical(file).string();
        ui.expectMessage("El archivo de la base de datos " + shown + " ya no es el que este programa abrió");

        {
            // The copy a restore brings is the file as it stood, its log written into it.
            ado::Connection other;
            other.OpenForSetup(db.text());
            other.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        if (c.write == Write::TransactionAcross) {
            db.cn.BeginTrans();
            db.cn.Execute("INSERT INTO T (A) VALUES (2)");
        }
        if (c.fate == Fate::Replaced)
            fs::copy_file(file, file + ".copia");
        fs::rename(file, file + ".aparte");
        for (const char* suffix : {"-wal", "-shm"})
            fs::remove(file + suffix);
        if (c.fate == Fate::Replaced)
            fs::rename(file + ".copia", file);

        auto refused = [&](const std::function<void()>& write) {
            try {
                write();
                ADD_FAILURE() << what << ": a write to a file no longer at its name went through";
            } catch (const ado::DbException& e) {
                EXPECT_EQ(e.error().NativeError, ado::nativeDatabaseFileGone) << what;
                EXPECT_NE(e.error().Description.find(shown), std::string::npos) << what;
            }
        };
        // Reads are not looked at (the name is looked at once per write, never per read).
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T"), c.write == Write::TransactionAcross ? "2" : "1") << what;
        EXPECT_TRUE(ui.shown().empty()) << what;
        switch (c.write) {
        case Write::Statement:
            refused([&] { db.cn.Execute("INSERT INTO T (A) VALUES (3)"); });
            break;
        case Write::TransactionAfter:
            refused([&] { db.cn.BeginTrans(); });
            break;
        case Write::TransactionAcross:
            refused([&] { db.cn.CommitTrans(); });
            db.cn.RollbackTrans();
            break;
        }
        // From then on every write is refused, without another box.
        refused([&] { db.cn.Execute("UPDATE T SET A = 9"); });
        refused([&] { db.cn.BeginTrans(); });
        EXPECT_TRUE(ui.allAnswered()) << what;
        EXPECT_EQ(times(test::fileText(ErrorLog::defaultPath()), "ya no es el que este programa abrió"), 1u) << what;
        db.cn.Close();

        // The file at the name holds what it held; the one moved aside got nothing more either.
        if (c.fate == Fate::Replaced) {
            ado::Connection now;
            now.OpenForSetup(db.text());
            EXPECT_EQ(test::rowsOf(now, "SELECT A FROM T ORDER BY A"), "1") << what;
        } else {
            EXPECT_FALSE(fs::exists(file)) << what;
        }
        fs::rename(file + ".aparte", file);
        ado::Connection aside;
        aside.OpenForSetup(db.text());
        EXPECT_EQ(test::rowsOf(aside, "SELECT A FROM T ORDER BY A"), "1") << what;
    }
}

// A file left where it was is written as always, and nobody is told anything.
TEST(DatabaseFileGone, AFileInPlaceIsWrittenWithoutAWord)
{
    test::ScriptedUi ui;
    test::AdoTestDb db("en_su_lugar.db", "CREATE TABLE T (A INT)");
    db.cn.Execute("INSERT INTO T (A) VALUES (1)");
    db.cn.BeginTrans();
    db.cn.Execute("INSERT INTO T (A) VALUES (2)");
    db.cn.CommitTrans();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T"), "2");
    EXPECT_TRUE(ui.shown().empty());
}

} // namespace
} // namespace kvo
