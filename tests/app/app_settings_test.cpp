/*
 * Tests which source wins when a setting is read: an environment variable, then the settings file
 * of the program folder, then the defaults file of the installation folder, and an empty text when
 * none of them has it. The settings that grant access follow another rule and come from the
 * installation's file alone. One table pairs each overridable key with its reader, and the fixture
 * removes the files and variables around each test, so a test starts with no source at all.
 */
#include "app/AppSettings.h"
#include "platform/ClsArchivoIni.h"
#include "platform/ProgramFolder.h"
#include "support/DemoDatabase.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

struct Setting {
    const char* section;
    const char* key;
    const char* environment;
    std::function<std::string()> read;
    const char* installed;   // the value the installation ships
};

// The settings the environment and the program folder may change.
const std::vector<Setting>& settings()
{
    // The order of the rows matters: the precedence test pairs them by index with its arrays of
    // expected values, so a new row needs an entry in both arrays.
    static const std::vector<Setting> s = {
        {"MainMnu", "UsuarioPorDefecto", "KVO_INI_USUARIO", &AppSettings::usuarioIniPorDefecto, "Corvane"},
        {"MainMnu", "ClavePorDefecto", "KVO_INI_CLAVE", &AppSettings::claveIniPorDefecto, "quembar"},
        {"Estadisticas", "ClaveLogin", "KVO_CLAVE_ESTADISTICAS", &AppSettings::claveEstadisticas, "RB_PLOMVERGUNKO"},
    };
    return s;
}

class Settings : public testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the test too, since a variable set in the calling shell or a file left by
        // an aborted run would otherwise win over what the test writes.
        clear();
        std::filesystem::create_directories(programFile("instalacion"));
        AppSettings::setInstallationFolderForTests(programFile("instalacion"));
    }
    void TearDown() override
    {
        clear();
        AppSettings::setInstallationFolderForTests({});
    }
    void clear()
    {
        for (const Setting& s : settings())
            unsetenv(s.environment);
        for (const char* v : {"KVO_SUPERVISOR", "KVO_MAPEO_PROCESOS", "KVO_PROCESOS_EXENTOS"})
            unsetenv(v);
        // Removing a path that does not exist is no error, so this also works before SetUp has
        // created the folder.
        std::filesystem::remove(programFile(AppSettings::kSettingsFile));
        std::filesystem::remove(programFile(std::string("instalacion/") + AppSettings::kDefaultsFile));
    }
    // One text serves both files: in the program folder it must change nothing, in the
    // installation folder all four values. UsuarioIgualBase is NO because without a file the
    // reading is true.
    static constexpr const char* kAcceso =
        "[Acceso]\nSupervisor=SUPER1\nMapeoProcesos=INSERTOSH=INSERTOS\nProcesosExentos=AGENDA; TIMER\n"
        "UsuarioIgualBase=NO\n";
};

// The installed values live in the shipped settings file, not in the program.
TEST_F(Settings, TheShippedFileHoldsTheInstalledValuesAndEmptyLists)
{
    const std::string shipped = test::sourceDir() + "/src/app/" + AppSettings::kDefaultsFile;
    ClsArchivoIni ini;
    for (const Setting& s : settings())
        EXPECT_EQ(ini.LeeIni(shipped, s.section, s.key, "(falta)"), s.installed) << s.key;
    EXPECT_EQ(ini.LeeIni(shipped, "Acceso", "Supervisor", "(falta)"), "GUARDIANS KOLBETA XJQ");
    // An empty result shows that the key is there without a value; a missing key would give
    // (falta).
    EXPECT_EQ(ini.LeeIni(shipped, "Acceso", "MapeoProcesos", "(falta)"), "");
    EXPECT_EQ(ini.LeeIni(shipped, "Acceso", "ProcesosExentos", "(falta)"), "");
    EXPECT_EQ(ini.LeeIni(shipped, "Acceso", "UsuarioIgualBase", "(falta)"), "SI");
}

TEST_F(Settings, ProgramFolderFileThenEnvironmentAndNothingBuiltIn)
{
    // No settings file anywhere: nothing is found, no value is built in.
    for (const Setting& s : settings())
        EXPECT_EQ(s.read(), "") << s.key;

    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the readings below.
    std::ofstream(programFile(std::string("instalacion/") + AppSettings::kDefaultsFile))
        << "[MainMnu]\nUsuarioPorDefecto=USR0\nClavePorDefecto=clave0\n[Estadisticas]\nClaveLogin=clave00\n";
    const char* installed[] = {"USR0", "clave0", "clave00"};
    for (size_t i = 0; i < settings().size(); ++i)
        EXPECT_EQ(settings()[i].read(), installed[i]) << settings()[i].key;

    // Both files now exist with different values, so USR1 instead of USR0 shows which one won.
    std::ofstream(programFile(AppSettings::kSettingsFile))
        << "[MainMnu]\nUsuarioPorDefecto=USR1\nClavePorDefecto=clave1\n[Estadisticas]\nClaveLogin=clave2\n";
    const char* fromFile[] = {"USR1", "clave1", "clave2"};
    for (size_t i = 0; i < settings().size(); ++i)
        EXPECT_EQ(settings()[i].read(), fromFile[i]) << settings()[i].key;

    for (const Setting& s : settings()) {
        setenv(s.environment, "desde-el-entorno", 1);
        EXPECT_EQ(s.read(), "desde-el-entorno") << s.key;
    }
}

// What grants access comes from the installation's file alone.
TEST_F(Settings, AccessSettingsComeOnlyFromTheInstallation)
{
    auto expectNone = [] {
        EXPECT_EQ(AppSettings::supervisor(), "");
        EXPECT_TRUE(AppSettings::mapeoProcesos().empty());
        EXPECT_TRUE(AppSettings::procesosExentos().empty());
        EXPECT_TRUE(AppSettings::usuarioIgualBaseEntra());
    };
    expectNone();
    std::ofstream(programFile(AppSettings::kSettingsFile)) << kAcceso;
    setenv("KVO_SUPERVISOR", "SUPER2", 1);
    setenv("KVO_MAPEO_PROCESOS", "A=B", 1);
    setenv("KVO_PROCESOS_EXENTOS", "INSERTOS", 1);
    expectNone();

    // The program folder's file and the variables are still in place, so SUPER1 rather than SUPER2
    // shows that they are ignored.
    std::ofstream(programFile(std::string("instalacion/") + AppSettings::kDefaultsFile)) << kAcceso;
    EXPECT_EQ(AppSettings::supervisor(), "SUPER1");
    // Only the first equals sign of the line ends the key; the rest, INSERTOSH=INSERTOS, is the
    // value and gives one pair.
    EXPECT_EQ(AppSettings::mapeoProcesos(), (std::vector<std::pair<std::string, std::string>>{{"INSERTOSH", "INSERTOS"}}));
    EXPECT_EQ(AppSettings::procesosExentos(), (std::vector<std::string>{"AGENDA", "TIMER"}));
    EXPECT_FALSE(AppSettings::usuarioIgualBaseEntra());
}

} // namespace
} // namespace kvo
