// The KVOERR.LOG line and its append, also from several processes at once.
#include "data/ErrorLog.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Checks how ErrorLog builds the text of a log line and how it puts that text into a file. The
// line cases are pure text comparisons; the append cases work on real files, most of them in a
// temporary folder that goes away with the test. Some cases use the log at defaultPath() in the
// user's own folder, a file they share, so they remove it before writing or linking there. The
// last case forks writers on one file and rebuilds each expected line from its own numbers, so a
// lost, cut or doubled line shows.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// Month and day differ, and month, day, hour, minute and second have one digit each, so the
// expected "03-07-2024 09:05:02" proves both the month-first order and the zero padding.
const DateTime kWhen = *DateTime::fromParts(2024, 3, 7, 9, 5, 2);

// One call of ErrorLog::line and the exact bytes it must give. The name becomes the suffix of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct LineCase {
    const char* name;
    std::string rutina;
    std::string mensaje;
    // The number of the message box button pressed: 1 OK, 2 cancel, 3 abort, 4 retry, 5 ignore, 6
    // yes, 7 no. OK has no word, so its line ends right after the colon and a blank.
    int answer;
    std::string expected;
};

class ErrorLogLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ErrorLogLineTest, IsExact)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(ErrorLog::line(kWhen, c.rutina, c.mensaje, c.answer), c.expected);
}

// An empty routine also loses its "- ", which leaves two blanks before "Mensaje". Blanks around
// the routine and the message are dropped, and a line break inside the message becomes one blank,
// so an entry stays on one line: "2627 : dup\r\n3621 : end\r\n" gives "2627 : dup 3621 : end". In
// a connection text only the value of Pwd is masked; the user name stays.
INSTANTIATE_TEST_SUITE_P(
    Lines, ErrorLogLineTest,
    testing::Values(
        LineCase{"retry", "AbrirRecordset", " Ha ocurrido el Siguiente Error (3709) x ", 4,
                 "03-07-2024 09:05:02 Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente Error (3709) x "
                 "Respondi\xc3\xb3 : Reintentar\r\n"},
        LineCase{"ignore", "R", "m", 5, "03-07-2024 09:05:02 Rutina: - R Mensaje m Respondi\xc3\xb3 : Ignorar\r\n"},
        LineCase{"abort", "R", "m", 3, "03-07-2024 09:05:02 Rutina: - R Mensaje m Respondi\xc3\xb3 : Abortar\r\n"},
        LineCase{"cancel", "R", "m", 2, "03-07-2024 09:05:02 Rutina: - R Mensaje m Respondi\xc3\xb3 : Cancelar\r\n"},
        LineCase{"yes", "R", "m", 6, "03-07-2024 09:05:02 Rutina: - R Mensaje m Respondi\xc3\xb3 : S\xc3\xad\r\n"},
        LineCase{"no", "R", "m", 7, "03-07-2024 09:05:02 Rutina: - R Mensaje m Respondi\xc3\xb3 : No\r\n"},
        LineCase{"okHasNoWord", "R", "m", 1, "03-07-2024 09:05:02 Rutina: - R Mensaje m Respondi\xc3\xb3 : \r\n"},
        LineCase{"noRoutine", "", "m", 4, "03-07-2024 09:05:02 Rutina:  Mensaje m Respondi\xc3\xb3 : Reintentar\r\n"},
        LineCase{"routineTrimmed", "  R  ", "m", 4, "03-07-2024 09:05:02 Rutina: - R Mensaje m Respondi\xc3\xb3 : Reintentar\r\n"},
        LineCase{"breaksBecomeBlanks", "R", "2627 : dup\r\n3621 : end\r\n", 1,
                 "03-07-2024 09:05:02 Rutina: - R Mensaje 2627 : dup 3621 : end Respondi\xc3\xb3 : \r\n"},
        LineCase{"passwordMasked", "R", "Login PROVIDER=SQLOLEDB;UId=u;Pwd=secreto;", 5,
                 "03-07-2024 09:05:02 Rutina: - R Mensaje Login PROVIDER=SQLOLEDB;UId=u;Pwd=****; "
                 "Respondi\xc3\xb3 : Ignorar\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Binary mode keeps "\r\n" as it was written. A file that cannot be opened gives an empty string,
// so a missing log shows up in the caller's comparison and not here.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ErrorLogAppend, AddsToTheEndAndCreatesTheFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("KVOERR.LOG").toStdString();
    EXPECT_TRUE(ErrorLog::append(path, "uno\r\n"));
    EXPECT_TRUE(ErrorLog::append(path, "dos\r\n"));
    EXPECT_EQ(readAll(path), "uno\r\ndos\r\n");
    // append creates the file but not the folders above it: with no parent folder it answers
    // false.
    EXPECT_FALSE(ErrorLog::append(dir.filePath("no/such/folder/KVOERR.LOG").toStdString(), "x\r\n"));
}

// The log tells what its user did: his alone, in his own folder, and a link planted at its name
// (towards a file of another user's choosing) is not written through.
TEST(ErrorLogAppend, TheFileIsTheUsersAloneInHisOwnFolder)
{
    const std::string path = ErrorLog::defaultPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(userFolder()));
    // Removed first, so that the mode checked below is the one append gives to a new file, not one
    // left by an earlier run.
    std::filesystem::remove(path);
    ASSERT_TRUE(ErrorLog::append(path, "uno\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner
    // alone. The folder also needs the execute bit, without which its owner could not enter it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(userFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A log file of the user's own that others could read or write is made his alone, with a line
// saying so; one that is not his own (a link, a file with another name, a folder, another user's) is left as
// it is, and the text goes to his own log after a line saying why: never into the other file, and
// never lost.
TEST(ErrorLogAppend, AnOwnFileOpenToOthersIsMadePrivateAndOneNotOwnIsLeftForTheUsersOwnLog)
{
    QTemporaryDir dir;
    const std::string own = ErrorLog::defaultPath();
    // 0644 lets others read, 0666 also lets them write. The trace prints them in decimal, as 420
    // and 438.
    for (mode_t mode : {0644, 0666}) {
        SCOPED_TRACE(mode);
        const std::string path = dir.filePath("abierto.log").toStdString();
        // Opening truncates, so the second round starts again from this one line; the temporary
        // stream closes, and so flushes, at the end of the statement.
        std::ofstream(path, std::ios::binary) << "viejo\r\n";
        // Set explicitly because the umask cuts the mode of a new file: with 022, 0666 would
        // become 0644.
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        EXPECT_TRUE(ErrorLog::append(path, "uno\r\n"));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        const std::string text = readAll(path);
        EXPECT_EQ(text.rfind("viejo\r\n", 0), 0u) << text;
        // The literal is split after \xad because the "a" that follows is a hex digit and would be
        // read as part of the escape.
        EXPECT_NE(text.find(path + " lo pod\xc3\xad" "an leer o escribir otros usuarios; ahora es solo de su due\xc3\xb1o."),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.substr(text.size() - 5), "uno\r\n");
    }

    const std::string victima = dir.filePath("victima.txt").toStdString();
    // The order matters: 0 becomes a symbolic link, 1 a hard link, 2 a folder, and 3, present only
    // for root, another user's file.
    std::vector<std::string> ajenos{dir.filePath("enlace.log").toStdString(), dir.filePath("otro_nombre.log").toStdString(),
                                    dir.filePath("carpeta.log").toStdString()};
    std::ofstream(victima) << "intacto";
    ASSERT_TRUE(std::filesystem::create_directory(ajenos[2]));
    ASSERT_EQ(::symlink(victima.c_str(), ajenos[0].c_str()), 0);
    // A hard link is a regular file with the same owner as its target, so neither type nor owner
    // gives it away.
    ASSERT_EQ(::link(victima.c_str(), ajenos[1].c_str()), 0);
    if (::geteuid() == 0) {
        // Root writes anywhere: another user's log is told by its owner alone.
        ajenos.push_back(dir.filePath("de_otro.log").toStdString());
        std::ofstream(ajenos.back()) << "de otro";
        ASSERT_EQ(::chown(ajenos.back().c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(ajenos.back().c_str(), 0666), 0);
    }
    for (const std::string& ajeno : ajenos) {
        SCOPED_TRACE(ajeno);
        // A fresh log for each round, so that the reason found below was written for this path and
        // not for the one before.
        std::filesystem::remove(own);
        EXPECT_TRUE(ErrorLog::append(ajeno, "dos\r\n"));
        const std::string text = readAll(own);
        EXPECT_NE(text.find("El registro de errores " + ajeno), std::string::npos) << text;
        EXPECT_NE(text.find("no se usa."), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - 5), "dos\r\n");
    }
    // Both links lead to this one file, so a single reading covers them.
    EXPECT_EQ(readAll(victima), "intacto");
    if (ajenos.size() > 3)
        EXPECT_EQ(readAll(ajenos[3]), "de otro");
}

// When the user's own log is itself not his own (a link put there), the text has nowhere to go:
// refused at once, the link's target untouched.
TEST(ErrorLogAppend, AnOwnLogNotHisOwnRefusesTheText)
{
    QTemporaryDir dir;
    const std::string own = ErrorLog::defaultPath();
    const std::string victima = dir.filePath("victima.txt").toStdString();
    std::ofstream(victima) << "intacto";
    // symlink fails when the name is already taken. At the end of the test, remove takes away the
    // link itself, not its target, so later cases do not find it in the user's folder.
    std::filesystem::remove(own);
    ASSERT_EQ(::symlink(victima.c_str(), own.c_str()), 0);
    EXPECT_FALSE(ErrorLog::append(own, "uno\r\n"));
    EXPECT_FALSE(ErrorLog::notice("aviso"));
    EXPECT_EQ(readAll(victima), "intacto");
    std::filesystem::remove(own);
}

TEST(ErrorLogAppend, SeveralProcessesAtOnceLoseAndInterleaveNothing)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("KVOERR.LOG").toStdString();
    constexpr int kProcesses = 8;
    constexpr int kLines = 400;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kLines; ++i) {
                // Lines of different lengths, long enough to be cut if writes could interleave.
                const std::string body(100 + (i * 37 + p * 11) % 2000, static_cast<char>('a' + p));
                // append stands before "&& ok", so the remaining lines are still written after a
                // failure.
                ok = ErrorLog::append(path, "P" + std::to_string(p) + " L" + std::to_string(i) + " " + body + "\r\n") && ok;
            }
            // _exit skips destructors and exit handlers: a normal exit could flush buffers copied
            // from the parent, and returning would let the child's QTemporaryDir delete the folder
            // still in use.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The exit status has a meaning only when the child ended normally, hence the order of the
        // two checks.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::istringstream in(readAll(path));
    std::string line;
    std::set<std::pair<int, int>> seen;
    int count = 0;
    while (std::getline(in, line, '\n')) {
        ++count;
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r') << "line " << count;
        int p = -1, i = -1;
        char rest[8] = {};
        // "%1s" takes the first letter of the body, so a result of 3 means that both numbers and
        // some body are there.
        ASSERT_EQ(std::sscanf(line.c_str(), "P%d L%d %1s", &p, &i, rest), 3) << line.substr(0, 40);
        ASSERT_TRUE(p >= 0 && p < kProcesses && i >= 0 && i < kLines);
        // The body starts after the second blank: in "P3 L17 ddd" the blanks are at 2 and 6, so it
        // is taken from 7.
        const std::string body = line.substr(line.find(' ', line.find(' ') + 1) + 1);
        // The same formula as in the writer: P1 L1 gives 100 + 48 = 148 letters "b", and lengths
        // run from 100 to 2099.
        const std::string expected(100 + (i * 37 + p * 11) % 2000, static_cast<char>('a' + p));
        ASSERT_EQ(body, expected + "\r") << "line of P" << p << " L" << i << " was cut into";
        EXPECT_TRUE(seen.insert({p, i}).second) << "P" << p << " L" << i << " twice";
    }
    // 3200 lines read and 3200 different pairs together mean that none is missing and none came
    // twice.
    EXPECT_EQ(count, kProcesses * kLines);
    EXPECT_EQ(seen.size(), static_cast<size_t>(kProcesses * kLines));
}

} // namespace
} // namespace kvo
