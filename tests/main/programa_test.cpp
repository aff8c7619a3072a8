// The Insert program itself, started as a user starts it with the command text in KVO_COMANDO, and
// ended by the system.
#include "data/ConnectionText.h"
#include "data/ado/Connection.h"
#include "data/ado/Recordset.h"
#include "support/DemoDatabase.h"
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kvo::test {
namespace {

long sessionRows(const std::string& base, const std::string& condicion)
{
    ado::Connection cn;
    cn.OpenForSetup(ConnectionText::sqlServer("sqlite", base, "", "", ""));
    ado::Recordset rs;
    rs.Open("SELECT COUNT(*) FROM Control_Acceso WHERE Usuario = 'ADMIN' AND " + condicion, cn);
    const long n = static_cast<long>(rs.Fields(0L).Value().toInt());
    rs.Close();
    cn.Close();
    return n;
}

// The first column of the first row of `sql`, as text.
std::string text(const std::string& base, const std::string& sql)
{
    ado::Connection cn;
    cn.OpenForSetup(ConnectionText::sqlServer("sqlite", base, "", "", ""));
    ado::Recordset rs;
    rs.Open(sql, cn);
    const std::string v = rs.Eof() ? std::string() : rs.Fields(0L).Value().toText();
    rs.Close();
    cn.Close();
    return v;
}

void execute(const std::string& base, const std::string& sql)
{
    ado::Connection cn;
    cn.OpenForSetup(ConnectionText::sqlServer("sqlite", base, "", "", ""));
    cn.Execute(sql);
    cn.Close();
}

std::string arguments(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What other users of the machine see of the process (its arguments) never holds the password, from
// the first moment on; the user is in (his session row), and the system's SIGTERM ends the program
// with the session's exit mark written and the Insert numbers it held freed. At its start the report folders of this user's finished
// runs left a day ago are removed, a younger one kept.
TEST(Programa, TheCommandTextInTheEnvironmentNeverShowsAndTheSystemsEndIsRecorded)
{
    const std::string clave = "Admin.2024";
    const std::string base = demoDatabaseCopy("programa.db");
    const std::string texto = "@Server=sqlite; @DbName=" + base + "; @Usuario=ADMIN; @Password=" + clave + "; @Caja=1;";
    const long abiertasAntes = sessionRows(base, "EGRESO IS NULL");
    const long cerradasAntes = sessionRows(base, "EGRESO IS NOT NULL");

    const std::string temporal = std::getenv("TMPDIR");
    const std::string vieja = temporal + "/insertos-Aa1bC2", reciente = temporal + "/insertos-Dd3eF4";
    for (const std::string& carpeta : {vieja, reciente})
        ASSERT_EQ(::mkdir(carpeta.c_str(), 0700), 0) << carpeta;
    const struct timespec haceMucho[2] = {{1, 0}, {1, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, vieja.c_str(), haceMucho, 0), 0);

    std::string programa = KVO_INSERTOS;
    std::vector<char*> argv{programa.data(), nullptr};
    // Started as from the desktop: SIGTERM at its default, whatever this test run was started with.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t porDefecto;
    sigemptyset(&porDefecto);
    sigaddset(&porDefecto, SIGTERM);
    posix_spawnattr_setsigdefault(&attr, &porDefecto);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    setenv("KVO_COMANDO", texto.c_str(), 1);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, programa.c_str(), nullptr, &attr, argv.data(), environ);
    unsetenv("KVO_COMANDO");
    posix_spawnattr_destroy(&attr);
    ASSERT_EQ(spawned, 0);

    bool adentro = false;
    bool terminado = false;
    int status = 0;
    for (int vuelta = 0; vuelta < 60000 && !adentro && !terminado; ++vuelta) {
        EXPECT_EQ(arguments(pid).find(clave), std::string::npos);
        if (vuelta % 100 == 0)
            adentro = sessionRows(base, "EGRESO IS NULL") > abiertasAntes;
        terminado = waitpid(pid, &status, WNOHANG) == pid;
        ::usleep(1000);
    }
    ASSERT_FALSE(terminado) << "the program ended by itself: " << status;
    EXPECT_TRUE(adentro);
    EXPECT_FALSE(std::filesystem::exists(vieja));
    EXPECT_TRUE(std::filesystem::exists(reciente));

    // An Insert number the program holds (as an Insert opened in it holds its own): the end frees
    // it as the window's close box would.
    const std::string sesion = "FROM Control_Acceso WHERE Usuario = 'ADMIN' AND EGRESO IS NULL ORDER BY ID DESC";
    const std::string titular = text(base, "SELECT Maquina " + sesion) + "|ADMIN|" + text(base, "SELECT ID " + sesion);
    execute(base, "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) VALUES ('FRIN', '0001', "
                  "'00009999', 'X', '" + titular + "')");

    ::kill(pid, SIGTERM);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(sessionRows(base, "EGRESO IS NULL"), abiertasAntes);
    EXPECT_EQ(sessionRows(base, "EGRESO IS NOT NULL"), cerradasAntes + 1);
    EXPECT_EQ(text(base, "SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE USUARIO = '" + titular + "'"), "0") << titular;
}

} // namespace
} // namespace kvo::test
