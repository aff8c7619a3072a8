// The live lock of a reserved Insert number on each engine: the lock file of the embedded
// database, whatever text opened it; no lock where the server offers none, said once in the error
// log; a lock that cannot be had, in a box and in the error log.
#include "AppFixture.h"
#include "data/ErrorLog.h"
#include "data/Globales.h"
#include "data/OdbcSqlite.h"
#include "offers/ReservasVivas.h"
#include "platform/LiveLock.h"
#include "support/FileFacts.h"
#include <filesystem>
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
