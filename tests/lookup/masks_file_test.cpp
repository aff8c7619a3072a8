// The masks file: its byte layout, the default records, reading a record by table, and the
// refusal of files that are not whole records.
#include "LookupFixture.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/CreaMascarasConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <QFile>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

// The tests share one scratch file, removed before and after each test. It is filled by
// ArchivoMascaras::escribe, by CreaMascarasConsultas through the path held in gConsultas, or with
// raw bytes, and is then checked as bytes or read back through lee and buscaPorTabla. The expected
// defaults stand in a table of their own, so a change to mascarasPorDefecto fails here until both
// agree. A record is 100 + 100 + 500 + 500 bytes of text plus a two-byte line end, 1202 in all.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" as two bytes on Windows. A file that cannot be opened reads as an empty
// string, so callers check the size first.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode matters here too: a translated "\n" would add bytes and spoil the exact lengths the
// damaged files rely on.
void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A field as it must stand on disk: the text, then blanks up to the width.
std::string padded(const std::string& text, std::size_t width)
{
    // The text may not be longer than the width, as the unsigned difference would wrap round. The
    // count is in bytes, so this matches the disk only for ASCII text; an accented letter in UTF-8
    // would count twice.
    return text + std::string(width - text.size(), ' ');
}

class MasksFile : public test::LookupFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the scratch file is handled
        // while it still stands.
        LookupFixture::SetUp();
        path_ = programFile("mascaras_prueba.kvd");
        // Removing a missing file is no error, so this also clears what an interrupted run left
        // behind.
        fs::remove(path_);
    }
    void TearDown() override
    {
        fs::remove(path_);
        LookupFixture::TearDown();
    }

    std::string path_;
};

// There is no condition here, because the default records leave that field blank.
struct Default {
    const char* titulo;
    const char* tabla;
    const char* campos;
};

// The order counts: entry i is compared with the record that starts at byte i x 1202.
constexpr Default kDefaults[] = {
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
};

TEST_F(MasksFile, ANewFileHoldsTheElevenDefaultRecordsByteForByte)
{
    // CreaMascarasConsultas takes no path; it writes where this setting points.
    gConsultas->gRutaMascaraConsultas = path_;
    CreaMascarasConsultas();

    const std::string bytes = bytesOf(path_);
    // 11 x 1202 = 13222. The test stops here on another size, since substr throws when it starts
    // beyond the end.
    ASSERT_EQ(bytes.size(), 13222u);
    for (std::size_t i = 0; i < std::size(kDefaults); ++i) {
        SCOPED_TRACE(kDefaults[i].tabla);
        const std::string r = bytes.substr(i * 1202, 1202);
        EXPECT_EQ(r.substr(0, 100), padded(kDefaults[i].titulo, 100));
        EXPECT_EQ(r.substr(100, 100), padded(kDefaults[i].tabla, 100));
        EXPECT_EQ(r.substr(200, 500), padded(kDefaults[i].campos, 500));
        EXPECT_EQ(r.substr(700, 500), std::string(500, ' '));
        EXPECT_EQ(r.substr(1200, 2), "\r\n");
    }
    // Record 9 starts at 8 x 1202.
    EXPECT_EQ(bytes.substr(9616 + 100, 11), "V_TA_Tareas");
    // The columns start 200 bytes into the record, at 9816, and take 1 + 11 + 1 + 7 + 1 = 21
    // bytes.
    EXPECT_EQ(bytes.substr(9616 + 200, 21), "|Descripcion|IdTarea|");
}

TEST_F(MasksFile, CreatingAgainReplacesTheFileInsteadOfAppending)
{
    // The old content is neither empty nor a whole number of records, so any of it left behind
    // would show in the size.
    writeBytes(path_, std::string(5000, 'x'));
    ArchivoMascaras::escribe(path_, mascarasPorDefecto());
    gConsultas->gRutaMascaraConsultas = path_;
    CreaMascarasConsultas();
    // The default set was written twice; appending would have given at least 26444 bytes and 22
    // records.
    EXPECT_EQ(fs::file_size(path_), 13222u);
    EXPECT_EQ(ArchivoMascaras::lee(path_).size(), 11u);
}

TEST_F(MasksFile, EveryDefaultTableIsFoundAgainInAnyCase)
{
    ArchivoMascaras::escribe(path_, mascarasPorDefecto());
    for (const Default& d : kDefaults) {
        SCOPED_TRACE(d.tabla);
        // The name is tried as stored, in lower case and with blanks around it. The record comes
        // back in its stored spelling whatever the caller typed.
        for (QString name : {QString(d.tabla), QString(d.tabla).toLower(), "  " + QString(d.tabla) + " "}) {
            auto m = ArchivoMascaras::buscaPorTabla(path_, name.toStdString());
            ASSERT_TRUE(m.has_value()) << name.toStdString();
            EXPECT_EQ(ArchivoMascaras::limpio(m->Tabla), d.tabla);
            EXPECT_EQ(ArchivoMascaras::limpio(m->Campos), d.campos);
            EXPECT_EQ(ArchivoMascaras::limpio(m->Titulo), d.titulo);
            EXPECT_EQ(ArchivoMascaras::limpio(m->Condicion), "");
        }
    }
    EXPECT_FALSE(ArchivoMascaras::buscaPorTabla(path_, "V_TA_FAMILIAS").has_value());
    // "V_MA" begins V_MA_ARTICULOS, yet finds nothing: the whole name has to match.
    EXPECT_FALSE(ArchivoMascaras::buscaPorTabla(path_, "V_MA").has_value());
}

TEST_F(MasksFile, AHandWrittenFileOfTheSameLayoutReadsTheSame)
{
    // Built without escribe, so a mistake made alike in writing and reading cannot hide.
    std::string hand;
    for (const Default& d : kDefaults)
        hand += padded(d.titulo, 100) + padded(d.tabla, 100) + padded(d.campos, 500) + std::string(500, ' ') + "\r\n";
    writeBytes(path_, hand);
    const auto leidos = ArchivoMascaras::lee(path_);

    const std::string nuestro = programFile("mascaras_nuestras.kvd");
    ArchivoMascaras::escribe(nuestro, mascarasPorDefecto());
    EXPECT_EQ(bytesOf(nuestro), hand);
    EXPECT_EQ(ArchivoMascaras::lee(nuestro), leidos);
    // TearDown knows only path_, so the second file is removed here.
    fs::remove(nuestro);
}

TEST_F(MasksFile, TextIsWindows1252OneBytePerCharacter)
{
    MascaraConsulta m{"CAMIÓN Ñandú", "V_TA_AÑO", "|AÑO|DESCRIPCIÓN|", "PAÍS = 'Perú'"};
    ArchivoMascaras::escribe(path_, {m});
    const std::string bytes = bytesOf(path_);
    ASSERT_EQ(bytes.size(), 1202u);
    // The literal is split after \xD1 because the "a" that follows is a hex digit and would be
    // taken into the escape. The 12 characters fill 12 bytes, where UTF-8 needs 15.
    EXPECT_EQ(bytes.substr(0, 12), "CAMI\xD3N \xD1" "and\xFA");
    EXPECT_EQ(bytes.substr(100, 8), "V_TA_A\xD1O");
    EXPECT_EQ(bytes.substr(700, 13), "PA\xCDS = 'Per\xFA'");
    // The lower-case ñ finds Ñ, so ignoring case reaches beyond ASCII.
    auto leido = ArchivoMascaras::buscaPorTabla(path_, "v_ta_año");
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(ArchivoMascaras::limpio(leido->Campos), "|AÑO|DESCRIPCIÓN|");
    EXPECT_EQ(ArchivoMascaras::limpio(leido->Condicion), "PAÍS = 'Perú'");
}

TEST_F(MasksFile, TheTableFieldIsReadWithoutItsCharactersZeroAnd255)
{
    // The length is given because the leading zero byte would otherwise end the text: 2 + 11 = 13.
    // The rest of the field is filled with zeros instead of blanks.
    std::string tabla = std::string("\0\xFFV_TA_RUBROS", 13);
    tabla += std::string(100 - tabla.size(), '\0');
    writeBytes(path_, std::string(100, ' ') + tabla + padded("|DESCRIPCION|IDRUBRO|", 500) + std::string(500, ' ')
                          + "\r\n");
    auto m = ArchivoMascaras::buscaPorTabla(path_, "V_TA_RUBROS");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(ArchivoMascaras::limpio(m->Tabla), "V_TA_RUBROS");
}

TEST_F(MasksFile, TheFirstOfTwoRecordsForATableWins)
{
    // The two names differ in case alone, so both records match and their order in the file
    // decides.
    ArchivoMascaras::escribe(path_, {{"A", "V_TA_RUBROS", "|DESCRIPCION|IDRUBRO|", ""},
                                     {"B", "v_ta_rubros", "|IDRUBRO|DESCRIPCION|", ""}});
    auto m = ArchivoMascaras::buscaPorTabla(path_, "V_TA_RUBROS");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(ArchivoMascaras::limpio(m->Titulo), "A");
}

TEST_F(MasksFile, FilesThatAreNotWholeRecordsAreRefusedWithAMessage)
{
    const std::string record = MascaraConsulta{"T", "V_TA_RUBROS", "|DESCRIPCION|", ""}.aBytes();
    struct Case {
        std::string bytes;
        const char* message;
    };
    // The first two have a wrong length: 1802 bytes leave 600 over, and 1201 is one short. The
    // last two have a right length but a wrong line end, reversed in record 1 and blank in record
    // 2; the message counts records from 1.
    const Case cases[] = {
        {record + record.substr(0, 600), "no son registros completos de 1202 bytes"},
        {record.substr(0, 1201), "no son registros completos"},
        {record.substr(0, 1200) + "\n\r", "el registro 1 no termina en fin de línea"},
        {record + record.substr(0, 1200) + "  ", "el registro 2 no termina en fin de línea"},
    };
    for (const Case& c : cases) {
        writeBytes(path_, c.bytes);
        try {
            // In the first and last case record 1 is whole and holds this very table, yet the call
            // must throw: the file is checked before a match is returned.
            ArchivoMascaras::buscaPorTabla(path_, "V_TA_RUBROS");
            ADD_FAILURE() << "not refused: " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
        }
    }
    // No bytes are zero whole records, so an empty file is valid and gives an empty list.
    writeBytes(path_, "");
    EXPECT_TRUE(ArchivoMascaras::lee(path_).empty());
}

TEST_F(MasksFile, ARecordThatCannotBeWrittenWholeIsRefused)
{
    // One character over the width is refused, not cut, and so is text that Windows-1252 cannot
    // hold. Fields filled to exactly 100 and 500 still pass.
    EXPECT_THROW(MascaraConsulta({std::string(101, 'T'), "X", "", ""}).aBytes(), std::invalid_argument);
    EXPECT_THROW(MascaraConsulta({"T", "X", std::string(501, 'C'), ""}).aBytes(), std::invalid_argument);
    EXPECT_THROW(MascaraConsulta({"T", "X", "|日本|", ""}).aBytes(), std::invalid_argument);
    EXPECT_NO_THROW(MascaraConsulta({std::string(100, 'T'), "X", std::string(500, 'C'), std::string(500, 'W')}).aBytes());
}

TEST_F(MasksFile, AFileThatCannotBeWrittenIsReportedWithItsPath)
{
    // The folder is missing and escribe does not create it, so opening the file fails.
    const std::string inside = (fs::path(programFolder()) / "no_existe" / "consultas.kvd").string();
    try {
        ArchivoMascaras::escribe(inside, mascarasPorDefecto());
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("No se pudo crear el archivo de consultas " + inside), std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace kvo
