// A live lock is held by one holder at a time among every program of the database, is free again
// once its holder lets it go or ends, and lives in one file beside the database that the
// installation's group shares; where that file cannot be had, nobody can be told to hold it.
#include "platform/LiveLock.h"
#include "support/WithoutQt.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

namespace fs = std::filesystem;

class LiveLockTest : public testing::Test {
protected:
    QTemporaryDir folder_;
    std::string database() const { return folder_.path().toStdString() + "/ventas.db"; }
    std::string lockFile() const { return LiveLock::lockFileOf(database()); }
    LiveLock::Result take(int64_t number, std::optional<LiveLock>& lock)
    {
        std::string why;
        return LiveLock::tryTake(lockFile(), number, lock, why);
    }
};

TEST_F(LiveLockTest, OneHolderAtATimeInOneSharedFile)
{
    EXPECT_EQ(lockFile(), database() + ".reservas");
    const mode_t before = ::umask(022);   // a user's usual umask takes the group's writing away
    std::optional<LiveLock> first, second;
    ASSERT_EQ(take(4, first), LiveLock::Result::Taken);
    ::umask(before);
    struct stat st {};
    ASSERT_EQ(::lstat(lockFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u) << "read and written by the installation's group, as the database";
    EXPECT_EQ(take(4, second), LiveLock::Result::Held);
    EXPECT_FALSE(second);
    EXPECT_EQ(take(5, second), LiveLock::Result::Taken) << "another number";
    EXPECT_EQ(take(3, second), LiveLock::Result::Taken) << "a number beside a held one";
    second.reset();

    // Moved, it is still one holder; released, it is free again and the file stays.
    std::optional<LiveLock> moved(std::move(*first));
    first.reset();
    EXPECT_EQ(take(4, second), LiveLock::Result::Held);
    moved.reset();
    EXPECT_EQ(take(4, second), LiveLock::Result::Taken);
    second.reset();
    EXPECT_TRUE(fs::exists(lockFile()));
}

// Another process holds it while it runs, and the system frees it when that process is killed.
TEST_F(LiveLockTest, AnotherProcessHoldsItUntilItEndsHoweverItEnds)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        std::optional<LiveLock> lock;
        const char taken = take(7, lock) == LiveLock::Result::Taken ? 'S' : 'N';
        (void)!::write(ready[1], &taken, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(taken, 'S');
    std::optional<LiveLock> lock;
    EXPECT_EQ(take(7, lock), LiveLock::Result::Held);
    ::kill(other, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_EQ(take(7, lock), LiveLock::Result::Taken);
}

// What stands at the lock file's name is used only when it is a plain file under one name, never
// followed through a link; else no lock can be taken, and the reason says why.
TEST_F(LiveLockTest, NoLockWhereTheFileCannotBeMadeOrIsNotAPlainFileOfItsOwn)
{
    const fs::path elsewhere = fs::path(folder_.path().toStdString()) / "otro";
    { std::ofstream(elsewhere).flush(); }
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why;
    };
    const Case cases[] = {
        {"a symbolic link", [&] { fs::create_symlink(elsewhere, lockFile()); }, "es un enlace"},
        {"a hard link", [&] { fs::create_hard_link(elsewhere, lockFile()); }, "tiene 2 nombres en el disco"},
        {"a folder", [&] { fs::create_directory(lockFile()); }, "no es un archivo común"},
        {"a pipe", [&] { ::mkfifo(lockFile().c_str(), 0660); }, "no es un archivo común"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        std::optional<LiveLock> lock;
        std::string why;
        EXPECT_EQ(LiveLock::tryTake(lockFile(), 4, lock, why), LiveLock::Result::Unavailable);
        EXPECT_FALSE(lock);
        EXPECT_EQ(why, c.why);
        fs::remove(lockFile());
    }
    EXPECT_EQ(fs::file_size(elsewhere), 0u);

    // A folder where the file cannot be made.
    std::optional<LiveLock> lock;
    std::string why;
    EXPECT_EQ(LiveLock::tryTake(folder_.path().toStdString() + "/falta/ventas.db.reservas", 4, lock, why),
              LiveLock::Result::Unavailable);
    EXPECT_FALSE(why.empty());
}

// A number below the first has no byte of the file to lock: nothing is made and the reason says
// so; the first and the last numbers are locks like any other.
TEST_F(LiveLockTest, ANumberOutOfRangeIsNoLockAndSaysSo)
{
    struct Case {
        int64_t number;
        LiveLock::Result result;
        const char* why;
    };
    const Case cases[] = {
        {-1, LiveLock::Result::Unavailable, "número fuera de rango"},
        {std::numeric_limits<int64_t>::min(), LiveLock::Result::Unavailable, "número fuera de rango"},
        {0, LiveLock::Result::Taken, ""},
        {std::numeric_limits<int64_t>::max(), LiveLock::Result::Taken, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::optional<LiveLock> lock;
        std::string why;
        EXPECT_EQ(LiveLock::tryTake(lockFile(), c.number, lock, why), c.result);
        EXPECT_EQ(lock.has_value(), c.result == LiveLock::Result::Taken);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(fs::exists(lockFile()), c.result == LiveLock::Result::Taken) << "nothing made for no lock";
        // The last number's note would lie past what a file holds: it has none.
        if (lock)
            EXPECT_EQ(lock->note("PC01|VENTAS1|57"), c.number == 0);
        lock.reset();
        fs::remove(lockFile());
    }
}

// The system refuses the lock for a reason other than a live holder (its lock table is full, a
// file system without locks): no lock, and the reason is the system's. EACCES, which POSIX allows
// for a lock another holds, and EAGAIN are a holder. A process of its own whose lock calls the
// kernel answers so.
TEST_F(LiveLockTest, ALockTheSystemRefusesIsNoLockAndSaysWhy)
{
    struct Case {
        int error;
        std::string said;
    };
    const Case cases[] = {
        {ENOLCK, std::string("U") + std::strerror(ENOLCK)},
        {EACCES, "H"},
        {EAGAIN, "H"},
    };
    for (const Case& c : cases) {
        int answer[2];
        ASSERT_EQ(::pipe(answer), 0);
        const pid_t other = ::fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            sock_filter filter[] = {
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fcntl, 0, 3),
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLK, 0, 1),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(c.error) & SECCOMP_RET_DATA)),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            };
            sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
            if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
                || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
                ::_exit(2);
            std::optional<LiveLock> lock;
            std::string why;
            const LiveLock::Result r = LiveLock::tryTake(lockFile(), 4, lock, why);
            const std::string said = (lock                                 ? "T"
                                      : r == LiveLock::Result::Unavailable ? "U"
                                      : r == LiveLock::Result::Held        ? "H"
                                                                           : "?")
                + why;
            (void)!::write(answer[1], said.data(), said.size());
            ::_exit(0);
        }
        ::close(answer[1]);
        std::string said;
        char buffer[256];
        for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<size_t>(n));
        ::close(answer[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(other, &status, 0), other);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the system's refusal could not be set up";
        EXPECT_EQ(said, c.said) << std::strerror(c.error);
        std::optional<LiveLock> lock;
        EXPECT_EQ(take(4, lock), LiveLock::Result::Taken) << "the file stays usable";
    }
}

// Programs of two OS users of the installation's group (folder 2770, as docs/settings-and-files.md
// sets it) see each other's locks, whatever their umask; a user outside the group can take none. Run as root,
// which starts each program as a user of its own; elsewhere it is skipped.
TEST_F(LiveLockTest, TwoOsUsersOfTheGroupSeeEachOthersLocksAndAnOutsiderNone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run processes as other users (CI runs as root)";
    constexpr gid_t kGrupo = 54320;
    constexpr uid_t kUno = 54321, kDos = 54322, kAjeno = 54323;
    // In the system's temporary folder, which every user reaches (this run's own may be closed).
    char plantilla[] = "/tmp/kvo-instalacion-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla), nullptr);
    struct Borra {
        std::string folder;
        ~Borra() { fs::remove_all(folder); }
    } borra{plantilla};
    const std::string lockFile = LiveLock::lockFileOf(std::string(plantilla) + "/ventas.db");
    ASSERT_EQ(::chown(plantilla, 0, kGrupo), 0);
    ASSERT_EQ(::chmod(plantilla, 02770), 0);

    // A program of `uid`: takes `number` when told and answers with the result's letter (T, H, U);
    // keeps what it took until it is killed.
    struct Programa {
        pid_t pid = -1;
        int orden[2] = {-1, -1}, respuesta[2] = {-1, -1};
        Programa(const std::string& file, uid_t uid, gid_t gid)
        {
            if (::pipe(orden) != 0 || ::pipe(respuesta) != 0)
                return;
            pid = ::fork();
            if (pid != 0)
                return;
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(1);
            ::umask(022);
            std::vector<LiveLock> kept;
            int64_t number = 0;
            while (::read(orden[0], &number, sizeof number) == sizeof number) {
                std::optional<LiveLock> lock;
                std::string why;
                const LiveLock::Result r = LiveLock::tryTake(file, number, lock, why);
                if (lock)
                    kept.push_back(std::move(*lock));
                const char c = r == LiveLock::Result::Taken ? 'T' : r == LiveLock::Result::Held ? 'H' : 'U';
                (void)!::write(respuesta[1], &c, 1);
            }
            ::_exit(0);
        }
        char take(int64_t number)
        {
            char c = 0;
            if (::write(orden[1], &number, sizeof number) != sizeof number || ::read(respuesta[0], &c, 1) != 1)
                return 0;
            return c;
        }
        ~Programa()
        {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
            for (int fd : {orden[0], orden[1], respuesta[0], respuesta[1]})
                ::close(fd);
        }
    };
    {
        Programa uno(lockFile, kUno, kGrupo), dos(lockFile, kDos, kGrupo), ajeno(lockFile, kAjeno, kAjeno);
        EXPECT_EQ(uno.take(4), 'T') << "the first program makes the file";
        struct stat st {};
        ASSERT_EQ(::lstat(lockFile.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kUno);
        EXPECT_EQ(st.st_gid, kGrupo);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(dos.take(4), 'H') << "another user's program sees it held";
        EXPECT_EQ(dos.take(5), 'T');
        EXPECT_EQ(uno.take(5), 'H');
        EXPECT_EQ(ajeno.take(6), 'U') << "outside the group: no lock, nobody told it is free";
    }
    // Both ended: nothing is held any more.
    std::optional<LiveLock> lock;
    std::string why;
    EXPECT_EQ(LiveLock::tryTake(lockFile, 4, lock, why), LiveLock::Result::Taken);
    lock.reset();
    EXPECT_EQ(LiveLock::tryTake(lockFile, 5, lock, why), LiveLock::Result::Taken);
}

// A holder given another holder's lock lets its own go, and holds the one given until it goes.
TEST_F(LiveLockTest, AHolderGivenAnotherLockLetsItsOwnGo)
{
    std::optional<LiveLock> own, given, probe;
    ASSERT_EQ(take(1, own), LiveLock::Result::Taken);
    ASSERT_EQ(take(2, given), LiveLock::Result::Taken);
    *own = std::move(*given);
    given.reset();
    EXPECT_EQ(take(1, probe), LiveLock::Result::Taken) << "its own lock is free";
    probe.reset();
    EXPECT_EQ(take(2, probe), LiveLock::Result::Held) << "the one given is held";
    own.reset();
    EXPECT_EQ(take(2, probe), LiveLock::Result::Taken);
}

// A holder's note says who took the number in which file: read by the next holder of the number
// in that very file it names him, and in a file that replaced it (removed and made again, an empty
// one put in its place, a copy moved over it) it names nobody.
TEST_F(LiveLockTest, ANoteNamesItsHolderOnlyInTheFileItWasWrittenIn)
{
    struct Case {
        const char* what;
        std::function<void()> afterwards;
        const char* reader;
        bool named;
    };
    const std::string file = lockFile();
    const Case cases[] = {
        {"the same file", [] {}, "PC01|VENTAS1|57", true},
        {"another holder's name", [] {}, "PC01|VENTAS1|58", false},
        {"removed and made again", [&] { fs::remove(file); }, "PC01|VENTAS1|57", false},
        {"an empty file in its place",
         [&] {
             fs::remove(file);
             std::ofstream(file).flush();
         },
         "PC01|VENTAS1|57", false},
        {"its copy moved over it",
         [&] {
             fs::copy_file(file, file + ".copia");
             fs::rename(file + ".copia", file);
         },
         "PC01|VENTAS1|57", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        std::optional<LiveLock> holder, next;
        ASSERT_EQ(take(9, holder), LiveLock::Result::Taken);
        EXPECT_FALSE(holder->notedFor("PC01|VENTAS1|57")) << "a fresh file names nobody";
        ASSERT_TRUE(holder->note("PC01|VENTAS1|57"));
        EXPECT_TRUE(holder->notedFor("PC01|VENTAS1|57"));
        c.afterwards();
        holder.reset();
        ASSERT_EQ(take(9, next), LiveLock::Result::Taken);
        EXPECT_EQ(next->notedFor(c.reader), c.named);
        std::optional<LiveLock> beside;
        ASSERT_EQ(take(10, beside), LiveLock::Result::Taken);
        EXPECT_FALSE(beside->notedFor("PC01|VENTAS1|57")) << "the note is the number's alone";
        ASSERT_TRUE(beside->note("PC02|COMPRAS1|60"));
        EXPECT_EQ(next->notedFor(c.reader), c.named) << "a neighbour's note leaves it as it was";
    }
}

} // namespace
} // namespace kvo
