// Values bound to "?" markers: a text given another number of values than it has markers is
// refused whole by every engine, before anything of it runs, through each way in's usual answer;
// and a kept statement left in the middle of its rows starts again from its first one.
#include "support/DemoDatabase.h"
#include "FakeServer.h"
#include "data/Globales.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/Recordset.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

enum class Motor { Sqlite, Servidor, Oracle };

const char* nombre(Motor m)
{
    return m == Motor::Sqlite ? "SQLite" : m == Motor::Servidor ? "servidor" : "Oracle";
}

class BoundValues : public ::testing::Test {
protected:
    void SetUp() override { test::releaseSharedObjects(); }
    void TearDown() override { test::releaseSharedObjects(); }

    void abre(Motor m)
    {
        test::releaseSharedObjects();
        server = nullptr;
        if (m == Motor::Sqlite) {
            test::setSqliteLogin(*gDB, test::demoDatabaseCopy("bound_values.db"), "ADMIN", "Admin.2024");
            gDB->OpenServerADODB(false, 3, "", true, true);
        } else {
            server = &test::FakeServer::installFor(*gDB);
            gDB->OpenServerADODB(false, 3, "", false, true);
            if (m == Motor::Oracle)
                gDB->gConnString = "Provider=OraOLEDB.Oracle.1;Data Source=PRUEBA;";
        }
        ASSERT_TRUE(gDB->gOpenFlag);
    }
    size_t enviadas() const { return server ? server->statements.size() : 0; }
    std::string negocio(const std::string& usuario)
    {
        return gDB->DatosTabla("ta_usuarios", usuario, "UNegocio", "Nombre").toText();
    }

    test::ScriptedUi ui;
    test::FakeServer* server = nullptr;
};

bool esLaNegativa(const ado::Error& e)
{
    return e.Number == ado::DB_E_ERRORSINCOMMAND && e.NativeError == ado::nativeValueCount && e.SQLState == "07002";
}

// Every way a statement is sent, on every engine: fewer values, more, as many; a "?" in a quoted
// value, a quoted name or a comment is no marker. A refused text reaches no server and shows what
// its way in shows for any failure: the error box of an open, the collection of a silent statement,
// the exception of the others.
TEST_F(BoundValues, AnotherCountOfValuesIsRefusedBeforeAnythingRuns)
{
    // Conditions on ta_usuarios: each way in asks for its rows, the existence check for one.
    const std::string dos = "Nombre = ? AND Administrador = ?";
    const std::string citado =
        "Nombre = ? AND Nombre <> '?' /* ¿? */ AND (SELECT COUNT(*) AS [¿?] FROM ta_usuarios) > 0";
    struct Case {
        std::string condicion;
        size_t valores;
        bool corre;
    };
    const Case cases[] = {
        {dos, 1, false}, {dos, 3, false}, {dos, 2, true}, {dos, 0, false},
        {citado, 1, true}, {citado, 2, false}, {citado, 4, false},
        {"Nombre = 'ADMIN'", 1, false},
    };
    const Variant todos[] = {Variant("ADMIN"), Variant(1LL), Variant("X"), Variant(0LL)};
    auto select = [](const std::string& condicion) { return "SELECT Nombre FROM ta_usuarios WHERE " + condicion; };
    struct Via {
        const char* nombre;
        // What the caller was told: "" when the statement ran, "negada" for the refusal (in the
        // form of its way in), else the failure's text.
        std::function<std::string(const std::string&, std::span<const Variant>, bool)> envia;
    };
    auto dicha = [](const ado::DbException& e) { return esLaNegativa(e.error()) ? std::string("negada") : e.Description(); };
    const Via vias[] = {
        {"AbrirRecordset", [&](const std::string& c, std::span<const Variant> v, bool corre) {
             if (!corre)
                 ui.expectMessage("Ha ocurrido el Siguiente Error (-2147217900) The statement has ", mb::Ignore);
             const size_t antes = ui.shown().size();
             ado::Recordset rs;
             gDB->AbrirRecordset(select(c), v, rs);
             if (ui.shown().size() == antes)
                 return std::string(rs.State() == ado::adStateOpen ? "" : "closed");
             return ui.shown().back().text.find("parameter marker") != std::string::npos
                     && rs.State() == ado::adStateClosed ? std::string("negada") : ui.shown().back().text;
         }},
        {"ExisteEnTabla", [&](const std::string& c, std::span<const Variant> v, bool corre) {
             if (!corre)
                 ui.expectMessage("The statement has ", mb::Abort);
             const size_t antes = ui.shown().size();
             gDB->ExisteEnTabla("ta_usuarios", c, v);
             if (ui.shown().size() == antes)
                 return std::string();
             return ui.shown().back().text.find("parameter marker") != std::string::npos ? std::string("negada")
                                                                                        : ui.shown().back().text;
         }},
        {"EjecutaConsultaSQL", [&](const std::string& c, std::span<const Variant> v, bool) {
             gDB->EjecutaConsultaSQL(select(c), v);
             if (gDB->gCnn.Errors().Count() == 0)
                 return std::string();
             const ado::Error& e = gDB->gCnn.Errors().Item(0);
             return esLaNegativa(e) ? std::string("negada") : e.Description;
         }},
        {"EjecutaSentencia", [&](const std::string& c, std::span<const Variant> v, bool) {
             try {
                 gDB->EjecutaSentencia(select(c), v);
                 return std::string();
             } catch (const ado::DbException& e) {
                 return dicha(e);
             }
         }},
        {"Recordset::Open", [&](const std::string& c, std::span<const Variant> v, bool) {
             ado::Recordset rs;
             try {
                 rs.Open(select(c), gDB->gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, v);
                 return std::string();
             } catch (const ado::DbException& e) {
                 return esLaNegativa(gDB->gCnn.Errors().Item(0)) ? dicha(e) : "not in Errors";
             }
         }},
        {"Connection::Execute", [&](const std::string& c, std::span<const Variant> v, bool) {
             try {
                 gDB->gCnn.Execute(select(c), nullptr, -1, v);
                 return std::string();
             } catch (const ado::DbException& e) {
                 return dicha(e);
             }
         }},
    };
    for (Motor m : {Motor::Sqlite, Motor::Servidor, Motor::Oracle}) {
        abre(m);
        for (const Via& via : vias)
            for (const Case& c : cases) {
                const size_t antes = enviadas();
                const std::string dicho = via.envia(c.condicion, std::span<const Variant>(todos, c.valores), c.corre);
                EXPECT_EQ(dicho, c.corre ? "" : "negada")
                    << nombre(m) << ", " << via.nombre << ": " << c.condicion << " with " << c.valores << " value(s)";
                EXPECT_EQ(enviadas(), antes + (m != Motor::Sqlite && c.corre ? 1 : 0)) << nombre(m) << ", " << via.nombre;
            }
    }
}

// A text of several statements is counted whole: one value short or one too many, not even its
// first statement runs (on Oracle a text with markers and no values is not cut into statements).
TEST_F(BoundValues, ATextOfSeveralStatementsIsCountedWhole)
{
    const std::string texto = "UPDATE ta_usuarios SET UNegocio = 'A' WHERE Nombre = 'VENTAS1'\n"
                              "UPDATE ta_usuarios SET UNegocio = ? WHERE Nombre = ?";
    const Variant valores[] = {Variant("B"), Variant("VENTAS2"), Variant("C")};
    for (Motor m : {Motor::Sqlite, Motor::Servidor, Motor::Oracle})
        for (const bool silenciosa : {false, true}) {
            abre(m);
            for (size_t n : {1u, 3u, 0u, 2u}) {
                const std::span<const Variant> ligados(valores, n);
                const size_t antes = enviadas();
                bool negada = false;
                if (silenciosa) {
                    gDB->EjecutaConsultaSQL(texto, ligados);
                    negada = gDB->gCnn.Errors().Count() > 0 && esLaNegativa(gDB->gCnn.Errors().Item(0));
                } else {
                    try {
                        gDB->EjecutaSentencia(texto, ligados);
                    } catch (const ado::DbException& e) {
                        negada = esLaNegativa(e.error());
                    }
                }
                EXPECT_EQ(negada, n != 2) << nombre(m) << (silenciosa ? ", silent" : "") << ", " << n << " value(s)";
                if (m == Motor::Sqlite) {
                    EXPECT_EQ(negocio("VENTAS1") == "A", n == 2) << n;
                    EXPECT_EQ(negocio("VENTAS2") == "B", n == 2) << n;
                } else {
                    EXPECT_EQ(enviadas(), antes + (n == 2 ? 1 : 0)) << nombre(m) << ", " << n;
                }
            }
        }
}

// A marker SQLite numbers beyond the values given is refused, not read past them.
TEST_F(BoundValues, ANumberedMarkerBeyondTheValuesIsRefused)
{
    abre(Motor::Sqlite);
    const Variant uno[] = {Variant(1LL)};
    for (const char* texto : {"SELECT ?2 AS A", "SELECT 1 AS A\nSELECT ?2 AS B"}) {
        try {
            gDB->EjecutaSentencia(texto, uno);
            ADD_FAILURE() << texto;
        } catch (const ado::DbException& e) {
            EXPECT_TRUE(esLaNegativa(e.error())) << texto << ": " << e.Description();
        }
    }
}

// An IF binds its condition's and its branches' markers in the text's order, whichever branch
// runs: the values after it go to the statements they were given for.
TEST_F(BoundValues, AnIfTakesItsValuesInTheTextsOrder)
{
    abre(Motor::Sqlite);
    const std::string texto = "IF EXISTS (SELECT 1 FROM ta_usuarios WHERE Nombre = ?)\n"
                              "  UPDATE ta_usuarios SET UNegocio = ? WHERE Nombre = ?\n"
                              "ELSE\n"
                              "  UPDATE ta_usuarios SET UNegocio = ? WHERE Nombre = 'ADMIN'\n"
                              "UPDATE ta_usuarios SET UNegocio = ? WHERE Nombre = 'VENTAS2'";
    struct Case {
        const char* existe;
        const char* cambiado;   // the user the IF's branch writes to
    };
    for (const Case& c : {Case{"VENTAS1", "VENTAS1"}, Case{"NADIE", "ADMIN"}}) {
        const Variant valores[] = {Variant(c.existe), Variant("E"), Variant("VENTAS1"), Variant("O"), Variant("U")};
        gDB->EjecutaSentencia(texto, valores);
        EXPECT_EQ(negocio(c.cambiado), std::string(c.cambiado) == "ADMIN" ? "O" : "E") << c.existe;
        EXPECT_EQ(negocio("VENTAS2"), "U") << c.existe;
    }
}

// A branch not run is passed over by its markers without being made ready to run: a statement it
// holds after its own ALTER names a column that is not there yet, and the text runs the other branch.
TEST_F(BoundValues, ABranchNotRunIsNotPreparedToCountItsMarkers)
{
    abre(Motor::Sqlite);
    const std::string texto = "IF EXISTS (SELECT 1 FROM ta_usuarios WHERE Nombre = ?)\n"
                              "BEGIN\n"
                              "  ALTER TABLE ta_usuarios ADD Extra INT\n"
                              "  UPDATE ta_usuarios SET Extra = ? WHERE Nombre = ?\n"
                              "END\n"
                              "ELSE\n"
                              "  UPDATE ta_usuarios SET UNegocio = ? WHERE Nombre = 'ADMIN'\n"
                              "UPDATE ta_usuarios SET UNegocio = ? WHERE Nombre = 'VENTAS2'";
    const Variant valores[] = {Variant("NADIE"), Variant(1LL), Variant("VENTAS1"), Variant("O"), Variant("U")};
    gDB->EjecutaSentencia(texto, valores);
    EXPECT_EQ(negocio("ADMIN"), "O");
    EXPECT_EQ(negocio("VENTAS2"), "U");
}

// Every way out of a kept statement's rows (a row's read throwing, only whether a row comes asked,
// a later row failing) leaves it reset: the same text asked again gives all its rows, from the first.
TEST_F(BoundValues, AStatementLeftInItsRowsStartsAgainFromTheFirst)
{
    abre(Motor::Sqlite);
    auto& sesion = dynamic_cast<ado::sqlite::SqliteSession&>(gDB->gCnn.session());
    const std::string sentencia = "SELECT Nombre, CONVERT(int, CASE WHEN Nombre = ? THEN 'x' ELSE '1' END) AS N "
                                  "FROM ta_usuarios WHERE Administrador = 0 ORDER BY Nombre";
    const Variant nadie[] = {Variant("NADIE")};
    const ado::StatementResult todas = gDB->EjecutaSentencia(sentencia, nadie);
    ASSERT_EQ(todas.rowCount(), 3u);
    for (int vez = 0; vez < 3; ++vez)   // a text back soon is kept prepared
        gDB->EjecutaSentencia(sentencia, nadie);
    struct Salida {
        const char* como;
        std::function<void()> sale;
    };
    const Salida salidas[] = {
        {"a row's read throws", [&] {
             sesion.failNextRowForTests(std::make_exception_ptr(std::runtime_error("fila rechazada")));
             EXPECT_THROW(gDB->EjecutaSentencia(sentencia, nadie), std::runtime_error);
         }},
        {"only whether a row comes", [&] { EXPECT_EQ(gDB->gCnn.hasRow(sentencia, nadie), true); }},
        {"its last row fails", [&] {
             const Variant ultimo[] = {Variant("VENTAS2")};
             EXPECT_THROW(gDB->EjecutaSentencia(sentencia, ultimo), ado::DbException);
         }},
    };
    for (const Salida& s : salidas) {
        s.sale();
        const ado::StatementResult otraVez = gDB->EjecutaSentencia(sentencia, nadie);
        ASSERT_EQ(otraVez.rowCount(), todas.rowCount()) << s.como;
        EXPECT_EQ(otraVez.cells, todas.cells) << s.como;
    }
}

} // namespace
} // namespace kvo
