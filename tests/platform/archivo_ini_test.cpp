/*
 * Checks how settings are looked up in INI files, including the default returned when nothing is
 * found. Each test starts with a file freshly written to the program folder and deleted
 * afterwards, so no test depends on another. The table covers lookups by bare file name, and the
 * last test covers a full path and the conversion of the text's encoding.
 */
#include "platform/ClsArchivoIni.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <fstream>

KVO_TESTS_WITHOUT_QT;

namespace {

class LeeIni : public testing::Test {
protected:
    void SetUp() override
    {
        // Binary mode keeps the \r\n endings exactly as written. The stream is a temporary, so the
        // file is flushed and closed before the test body reads it.
        std::ofstream(kvo::programFile("MAINMNU.INI"), std::ios::binary)
            << "; written on Windows\r\n"
               "[PC01|JUAN]\r\n"
               "FlatToolbars = 0\r\n"
               "Vacia=\r\n"
               "Citada=\" con blancos \"\r\n"
               "Ruta=C:\\datos;otra\r\n"
               "[pc01|juanBaseDeDatos]\r\n"
               "Servidor=SRV01\r\n"
               "servidor=SEGUNDO\r\n";
    }
    void TearDown() override { std::remove(kvo::programFile("MAINMNU.INI").c_str()); }

    kvo::ClsArchivoIni ini;
};

struct IniCase { const char* file; const char* section; const char* key; const char* expected; };

class LeeIniCases : public LeeIni, public testing::WithParamInterface<IniCase> {};

TEST_P(LeeIniCases, Reads)
{
    const IniCase& c = GetParam();
    // The default "DEF" differs from each stored value, which tells a missing key from one that is
    // present but empty.
    EXPECT_EQ(ini.LeeIni(c.file, c.section, c.key, "DEF"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeeIniCases, testing::Values(
    IniCase{"MAINMNU.INI", "PC01|JUAN", "FlatToolbars", "0"},
    IniCase{"MAINMNU.INI", "pc01|juan", "FLATTOOLBARS", "0"},              // sections and keys: any case
    IniCase{"mainmnu.ini", "PC01|JUANBASEDEDATOS", "Servidor", "SRV01"},  // file names too; first key wins
    IniCase{"MAINMNU.INI", "PC01|JUAN", "Vacia", ""},                     // present but empty: no default
    IniCase{"MAINMNU.INI", "PC01|JUAN", "Citada", " con blancos "},
    IniCase{"MAINMNU.INI", "PC01|JUAN", "Ruta", "C:\\datos;otra"},
    IniCase{"MAINMNU.INI", "PC01|JUAN", "NoEsta", "DEF"},                 // missing key
    IniCase{"MAINMNU.INI", "PC02|ANA", "FlatToolbars", "DEF"},            // missing section
    IniCase{"NOEXISTE.INI", "PC01|JUAN", "FlatToolbars", "DEF"},          // missing file
    IniCase{"", "PC01|JUAN", "FlatToolbars", "DEF"}));

TEST_F(LeeIni, ReadsFilesGivenWithAFolderAndWindows1252Text)
{
    const std::string path = kvo::programFolder() + "/otro.ini";
    // The literal is split because the "a" is a hexadecimal digit and would otherwise be taken
    // into the \xf1 escape. The single byte F1 must come back as the UTF-8 "ñ".
    std::ofstream(path, std::ios::binary) << "[Datos]\nNombre=Pe\xf1" "a\n";
    EXPECT_EQ(ini.LeeIni(path, "datos", "nombre"), "Peña");
    std::remove(path.c_str());
}

} // namespace
