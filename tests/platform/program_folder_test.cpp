#include "platform/ClsEntorno.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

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

TEST(ClsEntorno, WorkstationValues)
{
    const kvo::ClsEntorno entorno;
    EXPECT_FALSE(entorno.NombrePC().empty());
    EXPECT_FALSE(entorno.UsuarioRed().empty());
    EXPECT_TRUE(std::filesystem::is_directory(entorno.CarpetaTemporal()));
}

} // namespace
