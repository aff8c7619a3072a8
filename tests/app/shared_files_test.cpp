// The start-up's look at the files the users of one installation share: the cipher key files and
// the database, each finding a line in the user's own error log.
#include "AppFixture.h"
#include "app/IniciaAplicacion.h"
#include "app/SharedFileChecks.h"
#include "app/StartupHooks.h"
#include "data/ErrorLog.h"
#include "data/Globales.h"
#include "platform/CipherKey.h"
#include "platform/ProgramFolder.h"
#include "support/FileFacts.h"
#include "support/WithoutQt.h"
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

namespace fs = std::filesystem;

using test::fileMode;
using test::fileText;

class ArchivosCompartidos : public test::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        for (const std::string& f : {ErrorLog::defaultPath(), programFile(CipherKey::kSettingsFile),
                                     userFile(CipherKey::kSettingsFile)})
            fs::remove(f);
    }
    void TearDown() override
    {
        fs::remove(programFile(CipherKey::kSettingsFile));
        fs::remove(userFile(CipherKey::kSettingsFile));
        AppFixture::TearDown();
    }
    static std::string log() { return fileText(ErrorLog::defaultPath()); }
};

// The files that hold the user's cipher key: his own, open to others, are made his alone; one that
// is not his (here another name of the file, as another user could have made; as root, another
// user's file) is left as it is and its key unused. Each is told in his log.
TEST_F(ArchivosCompartidos, KeyFilesOpenToOthersAreMadePrivateAndOthersLeftUnused)
{
    const std::string propio = userFile(CipherKey::kSettingsFile);
    const std::string instalacion = programFile(CipherKey::kSettingsFile);
    for (const std::string& f : {propio, instalacion}) {
        std::ofstream(f) << "[Cifrado]\nClave=clave\n";
        ::chmod(f.c_str(), 0644);
    }
    checkSharedFiles();
    for (const std::string& f : {propio, instalacion}) {
        EXPECT_EQ(fileMode(f), 0600u) << f;
        EXPECT_NE(log().find("El archivo " + f + " guarda la clave de cifrado de este usuario y lo pod\xc3\xad"
                             "an leer otros usuarios; ahora es solo suyo."),
                  std::string::npos)
            << log();
    }

    fs::remove(ErrorLog::defaultPath());
    ASSERT_EQ(::link(instalacion.c_str(), (instalacion + ".otro").c_str()), 0);
    checkSharedFiles();
    EXPECT_NE(log().find("El archivo " + instalacion + " no es de este usuario"), std::string::npos) << log();
    EXPECT_NE(log().find("no se usa su clave de cifrado. La de este usuario va en " + propio), std::string::npos);
    fs::remove(instalacion + ".otro");
    if (::geteuid() == 0) {
        fs::remove(ErrorLog::defaultPath());
        ASSERT_EQ(::chown(instalacion.c_str(), 65534, 65534), 0);
        ::chmod(instalacion.c_str(), 0644);
        checkSharedFiles();
        EXPECT_EQ(fileMode(instalacion), 0644u);   // not his to change
        EXPECT_NE(log().find("El archivo " + instalacion + " no es de este usuario"), std::string::npos) << log();
    }

    // A settings file of the installation without a key is none of this: nothing is said.
    fs::remove(ErrorLog::defaultPath());
    fs::remove(instalacion);
    std::ofstream(instalacion) << "[ODBC]\nVersionTDS=7.3\n";
    ::chmod(instalacion.c_str(), 0644);
    checkSharedFiles();
    EXPECT_EQ(fileMode(instalacion), 0644u);
    EXPECT_EQ(log(), "");
}

// What stands at a key file's name and is not the user's own plain file (a link, a second name of
// the file): at his own file's name it is said whatever it holds, as his key cannot be kept there;
// at the installation's only when it holds a key. Where the program folder is the user's own, the
// one file is told of once.
TEST_F(ArchivosCompartidos, AKeyFileNotHisIsToldWhereHisKeyWouldGo)
{
    const std::string propio = userFile(CipherKey::kSettingsFile);
    const std::string instalacion = programFile(CipherKey::kSettingsFile);
    const std::string otro = programFile("otro.ini");
    enum Forma { Enlace, SegundoNombre };
    struct Caso {
        const char* que;
        bool delUsuario;   // at the user's own name, else at the installation's
        Forma forma;
        bool conClave;
        int avisos;
    };
    const Caso casos[] = {
        {"his own name, a link to a file without a key", true, Enlace, false, 1},
        {"his own name, a second name of a file without a key", true, SegundoNombre, false, 1},
        {"the installation's, a second name of a file without a key", false, SegundoNombre, false, 0},
        {"the installation's, a link to a file without a key", false, Enlace, false, 0},
        {"the installation's, a second name of a file with a key", false, SegundoNombre, true, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string nombre = c.delUsuario ? propio : instalacion;
        for (const std::string& f : {propio, instalacion, otro, ErrorLog::defaultPath()})
            fs::remove(f);
        std::ofstream(otro) << (c.conClave ? "[Cifrado]\nClave=clave\n" : "[ODBC]\nVersionTDS=7.3\n");
        if (c.forma == Enlace)
            fs::create_symlink(otro, nombre);
        else
            fs::create_hard_link(otro, nombre);
        checkSharedFiles();
        std::string texto = log();
        int avisos = 0;
        for (size_t at = 0; (at = texto.find("El archivo " + nombre + " no es de este usuario", at)) != std::string::npos;
             ++at)
            ++avisos;
        EXPECT_EQ(avisos, c.avisos) << texto;
        EXPECT_EQ(texto.find("El archivo " + (c.delUsuario ? instalacion : propio)), std::string::npos) << texto;
    }
    fs::remove(otro);

    // The program folder is the user's own: his key file is the installation's too.
    for (const std::string& f : {propio, instalacion, ErrorLog::defaultPath()})
        fs::remove(f);
    const std::string suyo = userFile("otro.ini");
    std::ofstream(suyo) << "[Cifrado]\nClave=clave\n";
    fs::create_hard_link(suyo, propio);
    const std::string carpetaPrograma = programFolder();
    setenv("KVO_PROGRAM_DIR", fs::path(propio).parent_path().c_str(), 1);
    resetProgramFolder();
    const std::string comoInstalacion = programFile(CipherKey::kSettingsFile);
    checkSharedFiles();
    setenv("KVO_PROGRAM_DIR", carpetaPrograma.c_str(), 1);
    resetProgramFolder();
    ASSERT_EQ(comoInstalacion, propio);
    const std::string texto = log();
    const size_t primero = texto.find("El archivo " + propio + " no es de este usuario");
    EXPECT_NE(primero, std::string::npos) << texto;
    EXPECT_EQ(texto.find("El archivo " + propio, primero + 1), std::string::npos) << "told once: " << texto;
    fs::remove(suyo);
}

// A database file that users outside the installation's group can read (its users' password
// hashes with it) is reported at start-up; the administrator decides, the file stays as it is. So
// is a statistics database refused for having another name on the disk.
TEST_F(ArchivosCompartidos, ADatabaseReadableBeyondTheInstallationsGroupIsReportedAtStartUp)
{
    StartupHooks h;
    h.commandLine = [] { return std::string(); };
    h.executableName = [] { return std::string("insertos"); };
    h.endProgram = [](const std::string&) {};
    StartupHooksScope hooks(std::move(h));

    // Readable by its owner alone, or by the installation's own group: nothing to say.
    struct stat carpeta {};
    ASSERT_EQ(::stat(programFolder().c_str(), &carpeta), 0);
    ASSERT_EQ(::chown(file_.c_str(), static_cast<uid_t>(-1), carpeta.st_gid), 0);
    for (const mode_t modo : {0600, 0640}) {
        resetAll();
        ASSERT_EQ(::chmod(file_.c_str(), modo), 0);
        ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
        FinalizaAplicacion();
        EXPECT_EQ(log().find("La base de datos"), std::string::npos) << modo << ": " << log();
    }
    // In another group: said when that group can read it.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file_.c_str(), static_cast<uid_t>(-1), 65534), 0);
        for (const auto& [modo, texto, dicho] :
             {std::tuple<mode_t, const char*, bool>{0640, "0640", true}, {0600, "0600", false}}) {
            resetAll();
            fs::remove(ErrorLog::defaultPath());
            ASSERT_EQ(::chmod(file_.c_str(), modo), 0);
            ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
            FinalizaAplicacion();
            EXPECT_EQ(log().find("La base de datos " + fs::canonical(file_).string() + " (modo " + texto) != std::string::npos,
                      dicho)
                << texto << ": " << log();
        }
        fs::remove(ErrorLog::defaultPath());
    }

    // Readable by all, in the installation's own group.
    resetAll();
    ASSERT_EQ(::chown(file_.c_str(), static_cast<uid_t>(-1), carpeta.st_gid), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0644), 0);
    ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
    FinalizaAplicacion();
    EXPECT_NE(log().find("La base de datos " + fs::canonical(file_).string() + " (modo 0644"), std::string::npos) << log();
    EXPECT_NE(log().find("la pueden leer usuarios ajenos al grupo de la instalaci\xc3\xb3n"), std::string::npos);
    EXPECT_NE(log().find("chmod 0660"), std::string::npos);
    EXPECT_EQ(fileMode(file_), 0644u);

    // The statistics database refused for a second name of it: its open shows no message, the log
    // tells why it is not used.
    resetAll();
    fs::remove(ErrorLog::defaultPath());
    ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
    const std::string segundo = statsFile_ + ".otro";
    fs::create_hard_link(statsFile_, segundo);
    ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
    EXPECT_FALSE(gDBEstadisticas->gOpenFlag);
    FinalizaAplicacion();
    EXPECT_NE(log().find("El archivo de la base de datos " + fs::canonical(statsFile_).string() + " tiene 2 nombres"),
              std::string::npos)
        << log();
    fs::remove(segundo);

    // Left closed for a reason of its own (here the file is gone): the log has nothing to say of it.
    resetAll();
    fs::remove(ErrorLog::defaultPath());
    fs::remove(statsFile_);
    ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
    EXPECT_FALSE(gDBEstadisticas->gOpenFlag);
    FinalizaAplicacion();
    EXPECT_EQ(log(), "");
}

// The start-up itself looks at them: the user's key file, open to others, is his alone once he is in.
TEST_F(ArchivosCompartidos, TheStartUpMakesTheUsersKeyFileHisAlone)
{
    StartupHooks h;
    h.commandLine = [] { return std::string(); };
    h.executableName = [] { return std::string("insertos"); };
    h.endProgram = [](const std::string&) {};
    StartupHooksScope hooks(std::move(h));
    const std::string propio = userFile(CipherKey::kSettingsFile);
    std::ofstream(propio) << "[Cifrado]\nClave=clave\n";
    ASSERT_EQ(::chmod(propio.c_str(), 0644), 0);
    resetAll();
    ASSERT_TRUE(IniciaAplicacion(false, comando("VENTAS1", test::kClaveVentas1)));
    FinalizaAplicacion();
    EXPECT_EQ(fileMode(propio), 0600u);
    EXPECT_NE(log().find("El archivo " + propio + " guarda la clave de cifrado de este usuario"), std::string::npos)
        << log();
}

} // namespace
} // namespace kvo
