// The number box as each command that writes finds it. A new Insert is started by typing its number
// and its header; then the box gets a refused text, a decimal, letters, 0, nine digits, a
// finalised Insert's number, an open one's or a free one, pasted and left with Tab, and one command
// runs. What is stored and reserved afterwards is what that number allows, never another Insert's.
#include "ArticulosFixture.h"
#include "offers/FrmFiltrosCarga.h"
#include "offers/SentenciasInsert.h"
#include "platform/LiveLock.h"
#include <filesystem>
#include <optional>
#include <cctype>
#include <tuple>

namespace kvo::test {
namespace {

enum class Clase { Rechazado, Finalizado, Abierto, Libre };
enum class Comando { Cargar, LineaNueva, F6, OtroInsert, Grabar, Finalizar };

struct Contenido {
    const char* texto;
    Clase clase;
};

const Contenido kContenidos[] = {
    {"1,4", Clase::Rechazado}, {"1,5", Clase::Rechazado},      {"abc", Clase::Rechazado},
    {"0", Clase::Rechazado},   {"123456789", Clase::Rechazado}, {"1", Clase::Finalizado},
    {"2", Clase::Abierto},     {"7", Clase::Libre},
};

const char* nombre(Comando c)
{
    switch (c) {
    case Comando::Cargar: return "Cargar";
    case Comando::LineaNueva: return "linea nueva";
    case Comando::F6: return "F6";
    case Comando::OtroInsert: return "Otro Insert";
    case Comando::Grabar: return "Grabar";
    default: return "Finalizar";
    }
}

const char* const kRechazo = "El N° de Insert debe ser un número entero de 1 a 8 dígitos";

class NumeroYComandos : public ArticulosFixture, public ::testing::WithParamInterface<std::tuple<Contenido, Comando>> {
protected:
    std::string numero() const { return w_->txtFields[campo::Numero].Text; }
    std::string volcado(const std::string& sql)
    {
        std::string s;
        for (const std::vector<Variant>& fila : todasLasFilas(sql)) {
            for (const Variant& v : fila)
                s += v.toText() + "|";
            s += "\n";
        }
        return s;
    }
    // The Insert lines, their units rows and the price lists.
    std::string guardado()
    {
        return volcado("SELECT * FROM V_MV_VOLANDA ORDER BY ID") + volcado("SELECT * FROM V_MV_VOLANDA_UNEG ORDER BY IdInsert")
             + volcado("SELECT * FROM V_MA_PRECIOS ORDER BY IDLISTA, IDARTICULO");
    }
    std::string reservas() { return volcado("SELECT NUMERO, USUARIO FROM V_MV_CTROL_CPTE WHERE TC = 'FRIN' ORDER BY NUMERO"); }
    void tipeaYSale(const std::string& texto, int tecla)
    {
        w_->TxtFields_GotFocus(campo::Numero);
        w_->txtFields[campo::Numero].Text = texto;
        w_->TxtFields_KeyDown(campo::Numero, tecla, 0);
    }
    // Cargar as the user presses it: only while the button is on.
    void carga(Clase clase)
    {
        // A stored Insert opened by its number has the button off.
        ASSERT_EQ(w_->cmdFiltrarEnabled, clase == Clase::Rechazado || clase == Clase::Libre);
        if (!w_->cmdFiltrarEnabled)
            return;
        if (clase == Clase::Rechazado)
            user_->expectMessage(kRechazo);
        w_->cmdFiltrar_Click();
        ASSERT_TRUE(user_->allAnswered());
    }
    // The command; those that work on the lines come after Cargar, which gives a new Insert its grid.
    void corre(Comando c, Clase clase)
    {
        const bool rechazado = clase == Clase::Rechazado;
        const bool finalizado = clase == Clase::Finalizado;
        if (c != Comando::Cargar && c != Comando::Grabar && w_->cmdFiltrarEnabled)
            carga(clase);
        switch (c) {
        case Comando::Cargar:
            carga(clase);
            return;
        case Comando::LineaNueva:
            if (finalizado) {
                user_->expectMessage("Ya esta finalizado");
                va(1, 1);
                int tecla = '1';
                w_->MSFlexGridKeyPress(tecla);
            } else {
                if (rechazado)   // the grid was never loaded
                    user_->expectMessage("Para agregar artículos a la lista deberá moverse al final");
                const int r = lineaNueva();
                if (!rechazado)
                    escribe(r, 1, "100027");
            }
            return;
        case Comando::F6:
        case Comando::OtroInsert:
            if (finalizado)
                user_->expectMessage("Ya esta finalizado");
            else if (rechazado)
                ;   // no grid: nothing to add to
            else if (c == Comando::F6)
                user_->expectModal("FrmFiltrosCarga", [](ModalDialog& d) { dynamic_cast<FrmFiltrosCarga&>(d).CmdCancelar_Click(); });
            else
                eligeEnLista({""});
            if (c == Comando::F6) {
                int f6 = 117;
                w_->Form_KeyDown(f6, 0);
            } else {
                w_->CmdOpcion_Click(3);
            }
            return;
        case Comando::Grabar:
            if (finalizado) {
                user_->expectMessage("Se encuentra Finalizado.");
            } else if (rechazado) {
                user_->expectMessage(kRechazo);   // before anything is asked
            } else {
                user_->expectMessage("¿Está seguro que desea Grabar El Insert", mb::Yes);
                user_->expectMessage("grabado correctamente");
            }
            comando("GRABAR");
            return;
        default:
            if (finalizado) {
                user_->expectMessage("Ya esta finalizado");
            } else if (rechazado) {
                user_->expectMessage("Cargue el Insert antes de finalizarlo.");
            } else {
                user_->expectMessage("¿Está seguro que desea Finalizar El Insert: " + numero(), mb::Yes);
                if (clase == Clase::Abierto)
                    user_->expectMessage("Insert Finalizado Correctamente.");
            }
            w_->ChkFinalizar = true;
            w_->ChkFinalizar_Click();
            return;
        }
    }
    void comando(const char* palabra)
    {
        std::string p = palabra;
        w_->Vorbex1_click(p);
    }
    long lineas(int64_t n) { return filas("V_MV_VOLANDA", n); }
};

TEST_P(NumeroYComandos, ActsOnlyOnTheNumberTheBoxWasCheckedFor)
{
    const auto& [contenido, c] = GetParam();
    {
        {
            arranca();
            tipeaYSale("9", keys::Return);
            ASSERT_EQ(numero(), "00000009");
            completaEncabezado("15/12/2026", "31/12/2026", "1");
            const std::string antes = guardado();
            const std::string reservadas = reservas();
            const long lineas2 = lineas(2);

            if (contenido.clase == Clase::Rechazado)
                user_->expectMessage(kRechazo);
            tipeaYSale(contenido.texto, keys::Tab);
            ASSERT_TRUE(user_->allAnswered());
            if (contenido.clase == Clase::Libre)
                completaEncabezado("15/12/2026", "31/12/2026", "1");   // a new number starts an empty Insert
            corre(c, contenido.clase);
            EXPECT_TRUE(user_->allAnswered());

            const std::string propio = propietario();
            switch (contenido.clase) {
            case Clase::Rechazado:
                // The box still shows what it refused, and nothing was written anywhere.
                EXPECT_EQ(numero(), contenido.texto);
                EXPECT_EQ(guardado(), antes);
                EXPECT_EQ(reservas(), reservadas);
                break;
            case Clase::Finalizado:
                // Opened to be looked at, reserving nothing; never written.
                EXPECT_TRUE(w_->lblFinalizadaVisible);
                EXPECT_EQ(guardado(), antes);
                EXPECT_TRUE(reserva(1).isEmpty());
                break;
            case Clase::Abierto:
                EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert NOT IN (2)"),
                          count("SELECT COUNT(*) FROM V_MV_VOLANDA") - lineas(2));
                EXPECT_EQ(lineas(2), lineas2 + (c == Comando::LineaNueva ? 1 : 0));
                EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 2").toText(),
                          "0001|1,2") << "its header untouched";
                EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND Finalizado = 1"),
                          c == Comando::Finalizar ? lineas(2) : 0);
                if (c == Comando::LineaNueva)
                    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100027' "
                                    "AND VigenciaDesde = '2026-12-15' AND VigenciaHasta = '2026-12-31'"),
                              1) << "with the Insert's own validity";
                if (c == Comando::Grabar)
                    EXPECT_TRUE(reserva(2).isNull()) << "saved and left";
                else
                    EXPECT_EQ(reserva(2).toText(), propio);
                EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG"), 3);
                break;
            case Clase::Libre:
                EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert <> 7"),
                          count("SELECT COUNT(*) FROM V_MV_VOLANDA") - lineas(7));
                EXPECT_EQ(lineas(7), c == Comando::LineaNueva ? 1 : 0);
                // Loaded by every command but Grabar, which saves the empty document and leaves it.
                EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 7").toText(),
                          c != Comando::Grabar ? "0001|1" : "");
                EXPECT_EQ(reserva(7).toText(), c != Comando::Grabar ? propio : "");
                EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG"), c != Comando::Grabar ? 4 : 3);
                break;
            }
            // No other Insert's reservation was taken.
            EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE USUARIO = '" + propio + "' AND NUMERO NOT IN "
                            "('00000001', '00000002', '00000007')"),
                      0);
        }
    }
}

// The number checked when its box was left may hold an Insert by the time Cargar writes (stored
// meanwhile, reserved or not): the load passes over it as over a reserved one, and a number past
// eight digits is never tried.
TEST_F(NumeroYComandos, TheLoadPassesOverANumberThatHoldsAnInsertAndStopsAtEightDigits)
{
    arranca();
    ASSERT_EQ(numero(), "00000004");
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    exec("INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (4, '0002', '2')");
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, Finalizado) VALUES ('100009', 5, 1)");
    w_->cmdFiltrar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(numero(), "00000006");
    EXPECT_EQ(reserva(6).toText(), propietario());
    EXPECT_TRUE(reserva(4).isEmpty());
    EXPECT_TRUE(reserva(5).isEmpty());
    EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 4").toText(), "0002|2");
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 5), 0);
    EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 6").toText(), "0001|1");
    // Its lines go into the Insert it was loaded under.
    escribe(lineaNueva(), 1, "100027");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(lineas(6), 1);

    arranca();
    tipeaYSale("99999999", keys::Tab);
    ASSERT_EQ(numero(), "99999999");
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, Finalizado) VALUES ('100009', 99999999, 0)");
    user_->expectMessage("No quedan números de Insert libres después del 99999999");
    w_->cmdFiltrar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(numero(), "99999999");
    EXPECT_TRUE(w_->cmdFiltrarEnabled);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE USUARIO = '" + propietario() + "'"), 0);
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 99999999), 0);
}

// A number typed and never left (a button's key pressed from its box) is checked by the command
// first, as leaving the box checks it, and the command stops there: a stored Insert opens through
// the way that opens stored Inserts, its rows untouched; a free number starts an empty Insert.
TEST_F(NumeroYComandos, ANumberNeverLeftIsCheckedByTheCommandAndTheCommandStops)
{
    arranca();
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    const std::string antes = guardado();
    w_->txtFields[campo::Numero].Text = "2";
    w_->cmdFiltrar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(numero(), "00000002");
    EXPECT_TRUE(w_->mModificar);
    EXPECT_EQ(reserva(2).toText(), propietario()) << "opened as a typed number opens it";
    EXPECT_EQ(sqltext::trim(w_->KvoDbGrid1.SQL()),
              sentencias::grillaInsert(2, " , Cantidad1 as [1 - Casa central Rosario] , Cantidad2 as [2 - Sucursal Funes]"));
    EXPECT_EQ(guardado(), antes);

    arranca();
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    w_->txtFields[campo::Numero].Text = "7";
    comando("GRABAR");
    EXPECT_TRUE(user_->allAnswered()) << "nothing asked, nothing saved";
    EXPECT_EQ(numero(), "00000007");
    EXPECT_TRUE(w_->cmdFiltrarEnabled);
    EXPECT_EQ(w_->caja("VigenciaHasta").Text, "") << "a new number starts an empty Insert";
    EXPECT_EQ(guardado(), antes);
    EXPECT_TRUE(reserva(7).isEmpty());
}

// An Insert open in the window whose number box holds anything but its number (nothing a user can
// type: the box is closed) gets nothing written by any command.
TEST_F(NumeroYComandos, AnOpenInsertWritesNothingWhileItsBoxHoldsAnotherNumber)
{
    arranca();
    tipeaYSale("2", keys::Tab);
    ASSERT_FALSE(w_->txtFields[campo::Numero].Enabled);
    const std::string antes = guardado();
    w_->txtFields[campo::Numero].Text = "1,5";
    user_->expectMessage(kRechazo);
    escribe(lineaNueva(), 1, "100027");
    user_->expectMessage(kRechazo);
    w_->CmdOpcion_Click(0);
    user_->expectMessage(kRechazo);
    w_->CmdOpcion_Click(3);
    user_->expectMessage(kRechazo);
    w_->ChkFinalizar = true;
    w_->ChkFinalizar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(guardado(), antes);
}

// Whether the number holds an Insert cannot be read: nothing is reserved or written.
TEST_F(NumeroYComandos, ANumberWhoseRowsCannotBeReadLoadsNothing)
{
    arranca();
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    exec("ALTER TABLE V_MV_VOLANDA_UNEG RENAME TO UNEG_APARTE");
    user_->expectMessage("");   // the failed read, told by the database layer
    w_->cmdFiltrar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_TRUE(w_->cmdFiltrarEnabled);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE USUARIO = '" + propietario() + "'"), 0);
    exec("ALTER TABLE UNEG_APARTE RENAME TO V_MV_VOLANDA_UNEG");
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG"), 3);
}

// The administrator who chose to edit a number another user holds loads no new Insert over the one
// that user already loaded under it.
TEST_F(NumeroYComandos, AHeldNumberThatHoldsAnInsertIsNotLoadedOver)
{
    exec("INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000008','X','CAJA09|VENTAS1')");
    exec("INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (8, '0002', '2')");
    // Its program still runs.
    std::optional<LiveLock> vivo;
    std::string motivo;
    ASSERT_EQ(LiveLock::tryTake(LiveLock::lockFileOf(std::filesystem::canonical(file_).string()), 8, vivo, motivo),
              LiveLock::Result::Taken);
    arranca();
    user_->expectMessage("esta modificando este comprobante!\r\nDesea modificarlo?", mb::Yes);
    tipeaYSale("8", keys::Tab);
    ASSERT_TRUE(w_->mSinReserva);
    // It opens as the Insert it is, its units shown, never as an empty new one.
    EXPECT_FALSE(w_->mNuevo);
    EXPECT_EQ(w_->caja("UNegocio").Text, "2");
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    // Nor is anything written when what it holds cannot be read.
    exec("ALTER TABLE V_MV_VOLANDA_UNEG RENAME TO UNEG_APARTE");
    user_->expectMessage("Invalid object name 'V_MV_VOLANDA_UNEG'", mb::Ok);
    w_->cmdFiltrar_Click();
    ASSERT_TRUE(user_->allAnswered());
    exec("ALTER TABLE UNEG_APARTE RENAME TO V_MV_VOLANDA_UNEG");
    EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 8").toText(), "0002|2");
    EXPECT_TRUE(w_->cmdFiltrarEnabled);
    // Loaded, it is that Insert under its own number, with the header the administrator gave it.
    w_->cmdFiltrar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(numero(), "00000008");
    EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 8").toText(), "0002|1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG"), 4);
    EXPECT_EQ(reserva(8).toText(), "CAJA09|VENTAS1");
    EXPECT_FALSE(w_->cmdFiltrarEnabled);
}

// A finalised Insert's units row is never rewritten, whoever tries: the database refuses it. An open
// Insert's is written as ever.
TEST_F(NumeroYComandos, TheDatabaseRefusesToChangeAFinalisedInsertsUnits)
{
    for (const char* sql : {"UPDATE V_MV_VOLANDA_UNEG SET UNegocio = '1' WHERE IdInsert = 1",
                            "DELETE FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 1"}) {
        SCOPED_TRACE(sql);
        EXPECT_ANY_THROW(exec(sql));
    }
    EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 1").toText(), "SUCURSALES|1,2");
    exec("UPDATE V_MV_VOLANDA_UNEG SET UNegocio = '1' WHERE IdInsert = 2");
    exec("DELETE FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 3");
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG"), 2);
}

// Between the question and the first price written, the Insert may have been finalised by another
// program, or its reservation taken from this one: nothing is published then.
TEST_F(NumeroYComandos, FinalisingChecksTheInsertsStateBeforeWritingAnyPrice)
{
    const std::string precios = "SELECT * FROM V_MA_PRECIOS ORDER BY IDLISTA, IDARTICULO";
    const std::string antes = volcado(precios);
    const struct {
        const char* cambio;
        const char* aviso;
    } casos[] = {
        {"UPDATE V_MV_CTROL_CPTE SET USUARIO = 'CAJA09|VENTAS1|5' WHERE NUMERO = '00000002'",
         "El Insert 00000002 no está reservado a su nombre: lo tiene el usuario CAJA09|VENTAS1."},
        {"DELETE FROM V_MV_CTROL_CPTE WHERE NUMERO = '00000002'", "El Insert 00000002 no está reservado a su nombre."},
        {"UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = 2",
         "El Insert 00000002 fue finalizado en otro programa: sus ofertas ya están publicadas y no se modifica."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        arranca();
        tipeaYSale("2", keys::Tab);
        ASSERT_EQ(reserva(2).toText(), propietario());
        exec(c.cambio);
        user_->expectMessage("¿Está seguro que desea Finalizar El Insert: 00000002", mb::Yes);
        user_->expectMessage(c.aviso);
        w_->ChkFinalizar = true;
        w_->ChkFinalizar_Click();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(volcado(precios), antes);
        EXPECT_FALSE(w_->ChkFinalizar);
        exec("DELETE FROM V_MV_CTROL_CPTE WHERE NUMERO = '00000002'");
    }
    // Deleted by another program while the question waited: nothing is published or marked.
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, PrecioOferta, IDInsert, VigenciaDesde, VigenciaHasta, IdLista, Finalizado) "
         "VALUES ('100002', 10, 9, '2026-12-15', '2026-12-31', '0001', 0)");
    exec("INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (9, '0001', '1')");
    arranca();
    tipeaYSale("9", keys::Tab);
    ASSERT_EQ(reserva(9).toText(), propietario());
    exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 9");
    exec("DELETE FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 9");
    user_->expectMessage("El Insert 00000009 ya no existe");
    w_->FinalizarInsert();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(volcado(precios), antes);
    EXPECT_FALSE(w_->lblFinalizadaVisible);
}

// The administrator who chose to edit an Insert another user holds finalises it without holding it.
TEST_F(NumeroYComandos, TheAdministratorFinalisesAnInsertHeldByAnother)
{
    exec("INSERT INTO V_MV_CTROL_CPTE VALUES ('FRIN','0001','00000002','X','CAJA09|VENTAS1')");
    std::optional<LiveLock> vivo;
    std::string motivo;
    ASSERT_EQ(LiveLock::tryTake(LiveLock::lockFileOf(std::filesystem::canonical(file_).string()), 2, vivo, motivo),
              LiveLock::Result::Taken);
    arranca();
    user_->expectMessage("esta modificando este comprobante!\r\nDesea modificarlo?", mb::Yes);
    tipeaYSale("2", keys::Tab);
    user_->expectMessage("¿Está seguro que desea Finalizar El Insert: 00000002", mb::Yes);
    user_->expectMessage("Insert Finalizado Correctamente.");
    w_->ChkFinalizar = true;
    w_->ChkFinalizar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND Finalizado = 1"), lineas(2));
    EXPECT_EQ(reserva(2).toText(), "CAJA09|VENTAS1");
}

INSTANTIATE_TEST_SUITE_P(
    CadaContenidoYComando, NumeroYComandos,
    ::testing::Combine(::testing::ValuesIn(kContenidos),
                       ::testing::Values(Comando::Cargar, Comando::LineaNueva, Comando::F6, Comando::OtroInsert,
                                         Comando::Grabar, Comando::Finalizar)),
    [](const ::testing::TestParamInfo<std::tuple<Contenido, Comando>>& info) {
        std::string n;
        for (char ch : std::string(std::get<0>(info.param).texto) + "_" + nombre(std::get<1>(info.param)))
            n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n + "_" + std::to_string(info.index);
    });

} // namespace
} // namespace kvo::test
