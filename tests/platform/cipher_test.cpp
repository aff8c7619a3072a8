#include "platform/CipherKey.h"
#include "platform/ClsArchivoIni.h"
#include "platform/ClsFunciones.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstdio>

KVO_TESTS_WITHOUT_QT;

namespace {

const kvo::ClsFunciones f;

class Cipher : public testing::Test {
protected:
    void SetUp() override
    {
        unsetenv(kvo::CipherKey::kEnvironmentVariable);
        std::remove(kvo::programFile(kvo::CipherKey::kSettingsFile).c_str());
    }
    void TearDown() override { SetUp(); }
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

TEST_F(Cipher, TheKeyIsASettingMadeOnceAndKept)
{
    const std::string hidden = f.Encripta("secreto");
    const std::string stored = kvo::ClsArchivoIni().LeeIni(kvo::CipherKey::kSettingsFile, kvo::CipherKey::kSection,
                                                           kvo::CipherKey::kKey);
    EXPECT_EQ(stored.size(), 64u);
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

// A blank key in the settings file is filled in where it stands: the key made is the one read next
// time, and the file's other settings stay.
TEST_F(Cipher, ABlankKeySettingIsFilledInWhereItStands)
{
    const std::string path = kvo::programFile(kvo::CipherKey::kSettingsFile);
    {
        std::FILE* out = std::fopen(path.c_str(), "w");
        std::fputs("[ODBC]\nVersionTDS=7.3\n[cifrado]\nclave=\n[Otra]\nX=1\n", out);
        std::fclose(out);
    }
    const std::string hidden = f.Encripta("secreto");
    const kvo::ClsArchivoIni ini;
    const std::string stored = ini.LeeIni(kvo::CipherKey::kSettingsFile, kvo::CipherKey::kSection, kvo::CipherKey::kKey);
    EXPECT_EQ(stored.size(), 64u);
    EXPECT_EQ(ini.LeeIni(kvo::CipherKey::kSettingsFile, "ODBC", "VersionTDS"), "7.3");
    EXPECT_EQ(ini.LeeIni(kvo::CipherKey::kSettingsFile, "Otra", "X"), "1");
    f.Encripta("otro");
    EXPECT_EQ(ini.LeeIni(kvo::CipherKey::kSettingsFile, kvo::CipherKey::kSection, kvo::CipherKey::kKey), stored);
    EXPECT_EQ(f.Desencripta(hidden), "secreto");
}

} // namespace
