#include "platform/CipherKey.h"
#include "platform/ClsArchivoIni.h"
#include "platform/ClsFunciones.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

KVO_TESTS_WITHOUT_QT;

namespace {

const kvo::ClsFunciones f;

class Cipher : public testing::Test {
protected:
    void SetUp() override
    {
        unsetenv(kvo::CipherKey::kEnvironmentVariable);
        std::remove(kvo::programFile(kvo::CipherKey::kSettingsFile).c_str());
        std::remove(kvo::userFile(kvo::CipherKey::kSettingsFile).c_str());
    }
    void TearDown() override { SetUp(); }
    static std::string storedKey(const std::string& file)
    {
        return kvo::ClsArchivoIni().LeeIni(file, kvo::CipherKey::kSection, kvo::CipherKey::kKey);
    }
    static void write(const std::string& path, const char* text)
    {
        std::FILE* out = std::fopen(path.c_str(), "w");
        std::fputs(text, out);
        std::fclose(out);
    }
};

class CipherRoundTrip : public Cipher, public testing::WithParamInterface<std::string> {};

TEST_P(CipherRoundTrip, DesencriptaUndoesEncripta)
{
    const std::string& plain = GetParam();
    const std::string hidden = f.Encripta(plain);
    EXPECT_EQ(f.Desencripta(hidden), plain);
    if (!plain.empty()) {
        EXPECT_EQ(hidden.find(plain), std::string::npos);
        EXPECT_EQ(hidden.find_first_of("|;=[]\r\n"), std::string::npos);   // safe inside INI and command texts
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, CipherRoundTrip, testing::Values(
    std::string(), std::string("Corvane"), std::string("contraseña €"), std::string("a|b;c=d"),
    std::string(1000, 'x'), std::string("\x01\xff", 2)));

// The key is the user's own: kept in his folder, readable by him alone, never in the program folder
// that the other users of the installation read.
TEST_F(Cipher, TheKeyIsASettingOfTheUsersOwnMadeOnceAndKept)
{
    const std::string hidden = f.Encripta("secreto");
    const std::string own = kvo::userFile(kvo::CipherKey::kSettingsFile);
    const std::string stored = storedKey(own);
    EXPECT_EQ(stored.size(), 64u);
    struct stat st {};
    ASSERT_EQ(::stat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(kvo::programFile(kvo::CipherKey::kSettingsFile), own);
    EXPECT_EQ(::access(kvo::programFile(kvo::CipherKey::kSettingsFile).c_str(), F_OK), -1);
    EXPECT_EQ(f.Desencripta(hidden), "secreto");
    EXPECT_EQ(f.Encripta("secreto") == hidden, false);   // a fresh nonce every time
}

TEST_F(Cipher, AnotherKeyOrForeignTextGivesNothing)
{
    setenv(kvo::CipherKey::kEnvironmentVariable, "clave uno", 1);
    const std::string hidden = f.Encripta("secreto");
    EXPECT_EQ(f.Desencripta(hidden), "secreto");
    setenv(kvo::CipherKey::kEnvironmentVariable, "clave dos", 1);
    EXPECT_EQ(f.Desencripta(hidden), "");
    EXPECT_EQ(f.Desencripta("quembar"), "");
    EXPECT_EQ(f.Desencripta("***"), "");
    EXPECT_EQ(f.Desencripta(hidden.substr(0, hidden.size() - 1)), "");
}

// A blank key in the user's settings file is filled in where it stands: the key made is the one
// read next time, and the file's other settings stay.
TEST_F(Cipher, ABlankKeySettingIsFilledInWhereItStands)
{
    const std::string path = kvo::userFile(kvo::CipherKey::kSettingsFile);
    write(path, "[ODBC]\nVersionTDS=7.3\n[cifrado]\nclave=\n[Otra]\nX=1\n");
    const std::string hidden = f.Encripta("secreto");
    const kvo::ClsArchivoIni ini;
    const std::string stored = storedKey(path);
    EXPECT_EQ(stored.size(), 64u);
    EXPECT_EQ(ini.LeeIni(path, "ODBC", "VersionTDS"), "7.3");
    EXPECT_EQ(ini.LeeIni(path, "Otra", "X"), "1");
    f.Encripta("otro");
    EXPECT_EQ(storedKey(path), stored);
    EXPECT_EQ(f.Desencripta(hidden), "secreto");
}

// A key an earlier version kept in the program folder's settings stays in use while that file is
// the user's own, so what it enciphered still reads; one in a file that is not his own (here a
// second name of it, as another user could have made) is not used, and he gets a key of his own.
TEST_F(Cipher, AKeyInTheProgramFoldersSettingsIsUsedOnlyWhileTheFileIsTheUsers)
{
    const std::string installation = kvo::programFile(kvo::CipherKey::kSettingsFile);
    write(installation, "[Cifrado]\nClave=clave de antes\n");
    ::chmod(installation.c_str(), 0600);
    setenv(kvo::CipherKey::kEnvironmentVariable, "clave de antes", 1);
    const std::string hidden = f.Encripta("secreto");
    unsetenv(kvo::CipherKey::kEnvironmentVariable);
    EXPECT_EQ(f.Desencripta(hidden), "secreto");
    EXPECT_EQ(storedKey(kvo::userFile(kvo::CipherKey::kSettingsFile)), "");

    const std::string second = installation + ".otro";
    ASSERT_EQ(::link(installation.c_str(), second.c_str()), 0);
    EXPECT_EQ(f.Desencripta(hidden), "");
    EXPECT_EQ(storedKey(kvo::userFile(kvo::CipherKey::kSettingsFile)).size(), 64u);
    std::remove(second.c_str());
}

} // namespace
