// Files the program writes are its user's alone, made anew, and never written through a link that
// someone put at their name: the reports in the run's own folder, and the helpers under them.
#include "platform/ClsReportes.h"
#include "platform/PrivateFile.h"
#include "platform/ReportePdf.h"
#include "support/FileFacts.h"
#include "support/ScriptedUi.h"
#include "support/TestApart.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kvo {
namespace {

namespace fs = std::filesystem;

using test::fileMode;
using test::fileText;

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
    EXPECT_EQ(fileMode(folder), 0700u);
    EXPECT_EQ(runFolder(), folder);
    // Opened up to others, it is no longer the run's own: another one is made.
    ::chmod(folder.c_str(), 0777);
    const std::string other = runFolder();
    EXPECT_NE(other, folder);
    EXPECT_EQ(fileMode(other), 0700u);
}

TEST_F(PrivateFiles, MadeFilesAreTheOwnersAloneAndNoLinkIsFollowed)
{
    const std::string dir = temp_.path().toStdString();
    // create: nothing may stand at the name, a link included.
    plantLink(dir + "/nuevo.txt");
    EXPECT_THROW(PrivateFile::create(dir + "/nuevo.txt"), std::runtime_error);
    EXPECT_EQ(fileText(victima_), "intacto");

    // replace: the link is taken away, not written through.
    {
        PrivateFile f = PrivateFile::replace(dir + "/nuevo.txt");
        EXPECT_TRUE(f.write("propio"));
        EXPECT_TRUE(f.close());
    }
    EXPECT_EQ(fileText(victima_), "intacto");
    EXPECT_FALSE(fs::is_symlink(dir + "/nuevo.txt"));
    EXPECT_EQ(fileText(dir + "/nuevo.txt"), "propio");
    EXPECT_EQ(fileMode(dir + "/nuevo.txt"), 0600u);

    // createNew: a taken name, a link included, is passed over for the next one.
    plantLink(dir + "/libro.xlsx");
    {
        PrivateFile f = PrivateFile::createNew(dir, "libro", ".xlsx");
        EXPECT_EQ(f.path(), dir + "/libro (2).xlsx");
        EXPECT_TRUE(f.write("x"));
    }
    EXPECT_EQ(PrivateFile::createNew(dir, "libro", ".xlsx").path(), dir + "/libro (3).xlsx");
    EXPECT_EQ(fileMode(dir + "/libro (2).xlsx"), 0600u);
    EXPECT_EQ(fileText(victima_), "intacto");

    // writePrivateFile: the link at the name is replaced, and so is a link at the work file's.
    plantLink(dir + "/ajustes.ini");
    plantLink(dir + "/ajustes.aux");
    ASSERT_TRUE(writePrivateFile(dir + "/ajustes.ini", "[Cifrado]\nClave=1\n", dir + "/ajustes.aux"));
    EXPECT_EQ(fileText(dir + "/ajustes.ini"), "[Cifrado]\nClave=1\n");
    EXPECT_EQ(fileMode(dir + "/ajustes.ini"), 0600u);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/ajustes.aux")));
    ASSERT_TRUE(writePrivateFile(dir + "/ajustes.ini", "otra"));
    EXPECT_EQ(fileText(dir + "/ajustes.ini"), "otra");
    EXPECT_EQ(fileMode(dir + "/ajustes.ini"), 0600u);
    EXPECT_EQ(fileText(victima_), "intacto");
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
    EXPECT_EQ(fileMode(archivo), 0600u);
    EXPECT_EQ(fileMode(runFolder()), 0700u);
    EXPECT_EQ(fileText(archivo).substr(0, 5), "%PDF-");
    EXPECT_EQ(fileText(victima_), "intacto");

    // Printed again, at the same path, over a link put there: the link goes, its target stays.
    plantLink(archivo);
    imprime();
    EXPECT_EQ(reportes.ultimoArchivo(), archivo);
    EXPECT_FALSE(fs::is_symlink(archivo));
    EXPECT_EQ(fileText(archivo).substr(0, 5), "%PDF-");
    EXPECT_EQ(fileMode(archivo), 0600u);
    EXPECT_EQ(fileText(victima_), "intacto");
    EXPECT_EQ(ui.openedDocuments().size(), 2u);
}

// Files of the installation (lookup masks, column widths) are read by every user of it: made 0644
// whatever the umask, and a work file another user left behind does not stop the write. One that
// an earlier version made its user's alone is opened to the others.
TEST_F(PrivateFiles, InstallationFilesAreReadableByEveryUserWhateverTheUmask)
{
    const std::string dir = temp_.path().toStdString();
    const mode_t before = ::umask(077);
    plantLink(dir + "/CONSULTASLEN.AUX");
    const bool written = writeInstallationFile(dir + "/CONSULTASLEN.KVD", "\"T\",\"1|\"\r\n", dir + "/CONSULTASLEN.AUX");
    ::umask(before);
    ASSERT_TRUE(written);
    EXPECT_EQ(fileMode(dir + "/CONSULTASLEN.KVD"), 0644u);
    EXPECT_EQ(fileText(dir + "/CONSULTASLEN.KVD"), "\"T\",\"1|\"\r\n");
    EXPECT_EQ(fileText(victima_), "intacto");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/CONSULTASLEN.AUX")));

    std::ofstream(dir + "/consultas.kvd") << "x";
    ASSERT_EQ(::chmod((dir + "/consultas.kvd").c_str(), 0600), 0);
    EXPECT_TRUE(openToInstallation(dir + "/consultas.kvd"));
    EXPECT_EQ(fileMode(dir + "/consultas.kvd"), 0644u);
    EXPECT_FALSE(openToInstallation(dir + "/consultas.kvd"));
    EXPECT_FALSE(openToInstallation(dir + "/no_existe.kvd"));

    // Another name of a private file of the user's, put at the file's name in a folder the
    // installation's users write: that file stays his alone.
    const std::string secreto = dir + "/secreto";
    std::ofstream(secreto) << "clave";
    ASSERT_EQ(::chmod(secreto.c_str(), 0600), 0);
    ASSERT_EQ(::link(secreto.c_str(), (dir + "/CONSULTASLEN.KVD.2").c_str()), 0);
    EXPECT_FALSE(openToInstallation(dir + "/CONSULTASLEN.KVD.2"));
    EXPECT_EQ(fileMode(secreto), 0600u);
    plantLink(dir + "/enlace.kvd");
    EXPECT_FALSE(openToInstallation(dir + "/enlace.kvd"));
}

// In a folder all the installation's users write, with the sticky bit (as /tmp), the work file
// another user left behind cannot be taken away: the file is written through a name of this
// user's own. Needs a user who is not root (root may take any file away): a child process made
// "nobody" for it.
TEST_F(PrivateFiles, AnotherUsersWorkFileInAStickyFolderDoesNotStopTheWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to make another user's work file and run the write as a third user";
    const std::string dir = temp_.path().toStdString() + "/compartida";
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
    std::ofstream(dir + "/CONSULTASLEN.AUX") << "del otro";
    ASSERT_EQ(::chown((dir + "/CONSULTASLEN.AUX").c_str(), 65533, 65533), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Relative names: the folders above the test's own are not open to that user.
        const bool written = ::chdir(dir.c_str()) == 0 && ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0
            && ::setresuid(65534, 65534, 65534) == 0
            && writeInstallationFile("CONSULTASLEN.KVD", "\"T\",\"1|\"\r\n", "CONSULTASLEN.AUX");
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(fileText(dir + "/CONSULTASLEN.KVD"), "\"T\",\"1|\"\r\n");
    EXPECT_EQ(fileText(dir + "/CONSULTASLEN.AUX"), "del otro");
}

// What a file found where a user's own file goes is to him: only a plain file of his under one
// name is his, and others' permission bits on it are told apart.
TEST_F(PrivateFiles, AnOwnFileIsAPlainFileOfTheUsersUnderOneName)
{
    const std::string dir = temp_.path().toStdString();
    struct Case { std::string name; OwnFile want; };
    std::vector<Case> cases{{"falta.ini", OwnFile::Missing}, {"privado.ini", OwnFile::Private},
                            {"abierto.ini", OwnFile::OpenToOthers}, {"enlace.ini", OwnFile::NotOwn},
                            {"otro_nombre.ini", OwnFile::NotOwn}, {"carpeta.ini", OwnFile::NotOwn},
                            {"para_todos.ini", OwnFile::OpenToOthers}, {"privado.ini/dentro.ini", OwnFile::NotOwn}};
    for (const char* name : {"privado.ini", "abierto.ini", "duro.ini", "para_todos.ini"})
        std::ofstream(dir + "/" + name) << "[Cifrado]\nClave=1\n";
    ::chmod((dir + "/privado.ini").c_str(), 0600);
    ::chmod((dir + "/abierto.ini").c_str(), 0640);
    ::chmod((dir + "/para_todos.ini").c_str(), 0604);
    plantLink(dir + "/enlace.ini");
    ASSERT_EQ(::link((dir + "/duro.ini").c_str(), (dir + "/otro_nombre.ini").c_str()), 0);
    fs::create_directory(dir + "/carpeta.ini");
    if (::geteuid() == 0) {
        std::ofstream(dir + "/de_otro.ini") << "x";
        ASSERT_EQ(::chown((dir + "/de_otro.ini").c_str(), 65534, 65534), 0);
        ::chmod((dir + "/de_otro.ini").c_str(), 0600);
        cases.push_back({"de_otro.ini", OwnFile::NotOwn});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(ownFile(dir + "/" + c.name), c.want) << c.name;
        const int fd = ::open((dir + "/" + c.name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && c.name != "enlace.ini") {
            EXPECT_EQ(ownFile(fd), c.want) << c.name;
        }
        if (fd >= 0)
            ::close(fd);
    }
}

// At start the run folders of this user's finished runs left a day ago or more are removed; a
// younger one (a viewer may still show its report), one a running program holds (this run's own
// among them), and what is not a run folder of his (another mode, a link) stay.
TEST_F(PrivateFiles, FinishedRunFoldersADayOldAreRemovedAndTheRestStay)
{
    const fs::path temp = temp_.path().toStdString();
    auto runFolderNamed = [&](const std::string& name, bool old) {
        const fs::path folder = temp / name;
        fs::create_directory(folder);
        ::chmod(folder.c_str(), 0700);
        std::ofstream(folder / "RP_Insert_7.pdf") << "%PDF-";
        if (old) {
            const struct timespec times[2] = {{1, 0}, {1, 0}};   // long ago, whatever the clock says
            ::utimensat(AT_FDCWD, folder.c_str(), times, AT_SYMLINK_NOFOLLOW);
        }
        return folder;
    };
    const fs::path terminada = runFolderNamed("insertos-Aa1bC2", true);
    const fs::path reciente = runFolderNamed("insertos-Dd3eF4", false);
    const fs::path enCurso = runFolderNamed("insertos-Gg5hI6", true);
    const fs::path otroModo = runFolderNamed("insertos-Jj7kL8", true);
    ::chmod(otroModo.c_str(), 0755);
    const fs::path otroNombre = runFolderNamed("otra-cosa-Mm9nO0", true);
    const fs::path cerrojos = runFolderNamed("insertos-100000", true);   // a user's reservation locks
    fs::create_directory_symlink(terminada.parent_path() / "otra-cosa-Mm9nO0", temp / "insertos-Pp1qR2");
    const fs::path estaCorrida = runFolder();
    const struct timespec times[2] = {{1, 0}, {1, 0}};
    ::utimensat(AT_FDCWD, estaCorrida.c_str(), times, 0);
    // Another program that is still running holds its folder.
    const int held = ::open(enCurso.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_SH), 0);

    std::set<fs::path> quedan;
    for (const auto& e : fs::directory_iterator(temp))
        if (e.path() != terminada)
            quedan.insert(e.path());
    EXPECT_EQ(removeFinishedRunFolders(), 1);
    EXPECT_FALSE(fs::exists(terminada));
    // Nothing else comes or goes in the temporary folder.
    std::set<fs::path> despues;
    for (const auto& e : fs::directory_iterator(temp))
        despues.insert(e.path());
    EXPECT_EQ(despues, quedan);
    for (const fs::path& kept : {reciente, enCurso, otroModo, otroNombre, cerrojos, estaCorrida})
        EXPECT_TRUE(fs::exists(kept / (kept == estaCorrida ? "" : "RP_Insert_7.pdf"))) << kept;
    EXPECT_TRUE(fs::is_symlink(temp / "insertos-Pp1qR2"));
    ::close(held);
    EXPECT_EQ(removeFinishedRunFolders(), 1);   // no longer held: its run has finished
    EXPECT_FALSE(fs::exists(enCurso));
}

// A test program works in a temporary folder of its own, gone when it ends: its runs leave no
// folder behind in the machine's temporary folder.
TEST(TestPrograms, LeaveNoRunFolderBehind)
{
    QTemporaryDir dir;
    const std::string told = dir.filePath("carpeta_de_la_corrida").toStdString();
    const int status = test::runTestApart("TestPrograms.DISABLED_MakesARunFolder", {{"KVO_CARPETA_CONTADA", told}});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string folder = fileText(told);
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(fs::path(folder).parent_path(), fs::path(QDir::tempPath().toStdString()));
    EXPECT_FALSE(fs::exists(folder)) << folder;
}

// Run by the test above only: a run folder made, its path told.
TEST(TestPrograms, DISABLED_MakesARunFolder)
{
    const char* told = std::getenv("KVO_CARPETA_CONTADA");
    ASSERT_NE(told, nullptr);
    const std::string folder = runFolder();
    std::ofstream(told) << folder;
    EXPECT_TRUE(fs::is_directory(folder));
}

// Whatever stands at the work file's name, the file is written whole or not at all: nothing there
// (the usual case), a work file a broken write left, a link (taken away, never followed); a folder
// there is no work file to be had, and the file stays as it was.
TEST_F(PrivateFiles, TheWorkFileIsMadeAnewWhateverStoodAtItsName)
{
    const std::string dir = temp_.path().toStdString();
    const std::string path = dir + "/CONSULTASLEN.KVD", work = dir + "/CONSULTASLEN.AUX";
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool written;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"a broken write's work file", [&] { std::ofstream(work) << "a medias"; }, true},
        {"a link", [&] { plantLink(work); }, true},
        {"a folder", [&] { fs::create_directory(work); }, false},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        fs::remove_all(work, ec);
        std::ofstream(path) << "antes";
        c.plant();
        EXPECT_EQ(writeInstallationFile(path, "nuevo", work), c.written) << c.what;
        EXPECT_EQ(fileText(path), c.written ? "nuevo" : "antes") << c.what;
        EXPECT_EQ(fileText(victima_), "intacto") << c.what;
        if (c.written) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(work))) << c.what;
        }
    }
}

// A work file the user may not take away, in a folder of others that he cannot write (as root,
// a child process made "nobody" for it): the file is written through a fresh name beside it.
TEST_F(PrivateFiles, AWorkFileInAFolderTheUserCannotWriteGivesWayToAFreshName)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run the write as a user the work folder is closed to";
    const std::string dir = temp_.path().toStdString();
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    const std::string closed = dir + "/cerrada", open = dir + "/abierta";
    ASSERT_EQ(::mkdir(closed.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    std::ofstream(closed + "/CONSULTASLEN.AUX") << "de otro";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Relative names: the folders above the test's own are not open to that user.
        const bool written = ::chdir(dir.c_str()) == 0 && ::setgroups(0, nullptr) == 0
            && ::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0
            && writeInstallationFile("abierta/CONSULTASLEN.KVD", "nuevo", "cerrada/CONSULTASLEN.AUX");
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(fileText(open + "/CONSULTASLEN.KVD"), "nuevo");
    EXPECT_EQ(fileText(closed + "/CONSULTASLEN.AUX"), "de otro");
}

// Only a plain file of this user's under one name is opened to the installation's users; what else
// stands at the name keeps its mode: a folder, a pipe, a link, a second name, another user's file
// (as root).
TEST_F(PrivateFiles, OnlyTheUsersOwnPlainFileIsOpenedToTheInstallation)
{
    const std::string dir = temp_.path().toStdString();
    struct Case {
        const char* name;
        mode_t mode;
        bool opened;
    };
    std::vector<Case> cases{{"propio.kvd", 0600, true}, {"ya_abierto.kvd", 0644, false}, {"carpeta.kvd", 0700, false},
                            {"tubo.kvd", 0600, false}, {"segundo.kvd", 0600, false}};
    std::ofstream(dir + "/propio.kvd") << "x";
    std::ofstream(dir + "/ya_abierto.kvd") << "x";
    fs::create_directory(dir + "/carpeta.kvd");
    ASSERT_EQ(::mkfifo((dir + "/tubo.kvd").c_str(), 0600), 0);
    std::ofstream(dir + "/primero.kvd") << "x";
    ASSERT_EQ(::link((dir + "/primero.kvd").c_str(), (dir + "/segundo.kvd").c_str()), 0);
    if (::geteuid() == 0) {
        std::ofstream(dir + "/de_otro.kvd") << "x";
        ASSERT_EQ(::chown((dir + "/de_otro.kvd").c_str(), 65534, 65534), 0);
        cases.push_back({"de_otro.kvd", 0600, false});
    }
    for (const Case& c : cases) {
        ASSERT_EQ(::chmod((dir + "/" + c.name).c_str(), c.mode), 0) << c.name;
        EXPECT_EQ(openToInstallation(dir + "/" + c.name), c.opened) << c.name;
        EXPECT_EQ(fileMode(dir + "/" + c.name), c.opened ? 0644u : c.mode) << c.name;
    }
}

// Only what a run of this user makes is taken for a run folder: a folder of his named otherwise
// (more after the prefix, another prefix of the same length) and another user's run folder (as
// root) stay however old they are. A run folder its
// run no longer uses (the temporary folder changed) is no longer held, and goes once a day old.
TEST_F(PrivateFiles, OnlyRunFoldersNoRunHoldsAreRemoved)
{
    const fs::path temp = temp_.path().toStdString();
    const struct timespec longAgo[2] = {{1, 0}, {1, 0}};
    std::vector<fs::path> kept{temp / "insertos-respaldo", temp / "respaldo-Aa1bC2"};
    if (::geteuid() == 0)
        kept.push_back(temp / "insertos-Ot1rOs");
    for (const fs::path& folder : kept) {
        fs::create_directory(folder);
        ::chmod(folder.c_str(), 0700);
        if (folder.filename() == "insertos-Ot1rOs")
            ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        ::utimensat(AT_FDCWD, folder.c_str(), longAgo, 0);
    }
    const fs::path left = runFolder();
    {
        QTemporaryDir other;
        setenv("TMPDIR", other.path().toLocal8Bit().constData(), 1);
        EXPECT_NE(fs::path(runFolder()).parent_path(), temp);
        setenv("TMPDIR", temp.c_str(), 1);
    }
    ::utimensat(AT_FDCWD, left.c_str(), longAgo, 0);
    EXPECT_EQ(removeFinishedRunFolders(), 1);
    EXPECT_FALSE(fs::exists(left));
    for (const fs::path& folder : kept)
        EXPECT_TRUE(fs::exists(folder)) << folder;
}

} // namespace
} // namespace kvo
