// What stands where the user's cipher key file goes is looked at, never followed: only his own
// plain file under one name takes the key, whoever else may read it; anything else is left as it
// is and the run's key stays unsaved.
#include "platform/CipherKey.h"
#include "platform/ClsArchivoIni.h"
#include "platform/ClsFunciones.h"
#include "platform/ProgramFolder.h"
#include "support/FileFacts.h"
#include "support/TestApart.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

namespace fs = std::filesystem;

using test::fileText;

class CipherKeyFile : public testing::Test {
protected:
    void SetUp() override
    {
        unsetenv(CipherKey::kEnvironmentVariable);
        for (const std::string& f : {programFile(CipherKey::kSettingsFile), userFile(CipherKey::kSettingsFile)})
            fs::remove_all(f);
    }
    void TearDown() override { SetUp(); }
};

// What stands at the user's key file in each case: a link, a second name of a file, a folder,
// another user's file (as root only).
void plantAtKeyFile(const std::string& what, const std::string& own, const std::string& victim)
{
    if (what == "folder") {
        fs::create_directory(own);
        return;
    }
    std::ofstream(what == "other" ? own : victim) << "[Otra]\nX=1\n";
    if (what == "link")
        fs::create_symlink(victim, own);
    else if (what == "second name")
        fs::create_hard_link(victim, own);
    else if (what == "other")
        ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
}

// One case, apart: a key made while it cannot be saved stays the process's own for the rest of its
// run, and each process has a user folder of its own.
TEST_F(CipherKeyFile, DISABLED_LeavesWhatStandsThereAsItIs)
{
    const std::string what = std::getenv("KVO_CASO") ? std::getenv("KVO_CASO") : "";
    const std::string own = userFile(CipherKey::kSettingsFile);
    const std::string victim = std::string(std::getenv("TMPDIR")) + "/victima.ini";
    plantAtKeyFile(what, own, victim);
    struct stat before {};
    ASSERT_EQ(::lstat(own.c_str(), &before), 0);
    const std::string hidden = ClsFunciones().Encripta("secreto");
    EXPECT_EQ(ClsFunciones().Desencripta(hidden), "secreto");
    struct stat after {};
    ASSERT_EQ(::lstat(own.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (what != "folder" && what != "other")
        EXPECT_EQ(fileText(victim), "[Otra]\nX=1\n");
    if (what == "other")
        EXPECT_EQ(fileText(own), "[Otra]\nX=1\n");
}

TEST_F(CipherKeyFile, WhatIsNotTheUsersOwnPlainFileIsLeftAsItIs)
{
    std::vector<std::string> cases{"link", "second name", "folder"};
    if (::geteuid() == 0)
        cases.push_back("other");
    for (const std::string& what : cases) {
        const int status = test::runTestApart("CipherKeyFile.DISABLED_LeavesWhatStandsThereAsItIs", {{"KVO_CASO", what}});
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": " << status;
    }
}

// The user's own key file is read whoever else may read it (the start-up makes it his alone):
// what its key enciphered still reads, and the key stays.
TEST_F(CipherKeyFile, TheUsersOwnKeyIsReadWhateverItsMode)
{
    const std::string own = userFile(CipherKey::kSettingsFile);
    for (const mode_t mode : {0600, 0640, 0644, 0606}) {
        std::ofstream(own) << "[Cifrado]\nClave=la de siempre\n";
        ASSERT_EQ(::chmod(own.c_str(), mode), 0);
        setenv(CipherKey::kEnvironmentVariable, "la de siempre", 1);
        const std::string hidden = ClsFunciones().Encripta("secreto");
        unsetenv(CipherKey::kEnvironmentVariable);
        EXPECT_EQ(ClsFunciones().Desencripta(hidden), "secreto") << std::oct << mode;
        EXPECT_EQ(ClsArchivoIni().LeeIni(own, CipherKey::kSection, CipherKey::kKey), "la de siempre")
            << std::oct << mode;
    }
}

} // namespace
} // namespace kvo
