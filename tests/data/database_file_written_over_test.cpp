// The database file written over where it stands (a backup copied over it, the file emptied), or
// taken away while a write waits for another workstation's lock: the program refuses the write,
// says so once, and puts nothing of its own log into the file afterwards. SQLite's own writes into
// the file (the checkpoints of any connection) are never taken for one of these.
#include "AdoTestDb.h"
#include "data/ErrorLog.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "support/FileFacts.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The looks at the file read a clock of the test's own, which stands still unless a test moves
// it: a look a wait came after must not count for the write after the wait whatever the clock says.
steady_clock::time_point relojDeLaMirada = steady_clock::time_point{} + seconds(1);

struct RelojPropio {
    ado::sqlite::SqliteSession::LookClock antes =
        ado::sqlite::SqliteSession::readLookClockWith([] { return relojDeLaMirada; });
    ~RelojPropio() { ado::sqlite::SqliteSession::readLookClockWith(antes); }
};

// `bytes` written into the file where it stands, as `cp` over it does, its time of change a few
// seconds on (a copy made by hand never comes within the same tick as the program's last write).
void escribeEncima(const std::string& file, const std::string& bytes)
{
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    struct stat ahora {};
    ASSERT_EQ(::stat(file.c_str(), &ahora), 0);
    ASSERT_EQ(ahora.st_ino, st.st_ino);   // the same file, written over
    const timespec tiempos[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 5, st.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), tiempos, 0), 0);
}

void checkpoint(const test::AdoTestDb& db)
{
    ado::Connection otra;
    otra.OpenForSetup(db.text());
    otra.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

enum class Destino { CopiaEncima, Vaciado, Reemplazado };

const char* nombreDe(Destino d)
{
    return d == Destino::CopiaEncima ? "copy over it" : d == Destino::Vaciado ? "emptied" : "moved aside, copy in";
}

// What a restore does to the file, `copia` being a copy of it taken earlier.
void aplica(Destino d, const std::string& file, const std::string& copia)
{
    switch (d) {
    case Destino::CopiaEncima:
        escribeEncima(file, copia);
        break;
    case Destino::Vaciado:
        ASSERT_EQ(::truncate(file.c_str(), 0), 0);
        break;
    case Destino::Reemplazado:
        fs::rename(file, file + ".aparte");
        for (const char* suffix : {"-wal", "-shm"})
            fs::rename(file + suffix, file + ".aparte" + suffix);
        std::ofstream(file, std::ios::binary) << copia;
        break;
    }
}

// A copy put over the file, or the file emptied, under the running program: the next write is
// refused and the user told once, a statement of its own or a transaction's COMMIT; the writes
// after it are refused without another box; and the program's log goes no more into the file,
// not even as it closes (the file holds what the restore put there).
TEST(DatabaseFileWrittenOver, IsRefusedAsAFileTakenAwayAndToldOnce)
{
    RelojPropio reloj;
    for (Destino destino : {Destino::CopiaEncima, Destino::Vaciado})
        for (bool transaccion : {false, true}) {
            SCOPED_TRACE(std::string(nombreDe(destino)) + (transaccion ? ", a transaction" : ", a statement"));
            fs::remove(ErrorLog::defaultPath());
            test::ScriptedUi ui;
            test::AdoTestDb db("encima.db", "CREATE TABLE T (A INT)");
            const std::string file = kvo::programFile("encima.db");
            db.cn.Execute("INSERT INTO T (A) VALUES (1)");
            checkpoint(db);
            const std::string copia = test::fileText(file);   // the backup: the file as it stood
            relojDeLaMirada += milliseconds(5);
            // After the backup, in the log only, written the way the test writes (it begins the log anew).
            if (transaccion)
                db.cn.BeginTrans();
            db.cn.Execute("INSERT INTO T (A) VALUES (2)");
            if (transaccion)
                db.cn.CommitTrans();
            relojDeLaMirada += milliseconds(5);
            aplica(destino, file, copia);
            const std::string restaurado = test::fileText(file);

            auto rechazada = [&](const std::function<void()>& escritura, bool avisa) {
                try {
                    escritura();
                    ADD_FAILURE() << "a write into a file written over went through";
                } catch (const ado::DbException& e) {
                    EXPECT_EQ(e.error().NativeError, ado::nativeDatabaseFileGone);
                    EXPECT_EQ(e.error().told, avisa);
                    EXPECT_NE(e.error().Description.find(fs::canonical(file).string()), std::string::npos);
                }
            };
            ui.expectMessage("ya no es el que este programa abrió");
            if (transaccion) {
                db.cn.BeginTrans();
                db.cn.Execute("INSERT INTO T (A) VALUES (3)");
                rechazada([&] { db.cn.CommitTrans(); }, true);
                db.cn.RollbackTrans();
            } else {
                rechazada([&] { db.cn.Execute("INSERT INTO T (A) VALUES (3)"); }, true);
            }
            EXPECT_TRUE(ui.allAnswered());
            relojDeLaMirada += milliseconds(5);
            rechazada([&] { db.cn.Execute("UPDATE T SET A = 9"); }, false);
            EXPECT_EQ(ui.shown().size(), 1u);
            db.cn.Close();
            EXPECT_TRUE(test::fileText(file) == restaurado) << "the file written over was written into";
            EXPECT_NE(test::fileText(ErrorLog::defaultPath()).find("ya no es el que este programa abrió"), std::string::npos);
        }
}

// A write that waits for another workstation's lock, the file replaced during the wait (moved
// aside with its log and a copy moved in, or a copy put over it): the look is made once the lock
// is had, whatever a look before the wait found, so the write is refused and the user told once;
// a statement of its own, a transaction whose BEGIN waited, a text with its own transaction.
TEST(DatabaseFileWrittenOver, AWriteThatWaitedLooksOnceItHasTheLock)
{
    RelojPropio reloj;
    enum class Escritura { Sentencia, Transaccion, TextoConTransaccion };
    for (Destino destino : {Destino::Reemplazado, Destino::CopiaEncima})
        for (Escritura escritura : {Escritura::Sentencia, Escritura::Transaccion, Escritura::TextoConTransaccion}) {
            SCOPED_TRACE(std::string(nombreDe(destino)) + " / " + std::to_string(static_cast<int>(escritura)));
            test::ScriptedUi ui;
            test::AdoTestDb db("durante_la_espera.db", "CREATE TABLE T (A INT)");
            const std::string file = kvo::programFile("durante_la_espera.db");
            checkpoint(db);
            const std::string copia = test::fileText(file);
            db.cn.Execute("INSERT INTO T (A) VALUES (1)");   // a look that found the file in place
            ado::Connection otra;
            otra.OpenForSetup(db.text());
            otra.BeginTrans();
            otra.Execute("INSERT INTO T (A) VALUES (50)");   // holds the write lock
            bool hecho = false;
            ui.watchProgress([&](const std::string& texto) {
                if (!hecho && texto.find("Esperando a que termine") != std::string::npos) {
                    hecho = true;
                    aplica(destino, file, copia);
                    otra.RollbackTrans();
                }
                return false;
            });
            ui.expectMessage("ya no es el que este programa abrió");
            try {
                switch (escritura) {
                case Escritura::Sentencia:
                    db.cn.Execute("INSERT INTO T (A) VALUES (2)");
                    break;
                case Escritura::Transaccion:
                    db.cn.BeginTrans();
                    db.cn.Execute("INSERT INTO T (A) VALUES (2)");
                    db.cn.CommitTrans();
                    break;
                case Escritura::TextoConTransaccion:
                    db.cn.Execute("BEGIN TRANSACTION\r\nINSERT INTO T (A) VALUES (2)\r\nCOMMIT TRANSACTION");
                    break;
                }
                ADD_FAILURE() << "a write that waited went into a file no longer at its name";
            } catch (const ado::DbException& e) {
                EXPECT_EQ(e.error().NativeError, ado::nativeDatabaseFileGone);
            }
            EXPECT_TRUE(hecho);
            EXPECT_TRUE(ui.allAnswered());
            if (db.cn.session().transactionLevel() > 0)
                db.cn.RollbackTrans();
            otra.Close();
            db.cn.Close();
            // Neither file got the value: the one at the name holds the copy, the one moved aside its 1.
            EXPECT_TRUE(test::fileText(file) == copia) << "the file at the name was written into";
            if (destino == Destino::Reemplazado) {
                for (const char* suffix : {"", "-wal", "-shm"}) {
                    fs::remove(file + suffix);
                    fs::rename(file + ".aparte" + suffix, file + suffix);
                }
                ado::Connection aparte;
                aparte.OpenForSetup(db.text());
                EXPECT_EQ(test::rowsOf(aparte, "SELECT A FROM T ORDER BY A"), "1");
            }
        }
}

// SQLite writes into the file only at checkpoints, made by any connection at any moment (its
// own after a commit, another program's, one forced by hand): a seeded run of writes by this
// session and by others, checkpoints of every kind and connections closing, the look's clock
// moving on or not, never has a write refused, and every value written is in the file.
TEST(DatabaseFileWrittenOver, CheckpointsOfAnyConnectionAreNeverTakenForACopy)
{
    RelojPropio reloj;
    test::ScriptedUi ui;
    test::AdoTestDb db("puntos_de_control.db", "CREATE TABLE T (A INT)");
    ado::Connection otra;
    otra.OpenForSetup(db.text());
    std::mt19937 azar(94);
    long escritos = 0;
    const char* modos[] = {"PASSIVE", "FULL", "RESTART", "TRUNCATE"};
    for (int paso = 0; paso < 400; ++paso) {
        const int que = static_cast<int>(azar() % 8);
        SCOPED_TRACE("step " + std::to_string(paso) + " does " + std::to_string(que));
        switch (que) {
        case 0:
        case 1:
            db.cn.Execute("INSERT INTO T (A) VALUES (" + std::to_string(paso) + ")");
            ++escritos;
            break;
        case 2:
            db.cn.BeginTrans();
            for (int i = 0; i < 30; ++i)   // pages enough for the automatic checkpoint now and then
                db.cn.Execute("INSERT INTO T (A) VALUES (" + std::to_string(paso) + ")");
            db.cn.CommitTrans();
            escritos += 30;
            break;
        case 3:
            otra.Execute("INSERT INTO T (A) VALUES (" + std::to_string(paso) + ")");
            ++escritos;
            break;
        case 4:
            otra.Execute(std::string("PRAGMA wal_checkpoint(") + modos[azar() % 4] + ")");
            break;
        case 5: {
            ado::Connection de_paso;   // a program that starts, writes and ends
            de_paso.OpenForSetup(db.text());
            de_paso.Execute("INSERT INTO T (A) VALUES (" + std::to_string(paso) + ")");
            ++escritos;
            de_paso.Close();
            break;
        }
        case 6:
            relojDeLaMirada += microseconds(azar() % 3000);
            break;
        case 7:
            relojDeLaMirada += milliseconds(1);
            db.cn.Execute("UPDATE T SET A = A WHERE A = " + std::to_string(paso - 1));
            break;
        }
        ASSERT_TRUE(ui.shown().empty());
    }
    otra.Close();
    db.cn.Close();
    ado::Connection ahora;
    ahora.OpenForSetup(db.text());
    EXPECT_EQ(test::rowsOf(ahora, "SELECT COUNT(*) FROM T"), std::to_string(escritos));
}

} // namespace
} // namespace kvo
