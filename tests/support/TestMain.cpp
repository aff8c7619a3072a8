// main() of every test program: a program, user and temporary folder of its own, the regional
// settings taken from the environment and LC_NUMERIC kept at "C" as in the program, the clock fixed at
// the tests' moment, and an offscreen QApplication unless every test to run needs none. A test that
// needs fixed settings sets them itself (LocaleScope).
// --kvo_test_file=NAME runs the tests of the source file NAME only (ctest runs each file apart).
#include "platform/Locale.h"
#include "support/FixedClock.h"
#include "support/ProcessArguments.h"
#include "support/WithoutQt.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kvo::test {

static std::set<std::string>& filesWithoutQt()
{
    static std::set<std::string> files;
    return files;
}

bool testsWithoutQt(const char* file)
{
    filesWithoutQt().insert(file);
    return true;
}

static std::vector<char*>& arguments()
{
    static std::vector<char*> args;
    return args;
}

const std::vector<char*>& processArguments()
{
    return arguments();
}

} // namespace kvo::test

namespace {

std::string_view baseName(std::string_view path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Takes --kvo_test_file=NAME out of the arguments; empty when absent.
std::string takeFileArgument(int& argc, char** argv)
{
    static constexpr std::string_view flag = "--kvo_test_file=";
    std::string file;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).substr(0, flag.size()) == flag)
            file = argv[i] + flag.size();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return file;
}

struct Selection {
    bool found = false;       // the file has tests in this program
    bool needsQt = false;
    std::string filter;       // gtest filter naming the file's tests
};

// The tests of `file` (all of them when empty), and whether any of them needs Qt.
Selection select(const std::string& file)
{
    Selection s;
    const auto& withoutQt = kvo::test::filesWithoutQt();
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            if (!file.empty() && baseName(test.file()) != file)
                continue;
            s.found = true;
            s.needsQt = s.needsQt || !withoutQt.count(test.file());
            if (!s.filter.empty())
                s.filter += ':';
            s.filter += std::string(suite.name()) + '.' + test.name();
        }
    }
    return s;
}

// After each test, the regional settings are the environment's again: a test that changes them
// puts them back (LocaleScope), or every later test of the program runs under its settings instead
// of the user's.
class LocaleKept : public testing::EmptyTestEventListener {
public:
    explicit LocaleKept(kvo::LocaleSettings environment) : environment_(std::move(environment)) {}

    void OnTestEnd(const testing::TestInfo& test) override
    {
        const kvo::LocaleSettings& now = kvo::locale();
        if (now.decimalSeparator == environment_.decimalSeparator && now.groupSeparator == environment_.groupSeparator
            && now.currencyDigits == environment_.currencyDigits && now.shortDateFormat == environment_.shortDateFormat)
            return;
        ADD_FAILURE() << test.test_suite_name() << '.' << test.name()
                      << " left regional settings of its own in force; they are put back";
        kvo::setLocale(environment_);
    }

private:
    kvo::LocaleSettings environment_;
};

// The folder of the test program's files: in memory when the system has a memory disk with room
// and no temporary folder is named. Their databases sync on each commit, and the command that lists
// a database file's names searches the whole disk holding it.
QString ownFolderTemplate()
{
    static constexpr const char* memory = "/dev/shm";
    struct statvfs disk {};
    if (std::getenv("TMPDIR") || ::access(memory, W_OK | X_OK) != 0 || ::statvfs(memory, &disk) != 0
        || static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < (1ULL << 30))
        return {};
    return QString::fromLatin1(memory) + QStringLiteral("/kvo-pruebas-XXXXXX");
}

} // namespace

int main(int argc, char** argv)
{
    kvo::test::arguments().assign(argv, argv + argc);
    testing::InitGoogleTest(&argc, argv);
    const std::string file = takeFileArgument(argc, argv);
    const Selection selection = select(file);
    if (!file.empty()) {
        if (!selection.found) {
            std::fprintf(stderr, "no tests of %s in this program\n", file.c_str());
            return 2;
        }
        GTEST_FLAG_SET(filter, selection.filter);
    }

    std::optional<QApplication> app;
    if (selection.needsQt) {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        app.emplace(argc, argv);
    }
    // QApplication takes the environment's locale; numbers written by the code stay with a point.
    std::setlocale(LC_NUMERIC, "C");
    // The readers of typed numbers and dates work under the environment's settings, as at start-up.
    kvo::setLocale(kvo::systemLocale());
    testing::UnitTest::GetInstance()->listeners().Append(new LocaleKept(kvo::locale()));

    kvo::DateTime::fixNow(kvo::test::testNow());

    // Whatever a test program writes stays in a folder of its own, removed when it ends: the program
    // folder (unless one is given), the user's own folder (error log, key) and the temporary folder
    // (the run folders of reports and workbooks).
    std::optional<QTemporaryDir> ownDir;
    if (const QString inMemory = ownFolderTemplate(); inMemory.isEmpty())
        ownDir.emplace();
    else
        ownDir.emplace(inMemory);
    QTemporaryDir& own = *ownDir;
    if (!own.isValid()) {
        std::fputs("cannot create a temporary folder for the tests\n", stderr);
        return 2;
    }
    for (const auto& [variable, folder] : {std::pair{"KVO_PROGRAM_DIR", "programa"}, std::pair{"XDG_DATA_HOME", "usuario"},
                                           std::pair{"TMPDIR", "tmp"}}) {
        if (std::string_view(variable) == "KVO_PROGRAM_DIR" && std::getenv(variable))
            continue;
        QDir(own.path()).mkdir(QString::fromLatin1(folder));
        setenv(variable, own.filePath(QString::fromLatin1(folder)).toLocal8Bit().constData(), 1);
    }
    return RUN_ALL_TESTS();
}
