// Every way a statement reaches the connection gives it the engine's form: on an Oracle connection
// the text the server receives is the Oracle one, on any other the T-SQL as written.
#include "FakeServer.h"
#include "data/Globales.h"
#include "data/SharedQueries.h"
#include "support/DemoDatabase.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// The text with each run of blanks as one space: the spacing a rewrite leaves is no part of it.
std::string oneSpace(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out += c;
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

class OraclePaths : public ::testing::Test {
protected:
    void SetUp() override { test::releaseSharedObjects(); }
    void TearDown() override { test::releaseSharedObjects(); }

    test::ScriptedUi ui;   // any message box would fail the test
};

TEST_F(OraclePaths, EachPathSendsTheEnginesForm)
{
    test::FakeServer& server = test::FakeServer::installFor(*gDB);
    gDB->OpenServerADODB(false, 3, "", false, true);
    ASSERT_TRUE(gDB->gOpenFlag);
    gDB->gEsAdmin = true;
    const std::string sqlServer = gDB->gConnString;

    struct Case {
        const char* path;
        std::function<void()> run;
        std::string tsql, oracle;
    };
    const Variant clave[] = {Variant(std::string("100001"))};
    const Case cases[] = {
        {"EjecutaSentencia, bound values", [&] { gDB->EjecutaSentencia(
             "SELECT *, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = ?", clave); },
         "SELECT *, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = ?",
         "SELECT V_MA_ARTICULOS.*, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS  WHERE IDARTICULO = ?"},
        {"EjecutaConsultaSQL, bound values", [&] { gDB->EjecutaConsultaSQL(
             "SELECT *, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = ?", clave); },
         "SELECT *, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = ?",
         "SELECT V_MA_ARTICULOS.*, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS  WHERE IDARTICULO = ?"},
        {"AbrirRecordset, bound values", [&] {
             ado::Recordset rs;
             gDB->AbrirRecordset("SELECT *, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = ?",
                                 clave, rs);
         },
         "SELECT *, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = ?",
         "SELECT V_MA_ARTICULOS.*, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS  WHERE IDARTICULO = ?"},
        {"ExisteEnTablaST", [] { gDB->ExisteEnTablaST("MA_CUENTAS", "1"); },
         "SELECT * FROM MA_CUENTAS with(nolock)   WHERE Codigo ='1'",
         "SELECT * FROM MA_CUENTAS    WHERE Codigo ='1'"},
        {"ExisteEnTabla, own recordset", [] { gDB->ExisteEnTabla("MA_CUENTAS", " 100001 "); },
         "SELECT TOP 1  * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) =?",
         "SELECT   * FROM MA_CUENTAS   WHERE LTRIM(RTRIM(Codigo)) =? AND ROWNUM <=  1 "},
        {"ExisteEnTabla, caller's recordset", [] {
             ado::Recordset rs;
             gDB->ExisteEnTabla("MA_CUENTAS", " 100001 ", "Codigo", &rs);
         },
         "SELECT TOP 1  * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) =?",
         "SELECT   * FROM MA_CUENTAS   WHERE LTRIM(RTRIM(Codigo)) =? AND ROWNUM <=  1 "},
        {"ExisteEnTabla, an empty value", [] { gDB->ExisteEnTabla("MA_CUENTAS", " "); },
         "SELECT TOP 1  * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) =''",
         "SELECT   * FROM MA_CUENTAS   WHERE LTRIM(RTRIM(Codigo)) IS NULL AND ROWNUM <=  1 "},
        {"DatosTabla", [] { gDB->DatosTabla("MA_CUENTAS", "100001 ", "Descripcion", "Codigo", 8, "", true, true); },
         "SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) =? ",
         "SELECT * FROM MA_CUENTAS WHERE LTRIM(RTRIM(Codigo)) =? AND ROWNUM <= 1"},
        {"ExisteRegistro, caller's recordset", [] {
             ado::Recordset rs;
             ExisteRegistro("MA_CUENTAS", "1", "Codigo", &rs, Variant(8), "", true, nullptr);
         },
         "SELECT * FROM MA_CUENTAS  with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='1'",
         "SELECT * FROM MA_CUENTAS    WHERE LTRIM(RTRIM(Codigo)) ='1'"},
        {"BuscaMaximo", [] { gDB->BuscaMaximo("MA_CUENTAS", "Codigo", {}, Variant(std::string("Descripcion <> ''"))); },
         "SELECT MAX(Codigo) AS MAYOR FROM MA_CUENTAS WHERE Descripcion <> ''",
         "SELECT MAX(Codigo) AS MAYOR FROM MA_CUENTAS WHERE Descripcion IS NOT NULL"},
    };
    for (const bool oracle : {false, true}) {
        gDB->gConnString = oracle ? "Provider=OraOLEDB.Oracle.1;Data Source=PRUEBA;" : sqlServer;
        for (const Case& c : cases) {
            server.statements.clear();
            server.boundValues.clear();
            try {
                c.run();
            } catch (...) {
                // The server's one-cell answer is no row of these queries: only the text matters.
            }
            ASSERT_EQ(server.statements.size(), 1u) << c.path;
            EXPECT_EQ(oneSpace(server.statements.front()), oneSpace(oracle ? c.oracle : c.tsql)) << c.path << (oracle ? " on Oracle" : "");
            // A text with markers reaches the server with its values, on every engine.
            const size_t marcas = static_cast<size_t>(std::count(c.tsql.begin(), c.tsql.end(), '?'));
            ASSERT_EQ(server.boundValues.front().size(), marcas) << c.path << (oracle ? " on Oracle" : "");
            if (marcas)
                EXPECT_EQ(server.boundValues.front().front().toText(), "100001") << c.path;
        }
    }
}

// The statements of the windows and the loads go through DB_Dll as well: outside the layer itself
// nothing sends a text straight to a connection, where no engine's form would be given to it.
TEST_F(OraclePaths, NoCallerSendsStatementsStraightToTheConnection)
{
    namespace fs = std::filesystem;
    const fs::path src = fs::path(test::sourceDir()) / "src";
    // The layer: the members that adapt, the script runner's own connection, the setup tool's.
    const std::set<std::string> layer = {"data/DB_DllRecordsets.cpp", "data/DB_DllAdaptacion.cpp",
                                         "data/DB_DllConsultas.cpp", "data/ExistenceQuery.cpp",
                                         "data/DatabaseCreator.cpp"};
    const std::regex straight(R"((\.|->)\s*(Execute|executeResult)\s*\(|\.Open\s*\([^;,]*,[^;]*\b(gCnn|cnn_?)\b)");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        if (entry.path().extension() != ".cpp" || rel.starts_with("data/ado/") || layer.contains(rel))
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if ((line.find("xecute") != std::string::npos || line.find("Open") != std::string::npos)
                && std::regex_search(line, straight))
                found.push_back(rel + ": " + line);
    }
    std::string list;
    for (const std::string& f : found)
        list += f + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

} // namespace
} // namespace kvo
