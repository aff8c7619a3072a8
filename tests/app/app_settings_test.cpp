#include "app/AppSettings.h"
#include "platform/ClsArchivoIni.h"
#include "platform/ProgramFolder.h"
#include "support/DemoDatabase.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace kvo {
namespace {

struct Setting {
    const char* section;
    const char* key;
    const char* environment;
    std::function<std::string()> read;
    const char* installed;   // the value the installation ships
};

const std::vector<Setting>& settings()
{
    static const std::vector<Setting> s = {
        {"Acceso", "Supervisor", "KVO_SUPERVISOR", &AppSettings::supervisor, "GUARDIANS KOLBETA XJQ"},
        {"MainMnu", "UsuarioPorDefecto", "KVO_INI_USUARIO", &AppSettings::usuarioIniPorDefecto, "Corvane"},
        {"MainMnu", "ClavePorDefecto", "KVO_INI_CLAVE", &AppSettings::claveIniPorDefecto, "quembar"},
        {"Estadisticas", "ClaveLogin", "KVO_CLAVE_ESTADISTICAS", &AppSettings::claveEstadisticas, "RB_PLOMVERGUNKO"},
    };
    return s;
}

class Settings : public testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    void clear()
    {
        for (const Setting& s : settings())
            unsetenv(s.environment);
        std::filesystem::remove(programFile(AppSettings::kSettingsFile));
    }
};

// The installed values live in the shipped settings file, not in the program.
TEST_F(Settings, TheShippedFileHoldsTheInstalledValuesAndEmptyLists)
{
    const std::string shipped = test::sourceDir() + "/src/app/" + AppSettings::kDefaultsFile;
    ClsArchivoIni ini;
    for (const Setting& s : settings())
        EXPECT_EQ(ini.LeeIni(shipped, s.section, s.key, "(falta)"), s.installed) << s.key;
    EXPECT_EQ(ini.LeeIni(shipped, "Acceso", "MapeoProcesos", "(falta)"), "");
    EXPECT_EQ(ini.LeeIni(shipped, "Acceso", "ProcesosExentos", "(falta)"), "");
}

TEST_F(Settings, ProgramFolderFileThenEnvironmentAndNothingBuiltIn)
{
    // No settings file beside the test program: nothing is found, no value is built in.
    for (const Setting& s : settings())
        EXPECT_EQ(s.read(), "") << s.key;
    EXPECT_TRUE(AppSettings::mapeoProcesos().empty());
    EXPECT_TRUE(AppSettings::procesosExentos().empty());

    {
        std::ofstream f(programFile(AppSettings::kSettingsFile));
        f << "[Acceso]\nSupervisor=SUPER1\nMapeoProcesos=INSERTOSH=INSERTOS\nProcesosExentos=AGENDA; TIMER\n"
             "[MainMnu]\nUsuarioPorDefecto=USR1\nClavePorDefecto=clave1\n[Estadisticas]\nClaveLogin=clave2\n";
    }
    const char* fromFile[] = {"SUPER1", "USR1", "clave1", "clave2"};
    for (size_t i = 0; i < settings().size(); ++i)
        EXPECT_EQ(settings()[i].read(), fromFile[i]) << settings()[i].key;
    EXPECT_EQ(AppSettings::mapeoProcesos(), (std::vector<std::pair<std::string, std::string>>{{"INSERTOSH", "INSERTOS"}}));
    EXPECT_EQ(AppSettings::procesosExentos(), (std::vector<std::string>{"AGENDA", "TIMER"}));

    for (const Setting& s : settings()) {
        setenv(s.environment, "desde-el-entorno", 1);
        EXPECT_EQ(s.read(), "desde-el-entorno") << s.key;
    }
}

} // namespace
} // namespace kvo
