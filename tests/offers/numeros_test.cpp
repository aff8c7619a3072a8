// Insert numbers: the proposal, the reservation at loading, the edit lock of a typed number and
// the reservation of a stored Insert that opens.
#include "GuardasFinalizada.h"
#include "InsertFixture.h"
#include "app/SharedObjects.h"
#include "lookup/Lib_ClsCons3.h"
#include "offers/ArticulosGrid.h"
#include "data/ErrorLog.h"
#include "data/SqlText.h"
#include "data/Globales.h"
#include "data/ado/Connection.h"
#include "offers/ItemLista.h"
#include "offers/SentenciasInsert.h"
#include "platform/LiveLock.h"
#include "support/LocaleScope.h"
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvo {
namespace {

namespace fs = std::filesystem;

class NumerosInsert : public test::InsertFixture {
protected:
    // What the user's error log holds.
    static std::string leeRegistro()
    {
        std::ifstream in(ErrorLog::defaultPath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The lock a program holds on a number it reserves, taken here as another program would.
    LiveLock::Result bloqueo(int64_t n, std::optional<LiveLock>& lock)
    {
        std::string motivo;
        return LiveLock::tryTake(LiveLock::lockFileOf(fs::canonical(file_).string()), n, lock, motivo);
    }
};

// Another running program on the same database: a process of its own that runs the steps it is
// given one at a time when told, answers each with a letter, and runs on until it is killed.
class OtroPrograma {
public:
    explicit OtroPrograma(std::vector<std::function<char()>> pasos)
    {
        if (::pipe(orden_) != 0 || ::pipe(respuesta_) != 0)
            return;
        pid_ = ::fork();
        if (pid_ != 0)
            return;
        for (auto& paso : pasos) {
            char c = 0;
            if (::read(orden_[0], &c, 1) != 1)
                break;
            c = paso();
            (void)!::write(respuesta_[1], &c, 1);
        }
        for (;;)
            ::pause();   // still running, whatever it has on screen
    }
    ~OtroPrograma() { mata(); }
    OtroPrograma(const OtroPrograma&) = delete;
    OtroPrograma& operator=(const OtroPrograma&) = delete;
    // Runs its next step: the step's letter, 0 when it did not answer.
    char siguiente()
    {
        char c = 'x';
        if (pid_ <= 0 || ::write(orden_[1], &c, 1) != 1 || ::read(respuesta_[0], &c, 1) != 1)
            return 0;
        return c;
    }
    void mata()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        int estado = 0;
        ::waitpid(pid_, &estado, 0);
        pid_ = -1;
        for (int fd : {orden_[0], orden_[1], respuesta_[0], respuesta_[1]})
            ::close(fd);
    }

private:
    pid_t pid_ = -1;
    int orden_[2] = {-1, -1};
    int respuesta_[2] = {-1, -1};
};

TEST_F(NumerosInsert, TheProposalSkipsHeldNumbersAndTakesBackReleasedOnes)
{
    arranca();
    EXPECT_EQ(numero(), "00000004");   // Inserts 1 to 3 are stored; 3 is held by VENTAS1
    struct Caso {
        const char* nombre;
        std::vector<std::string> preparacion;
        const char* propuesto;
    };
    const Caso casos[] = {
        {"sin Inserts", {}, "00000001"},
        {"41 guardado, 42 y 43 tomados",
         {"INSERT INTO V_MV_VOLANDA (IDInsert, Finalizado) VALUES (41, 0)",
          "INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000042','X','CAJA01|VENTAS1')",
          "INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000043','X','CAJA02|COMPRAS1')"},
         "00000044"},
        {"41 guardado, 42 liberado",
         {"INSERT INTO V_MV_VOLANDA (IDInsert, Finalizado) VALUES (41, 0)",
          "INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000042','X',NULL)"},
         "00000042"},
        {"más allá de 16 bits", {"INSERT INTO V_MV_VOLANDA (IDInsert, Finalizado) VALUES (40000, 0)"}, "00040001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        test::sinGuardasDeFinalizada([&](const std::string& s) { exec(s); }, [&](const std::string& s) { return todasLasFilas(s); }, [&] {
            exec("DELETE FROM V_MV_VOLANDA");
            exec("DELETE FROM V_MV_VOLANDA_UNEG");
            exec("UPDATE V_MA_PRECIOS SET IDINSERT = NULL");
        });
        exec("DELETE FROM V_MV_CTROL_CPTE");
        for (const std::string& s : c.preparacion)
            exec(s);
        w_->Inicializa();
        EXPECT_EQ(numero(), c.propuesto);
    }
    EXPECT_TRUE(reserva(42).isEmpty());   // the released row of the last proposal but one went
}

TEST_F(NumerosInsert, AnotherUserReservingTheNumberFirstAdvancesTheLoadWithItsUnitsRow)
{
    arranca();
    ASSERT_EQ(numero(), "00000004");
    completaEncabezado("15/12/2026", "31/12/2026", "1,2");
    exec("INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000004','X','CAJA09|VENTAS1')");

    w_->cmdFiltrar_Click();

    EXPECT_EQ(numero(), "00000005");
    EXPECT_EQ(reserva(5).toText(), propietario());
    EXPECT_EQ(reserva(4).toText(), "CAJA09|VENTAS1");
    std::optional<LiveLock> lock;
    EXPECT_EQ(bloqueo(4, lock), LiveLock::Result::Taken) << "no lock kept on a number it did not reserve";
    lock.reset();
    EXPECT_EQ(bloqueo(5, lock), LiveLock::Result::Held) << "its own is held while it runs";
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 4), 0);
    EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 5").toText(), "0001|1,2");
    EXPECT_EQ(sqltext::trim(w_->KvoDbGrid1.SQL()),
              sentencias::grillaCarga(5, " , Cantidad1 as [1 - Casa central Rosario] , Cantidad2 as [2 - Sucursal Funes]"));
    EXPECT_TRUE(w_->KvoDbGrid1.MsFlexGridEnabled());
    EXPECT_FALSE(w_->txtFields[campo::Numero].Enabled);
    EXPECT_FALSE(w_->cmdFiltrarEnabled);
}

TEST_F(NumerosInsert, AReservationThatFindsNoFreeNumberWritesNothing)
{
    arranca();
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    // One statement, one write of the file.
    std::string lote = "INSERT INTO V_MV_CTROL_CPTE VALUES ";
    for (int n = 4; n < 1004; ++n)
        lote += std::string(n > 4 ? ", " : "") + "('FRIN','0001','" + sentencias::ochoDigitos(n) + "','X','CAJA09|VENTAS1')";
    exec(lote);
    user_->expectMessage("los 1000 números siguientes al 00000004 están en uso", mb::Ok);

    w_->cmdFiltrar_Click();

    EXPECT_EQ(numero(), "00000004");
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE USUARIO = '" + propietario() + "'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG"), 3);
    EXPECT_TRUE(w_->txtFields[campo::Numero].Enabled);
    EXPECT_TRUE(w_->cmdFiltrarEnabled);
    // Still a new Insert: Borrar asks nothing and leaves the other user's number alone.
    std::string borrar = "BORRAR";
    w_->Vorbex1_click(borrar);
    EXPECT_EQ(reserva(4).toText(), "CAJA09|VENTAS1");
}

TEST_F(NumerosInsert, AFailureAfterTheReservationUndoesItAndStaysInHeaderEntry)
{
    arranca();
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    exec("CREATE TRIGGER UNEG_RECHAZA BEFORE INSERT ON V_MV_VOLANDA_UNEG BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    user_->expectMessage("rechazado", mb::Abort);

    w_->cmdFiltrar_Click();

    EXPECT_TRUE(reserva(4).isEmpty());
    std::optional<LiveLock> lock;
    EXPECT_EQ(bloqueo(4, lock), LiveLock::Result::Taken) << "nor a lock kept on the number given back";
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 4), 0);
    EXPECT_EQ(numero(), "00000004");
    EXPECT_TRUE(w_->txtFields[campo::Numero].Enabled);
    EXPECT_FALSE(w_->KvoDbGrid1.MsFlexGridEnabled());
}

TEST_F(NumerosInsert, TheUsersOwnReservationOnHisWorkstationIsHis)
{
    {
        SCOPED_TRACE("guardado y abierto otra vez");
        arranca("VENTAS1", test::kClaveVentas1);
        tipeaNumero("2");
        EXPECT_EQ(reserva(2).toText(), propietario());
        user_->expectMessage("¿Está seguro que desea Grabar El Insert: 00000002 ?", mb::Yes);
        user_->expectMessage("Insert 00000002 grabado correctamente.");
        std::string grabar = "GRABAR";
        w_->Vorbex1_click(grabar);
        EXPECT_TRUE(reserva(2).isNull()) << "saved and left: nobody finds it held";
        tipeaNumero("2");
        EXPECT_FALSE(w_->mHayError);
        EXPECT_EQ(numero(), "00000002");
        EXPECT_TRUE(w_->mModificar);
        EXPECT_EQ(reserva(2).toText(), propietario());
        EXPECT_TRUE(user_->allAnswered());
    }
    {
        // The demo's Insert 3 is held by VENTAS1 at CAJA01, as a program that ended without closing
        // leaves it: there it opens again, held as before.
        SCOPED_TRACE("programa terminado sin cerrar");
        pc_ = "CAJA01";
        arranca("VENTAS1", test::kClaveVentas1);
        const size_t avisos = user_->shown().size();
        tipeaNumero("3");
        EXPECT_FALSE(w_->mHayError);
        EXPECT_EQ(numero(), "00000003");
        EXPECT_TRUE(w_->mModificar);
        EXPECT_EQ(reserva(3).toText(), propietario()) << "now this program's, which frees it when it closes";
        EXPECT_EQ(user_->shown().size(), avisos) << "no question, no refusal";
    }
}

TEST_F(NumerosInsert, AHeldNumberAdvancesForAnOrdinaryUserAndAsksTheAdministrator)
{
    std::optional<LiveLock> vivo;
    {
        SCOPED_TRACE("usuario común");
        pc_ = "CAJA02";
        arranca("VENTAS1", test::kClaveVentas1);
        ASSERT_EQ(bloqueo(3, vivo), LiveLock::Result::Taken) << "its program still runs";
        user_->expectMessage("El usuario: CAJA01|VENTAS1, esta modificando este comprobante!\r\nNo puede modificarlo!");
        tipeaNumero("3");
        EXPECT_TRUE(w_->mHayError);
        EXPECT_EQ(numero(), "00000004");
        EXPECT_EQ(w_->foco(), "txtFields(0)");        EXPECT_EQ(user_->shown().back().title, "Aviso al Operador");
    }
    {
        SCOPED_TRACE("administrador, No");
        pc_ = "PC01";
        arranca();
        user_->expectMessage("esta modificando este comprobante!\r\nDesea modificarlo?", mb::No);
        tipeaNumero("00000003");
        EXPECT_TRUE(w_->mHayError);
        EXPECT_EQ(numero(), "00000004");        EXPECT_EQ(user_->shown().back().title, "Aviso al Operador");
    }
    {
        SCOPED_TRACE("administrador, Sí");
        user_->expectMessage("Desea modificarlo?", mb::Yes);
        tipeaNumero("3");
        EXPECT_FALSE(w_->mHayError);
        EXPECT_TRUE(w_->mSinReserva);
        EXPECT_TRUE(w_->mModificar);
        EXPECT_EQ(numero(), "00000003");
        EXPECT_EQ(itemlista::nombreGrupo(w_->dpdLista.Text()), "Mayorista");
        EXPECT_EQ(reserva(3).toText(), "CAJA01|VENTAS1");   // nothing reserved over the holder
        EXPECT_EQ(w_->KvoDbGrid1.MsFlexGrid().Rows(), 3);
    }
}

// Only a user whose Administrador flag is 1 is asked whether to edit a held Insert; any other value
// (none, 0, 2, -1) is an ordinary user's, refused.
TEST_F(NumerosInsert, OnlyAnAdministratorFlagOfOneIsAskedAboutAHeldNumber)
{
    const struct {
        const char* bandera;
        bool pregunta;
    } casos[] = {{"1", true}, {"NULL", false}, {"0", false}, {"2", false}, {"-1", false}};
    pc_ = "CAJA02";
    std::optional<LiveLock> vivo;
    ASSERT_EQ(bloqueo(3, vivo), LiveLock::Result::Taken) << "its program still runs";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bandera);
        exec(std::string("UPDATE ta_usuarios SET Administrador = ") + c.bandera + " WHERE NOMBRE = 'VENTAS1'");
        arranca("VENTAS1", test::kClaveVentas1);
        user_->expectMessage(std::string("El usuario: CAJA01|VENTAS1, esta modificando este comprobante!\r\n")
                                 + (c.pregunta ? "Desea modificarlo?" : "No puede modificarlo!"),
                             c.pregunta ? mb::No : mb::Ok);
        tipeaNumero("3");
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(w_->mHayError);
        EXPECT_EQ(numero(), "00000004");
    }
}

TEST_F(NumerosInsert, AStoredInsertOpenedForEditingIsReservedUntilANewDocument)
{
    arranca();
    exec("INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000002','X',NULL)");
    tipeaNumero("2");
    EXPECT_FALSE(w_->mHayError);
    EXPECT_EQ(reserva(2).toText(), propietario());   // the released row was taken over
    EXPECT_EQ(numero(), "00000002");
    EXPECT_FALSE(w_->mSinReserva);

    std::string nuevo = "NUEVO";
    w_->Vorbex1_click(nuevo);
    EXPECT_TRUE(reserva(2).isNull());
    EXPECT_EQ(numero(), "00000004");
}

TEST_F(NumerosInsert, AReleasedRowTakenMeanwhileCountsAsHeld)
{
    arranca("VENTAS1", test::kClaveVentas1);
    // Insert 2's reservation was released; another user's program (session 52) takes it over just
    // as this one tries to. The user is told who holds it: the workstation and the user.
    exec("INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000002','X',NULL)");
    exec("CREATE TRIGGER TOMA_2 BEFORE UPDATE ON V_MV_CTROL_CPTE WHEN NEW.USUARIO LIKE 'PC01|%' BEGIN "
         "UPDATE V_MV_CTROL_CPTE SET USUARIO = 'CAJA07|COMPRAS1|52' WHERE NUMERO = OLD.NUMERO; SELECT RAISE(IGNORE); "
         "END");
    user_->expectMessage("El usuario: CAJA07|COMPRAS1, esta modificando este comprobante!\r\nNo puede modificarlo!");
    tipeaNumero("2");
    EXPECT_TRUE(w_->mHayError);
    EXPECT_EQ(numero(), "00000004") << "the next free number: 3 is held at CAJA01";
    EXPECT_EQ(reserva(2).toText(), "CAJA07|COMPRAS1|52");
    EXPECT_TRUE(w_->txtFields[campo::Numero].Enabled);
}

TEST_F(NumerosInsert, OnlyAWholeNumberOfUpToEightDigitsIsAnInsertsNumber)
{
    arranca("VENTAS1", test::kClaveVentas1);
    const long reservas = count("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC = 'FRIN'");
    // What reaches the box pasted, as users copy numbers from a list: each was rounded or read
    // into another Insert (2, 1, -1, 12, 100000000), which opened and was reserved.
    for (const char* pegado : {"1,5", "2,5", "1e3", "-1", "12.50", "99999999,999", "123456789", "0", "00000000", "2x"}) {
        SCOPED_TRACE(pegado);
        user_->expectMessage("El N° de Insert debe ser un número entero de 1 a 8 dígitos, mayor a 0.");
        tipeaNumero(pegado);
        EXPECT_TRUE(w_->mHayError);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_FALSE(w_->mModificar);
        EXPECT_FALSE(w_->KvoDbGrid1.MsFlexGridEnabled()) << "nothing opened";
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC = 'FRIN'"), reservas) << "nothing reserved";
    }
    // With or without its zeros, blanks around it, a number is read whole.
    tipeaNumero(" 0002 ");
    EXPECT_FALSE(w_->mHayError);
    EXPECT_EQ(numero(), "00000002");
    EXPECT_EQ(reserva(2).toText(), propietario());
}

// The number is read from the box as it stands now: a changed text, or other regional separators
// for the same text, give the number they read as, never the one read before.
TEST_F(NumerosInsert, TheNumberFollowsTheBoxAndTheRegionalSeparators)
{
    arranca("VENTAS1", test::kClaveVentas1);
    TextBox& caja = w_->txtFields[campo::Numero];
    const LocaleSettings punto;
    const LocaleSettings coma = argentineLocale();
    const struct {
        const char* texto;
        LocaleSettings regional;
    } casos[] = {{"00000012", punto}, {"00000013", punto}, {" 14 ", punto}, {"1.234", punto},
                 {"1.234", coma},     {"1.234", punto},    {"", punto},     {"00000013", coma}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        test::LocaleScope regional(c.regional);
        caja.Text = c.texto;
        const int64_t esperado = gFunciones->TextoAEntero(sqltext::trim(c.texto));
        EXPECT_EQ(w_->numeroInsert(), esperado);
        EXPECT_EQ(w_->numeroInsert(), esperado) << "read again";
    }
}

// Two programs of VENTAS1 on the workstation PC01, each its own process on one database and each
// started with its own environment (one with a session's runtime folder, one without, as from cron
// or su): the first opens Insert 2 and keeps running; the second is told it is being edited, as it
// would be of another user's, and its closing frees only its own. Once the first closes, or is
// killed, Insert 2 is free to the second.
TEST_F(NumerosInsert, AReservationIsTheUsersOwnOnlyWhenTheProgramThatTookItIsGone)
{
    const std::string carpeta = fs::path(file_).parent_path().string();
    const std::string runtime = carpeta + "/runtime";
    fs::create_directory(runtime);
    struct Entorno {
        std::optional<std::string> antes;
        Entorno(const std::string& valor)
        {
            if (const char* v = std::getenv("XDG_RUNTIME_DIR"))
                antes = v;
            ::setenv("XDG_RUNTIME_DIR", valor.c_str(), 1);
        }
        ~Entorno() { antes ? (void)::setenv("XDG_RUNTIME_DIR", antes->c_str(), 1) : (void)::unsetenv("XDG_RUNTIME_DIR"); }
    } entorno(runtime);
    std::string suyo;
    OtroPrograma primero({
        [&] {
            ::unsetenv("XDG_RUNTIME_DIR");
            ::setenv("TMPDIR", carpeta.c_str(), 1);
            arranca("VENTAS1", test::kClaveVentas1);
            tipeaNumero("2");
            return w_->mModificar && !w_->mHayError ? 'S' : 'N';
        },
        [&] {
            std::string nuevo = "NUEVO";
            w_->Vorbex1_click(nuevo);
            return reserva(2).isNull() ? 'S' : 'N';
        },
        [&] {
            tipeaNumero("2");
            return w_->mModificar && !w_->mHayError ? 'S' : 'N';
        },
    });
    ASSERT_EQ(primero.siguiente(), 'S');
    suyo = reserva(2).toText();
    ASSERT_EQ(InsertWindow::estacionYUsuario(suyo), "PC01|VENTAS1");

    arranca("VENTAS1", test::kClaveVentas1);
    ASSERT_NE(suyo, propietario()) << "each program names itself";
    user_->expectMessage("El usuario: PC01|VENTAS1, esta modificando este comprobante!\r\nNo puede modificarlo!");
    tipeaNumero("2");
    EXPECT_TRUE(w_->mHayError);
    EXPECT_FALSE(w_->mModificar);
    EXPECT_EQ(numero(), "00000004") << "neither the refused number nor 3, stored and held at CAJA01";
    std::string nuevo = "NUEVO";
    w_->Vorbex1_click(nuevo);
    EXPECT_EQ(reserva(2).toText(), suyo) << "closing frees only what this program took";

    // The first closes its Insert: free to the second, without a word.
    ASSERT_EQ(primero.siguiente(), 'S');
    size_t avisos = user_->shown().size();
    tipeaNumero("2");
    EXPECT_FALSE(w_->mHayError);
    EXPECT_TRUE(w_->mModificar);
    EXPECT_EQ(reserva(2).toText(), propietario());
    EXPECT_EQ(user_->shown().size(), avisos);
    w_->Vorbex1_click(nuevo);
    EXPECT_TRUE(reserva(2).isNull());

    // The first opens it again and is killed: what it held is the user's own again.
    ASSERT_EQ(primero.siguiente(), 'S');
    EXPECT_EQ(reserva(2).toText(), suyo);
    primero.mata();
    avisos = user_->shown().size();
    tipeaNumero("2");
    EXPECT_FALSE(w_->mHayError);
    EXPECT_TRUE(w_->mModificar);
    EXPECT_EQ(numero(), "00000002");
    EXPECT_EQ(user_->shown().size(), avisos);
    EXPECT_EQ(reserva(2).toText(), propietario());
}

// A number another program is taking (its lock held, its row not yet written) is in use: the load
// of a new Insert goes on to the next, and a stored Insert does not open.
// Every way out of opening a stored Insert that does not end reserved lets go of the number's lock
// it took: the database busy with another's write and the wait given up (Cancelar) or timed out,
// the reservation row refused by the database, a released row taken over by another meanwhile, the
// takeover refused. Another program then takes the number while this one still runs; once the
// obstacle is gone, this one opens and reserves it as any other.
TEST_F(NumerosInsert, EveryWayOutOfAReservationThatDidNotCompleteLetsGoOfItsLock)
{
    enum class Obstaculo { Ocupada, Falla, TomadaPorOtro };
    struct Caso {
        const char* que;
        Obstaculo obstaculo;
        std::vector<std::string> preparacion;   // rows and a trigger in the way
        bool cancela;              // Cancelar on "Esperando la base de datos"; else its time-out
        std::string mensaje;
        bool administrador = false;   // who answers Sí: he edits it without a reservation, holding nothing
    };
    const std::string liberada = "INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000002','X',NULL)";
    const Caso casos[] = {
        {"base ocupada, Cancelar", Obstaculo::Ocupada, {}, true, "Se dejó de esperar a la base de datos (Cancelar)"},
        {"base ocupada, tiempo agotado", Obstaculo::Ocupada, {}, false, "Lock request time out period exceeded"},
        {"la fila de la reserva rechazada", Obstaculo::Falla,
         {"CREATE TRIGGER RECHAZA BEFORE INSERT ON V_MV_CTROL_CPTE BEGIN SELECT RAISE(ABORT, 'sin lugar'); END"}, false,
         "sin lugar"},
        {"la reserva liberada no se pudo tomar", Obstaculo::Falla,
         {liberada, "CREATE TRIGGER RECHAZA BEFORE UPDATE ON V_MV_CTROL_CPTE BEGIN SELECT RAISE(ABORT, 'sin lugar'); END"},
         false, "sin lugar"},
        {"la reserva liberada la tomó otro", Obstaculo::TomadaPorOtro,
         {liberada, "CREATE TRIGGER RECHAZA BEFORE UPDATE ON V_MV_CTROL_CPTE WHEN NEW.USUARIO LIKE 'PC01|%' BEGIN "
                    "UPDATE V_MV_CTROL_CPTE SET USUARIO = 'CAJA07|COMPRAS1|52' WHERE NUMERO = OLD.NUMERO; "
                    "SELECT RAISE(IGNORE); END"},
         false, "El usuario: CAJA07|COMPRAS1, esta modificando este comprobante!\r\nNo puede modificarlo!"},
        {"la reserva liberada la tomó otro, el administrador la modifica", Obstaculo::TomadaPorOtro,
         {liberada, "CREATE TRIGGER RECHAZA BEFORE UPDATE ON V_MV_CTROL_CPTE WHEN NEW.USUARIO LIKE 'PC01|%' BEGIN "
                    "UPDATE V_MV_CTROL_CPTE SET USUARIO = 'CAJA07|COMPRAS1|52' WHERE NUMERO = OLD.NUMERO; "
                    "SELECT RAISE(IGNORE); END"},
         false, "El usuario: CAJA07|COMPRAS1, esta modificando este comprobante!\r\nDesea modificarlo?", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        exec("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'FRIN' AND NUMERO = '00000002'");
        for (const std::string& sql : c.preparacion)
            exec(sql);
        if (c.administrador)
            arranca();
        else
            arranca("VENTAS1", test::kClaveVentas1);
        ado::Connection otro;
        if (c.obstaculo == Obstaculo::Ocupada) {
            otro.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file_ + ";UId=ADMIN;Pwd=;");
            otro.BeginTrans();
            otro.Execute("UPDATE TA_USUARIOS SET NOMBRE = NOMBRE WHERE 1 = 0");   // holds the write lock
            if (c.cancela)
                user_->watchProgress([](const std::string& t) { return t.find("Esperando a que termine") != std::string::npos; });
            else
                gDB->gCnn.setCommandTimeout(1);
        }
        user_->expectMessage(c.mensaje, c.administrador ? mb::Yes : mb::Ok);
        tipeaNumero("2");
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(w_->mHayError, !c.administrador);
        EXPECT_EQ(w_->mModificar, c.administrador);
        EXPECT_NE(reserva(2).toText(), propietario()) << "nothing of this user's was stored";
        if (otro.State() == ado::adStateOpen)
            otro.RollbackTrans();
        user_->watchProgress({});
        gDB->gCnn.setCommandTimeout(30);

        // Another program takes the number while this one runs on.
        std::optional<LiveLock> otroPrograma;
        EXPECT_EQ(bloqueo(2, otroPrograma), LiveLock::Result::Taken);
        otroPrograma.reset();

        if (c.obstaculo != Obstaculo::Ocupada)
            exec("DROP TRIGGER RECHAZA");
        exec("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'FRIN' AND NUMERO = '00000002'");
        tipeaNumero("2");
        EXPECT_FALSE(w_->mHayError);
        EXPECT_TRUE(w_->mModificar);
        EXPECT_EQ(reserva(2).toText(), propietario());
        EXPECT_EQ(bloqueo(2, otroPrograma), LiveLock::Result::Held);
    }
}

// A program of another OS user of the installation's group (folder 2770, as a shared installation
// sets it) takes the number a refused reservation let go of while this program runs on, and finds
// held the one this program reserved. Run as root, which starts that program as a user of its own;
// elsewhere it is skipped.
TEST_F(NumerosInsert, AnotherOsUsersProgramTakesTheNumberARefusedReservationLetGo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run processes as other users (CI runs as root)";
    constexpr gid_t kGrupo = 54330;
    constexpr uid_t kOtro = 54331;
    // The installation in the system's temporary folder, which every user reaches (this run's own
    // may be closed).
    char plantilla[] = "/tmp/kvo-instalacion-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla), nullptr);
    struct Borra {
        std::string carpeta;
        ~Borra() { fs::remove_all(carpeta); }
    } borra{plantilla};
    ASSERT_EQ(::chown(plantilla, 0, kGrupo), 0);
    ASSERT_EQ(::chmod(plantilla, 02770), 0);
    const std::string compartida = std::string(plantilla) + "/demo.db";
    fs::copy_file(file_, compartida);
    file_ = compartida;
    const std::string archivo = LiveLock::lockFileOf(fs::canonical(file_).string());
    // The other user's program: takes the number's lock and answers T, H or U, then ends.
    auto otroUsuario = [&](int64_t n) {
        int tubo[2];
        if (::pipe(tubo) != 0)
            return 'x';
        const pid_t pid = ::fork();
        if (pid == 0) {
            char c = 'x';
            if (::setgroups(0, nullptr) == 0 && ::setgid(kGrupo) == 0 && ::setuid(kOtro) == 0) {
                std::optional<LiveLock> lock;
                std::string motivo;
                const LiveLock::Result r = LiveLock::tryTake(archivo, n, lock, motivo);
                c = r == LiveLock::Result::Taken ? 'T' : r == LiveLock::Result::Held ? 'H' : 'U';
            }
            (void)!::write(tubo[1], &c, 1);
            ::_exit(0);
        }
        char c = 'x';
        if (pid < 0 || ::read(tubo[0], &c, 1) != 1)
            c = 'x';
        if (pid > 0)
            ::waitpid(pid, nullptr, 0);
        ::close(tubo[0]);
        ::close(tubo[1]);
        return c;
    };

    arranca("VENTAS1", test::kClaveVentas1);
    ado::Connection otra;
    otra.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file_ + ";UId=ADMIN;Pwd=;");
    otra.BeginTrans();
    otra.Execute("UPDATE TA_USUARIOS SET NOMBRE = NOMBRE WHERE 1 = 0");   // another writer holds the database
    user_->watchProgress([](const std::string& t) { return t.find("Esperando a que termine") != std::string::npos; });
    user_->expectMessage("Se dejó de esperar a la base de datos (Cancelar)");
    tipeaNumero("2");
    ASSERT_TRUE(w_->mHayError);
    otra.RollbackTrans();
    user_->watchProgress({});
    EXPECT_EQ(otroUsuario(2), 'T') << "let go while this program runs on";

    tipeaNumero("2");
    ASSERT_FALSE(w_->mHayError);
    EXPECT_EQ(reserva(2).toText(), propietario());
    EXPECT_EQ(otroUsuario(2), 'H') << "reserved by this program";
}

TEST_F(NumerosInsert, ANumberAnotherProgramIsTakingIsInUse)
{
    arranca("VENTAS1", test::kClaveVentas1);
    ASSERT_EQ(numero(), "00000004");
    std::optional<LiveLock> cuatro, dos;
    ASSERT_EQ(bloqueo(4, cuatro), LiveLock::Result::Taken);
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    w_->cmdFiltrar_Click();
    EXPECT_EQ(numero(), "00000005");
    EXPECT_TRUE(reserva(4).isEmpty());
    EXPECT_EQ(reserva(5).toText(), propietario());

    arranca("VENTAS1", test::kClaveVentas1);
    ASSERT_EQ(bloqueo(2, dos), LiveLock::Result::Taken);
    user_->expectMessage("No se pudo reservar el Insert 00000002: otro usuario lo está tomando.");
    tipeaNumero("2");
    EXPECT_TRUE(w_->mHayError);
    EXPECT_FALSE(w_->mModificar);
    EXPECT_EQ(numero(), "00000006");   // 5 holds the Insert loaded above, its units row
    EXPECT_TRUE(reserva(2).isEmpty());
}

// Where no lock can be taken (here the lock file's name is a folder) nobody can tell whether the
// program that reserved a number still runs: the user is told, and the reservation is held; a new
// Insert reserves nothing. The administrator may still edit it without a reservation.
TEST_F(NumerosInsert, AReservationNobodyCanTellAboutIsHeld)
{
    fs::create_directory(LiveLock::lockFileOf(fs::canonical(file_).string()));
    exec("INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000002','X','PC01|VENTAS1|999')");
    arranca("VENTAS1", test::kClaveVentas1);
    user_->expectMessage("No se puede tomar el bloqueo de la reserva del Insert 00000002 (" + fs::canonical(file_).string()
                         + ".reservas: no es un archivo común)");
    user_->expectMessage("El usuario: PC01|VENTAS1, esta modificando este comprobante!\r\nNo puede modificarlo!");
    tipeaNumero("2");
    EXPECT_TRUE(w_->mHayError);
    EXPECT_FALSE(w_->mModificar);
    EXPECT_EQ(reserva(2).toText(), "PC01|VENTAS1|999");

    // A stored Insert nobody reserved is not opened either: nothing would hold it.
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, Finalizado) VALUES ('100009', 5, 0)");
    user_->expectMessage("No se puede tomar el bloqueo de la reserva del Insert 00000005");
    tipeaNumero("5");
    EXPECT_TRUE(w_->mHayError);
    EXPECT_TRUE(reserva(5).isEmpty());
    EXPECT_TRUE(user_->allAnswered());

    w_->txtFields[campo::Numero].Text = "00000003";
    ASSERT_EQ(numero(), "00000003");
    w_->txtFields[campo::Numero].Text = "00000004";
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    user_->expectMessage("No se puede tomar el bloqueo de la reserva del Insert 00000004");
    w_->cmdFiltrar_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE USUARIO = '" + propietario() + "'"), 0);
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 4), 0);
    EXPECT_TRUE(w_->txtFields[campo::Numero].Enabled);
    EXPECT_TRUE(user_->allAnswered());

    arranca();
    user_->expectMessage("El usuario: PC01|VENTAS1, esta modificando este comprobante!\r\nDesea modificarlo?", mb::Yes);
    tipeaNumero("2");
    EXPECT_FALSE(w_->mHayError);
    EXPECT_TRUE(w_->mSinReserva);
    EXPECT_TRUE(w_->mModificar);
    EXPECT_EQ(reserva(2).toText(), "PC01|VENTAS1|999");

    // A finalised Insert is only looked at: it opens with no lock at all, and holds nothing.
    tipeaNumero("1");
    EXPECT_FALSE(w_->mHayError);
    EXPECT_TRUE(w_->lblFinalizadaVisible);
    EXPECT_TRUE(reserva(1).isEmpty());
    EXPECT_TRUE(user_->allAnswered());
}

// A lock that could not be taken once (the lock file unusable) holds no later one: with the file
// mended, a number another program is taking is in use and the load goes on to the next.
TEST_F(NumerosInsert, AfterTheLockFileIsMendedANumberInUseIsPassedOver)
{
    const std::string archivo = LiveLock::lockFileOf(fs::canonical(file_).string());
    fs::create_directory(archivo);
    arranca("VENTAS1", test::kClaveVentas1);
    user_->expectMessage("No se puede tomar el bloqueo de la reserva del Insert 00000002");
    tipeaNumero("2");
    EXPECT_TRUE(w_->mHayError);
    EXPECT_TRUE(user_->allAnswered());

    fs::remove(archivo);
    std::optional<LiveLock> cuatro;
    ASSERT_EQ(bloqueo(4, cuatro), LiveLock::Result::Taken);
    w_->txtFields[campo::Numero].Text = "00000004";
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    w_->cmdFiltrar_Click();
    EXPECT_EQ(numero(), "00000005");
    EXPECT_TRUE(reserva(4).isEmpty());
    EXPECT_EQ(reserva(5).toText(), propietario());
    EXPECT_TRUE(user_->allAnswered());
}

// A reservation seen from another program of the same user, on the same workstation or another:
// what it is told, and whether it takes the Insert, follows from what became of the program that
// reserved it and of the lock file. Removed or replaced under a running program, the file no longer
// says anything of it: nobody can tell, and the Insert is held.
TEST_F(NumerosInsert, AReservationIsJudgedByItsProgramWhateverBecameOfTheLockFile)
{
    const std::string archivo = LiveLock::lockFileOf(fs::canonical(file_).string());
    const std::string noSeSabe = "El usuario: PC01|VENTAS1 reservó este comprobante, y no se puede saber si el programa "
                                 "con que lo reservó sigue abierto (" + archivo + ": no es el archivo en que ese programa "
                                 "tomó su bloqueo (fue borrado o reemplazado después)): se lo trata como reservado.\r\n"
                                 "Avise al administrador del sistema.\r\nNo puede modificarlo!";
    const std::string abierto = "El usuario: PC01|VENTAS1, esta modificando este comprobante!\r\nNo puede modificarlo!";
    const std::string terminado = "El usuario: PC01|VENTAS1 reservó este comprobante, pero el programa con que lo "
                                  "reservó ya no está abierto.\r\nEl usuario VENTAS1 puede volver a abrirlo en la "
                                  "estación PC01, donde queda suyo otra vez; un administrador puede modificarlo desde "
                                  "cualquier estación.\r\nNo puede modificarlo!";
    auto borra = [&] { fs::remove(archivo); };
    auto vacio = [&] {
        fs::remove(archivo);
        std::ofstream(archivo).flush();
        fs::permissions(archivo, fs::perms(0660));
    };
    auto copia = [&] {
        fs::copy_file(archivo, archivo + ".copia");
        fs::rename(archivo + ".copia", archivo);
    };
    struct Caso {
        const char* que;
        bool cierra, muere;
        std::function<void()> archivo;
        const char* pc;
        std::string mensaje;   // empty: none, and the Insert is this program's
        bool libre;            // the number's lock in the file the name gives, afterwards
    };
    const Caso casos[] = {
        {"abierto, misma estación", false, false, {}, "PC01", abierto, false},
        {"abierto, otra estación", false, false, {}, "WS2", abierto, false},
        {"cerrado (Nuevo)", true, false, {}, "WS2", "", false},
        {"muerto (kill -9), misma estación", false, true, {}, "PC01", "", false},
        {"muerto, otra estación", false, true, {}, "WS2", terminado, true},
        {"abierto, archivo borrado", false, false, borra, "PC01", noSeSabe, true},
        {"abierto, archivo reemplazado por uno vacío", false, false, vacio, "PC01", noSeSabe, true},
        {"abierto, archivo reemplazado por su copia", false, false, copia, "PC01", noSeSabe, true},
        {"muerto, archivo borrado", false, true, borra, "PC01", noSeSabe, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        if (w_) {
            // Nothing of this program's run goes into the other's process.
            w_.reset();
            resetAll();
            gConsultas.release();
            gCamposForm.release();
        }
        fs::remove(archivo);
        exec("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'FRIN'");
        pc_ = "PC01";
        OtroPrograma otro({[&] {
                               arranca("VENTAS1", test::kClaveVentas1);
                               tipeaNumero("2");
                               return w_->mModificar && !w_->mHayError ? 'S' : 'N';
                           },
                           [&] {
                               std::string nuevo = "NUEVO";
                               w_->Vorbex1_click(nuevo);
                               return 'S';
                           }});
        ASSERT_EQ(otro.siguiente(), 'S');
        const std::string suyo = reserva(2).toText();
        if (c.cierra)
            ASSERT_EQ(otro.siguiente(), 'S');
        if (c.muere)
            otro.mata();
        if (c.archivo)
            c.archivo();
        pc_ = c.pc;
        arranca("VENTAS1", test::kClaveVentas1);
        if (!c.mensaje.empty())
            user_->expectMessage(c.mensaje);
        const size_t antes = user_->shown().size();
        const std::string registro = leeRegistro();
        tipeaNumero("2");
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(user_->shown().size() - antes, c.mensaje.empty() ? 0u : 1u);
        EXPECT_EQ(w_->mHayError, !c.mensaje.empty());
        EXPECT_EQ(w_->mModificar, c.mensaje.empty());
        EXPECT_EQ(reserva(2).toText(), c.mensaje.empty() ? propietario() : suyo);
        std::optional<LiveLock> lock;
        EXPECT_EQ(bloqueo(2, lock) == LiveLock::Result::Taken, c.libre);
        const std::string escrito = leeRegistro().substr(registro.size());
        EXPECT_EQ(escrito.find("La reserva del Insert 00000002 de " + suyo + " se trata como tomada: " + archivo
                               + ": no es el archivo en que ese programa tomó su bloqueo")
                      != std::string::npos,
                  c.mensaje == noSeSabe)
            << escrito;
    }
}

} // namespace
} // namespace kvo
