// A live lock is held by one holder at a time, is free again once its holder lets it go, and
// leaves nothing behind in the user's folder; where no folder of the user's own can be had,
// nobody can be told to hold it.
#include "platform/LiveLock.h"
#include "support/WithoutQt.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <sys/stat.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for a scope.
class Env {
public:
    Env(const char* name, const std::string& value) : name_(name)
    {
        if (const char* v = std::getenv(name))
            previous_ = v;
        ::setenv(name, value.c_str(), 1);
    }
    ~Env()
    {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

size_t entries(const fs::path& folder)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++n;
    return n;
}

class LiveLockTest : public testing::Test {
protected:
    QTemporaryDir runtime_;
    Env xdg_{"XDG_RUNTIME_DIR", runtime_.path().toStdString()};
    fs::path folder() const { return fs::path(runtime_.path().toStdString()) / "insertos"; }
};

TEST_F(LiveLockTest, OneHolderAtATimeAndNothingLeftOnceReleased)
{
    std::optional<LiveLock> first, second;
    ASSERT_EQ(LiveLock::tryTake("insert-abc-4", first), LiveLock::Result::Taken);
    EXPECT_EQ(LiveLock::tryTake("insert-abc-4", second), LiveLock::Result::Held);
    EXPECT_FALSE(second);
    EXPECT_EQ(LiveLock::tryTake("insert-abc-5", second), LiveLock::Result::Taken) << "another name";
    second.reset();
    first.reset();
    EXPECT_EQ(entries(folder()), 0u) << "a released lock leaves no file behind";

    // Taken again after its file went away with the last holder; moved, it is still one holder.
    ASSERT_EQ(LiveLock::tryTake("insert-abc-4", first), LiveLock::Result::Taken);
    std::optional<LiveLock> moved(std::move(*first));
    first.reset();
    EXPECT_EQ(LiveLock::tryTake("insert-abc-4", second), LiveLock::Result::Held);
    moved.reset();
    EXPECT_EQ(LiveLock::tryTake("insert-abc-4", second), LiveLock::Result::Taken);
    second.reset();
    EXPECT_EQ(entries(folder()), 0u);
}

// A file left by a program that was killed holding it is taken over, and goes with its new holder.
TEST_F(LiveLockTest, AFileLeftByAProgramThatWasKilledIsTakenOver)
{
    std::optional<LiveLock> lock;
    ASSERT_EQ(LiveLock::tryTake("insert-abc-4", lock), LiveLock::Result::Taken);
    const std::vector<fs::path> files{fs::directory_iterator(folder()), fs::directory_iterator()};
    ASSERT_EQ(files.size(), 1u);
    lock.reset();
    { std::ofstream(files.front()).flush(); }   // what the killed program left
    ASSERT_EQ(LiveLock::tryTake("insert-abc-4", lock), LiveLock::Result::Taken);
    lock.reset();
    EXPECT_EQ(entries(folder()), 0u);
}

// The runtime folder's "insertos" must be the user's own, closed to others; else the temporary
// folder's; with neither, no lock can be taken.
TEST_F(LiveLockTest, OnlyAFolderOfTheUsersOwnHoldsLocks)
{
    QTemporaryDir temp;
    Env tmpdir("TMPDIR", temp.path().toStdString());
    ASSERT_TRUE(fs::create_directory(folder()));
    fs::permissions(folder(), fs::perms::all);   // open to everybody
    std::optional<LiveLock> lock;
    ASSERT_EQ(LiveLock::tryTake("insert-abc-4", lock), LiveLock::Result::Taken);
    EXPECT_EQ(entries(folder()), 0u) << "not in a folder others can write into";
    const fs::path own = fs::path(temp.path().toStdString()) / ("insertos-" + std::to_string(::geteuid()));
    EXPECT_EQ(entries(own), 1u);
    struct stat st {};
    ASSERT_EQ(::stat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    lock.reset();

    Env noRuntime("XDG_RUNTIME_DIR", "/dev/null");
    Env noTemp("TMPDIR", temp.path().toStdString() + "/missing");
    EXPECT_EQ(LiveLock::tryTake("insert-abc-4", lock), LiveLock::Result::Unavailable);
    EXPECT_FALSE(lock);
}

} // namespace
} // namespace kvo
