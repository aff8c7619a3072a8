// The live lock of a reserved Insert number on each engine: the lock file of the embedded
// database, whatever text opened it; each server engine's session lock; no lock where the server
// offers none, said once in the error log; a lock that cannot be had, in a box and in the error log.
#include "AppFixture.h"
#include "data/ErrorLog.h"
#include "data/Globales.h"
#include "data/FakeServer.h"
#include "data/OdbcSqlite.h"
#include "data/ado/Constants.h"
#include "offers/ReservasVivas.h"
#include "platform/LiveLock.h"
#include "support/FileFacts.h"
#include <filesystem>
#include <memory>
#include <optional>

namespace kvo {
namespace {

namespace fs = std::filesystem;

class ReservasVivasTest : public test::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        fs::remove(ErrorLog::defaultPath());
    }
    // The number's lock, taken here as another program would.
    LiveLock::Result otroPrograma(int64_t n)
    {
        std::optional<LiveLock> lock;
        std::string motivo;
        return LiveLock::tryTake(LiveLock::lockFileOf(fs::canonical(file_).string()), n, lock, motivo);
    }
    static std::string log() { return test::fileText(ErrorLog::defaultPath()); }
};

size_t veces(const std::string& texto, const std::string& parte)
{
    size_t n = 0;
    for (size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1))
        ++n;
    return n;
}

// Every text that opens the embedded database (the program's own, written by hand, an Access
// provider's, none kept at all) locks in the file beside it: none is taken for a server's.
TEST_F(ReservasVivasTest, EveryTextThatOpensTheEmbeddedDatabaseLocksBesideIt)
{
    const std::string clave = test::kClaveAdmin;
    const std::string textos[] = {
        "PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file_ + ";UId=ADMIN;Pwd=" + clave + ";",
        " Server = SQLite ; Database=" + file_ + ";UId=ADMIN;Pwd=" + clave + ";",
        "Provider=SQLOLEDB;Data Source=sqlite;Initial Catalog=" + file_ + ";User Id=ADMIN;Password=" + clave + ";",
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source =" + file_ + ";User Id=ADMIN;Password=" + clave + ";",
        "",
    };
    for (const std::string& texto : textos) {
        gDB.release();
        gDB->OpenServerADODB(false, 3, texto.empty() ? textos[0] : texto, false, false);
        ASSERT_TRUE(gDB->gOpenFlag) << texto;
        if (texto.empty())
            gDB->gConnString.clear();   // as a caller that opened the connection itself leaves it
        {
            ReservasVivas reservas;
            EXPECT_TRUE(reservas.toma(7, "PC01|ADMIN|1")) << texto;
            EXPECT_EQ(otroPrograma(7), LiveLock::Result::Held) << texto;
        }
        EXPECT_EQ(otroPrograma(7), LiveLock::Result::Taken) << texto;
    }
    EXPECT_EQ(log(), "");
}

// Through the SQLite ODBC driver standing in for a server, which has no session lock: numbers are
// reserved by their rows alone, as the reservation rule has them, and the error log says so once.
TEST_F(ReservasVivasTest, WhereTheServerOffersNoLockTheRowsAloneReserveAndTheLogSaysSoOnce)
{
    test::OdbcSqliteDb servidor("reservas_odbc.db");
    servidor.cn.Close();
    gDB.release();
    gDB->OpenServerADODB(false, 3, servidor.text(), false, false);
    ASSERT_TRUE(gDB->gOpenFlag);
    ReservasVivas reservas;
    EXPECT_TRUE(reservas.toma(4, "PC01|ADMIN|1"));
    EXPECT_FALSE(reservas.sinBloqueo());
    EXPECT_FALSE(reservas.deOtroPrograma(5));
    EXPECT_TRUE(reservas.toma(6, "PC01|ADMIN|1"));
    std::string motivo;
    EXPECT_EQ(reservas.programaDe(8, "WS2|VENTAS1|9", motivo), ReservasVivas::Programa::Abierto)
        << "nothing says its program ended: the row alone holds it";
    EXPECT_EQ(veces(log(), "Rutina: - Reservas Mensaje Las reservas de los Insert quedan solo en sus filas de "
                           "V_MV_CTROL_CPTE, sin bloqueo de sesión (la base de datos no ofrece bloqueos de sesión)"),
              1u)
        << log();
}

// On a server each engine's own session lock holds the number: granted, it is this window's until
// let go, and its release reaches the server; held by another session, the number is another
// program's; one that cannot be had is told, logged and counts as held; where the login has no
// such lock, the reservation rows alone reserve, and the error log says so.
TEST_F(ReservasVivasTest, OnAServerTheEnginesOwnLockHoldsTheNumber)
{
    test::FakeServer& servidor = test::FakeServer::install();
    gDB.release();
    gDB->OpenServerADODB(false, 3, "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=USR1;Pwd=clave;", false,
                         false);
    ASSERT_TRUE(gDB->gOpenFlag);
    using ado::odbc::OdbcBackend;
    const ado::Error sinPaquete{ado::E_FAIL, "ORA-06550: PLS-00201: identifier 'DBMS_LOCK' must be declared",
                                "Servidor", "HY000", 6550};
    const ado::Error tomado{ado::E_FAIL, "ORA-20861: held", "Servidor", "HY000", 20861};
    const ado::Error red = test::FakeServer::lostConnection();
    struct Case {
        OdbcBackend motor;
        Variant celda;
        const ado::Error* error;
        bool toma, sinBloqueo, suelta;
        std::string aviso, log;
    };
    const std::string noSeToma = "No se puede tomar el bloqueo de la reserva del Insert 00000004 (";
    const Case cases[] = {
        {OdbcBackend::SqlServer, Variant(0), nullptr, true, false, true, "", ""},
        {OdbcBackend::SqlServer, Variant(-1), nullptr, false, false, false, "", ""},
        {OdbcBackend::SqlServer, Variant(-999), nullptr, false, true, false,
         noSeToma + "el servidor respondió -999 al pedido del bloqueo)", "el servidor respondió -999 al pedido"},
        {OdbcBackend::SqlServer, Variant(0), &red, false, true, false, noSeToma + red.Description, red.Description},
        {OdbcBackend::Oracle, Variant(), nullptr, true, false, true, "", ""},
        {OdbcBackend::Oracle, Variant(), &tomado, false, false, false, "", ""},
        {OdbcBackend::Oracle, Variant(), &sinPaquete, true, false, false, "",
         "sin bloqueo de sesión (ORA-06550: PLS-00201: identifier 'DBMS_LOCK' must be declared)"},
    };
    for (const Case& c : cases) {
        const std::string caso = std::string(c.motor == OdbcBackend::Oracle ? "oracle " : "sqlserver ") + c.celda.toText()
            + " " + (c.error ? c.error->Description : "");
        servidor.backend = c.motor;
        servidor.cell = c.celda;
        servidor.failStatements = c.error ? 1 : 0;
        if (c.error)
            servidor.statementError = *c.error;
        servidor.statements.clear();
        if (!c.aviso.empty())
            user_->expectMessage(c.aviso);
        {
            ReservasVivas reservas;
            EXPECT_EQ(reservas.toma(4, "PC01|ADMIN|1"), c.toma) << caso;
            EXPECT_EQ(reservas.sinBloqueo(), c.sinBloqueo) << caso;
            EXPECT_EQ(reservas.tiene(4), c.suelta) << caso;
            if (c.suelta)
                EXPECT_FALSE(reservas.deOtroPrograma(4)) << caso << ": its own lock is not another program's";
        }
        EXPECT_TRUE(user_->allAnswered()) << caso;
        ASSERT_FALSE(servidor.statements.empty()) << caso;
        EXPECT_NE(servidor.statements.front().find(c.motor == OdbcBackend::Oracle ? "DBMS_LOCK.REQUEST" : "sp_getapplock"),
                  std::string::npos)
            << caso;
        EXPECT_NE(servidor.statements.front().find("'insertos-reserva-00000004'"), std::string::npos) << caso;
        const std::string suelta = c.motor == OdbcBackend::Oracle ? "DBMS_LOCK.RELEASE" : "sp_releaseapplock";
        EXPECT_EQ(servidor.statements.back().find(suelta) != std::string::npos, c.suelta) << caso;
        if (!c.log.empty())
            EXPECT_NE(log().find(c.log), std::string::npos) << caso << "\n" << log();
    }

    // A lock still held when the connection is gone is let go with it, without a word.
    servidor.backend = OdbcBackend::SqlServer;
    servidor.cell = Variant(0);
    auto reservas = std::make_unique<ReservasVivas>();
    ASSERT_TRUE(reservas->toma(9, "PC01|ADMIN|1"));
    gDB->gCnn.Close();
    servidor.statements.clear();
    EXPECT_NO_THROW(reservas.reset());
    EXPECT_TRUE(servidor.statements.empty());
    // And no lock can be asked for: said, and the number counts as held.
    user_->expectMessage("No se puede tomar el bloqueo de la reserva del Insert 00000005 (no hay conexión con la base "
                         "de datos)");
    EXPECT_FALSE(ReservasVivas().toma(5, "PC01|ADMIN|1"));
    EXPECT_TRUE(user_->allAnswered());
}

// A lock that cannot be had (the lock file's name taken by a folder) is told in a box and written
// to the error log, and the number counts as held.
TEST_F(ReservasVivasTest, ALockThatCannotBeHadIsToldAndLogged)
{
    connect("ADMIN", test::kClaveAdmin);
    const std::string archivo = LiveLock::lockFileOf(fs::canonical(file_).string());
    fs::create_directory(archivo);
    const std::string aviso = "No se puede tomar el bloqueo de la reserva del Insert 00000004 (" + archivo
        + ": no es un archivo común): no se puede saber si el programa que lo reservó sigue abierto";
    user_->expectMessage(aviso);
    ReservasVivas reservas;
    EXPECT_FALSE(reservas.toma(4, "PC01|ADMIN|1"));
    EXPECT_TRUE(reservas.sinBloqueo());
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(veces(log(), "Rutina: - Reservas Mensaje " + aviso), 1u) << log();
}

} // namespace
} // namespace kvo
