// Files the program writes are its user's alone, made anew, and never written through a link that
// someone put at their name: the reports in the run's own folder, and the helpers under them.
#include "platform/ClsReportes.h"
#include "platform/PrivateFile.h"
#include "platform/ReportePdf.h"
#include "support/ScriptedUi.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace kvo {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

unsigned modeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// A temporary folder of the test's own, as TMPDIR, with a file that must never change.
class PrivateFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        previous_ = std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
        setenv("TMPDIR", temp_.path().toLocal8Bit().constData(), 1);
        victima_ = temp_.filePath("victima.txt").toStdString();
        std::ofstream(victima_) << "intacto";
    }
    void TearDown() override
    {
        previous_ ? setenv("TMPDIR", previous_->c_str(), 1) : unsetenv("TMPDIR");
    }
    // A link at `path` towards the file that must not change.
    void plantLink(const std::string& path)
    {
        std::error_code ec;
        fs::remove(path, ec);
        fs::create_symlink(victima_, path);
    }

    QTemporaryDir temp_;
    std::optional<std::string> previous_;
    std::string victima_;
};

TEST_F(PrivateFiles, TheRunFolderIsTheUsersAloneInsideTheTemporaryFolder)
{
    const std::string folder = runFolder();
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(temp_.path().toStdString()));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(runFolder(), folder);
    // Opened up to others, it is no longer the run's own: another one is made.
    ::chmod(folder.c_str(), 0777);
    const std::string other = runFolder();
    EXPECT_NE(other, folder);
    EXPECT_EQ(modeOf(other), 0700u);
}

TEST_F(PrivateFiles, MadeFilesAreTheOwnersAloneAndNoLinkIsFollowed)
{
    const std::string dir = temp_.path().toStdString();
    // create: nothing may stand at the name, a link included.
    plantLink(dir + "/nuevo.txt");
    EXPECT_THROW(PrivateFile::create(dir + "/nuevo.txt"), std::runtime_error);
    EXPECT_EQ(readAll(victima_), "intacto");

    // replace: the link is taken away, not written through.
    {
        PrivateFile f = PrivateFile::replace(dir + "/nuevo.txt");
        EXPECT_TRUE(f.write("propio"));
        EXPECT_TRUE(f.close());
    }
    EXPECT_EQ(readAll(victima_), "intacto");
    EXPECT_FALSE(fs::is_symlink(dir + "/nuevo.txt"));
    EXPECT_EQ(readAll(dir + "/nuevo.txt"), "propio");
    EXPECT_EQ(modeOf(dir + "/nuevo.txt"), 0600u);

    // createNew: a taken name, a link included, is passed over for the next one.
    plantLink(dir + "/libro.xlsx");
    {
        PrivateFile f = PrivateFile::createNew(dir, "libro", ".xlsx");
        EXPECT_EQ(f.path(), dir + "/libro (2).xlsx");
        EXPECT_TRUE(f.write("x"));
    }
    EXPECT_EQ(PrivateFile::createNew(dir, "libro", ".xlsx").path(), dir + "/libro (3).xlsx");
    EXPECT_EQ(modeOf(dir + "/libro (2).xlsx"), 0600u);
    EXPECT_EQ(readAll(victima_), "intacto");

    // writePrivateFile: the link at the name is replaced, and so is a link at the work file's.
    plantLink(dir + "/ajustes.ini");
    plantLink(dir + "/ajustes.aux");
    ASSERT_TRUE(writePrivateFile(dir + "/ajustes.ini", "[Cifrado]\nClave=1\n", dir + "/ajustes.aux"));
    EXPECT_EQ(readAll(dir + "/ajustes.ini"), "[Cifrado]\nClave=1\n");
    EXPECT_EQ(modeOf(dir + "/ajustes.ini"), 0600u);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/ajustes.aux")));
    ASSERT_TRUE(writePrivateFile(dir + "/ajustes.ini", "otra"));
    EXPECT_EQ(readAll(dir + "/ajustes.ini"), "otra");
    EXPECT_EQ(modeOf(dir + "/ajustes.ini"), 0600u);
    EXPECT_EQ(readAll(victima_), "intacto");
}

// A report is written in the run's own folder, the owner's alone. A link planted under the name it
// would have had in the shared temporary folder, or even at its very path, leaves the link's
// target as it was.
TEST_F(PrivateFiles, AReportGoesToTheRunsFolderAndALinkAtItsNameLeavesTheTargetUnchanged)
{
    ClsReportes::registra("RP_Privado", [](const PedidoReporte& pedido) {
        ReportePdf pdf(pedido.archivo, "Privado", pedido.empresa, false);
        pdf.datos({{"Costo", "123,45"}});
        if (!pdf.termina())
            throw std::runtime_error("No se pudo escribir el reporte en " + pedido.archivo + ".");
        return pdf.textoPlano();
    });
    test::ScriptedUi ui;
    ClsReportes reportes;
    auto imprime = [&] {
        std::string nombre = "RP_Privado", seleccion = "{V_MV_VOLANDA.IDINSERT} =7", conexion, a, b, c;
        std::vector<std::string> arreglo(2);
        Variant f1, f2, f3;
        std::optional<Variant> o1, o2;
        reportes.ImprimeReporte(nombre, arreglo, seleccion, conexion, f1, f2, f3, o1, o2, a, b, c);
    };
    plantLink(temp_.filePath("RP_Privado_7.pdf").toStdString());
    imprime();
    const std::string archivo = reportes.ultimoArchivo();
    EXPECT_EQ(fs::path(archivo).parent_path(), fs::path(runFolder()));
    EXPECT_EQ(fs::path(archivo).filename(), "RP_Privado_7.pdf");
    EXPECT_EQ(modeOf(archivo), 0600u);
    EXPECT_EQ(modeOf(runFolder()), 0700u);
    EXPECT_EQ(readAll(archivo).substr(0, 5), "%PDF-");
    EXPECT_EQ(readAll(victima_), "intacto");

    // Printed again, at the same path, over a link put there: the link goes, its target stays.
    plantLink(archivo);
    imprime();
    EXPECT_EQ(reportes.ultimoArchivo(), archivo);
    EXPECT_FALSE(fs::is_symlink(archivo));
    EXPECT_EQ(readAll(archivo).substr(0, 5), "%PDF-");
    EXPECT_EQ(modeOf(archivo), 0600u);
    EXPECT_EQ(readAll(victima_), "intacto");
    EXPECT_EQ(ui.openedDocuments().size(), 2u);
}

} // namespace
} // namespace kvo
