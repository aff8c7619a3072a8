// The lookup service's set-up by the start-up: connection text, masks on, masks file path, and
// the masks file written when the program folder has none.
#include "LookupFixture.h"
#include "app/LookupSetup.h"
#include "data/Globales.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/PreparaConsultas.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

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

} // namespace
} // namespace kvo
