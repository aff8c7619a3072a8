#include "platform/ClsEntorno.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

KVO_TESTS_WITHOUT_QT;

namespace {

TEST(ProgramFolder, TheEnvironmentVariableDecidesAndFolderIsMade)
{
    const std::string before = std::getenv("KVO_PROGRAM_DIR");
    QTemporaryDir dir;
    const std::string wanted = dir.path().toStdString() + "/sub/folder";
    setenv("KVO_PROGRAM_DIR", (wanted + "/").c_str(), 1);
    kvo::resetProgramFolder();
    EXPECT_EQ(kvo::programFolder(), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(kvo::programFile("htmlhelp\\ayuda.chm"), wanted + "/htmlhelp/ayuda.chm");
    setenv("KVO_PROGRAM_DIR", before.c_str(), 1);
    kvo::resetProgramFolder();
    EXPECT_EQ(kvo::programFolder(), before);
}

// The user's own folder (error log, his cipher key) is his alone: one found open to others is
// closed to them and used; one of another user's is never used.
TEST(ProgramFolder, TheUsersFolderIsHisAlone)
{
    const std::string before = std::getenv("XDG_DATA_HOME");
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    const std::string folder = base + "/insertos";
    setenv("XDG_DATA_HOME", base.c_str(), 1);
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(kvo::userFolder(), folder);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        EXPECT_EQ(kvo::userFolder(), "");
        EXPECT_EQ(kvo::userFile("Cifrado.ini"), "");
    }
    setenv("XDG_DATA_HOME", before.c_str(), 1);
}

// The user's folder is made where his settings say, with the folders above it (a new account has
// no ~/.local/share yet), his alone; with neither XDG_DATA_HOME nor HOME there is none, and nothing
// is made anywhere; a file standing at its name is no folder, and is left as it is.
TEST(ProgramFolder, TheUsersFolderIsMadeWhereHisSettingsSay)
{
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> xdgBefore = variable("XDG_DATA_HOME"), homeBefore = variable("HOME");
    const bool rootLocalBefore = std::filesystem::exists("/.local");
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    std::filesystem::create_directories(base + "/archivo");
    std::ofstream(base + "/archivo/insertos") << "x";
    ASSERT_EQ(::chmod((base + "/archivo/insertos").c_str(), 0644), 0);
    struct Case {
        std::optional<std::string> xdg, home;
        std::string folder;
    };
    const Case cases[] = {
        {base + "/datos/nuevos", base + "/casa", base + "/datos/nuevos/insertos"},
        {std::nullopt, base + "/casa", base + "/casa/.local/share/insertos"},
        {std::string(), base + "/otra", base + "/otra/.local/share/insertos"},
        {std::nullopt, std::nullopt, ""},
        {base + "/archivo", base + "/casa", ""},
    };
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home->c_str(), 1) : unsetenv("HOME");
        EXPECT_EQ(kvo::userFolder(), c.folder);
        if (!c.folder.empty()) {
            struct stat st {};
            ASSERT_EQ(::stat(c.folder.c_str(), &st), 0) << c.folder;
            EXPECT_EQ(st.st_mode & 07777, 0700u) << c.folder;
        }
    }
    struct stat file {};
    ASSERT_EQ(::stat((base + "/archivo/insertos").c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 07777, 0644u);
    EXPECT_EQ(std::filesystem::exists("/.local"), rootLocalBefore);
    if (!rootLocalBefore)
        std::filesystem::remove_all("/.local");
    xdgBefore ? setenv("XDG_DATA_HOME", xdgBefore->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    homeBefore ? setenv("HOME", homeBefore->c_str(), 1) : unsetenv("HOME");
}

TEST(ClsEntorno, WorkstationValues)
{
    const kvo::ClsEntorno entorno;
    EXPECT_FALSE(entorno.NombrePC().empty());
    EXPECT_FALSE(entorno.UsuarioRed().empty());
    EXPECT_TRUE(std::filesystem::is_directory(entorno.CarpetaTemporal()));
}

} // namespace
