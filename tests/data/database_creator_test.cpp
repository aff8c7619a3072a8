// The database creation tool's work: statements of a SQL file, the schema, the demo users.
#include "support/DemoDatabase.h"
#include "data/DatabaseCreator.h"
#include "data/ConnectionText.h"
#include "data/Globales.h"
#include "data/ado/Connection.h"
#include "data/ado/DbException.h"
#include "data/ado/EngineSession.h"
#include "data/ado/Recordset.h"
#include "data/ado/sqlite/SqliteFunctions.h"
#include "platform/ProgramFolder.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sqlite3.h>
#include <sstream>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

KVO_TESTS_WITHOUT_QT;

namespace fs = std::filesystem;

namespace kvo {
namespace {

TEST(DatabaseCreator, StatementsAreCutAtSemicolonsOutsideQuotesAndComments)
{
    struct Case {
        std::string texto;
        std::vector<std::string> sentencias;
    };
    const Case cases[] = {
        {"CREATE TABLE A (X INT);\nCREATE TABLE B (Y INT);\n", {"CREATE TABLE A (X INT)", "CREATE TABLE B (Y INT)"}},
        {"INSERT INTO A VALUES ('x;y');", {"INSERT INTO A VALUES ('x;y')"}},
        {"-- nota; con punto y coma\nINSERT INTO A VALUES (1) /* y; otra */;\n;", {"INSERT INTO A VALUES (1)"}},
        {"INSERT INTO A VALUES (1)", {"INSERT INTO A VALUES (1)"}},
        {"  \n-- solo comentarios;\n", {}},
        {"CREATE TRIGGER T AFTER INSERT ON A BEGIN UPDATE B SET Y = CASE WHEN Y > 0 THEN 1 END; INSERT INTO C VALUES (1); END;\n"
         "CREATE TEMP TRIGGER U AFTER INSERT ON A BEGIN DELETE FROM C; END;",
         {"CREATE TRIGGER T AFTER INSERT ON A BEGIN UPDATE B SET Y = CASE WHEN Y > 0 THEN 1 END; INSERT INTO C VALUES (1); END",
          "CREATE TEMP TRIGGER U AFTER INSERT ON A BEGIN DELETE FROM C; END"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DatabaseCreator::statements(c.texto), c.sentencias) << c.texto;
}

// An existing database is refused and left as it was, also while it is in use (its change log
// beside it): the refusal names the database, never the log, whose removal would lose its work.
TEST(DatabaseCreator, RefusesAnExistingFile)
{
    const std::string archivo = programFile("existente.db");
    for (const bool enUso : {false, true}) {
        SCOPED_TRACE(enUso ? "en uso" : "cerrada");
        fs::remove(archivo + "-wal");
        std::ofstream(archivo) << "no tocar";
        if (enUso)
            std::ofstream(archivo + "-wal") << "cambios";
        try {
            DatabaseCreator::create(archivo, (fs::path(test::sourceDir()) / "db").string(), true);
            ADD_FAILURE() << "creada sobre la existente";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "El archivo " + archivo + " ya existe; no se sobrescribe.");
        }
        std::ifstream f(archivo);
        std::string contenido;
        std::getline(f, contenido);
        EXPECT_EQ(contenido, "no tocar");
    }
}

// A change log an earlier database left at the name would be replayed into the new one: refused,
// and nothing is made or taken away.
TEST(DatabaseCreator, RefusesALogLeftAtTheName)
{
    for (const char* log : {"-wal", "-journal"}) {
        const std::string archivo = programFile(std::string("con_registro") + log + ".db");
        {
            std::ofstream f(archivo + log);
            f << "de otra base";
        }
        EXPECT_THROW(DatabaseCreator::create(archivo, (fs::path(test::sourceDir()) / "db").string(), false),
                     std::runtime_error) << log;
        EXPECT_FALSE(fs::exists(archivo)) << log;
        std::ifstream f(archivo + log);
        std::string contenido;
        std::getline(f, contenido);
        EXPECT_EQ(contenido, "de otra base") << log;
    }
}

// The file holds the password hashes and all the data: it and the files SQLite keeps beside it
// while it is open are the owner's alone, whatever the process's umask.
TEST(DatabaseCreator, TheDatabaseAndItsWalAndShmFilesAreTheOwnersAlone)
{
    const std::string archivo = programFile("privada.db");
    for (const char* sufijo : {"", "-wal", "-shm"})
        fs::remove(archivo + sufijo);
    const mode_t umaskAnterior = ::umask(0);
    DatabaseCreator::create(archivo, (fs::path(test::sourceDir()) / "db").string(), false);
    ado::Connection cn;
    cn.OpenForSetup(ConnectionText::sqlServer("sqlite", archivo, "", "", ""));
    cn.Execute("CREATE TABLE PRUEBA_MODO (X INT)");
    ::umask(umaskAnterior);
    for (const char* sufijo : {"", "-wal", "-shm"}) {
        struct stat st {};
        ASSERT_EQ(::stat((archivo + sufijo).c_str(), &st), 0) << sufijo;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << sufijo;
    }
    cn.Close();
}

// A link at the name is refused, whether its target is there (it stays as it was) or not yet
// (no database is made there).
TEST(DatabaseCreator, RefusesALinkAtTheName)
{
    const std::string victima = programFile("victima_db.txt");
    std::ofstream(victima) << "no tocar";
    const std::string ausente = programFile("ausente.db");
    fs::remove(ausente);
    const std::string archivo = programFile("enlace.db");
    for (const std::string& destino : {victima, ausente}) {
        SCOPED_TRACE(destino);
        fs::remove(archivo);
        fs::create_symlink(destino, archivo);
        EXPECT_THROW(DatabaseCreator::create(archivo, (fs::path(test::sourceDir()) / "db").string(), false),
                     std::runtime_error);
        EXPECT_TRUE(fs::is_symlink(archivo));
    }
    EXPECT_FALSE(fs::exists(ausente));
    std::ifstream f(victima);
    std::string contenido;
    std::getline(f, contenido);
    EXPECT_EQ(contenido, "no tocar");
}

// The layer's own open for a new database does not follow a link left at the name: nothing is made
// where it points.
TEST(DatabaseCreator, TheSetupOpenDoesNotFollowALink)
{
    const std::string ausente = programFile("ausente_setup.db");
    const std::string archivo = programFile("enlace_setup.db");
    fs::remove(ausente);
    fs::remove(archivo);
    fs::create_symlink(ausente, archivo);
    ado::Connection cn;
    EXPECT_THROW(cn.OpenForSetup(ConnectionText::sqlServer("sqlite", archivo, "", "", "")), ado::DbException);
    EXPECT_FALSE(fs::exists(ausente));
    EXPECT_TRUE(fs::is_symlink(archivo));
}

// A creation that fails leaves nothing behind: no database at the name, no work file beside it.
TEST(DatabaseCreator, FailedCreationLeavesNoFile)
{
    struct Case {
        const char* what;
        const char* schema;
        std::vector<std::pair<std::string, std::string>> logins;
    };
    const Case cases[] = {
        {"a statement that is not SQL", "CREATE TABLE A (X INT);\nESTO NO ES SQL;\n", {}},
        {"a login that cannot be stored", "CREATE TABLE KVO_CREDENCIALES (X INT);\n", {{"USR1", "clave"}}},
    };
    const fs::path carpeta = fs::path(programFolder()) / "db_mala";
    const fs::path destino = fs::path(programFolder()) / "fallidas";
    const fs::path archivo = destino / "fallida.db";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(carpeta);
        fs::remove_all(destino);
        fs::create_directories(carpeta / "schema");
        fs::create_directories(destino);
        std::ofstream(carpeta / "schema" / "a.sql") << c.schema;
        EXPECT_THROW(DatabaseCreator::create(archivo.string(), carpeta.string(), false, c.logins), std::runtime_error);
        EXPECT_TRUE(fs::is_empty(destino));
    }
}

// A creation interrupted half-way (the process killed) leaves nothing at the database's name, where
// the tool would refuse to make it again and the program would open half a database: it is built
// under a name of its own and moved to its name only when whole. The next creation makes it.
TEST(DatabaseCreator, AnInterruptedCreationLeavesNothingAtTheName)
{
    const fs::path carpeta = fs::path(programFolder()) / "db_lenta";
    fs::create_directories(carpeta / "schema");
    {
        std::ofstream sql(carpeta / "schema" / "a.sql");
        sql << "CREATE TABLE N (X INT);\n";
        for (int i = 0; i < 10; ++i)
            sql << "INSERT INTO N (X) VALUES (" << i << ");\n";
        sql << "SELECT COUNT(*) FROM N a, N b, N c, N d, N e, N f, N g, N h, N i, N j;\n";   // runs for long
    }
    const fs::path destino = fs::path(programFolder()) / "interrumpida";
    fs::remove_all(destino);
    fs::create_directories(destino);
    const fs::path archivo = destino / "demo.db";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        try {
            DatabaseCreator::create(archivo.string(), carpeta.string(), false);
        } catch (...) {
        }
        ::_exit(0);
    }
    bool empezada = false;   // killed as soon as its work shows in the folder
    for (int i = 0; i < 30000 && !empezada; ++i) {
        empezada = !fs::is_empty(destino);
        if (!empezada)
            ::usleep(1000);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(empezada);
    EXPECT_FALSE(fs::exists(fs::symlink_status(archivo)));

    DatabaseCreator::create(archivo.string(), (fs::path(test::sourceDir()) / "db").string(), false);
    EXPECT_TRUE(fs::is_regular_file(archivo));
}

class DemoDatabase : public ::testing::Test {
protected:
    void SetUp() override { test::releaseSharedObjects(); }
    void TearDown() override { test::releaseSharedObjects(); }
    test::ScriptedUi ui;
};

TEST_F(DemoDatabase, DemoUsersLogInWithTheirPasswordsOnly)
{
    std::ifstream lista(fs::path(test::sourceDir()) / "db" / "demo" / "credenciales.txt");
    std::string linea;
    int usuarios = 0;
    while (std::getline(lista, linea)) {
        std::istringstream palabras(linea);
        std::string usuario, password;
        if (!(palabras >> usuario >> password) || usuario[0] == '#')
            continue;
        ++usuarios;
        gDB.release();
        test::setSqliteLogin(*gDB, test::demoDatabase(), usuario, password);
        gDB->OpenServerADODB(false, 3, "", false, false);
        EXPECT_TRUE(gDB->gOpenFlag) << usuario;
        gDB.release();
        test::setSqliteLogin(*gDB, test::demoDatabase(), usuario, password + "x");
        gDB->OpenServerADODB(false, 3, "", false, false);
        EXPECT_FALSE(gDB->gOpenFlag) << usuario;
    }
    EXPECT_GE(usuarios, 2);
}

TEST_F(DemoDatabase, UserNamesCompareAsTheServerDoes)
{
    test::setSqliteLogin(*gDB, test::demoDatabase(), "ADMIN", "Admin.2024");
    gDB->OpenServerADODB(false, 3, "", false, true);
    ASSERT_TRUE(gDB->gOpenFlag);
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT Nombre FROM ta_usuarios WHERE Nombre = 'admin '", rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields("Nombre").Value().toText(), "ADMIN");
}

// Every date of the demo database is held in the one stored form, however its file wrote it
// (INSERT ... SELECT of computed dates included).
TEST_F(DemoDatabase, EveryDateHoldsTheStoredForm)
{
    test::setSqliteLogin(*gDB, test::demoDatabase(), "ADMIN", "Admin.2024");
    gDB->OpenServerADODB(false, 3, "", false, true);
    ASSERT_TRUE(gDB->gOpenFlag);
    ado::Connection& cn = gDB->gCnn;
    int columnas = 0;
    for (const std::string& tabla : test::columnOf("SELECT name FROM sqlite_schema WHERE type = 'table'"))
        for (const ado::ColumnInfo& c : cn.session().columns(tabla)) {
            if (c.type != ado::adDBTimeStamp && c.type != ado::adDBDate)
                continue;
            ++columnas;
            auto rs = cn.Execute("SELECT COUNT(*) FROM [" + tabla + "] WHERE [" + c.name + "] IS NOT NULL AND [" + c.name
                                 + "] NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9].[0-9][0-9][0-9]'");
            EXPECT_EQ(rs->Fields(0L).Value().toInt(), 0) << tabla << "." << c.name;
        }
    EXPECT_GT(columnas, 10);
}

// Every text column of every schema file compares as the server does.
TEST(SchemaFiles, EveryTextColumnDeclaresTheCollation)
{
    const std::regex textColumn(R"(^\s*(\w+)\s+(N?VARCHAR|N?CHAR|N?TEXT|CLOB)\b(.*)$)", std::regex::icase);
    int columnas = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(test::sourceDir()) / "db" / "schema")) {
        if (entry.path().extension() != ".sql")
            continue;
        std::ifstream f(entry.path());
        std::string linea;
        while (std::getline(f, linea)) {
            std::smatch m;
            if (!std::regex_match(linea, m, textColumn))
                continue;
            ++columnas;
            EXPECT_NE(m[3].str().find("COLLATE CI_AI"), std::string::npos)
                << entry.path().filename() << ": " << linea;
        }
    }
    EXPECT_GT(columnas, 0);
}

// The Insert's guards find their line by an index, whatever the Insert's size: adding or changing
// a line of an open Insert of thousands of lines reads none of the others. The finalised line of
// an Insert; an article already in this Insert (the bulk add asks it for every article it adds,
// so a scan of the Insert made the load grow with the square of its size); an article in any
// open Insert.
TEST(SchemaFiles, TheInsertGuardsFindTheirLineByAnIndex)
{
    const std::string archivo = programFile("indices.db");
    for (const char* sufijo : {"", "-wal", "-shm"})
        fs::remove(archivo + sufijo);
    DatabaseCreator::create(archivo, (fs::path(test::sourceDir()) / "db").string(), false);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ado::sqlite::registerFunctions(db);
    const struct {
        const char* consulta;
        const char* plan;
    } casos[] = {
        {"SELECT 1 FROM V_MV_VOLANDA WHERE IDInsert = ?1 AND Finalizado = 1", "(IDInsert=? AND Finalizado=?)"},
        {"SELECT * FROM V_MV_VOLANDA WHERE IDARTICULO= ? AND IDINsert =? LIMIT 1", "(IdArticulo=? AND IDInsert=?)"},
        {"SELECT * FROM V_MV_VOLANDA WHERE IDARTICULO= ? AND IDINsert =? AND ID <> ? LIMIT 1",
         "(IdArticulo=? AND IDInsert=?)"},
        {"SELECT * FROM Vt_MV_VOLANDA_abierto WHERE IDARTICULO= ? LIMIT 1", "(IdArticulo=?)"},
    };
    for (const auto& c : casos) {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, (std::string("EXPLAIN QUERY PLAN ") + c.consulta).c_str(), -1, &st, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        std::string plan;
        while (sqlite3_step(st) == SQLITE_ROW)
            plan += reinterpret_cast<const char*>(sqlite3_column_text(st, 3)) + std::string("\n");
        sqlite3_finalize(st);
        EXPECT_NE(plan.find(c.plan), std::string::npos) << c.consulta << "\n" << plan;
    }
    sqlite3_close(db);
}

} // namespace
} // namespace kvo
