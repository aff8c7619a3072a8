#include "platform/ClsEntorno.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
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

TEST(ClsEntorno, WorkstationValues)
{
    const kvo::ClsEntorno entorno;
    EXPECT_FALSE(entorno.NombrePC().empty());
    EXPECT_FALSE(entorno.UsuarioRed().empty());
    EXPECT_TRUE(std::filesystem::is_directory(entorno.CarpetaTemporal()));
}

} // namespace
