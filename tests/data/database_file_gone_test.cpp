// An embedded database whose file is taken from under a running program (removed, or moved aside
// with a copy moved in, as a restore does): the program stops writing, says so once, and nothing
// it is told was stored is missing from the file at the database's name.
#include "AccessFixture.h"
#include "AdoTestDb.h"
#include "data/ErrorResume.h"
#include "data/GActualizarDatoScript.h"
#include "data/ErrorLog.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "support/FileFacts.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <optional>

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
// after it went or before it went (its COMMIT refused, its work rolled back). Every write after
// it, a BEGIN too, is refused, and the user is told once, naming the file.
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

        bool toldSeen = false;
        auto refused = [&](const std::function<void()>& write) {
            try {
                write();
                ADD_FAILURE() << what << ": a write to a file no longer at its name went through";
            } catch (const ado::DbException& e) {
                EXPECT_EQ(e.error().NativeError, ado::nativeDatabaseFileGone) << what;
                // The write that met it carries the notice as told; the later ones say it themselves.
                EXPECT_EQ(e.error().told, ui.shown().size() == 1 && !toldSeen) << what;
                toldSeen = toldSeen || e.error().told;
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
            // Its BEGIN does not look at the name (one look a transaction, at its COMMIT).
            db.cn.BeginTrans();
            db.cn.Execute("INSERT INTO T (A) VALUES (3)");
            EXPECT_TRUE(ui.shown().empty()) << what;
            refused([&] { db.cn.CommitTrans(); });
            db.cn.RollbackTrans();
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

// A restore that moves the database's folder aside and puts a copy of it in its place leaves the
// open file whole under its old folder: only the name, looked at again, leads to another file.
TEST(DatabaseFileGone, AFolderMovedAsideForACopyIsNoLongerWritten)
{
    const std::string carpeta = kvo::programFile("restaurada");
    fs::remove_all(carpeta);
    fs::remove_all(carpeta + ".aparte");
    fs::create_directories(carpeta);
    test::ScriptedUi ui;
    {
        test::AdoTestDb db("restaurada/ido.db", "CREATE TABLE T (A INT)");
        db.cn.Execute("INSERT INTO T (A) VALUES (1)");
        {
            ado::Connection other;
            other.OpenForSetup(db.text());
            other.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        ui.expectMessage("ya no es el que este programa abrió");
        fs::rename(carpeta, carpeta + ".aparte");
        fs::create_directories(carpeta);
        fs::copy_file(carpeta + ".aparte/ido.db", carpeta + "/ido.db");
        try {
            db.cn.Execute("INSERT INTO T (A) VALUES (2)");
            ADD_FAILURE() << "a write to a file no longer at its name went through";
        } catch (const ado::DbException& e) {
            EXPECT_EQ(e.error().NativeError, ado::nativeDatabaseFileGone);
        }
        EXPECT_TRUE(ui.allAnswered());
        db.cn.Close();
    }
    for (const std::string& f : {carpeta + "/ido.db", carpeta + ".aparte/ido.db"}) {
        ado::Connection now;
        now.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + f + ";UId=USR1;Pwd=;");
        EXPECT_EQ(test::rowsOf(now, "SELECT A FROM T ORDER BY A"), "1") << f;
    }
    fs::remove_all(carpeta);
    fs::remove_all(carpeta + ".aparte");
}

// Each way the program writes and shows a refusal: the first write after the file went shows the
// session's notice and no box of its own; the next one shows its own error, logged as every error.
class FileGoneBoxes : public test::AccessDb, public testing::WithParamInterface<const char*> {
protected:
    static void write(const std::string& way)
    {
        const std::string sql = "UPDATE TA_USUARIOS SET NOMBRE = NOMBRE";
        if (way == "batch") {
            LoteSentencias lote;
            lote.agrega(sql);
            bool falla = false;
            long nativo = 0;
            std::string textoLote, textoError;
            GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true);
            EXPECT_TRUE(falla);
        } else {
            EXPECT_FALSE(runSteps({[&] { gDB->gCnn.Execute(sql); }}, tratamientoErrores("Paso")));
        }
    }
};

TEST_P(FileGoneBoxes, TheFirstRefusalIsTheSessionsOneBox)
{
    const std::string way = GetParam();
    fs::rename(file_, file_ + ".aparte");
    ui_.expectMessage("El archivo de la base de datos " + fs::path(file_).string() + " ya no es el que");
    write(way);
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(ui_.shown().size(), 1u);
    ui_.expectMessage("ya no es el que este programa abrió", mb::Abort);
    write(way);
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(ui_.shown().size(), 2u);
    fs::rename(file_ + ".aparte", file_);
}

INSTANTIATE_TEST_SUITE_P(Ways, FileGoneBoxes, testing::Values("batch", "steps"),
                         [](const auto& info) { return std::string(info.param); });

// The name is looked at again only a millisecond after a look last found the file there: a write
// within it goes where the last one went, as it would have had the file gone just after that one;
// the first write after it is refused and the user told. A session's first write always looks.
TEST(DatabaseFileGone, TheNameIsLookedAtAgainAMillisecondAfterTheFileWasLastSeen)
{
    using namespace std::chrono;
    static steady_clock::time_point at;
    // The tests' own clock back however the test ends.
    struct Ours {
        ado::sqlite::SqliteSession::LookClock before = ado::sqlite::SqliteSession::readLookClockWith([] { return at; });
        ~Ours() { ado::sqlite::SqliteSession::readLookClockWith(before); }
    } ours;
    const struct {
        const char* what;
        std::vector<int> writtenAt;   // in microseconds, each write finding the file in place
        std::optional<int> lastLook;  // the last of them that looked
    } cases[] = {
        {"no write before", {}, std::nullopt},
        {"one write before", {300}, 300},
        {"two writes a millisecond apart before", {300, 1300}, 1300},
        {"two writes within a millisecond before", {300, 1299}, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        at = steady_clock::time_point{} + microseconds(300);   // where a first write without one before comes
        test::ScriptedUi ui;
        test::AdoTestDb db("al_milisegundo.db", "CREATE TABLE T (A INT)");
        const std::string file = kvo::programFile("al_milisegundo.db");
        const std::string shown = "El archivo de la base de datos " + fs::canonical(file).string() + " ya no es el que";
        auto writes = [&](int value) {
            try {
                db.cn.Execute("INSERT INTO T (A) VALUES (" + std::to_string(value) + ")");
                return true;
            } catch (const ado::DbException& e) {
                EXPECT_EQ(e.error().NativeError, ado::nativeDatabaseFileGone);
                return false;
            }
        };
        std::string kept;   // what the file gets, the values written
        int value = 0;
        for (const int us : c.writtenAt) {
            at = steady_clock::time_point{} + microseconds(us);
            EXPECT_TRUE(writes(++value));
            kept += (kept.empty() ? "" : "\n") + std::to_string(value);
        }
        fs::rename(file, file + ".aparte");
        if (c.lastLook) {
            at = steady_clock::time_point{} + microseconds(*c.lastLook + 999);
            EXPECT_TRUE(writes(++value));   // where the last one went
            kept += "\n" + std::to_string(value);
            at += microseconds(1);
        }
        ui.expectMessage(shown);
        EXPECT_FALSE(writes(++value));
        EXPECT_TRUE(ui.allAnswered());
        at += microseconds(10);
        EXPECT_FALSE(writes(++value));   // from then on refused, without a look or a box
        EXPECT_EQ(ui.shown().size(), 1u);
        db.cn.Close();
        fs::rename(file + ".aparte", file);
        ado::Connection now;
        now.OpenForSetup(db.text());
        EXPECT_EQ(test::rowsOf(now, "SELECT A FROM T ORDER BY A"), kept);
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
