#include "AdoTestDb.h"
#include "data/ado/DbException.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <regex>
#include <filesystem>
#include <cstdlib>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

KVO_TESTS_WITHOUT_QT;

using namespace kvo;
using namespace kvo::ado;

namespace {

class Login : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        test::AdoTestDb db("login.db");
        setUserPassword(db.cn, "USR1", "clave");
        setUserPassword(db.cn, "Peña", "ñandú");
    }

    // The error an open gives, or none.
    static std::optional<Error> openError(const std::string& text, Connection& cn)
    {
        try {
            cn.Open(text);
            return std::nullopt;
        } catch (const DbException& e) {
            EXPECT_TRUE(e.fromProvider());
            EXPECT_GE(cn.Errors().Count(), 1);
            return cn.Errors().Count() ? cn.Errors().Item(0) : e.error();
        }
    }

    // What opening `text` says to an OS user outside the installation's group: as root, a process
    // of its own runs as such a user (nobody, group nogroup); elsewhere this process is the one.
    static std::string saidToAnOutsider(const std::string& text)
    {
        const bool root = ::geteuid() == 0;
        int answer[2];
        if (::pipe(answer) != 0)
            return "no pipe";
        const pid_t outsider = root ? ::fork() : 0;
        if (outsider < 0)
            return "no fork";
        if (outsider == 0) {
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(2);
            Connection cn;
            const auto e = openError(text, cn);
            const std::string said = e ? e->SQLState + " " + std::to_string(e->NativeError) + " " + e->Description : "";
            (void)!::write(answer[1], said.data(), said.size());
            if (root)
                ::_exit(0);
        }
        ::close(answer[1]);
        std::string said;
        char buffer[512];
        for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<size_t>(n));
        ::close(answer[0]);
        int status = 0;
        if (root)
            EXPECT_TRUE(::waitpid(outsider, &status, 0) == outsider && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return said;
    }

    static std::string text(const std::string& user, const std::string& pwd, const std::string& db = "login.db")
    {
        return "PROVIDER=SQLOLEDB;Server=sqlite;Database =" + db + ";UId=" + user + ";Pwd=" + pwd + ";";
    }
};

TEST_F(Login, RightPasswordOpens)
{
    for (auto [user, pwd] : {std::pair{"USR1", "clave"}, {"usr1", "clave"}, {"USR1 ", "clave"}, {"PENA", "ñandú"}}) {
        Connection cn;
        EXPECT_FALSE(openError(text(user, pwd), cn)) << user;
        EXPECT_EQ(cn.State(), adStateOpen);
    }
}

TEST_F(Login, WrongOrUnknownIsRefusedAsAServerRefusesALogin)
{
    for (auto [user, pwd] : {std::pair{"USR1", "CLAVE"}, {"USR1", ""}, {"NADIE", "clave"}, {"", ""}}) {
        Connection cn;
        auto e = openError(text(user, pwd), cn);
        ASSERT_TRUE(e) << user << "/" << pwd;
        EXPECT_EQ(e->NativeError, nativeLoginFailed);
        EXPECT_EQ(e->SQLState, "28000");
        EXPECT_EQ(e->Number, DB_SEC_E_AUTH_FAILED);
        EXPECT_EQ(e->Description, "Login failed for user '" + std::string(user) + "'.");
        EXPECT_EQ(cn.State(), adStateClosed);
    }
}

TEST_F(Login, PasswordIsStoredOnlyAsASlowHash)
{
    test::AdoTestDb db("login2.db");
    setUserPassword(db.cn, "USR1", "clave");
    std::string stored = db.scalar("SELECT hash FROM KVO_CREDENCIALES WHERE usuario='USR1'");
    EXPECT_EQ(stored.find("clave"), std::string::npos);
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(verifyPassword(stored, "clave"));
    EXPECT_FALSE(verifyPassword(stored, "clave "));
    setUserPassword(db.cn, "usr1", "otra");   // same user in another case: replaced, not added
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM KVO_CREDENCIALES"), "1");
}

TEST_F(Login, DatabaseWithoutCredentialsIsRefusedExceptInSetup)
{
    { test::AdoTestDb db("nocred.db", "CREATE TABLE T (A INT)"); }
    Connection cn;
    auto e = openError(text("USR1", "clave", "nocred.db"), cn);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NativeError, nativeLoginFailed);
    Connection setup;
    setup.OpenForSetup(text("USR1", "", "nocred.db"));
    EXPECT_EQ(setup.State(), adStateOpen);
}

// A missing file, also one in a folder that does not exist, gets the ordinary answer: nothing on
// the way refused the user.
TEST_F(Login, MissingFileIsNotCreated)
{
    for (const std::string name : {"nothere.db", "carpeta que no existe/nothere.db", "/carpeta-que-no-existe/nothere.db"}) {
        SCOPED_TRACE(name);
        Connection cn;
        auto e = openError(text("USR1", "clave", name), cn);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->NativeError, nativeCannotOpenDatabase);
        EXPECT_EQ(e->Number, E_FAIL);
        EXPECT_EQ(e->Description, "Cannot open database \"" + name + "\" requested by the login. The login failed.");
        Connection jet;
        e = openError("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + name + ";User Id=USR1;Password=clave;", jet);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->SQLState, "3024");
    }
    EXPECT_FALSE(std::filesystem::exists(programFile("nothere.db")));
}

TEST_F(Login, JetTextOpensTheSameFileAndAnswersWithJetStates)
{
    Connection cn;
    std::string jet = "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =login.db;User Id=USR1;Password=clave;";
    EXPECT_FALSE(openError(jet, cn));
    Connection wrong;
    auto e = openError("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =login.db;User Id=USR1;Password=x;", wrong);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->SQLState, "3031");
    Connection retried;   // the database password part added after a 3031 is taken as the password
    EXPECT_FALSE(openError("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =login.db;User Id=USR1;Password=x; "
                           "Jet OLEDB:Database Password=clave;",
                           retried));
    Connection missing;
    e = openError("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =nada.mdb;User Id=USR1;Password=x;", missing);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->SQLState, "3024");
}

// An OS user who may not enter the database's folder (outside the installation's group, the folder
// 2770 or 0770) is told that this is the cause, not that his login failed; as the server's text, so the
// Access one. As root, a process of its own runs as a user outside the group; elsewhere the
// folder is closed to its own owner.
TEST_F(Login, AFolderTheUserMayNotEnterIsNamedAsTheCause)
{
    char top[] = "/tmp/kvo-carpeta-XXXXXX";
    ASSERT_NE(::mkdtemp(top), nullptr);
    ::chmod(top, 0755);
    const std::string folder = std::filesystem::canonical(top).string() + "/datos del grupo";
    const std::string file = folder + "/login.db";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(programFile("login.db"), file);
    const bool root = ::geteuid() == 0;
    const struct group* g = ::getgrgid(::getegid());
    ASSERT_NE(g, nullptr);
    struct Case {
        mode_t mode;
        std::string modeText, text, sqlState;
        long native;
    };
    const std::string jet = "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + file + ";User Id=USR1;Password=clave;";
    std::vector<Case> cases;
    if (root)
        cases = {{02770, "2770", text("USR1", "clave", file), "42000", nativeCannotOpenDatabase},
                 {0770, "0770", jet, "3051", 3051}};
    else
        cases = {{0, "0000", text("USR1", "clave", file), "42000", nativeCannotOpenDatabase},
                 {0, "0000", jet, "3051", 3051}};
    for (const Case& c : cases) {
        ::chmod(folder.c_str(), c.mode);
        const std::string said = saidToAnOutsider(c.text);
        EXPECT_EQ(said, c.sqlState + " " + std::to_string(c.native) + " No se puede abrir la base de datos " + file
                            + ": el usuario del sistema no tiene permiso para entrar en la carpeta " + folder
                            + " (grupo " + g->gr_name + ", permisos " + c.modeText + ").");
    }
    ::chmod(folder.c_str(), 0700);
    std::filesystem::remove_all(top);
}

// A database file the OS user may read but not write (0440, or 0640 of another owner) is refused
// at the open, naming the file and why, before the program gets as far as its session row.
TEST_F(Login, AFileTheUserMayNotWriteIsNamedAsTheCause)
{
    char top[] = "/tmp/kvo-solo-lectura-XXXXXX";
    ASSERT_NE(::mkdtemp(top), nullptr);
    const std::string file = std::filesystem::canonical(top).string() + "/login.db";
    std::filesystem::copy_file(programFile("login.db"), file);
    const bool root = ::geteuid() == 0;
    if (root) {   // the installation's group, its folder 2770
        ASSERT_EQ(::chown(top, 0, 65534), 0);
        ASSERT_EQ(::chown(file.c_str(), 0, 65534), 0);
    }
    ::chmod(top, 02770);
    ::chmod(file.c_str(), 0440);
    const struct group* g = ::getgrgid(root ? 65534 : ::getegid());
    ASSERT_NE(g, nullptr);
    const std::string why = " No se puede abrir la base de datos " + file
        + ": el usuario del sistema no tiene permiso para escribir en el archivo (grupo " + g->gr_name
        + ", permisos 0440).";
    EXPECT_EQ(saidToAnOutsider(text("USR1", "clave", file)), "42000 " + std::to_string(nativeCannotOpenDatabase) + why);
    EXPECT_EQ(saidToAnOutsider("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + file + ";User Id=USR1;Password=clave;"),
              "3051 3051" + why);
    // Writable again, it opens.
    ::chmod(file.c_str(), 0660);
    EXPECT_EQ(saidToAnOutsider(text("USR1", "clave", file)), "");
    std::filesystem::remove_all(top);
}

TEST_F(Login, AbsolutePathIsUsedAsGiven)
{
    Connection cn;
    EXPECT_FALSE(openError(text("USR1", "clave", programFile("login.db")), cn));
}


// Refusing an unknown user costs the same slow hash as refusing a wrong password: the time a
// refusal takes does not tell which users exist. Shown by the work done, never by a clock: each
// refusal checks one password against a hash of the same cost.
TEST_F(Login, AnUnknownUserCostsTheHashCheckOfAWrongPassword)
{
    const auto refusal = [](const std::string& user) {
        const PasswordChecks before = passwordChecks();
        Connection cn;
        EXPECT_TRUE(openError(text(user, "equivocada"), cn)) << user;
        const PasswordChecks after = passwordChecks();
        EXPECT_EQ(after.count - before.count, 1u) << user;
        return after.lastCost;
    };
    const std::string wrongPassword = refusal("USR1");
    // The cost compared is the algorithm with its memory, time and threads.
    EXPECT_TRUE(std::regex_match(wrongPassword, std::regex(R"(\$argon2id\$v=\d+\$m=\d+,t=\d+,p=\d+)"))) << wrongPassword;
    for (const char* unknown : {"NADIE", ""}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(refusal(unknown), wrongPassword);
    }
}

} // namespace
