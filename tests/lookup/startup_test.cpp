// The lookup service's set-up by the start-up: connection text, masks on, masks file path, and
// the masks file written when the program folder has none.
#include "LookupFixture.h"
#include "app/LookupSetup.h"
#include "data/ErrorLog.h"
#include "data/Globales.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/ColumnWidthsFile.h"
#include "lookup/CreaMascarasConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/PreparaConsultas.h"
#include "platform/ProgramFolder.h"
#include "support/FileFacts.h"
#include "support/WithoutQt.h"
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

namespace fs = std::filesystem;

class Startup : public test::LookupFixture {
protected:
    // As the program does before its start-up.
    void SetUp() override
    {
        test::LookupFixture::SetUp();
        setLookupSetup(PreparaConsultas);
    }
    void TearDown() override
    {
        setLookupSetup({});
        test::LookupFixture::TearDown();
    }
    // What the start-up passes: the program folder with its separator.
    static std::string carpeta() { return programFolder() + "/"; }
};

TEST_F(Startup, TheStartUpSetsTheServiceUpAndWritesTheMissingMasksFile)
{
    preparaServicioConsultas(carpeta());
    const Lib_ClsCons3& c = *gConsultas;
    EXPECT_EQ(c.gConnString, gDB->gConnString);
    EXPECT_FALSE(c.gConnString.empty());
    EXPECT_TRUE(c.gUsarMascarasConsultas);
    EXPECT_EQ(fs::path(c.gRutaMascaraConsultas), fs::path(rutaMascaras()));
    EXPECT_EQ(fs::file_size(rutaMascaras()), 13222u);
}

TEST_F(Startup, AnExistingMasksFileIsLeftAsItIs)
{
    ArchivoMascaras::escribe(rutaMascaras(), {{"RUBROS", "V_TA_RUBROS", "|DESCRIPCION|IDRUBRO|", ""}});
    preparaServicioConsultas(carpeta());
    EXPECT_EQ(fs::file_size(rutaMascaras()), 1202u);
}

TEST_F(Startup, AMasksFileThatCannotBeWrittenIsReportedAndLookupsGoOn)
{
    fs::create_directory(rutaMascaras());   // a folder where the file should be
    ui_.expectMessage("No se pudo crear el archivo de consultas");
    preparaServicioConsultas(carpeta());
    EXPECT_TRUE(gConsultas->gUsarMascarasConsultas);

    esperaLista([](test::ScriptedListDialog& d) {
        EXPECT_EQ(d.SQL, "SELECT TOP 1000 DESCRIPCION,IDRUBRO FROM V_TA_RUBROS  ORDER BY DESCRIPCION");
    });
    gConsultas->ConsultaSearch("V_TA_RUBROS");
    fs::remove(rutaMascaras());
}

// The lookup files belong to the installation and every user of it reads them, whatever the umask
// of the user whose start made them. A file that an earlier version made its user's alone is
// opened to the others at that user's next start, with a line in his log.
TEST_F(Startup, TheLookupFilesAreReadableByEveryUserOfTheInstallation)
{
    const std::string anchos = ColumnWidthsFile::path();
    fs::remove(anchos);
    const mode_t before = ::umask(077);
    preparaServicioConsultas(carpeta());
    ColumnWidthsFile::write(anchos, "V_TA_RUBROS", {1440, 960});
    ::umask(before);
    for (const std::string& archivo : {rutaMascaras(), anchos}) {
        EXPECT_EQ(test::fileMode(archivo), 0644u) << archivo;
        EXPECT_EQ(fs::hard_link_count(archivo), 1u) << archivo;
    }

    fs::remove(ErrorLog::defaultPath());
    for (const std::string& archivo : {rutaMascaras(), anchos})
        ::chmod(archivo.c_str(), 0600);
    preparaServicioConsultas(carpeta());
    const std::string log = test::fileText(ErrorLog::defaultPath());
    for (const std::string& archivo : {rutaMascaras(), anchos}) {
        EXPECT_EQ(test::fileMode(archivo), 0644u) << archivo;
        EXPECT_NE(log.find("El archivo " + archivo + " es de la instalaci\xc3\xb3n y no lo pod\xc3\xad" "an leer los otros usuarios"),
                  std::string::npos)
            << log;
    }
    EXPECT_EQ(fs::file_size(rutaMascaras()), 13222u);   // opened to the others, not rewritten
    fs::remove(anchos);
}

// As root, the same seen by another user: the masks file one user's start made, under his umask,
// in an installation folder the other reaches, is read by the other, as his lookups read it.
TEST_F(Startup, AnotherUserOfTheInstallationReadsTheMasksFileAsRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user; the modes are checked above";
    char pattern[] = "/tmp/insertos-instalacion-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string instalacion = pattern;
    ::chmod(instalacion.c_str(), 0755);
    const std::string ruta = instalacion + "/" + ArchivoMascaras::NombreArchivo;
    const mode_t before = ::umask(077);
    ArchivoMascaras::escribe(ruta, mascarasPorDefecto());
    ::umask(before);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Another user, nobody's groups: what any other user of the machine would be.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        try {
            ::_exit(ArchivoMascaras::lee(ruta).size() == mascarasPorDefecto().size() ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    fs::remove_all(instalacion);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
} // namespace kvo
