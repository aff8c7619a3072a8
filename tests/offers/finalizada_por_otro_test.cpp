// An Insert finalised by another program while this one still shows it open: no key, click or
// command of this window deletes or changes what was published; each says once, in words, that
// another program finalised it, and the window then shows it as stored (finalised, read-only,
// held by nobody). A finalised Insert is opened to be looked at by anyone at once, reserving
// nothing, and its report prints it.
#include "VentanaInsertFixture.h"
#include "offers/FrmFiltrosCarga.h"
#include "data/ado/sqlite/SqliteFunctions.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "platform/LiveLock.h"
#include "support/LocaleScope.h"
#include <QLabel>
#include <filesystem>
#include <cctype>
#include <functional>
#include <sqlite3.h>

namespace kvo::test {
namespace {

namespace col = edicion::col;

// Another program, on its own connection, finalises Insert `numero` just as the main connection
// starts to write to it: after the window read it open, before its write's transaction.
class FinalizadaAlEscribir {
public:
    explicit FinalizadaAlEscribir(const std::string& numero)
        : numero_(numero), db_(static_cast<ado::sqlite::SqliteSession&>(gDB->gCnn.session()).handle())
    {
        EXPECT_EQ(sqlite3_open_v2(sqlite3_db_filename(db_, "main"), &otro_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(ado::sqlite::registerFunctions(otro_), SQLITE_OK);
        sqlite3_busy_timeout(otro_, 5000);
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &antes, this);
    }
    ~FinalizadaAlEscribir()
    {
        sqlite3_trace_v2(db_, 0, nullptr, nullptr);
        sqlite3_close(otro_);
    }
    FinalizadaAlEscribir(const FinalizadaAlEscribir&) = delete;
    FinalizadaAlEscribir& operator=(const FinalizadaAlEscribir&) = delete;
    bool finalizada = false;

private:
    bool leida = false;
    static int antes(unsigned, void* yo, void* sentencia, void*)
    {
        auto* self = static_cast<FinalizadaAlEscribir*>(yo);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia));
        if (self->finalizada || !sql)
            return 0;
        std::string texto(sql);
        for (char& ch : texto)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Armed by the window's read of the state, it acts as the next transaction starts (the
        // line's, which takes the write lock at once).
        if (texto.find("as finalizadas from v_mv_volanda") != std::string::npos)
            self->leida = true;
        if (!self->leida || texto.rfind("begin", 0) != 0)
            return 0;
        self->finalizada = true;
        const std::string marca = "UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = " + self->numero_;
        EXPECT_EQ(sqlite3_exec(self->otro_, marca.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(self->otro_);
        return 0;
    }
    std::string numero_;
    sqlite3* db_;
    sqlite3* otro_ = nullptr;
};

class FinalizadaPorOtro : public VentanaInsert {
protected:
    void SetUp() override
    {
        VentanaInsert::SetUp();
        usaComando("VENTAS1", kClaveVentas1);
        argentina_.emplace(argentineLocale());
    }
    void TearDown() override
    {
        VentanaInsert::TearDown();
        argentina_.reset();
    }
    // Every row of an Insert, its lines and its units row, as text.
    std::string filasDe(int n)
    {
        const std::string i = std::to_string(n);
        std::string texto;
        for (const auto& f : todasLasFilas("SELECT * FROM V_MV_VOLANDA WHERE IDInsert = " + i + " ORDER BY ID"))
            for (const Variant& v : f)
                texto += v.toText() + "|";
        texto += "#";
        for (const auto& f : todasLasFilas("SELECT * FROM V_MV_VOLANDA_UNEG WHERE IdInsert = " + i))
            for (const Variant& v : f)
                texto += v.toText() + "|";
        return texto;
    }
    bool muestraFinalizada() { return hijo<QLabel>("lblFinalizada")->isVisible(); }
    // The codes the grid shows, in order.
    std::vector<std::string> codigos()
    {
        std::vector<std::string> c;
        for (int r = 1; r < celdas().Rows(); ++r)
            if (!sqltext::trim(celdas().TextMatrix(r, col::Articulo)).empty())
                c.push_back(sqltext::trim(celdas().TextMatrix(r, col::Articulo)));
        return c;
    }
    std::vector<std::string> codigosGuardados(int n)
    {
        std::vector<std::string> c;
        for (const auto& f : todasLasFilas("SELECT IdArticulo FROM V_MV_VOLANDA WHERE IDInsert = " + std::to_string(n) + " ORDER BY ID"))
            c.push_back(sqltext::trim(f[0].toText()));
        return c;
    }
    // The number's lock, tried as another program would.
    LiveLock::Result otroPrograma(int64_t n, std::optional<LiveLock>& lock)
    {
        std::string motivo;
        return LiveLock::tryTake(LiveLock::lockFileOf(std::filesystem::canonical(file_).string()), n, lock, motivo);
    }

    // A new Insert loaded with two lines typed, the first given an offer: its number.
    std::string cargaConLineas()
    {
        abre();
        const std::string numero = caja(campo::Numero)->text().toStdString();
        cargaNueva();
        escribe(lineaVacia(), col::Articulo, "100003");
        escribe(lineaVacia(), col::Articulo, "100005");
        escribe(filaDe("100003"), col::PrecioOferta, "1400");
        EXPECT_EQ(codigosGuardados(std::stoi(numero)), (std::vector<std::string>{"100003", "100005"}));
        EXPECT_EQ(reserva(std::stoi(numero)).toText(), propietario());
        return numero;
    }
    static std::string aviso(const std::string& numero)
    {
        return "El Insert " + numero + " fue finalizado en otro programa: sus ofertas ya están publicadas y no se "
               "modifica.\r\nNo se grabó nada.";
    }
    // The window shows Insert n as stored, finalised, and holds nothing of it.
    void muestraComoGuardada(int n)
    {
        EXPECT_TRUE(muestraFinalizada());
        EXPECT_EQ(std::stoi(caja(campo::Numero)->text().toStdString()), n);
        EXPECT_EQ(codigos(), codigosGuardados(n)) << "the grid shows the lines as stored";
        EXPECT_FALSE(editor().isVisible());
        EXPECT_NE(reserva(n).toText(), propietario()) << "nobody holds a finalised Insert";
        std::optional<LiveLock> lock;
        EXPECT_EQ(otroPrograma(n, lock), LiveLock::Result::Taken) << "nor its lock";
    }

    std::optional<LocaleScope> argentina_;
};

// VENTAS1 loads a new Insert and types two lines; another program (GERENCIA, who edits it without
// a reservation) finalises it. Then VENTAS1, in the window that still shows it open, deletes a
// line, deletes the Insert, types an offer, a quantity left by a click, a new line, saves, adds with
// filters, generates offers by a discount: each is
// refused with one message, nothing of the Insert changes, and the window shows it finalised, its
// lines as stored, holding nothing.
TEST_F(FinalizadaPorOtro, NoCommandOfAWindowThatShowsItOpenChangesAnInsertAnotherFinalised)
{
    struct Caso {
        const char* que;
        std::vector<std::pair<const char*, int>> preguntas;   // answered before the refusal
        std::function<void()> haz;
    };
    const Caso casos[] = {
        {"Delete sobre una línea", {}, [&] {
             clic(filaDe("100003"), col::Descripcion);
             tecla(&vista(), Qt::Key_Delete);
         }},
        {"Borrar [F9]", {{"Esta seguro que desea eliminar la Insert?", mb::Yes}}, [&] { tecla(&vista(), Qt::Key_F9); }},
        {"una oferta y Enter", {}, [&] { escribe(filaDe("100003"), col::PrecioOferta, "1500"); }},
        {"una cantidad dejada con un clic",
         {},
         [&] {
             clic(filaDe("100003"), col::PrimeraCantidad);
             QTest::keyClicks(&vista(), "7");
             espera();
             ASSERT_TRUE(editor().isVisible());
             QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(filaDe("100005"), col::Descripcion));
             espera();
         }},
        {"una línea nueva", {}, [&] { escribe(lineaVacia(), col::Articulo, "100007"); }},
        {"Grabar [F8]", {{"¿Está seguro que desea Grabar El Insert", mb::Yes}}, [&] { tecla(&vista(), Qt::Key_F8); }},
        {"Con Filtros [F6]", {}, [&] { tecla(&vista(), Qt::Key_F6); }},
        {"Generar Oferta por Descuento", {}, [&] {
             QTest::mouseClick(hijo<QPushButton>("CmdDescuento"), Qt::LeftButton);
             espera();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string numero = cargaConLineas();
        const int n = std::stoi(numero);
        exec("UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = " + numero);
        const std::string publicado = filasDe(n);

        for (const auto& [pregunta, respuesta] : c.preguntas)
            user_->expectMessage(pregunta, respuesta);
        user_->expectMessage(aviso(numero));
        c.haz();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(user_->shown().back().text, aviso(numero)) << "one message, the last";
        EXPECT_EQ(user_->shown().back().title, "Aviso al Usuario");
        EXPECT_EQ(filasDe(n), publicado);
        muestraComoGuardada(n);

        // Now the window knows: Delete says what it says of any finalised Insert, and changes nothing.
        user_->expectMessage("Ya esta finalizado");
        clic(filaDe("100003"), col::Descripcion);
        tecla(&vista(), Qt::Key_Delete);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(filasDe(n), publicado);
        ventana_.reset();
    }
}

// Each command reads the Insert's state itself, not only through the database's refusal: on a
// database that lacks its guards (dropped here), Delete and Completar still change nothing of an
// Insert another program finalised.
TEST_F(FinalizadaPorOtro, TheCommandsReadTheStateWithoutTheDatabasesGuards)
{
    const std::string numero = cargaConLineas();
    const int n = std::stoi(numero);
    exec("UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = " + numero);
    exec("DROP TRIGGER TR_V_MV_VOLANDA_FINALIZADO_DEL");
    exec("DROP TRIGGER TR_V_MV_VOLANDA_FINALIZADO_UPD");
    const std::string publicado = filasDe(n);
    user_->expectMessage(aviso(numero));
    clic(filaDe("100003"), col::Descripcion);
    tecla(&vista(), Qt::Key_Delete);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filasDe(n), publicado);
    muestraComoGuardada(n);

    ventana_.reset();
    const std::string otro = cargaConLineas();
    exec("UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = " + otro);
    const std::string publicadoOtro = filasDe(std::stoi(otro));
    clic(filaDe("100003"), col::PrecioOferta);
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, Qt::ShiftModifier, punto(filaDe("100005"), col::PrecioOferta));
    espera();
    user_->expectMessage("Esta opcion copia el contenido", mb::Yes);
    user_->expectMessage(aviso(otro));
    hijo<QPushButton>("cmdCompletar")->click();
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filasDe(std::stoi(otro)), publicadoOtro);
    muestraComoGuardada(std::stoi(otro));
}

// Another program finalises the Insert while Completar copies a quantity down three lines (here,
// as the first line's copy is stored): the next copy is refused, Completar stops there and says so
// once, and the window shows the Insert as stored.
TEST_F(FinalizadaPorOtro, CompletarStopsWhereAnotherProgramFinalisedTheInsert)
{
    const std::string numero = cargaConLineas();
    const int n = std::stoi(numero);
    escribe(lineaVacia(), col::Articulo, "100007");
    escribe(filaDe("100003"), col::PrimeraCantidad, "7");
    exec("CREATE TRIGGER otro_finaliza AFTER UPDATE OF Cantidad1 ON V_MV_VOLANDA WHEN NEW.Cantidad1 = 7 BEGIN "
         "UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = NEW.IDInsert; END");
    clic(filaDe("100003"), col::PrimeraCantidad);
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, Qt::ShiftModifier, punto(filaDe("100007"), col::PrimeraCantidad));
    espera();
    // The copy that went in with the finalisation is said, not "nothing was stored".
    const std::string dicho = "El Insert " + numero + " fue finalizado en otro programa: sus ofertas ya están "
                              "publicadas y no se modifica.\r\nSe copió el valor a 1 línea antes de que se finalizara.";
    user_->expectMessage("Esta opcion copia el contenido", mb::Yes);
    user_->expectMessage(dicho);
    hijo<QPushButton>("cmdCompletar")->click();
    espera();
    exec("DROP TRIGGER otro_finaliza");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(user_->shown().back().text, dicho) << "one message, no closing box";
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE Cantidad1 = 7 AND IDInsert = " + numero), 1)
        << "the first copy went in with the finalisation, no other after it";
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE Finalizado = 1 AND IDInsert = " + numero), 3);
    muestraComoGuardada(n);
}

// A finalised Insert opens to be looked at, in any number of programs at once: nobody is told that
// another is changing it, none reserves it, and F4 prints it.
TEST_F(FinalizadaPorOtro, AFinalisedInsertOpensForEveryoneWithoutAReservationAndPrintsItself)
{
    // Another program of VENTAS1 on CAJA01 opened it before, and still runs: its reservation stands.
    exec("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) VALUES ('FRIN', '0001', '00000001', 'X', "
         "'CAJA01|VENTAS1|3')");
    std::optional<LiveLock> deOtro;
    ASSERT_EQ(otroPrograma(1, deOtro), LiveLock::Result::Taken);
    const std::string publicado = filasDe(1);

    for (const char* usuario : {"VENTAS1", "ADMIN"}) {
        SCOPED_TRACE(usuario);
        usaComando(usuario, std::string(usuario) == "ADMIN" ? kClaveAdmin : kClaveVentas1);
        abre();
        tecleaNumero("1");
        // No question, no message: the scripted user fails the test at any.
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(muestraFinalizada());
        EXPECT_EQ(caja(campo::Numero)->text(), "00000001");
        EXPECT_EQ(codigos(), codigosGuardados(1));
        EXPECT_EQ(reserva(1).toText(), "CAJA01|VENTAS1|3") << "the row is not taken over";
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE NUMERO = '00000001' AND USUARIO = '"
                        + propietario() + "'"),
                  0);

        tecla(&vista(), Qt::Key_F4);
        ASSERT_FALSE(user_->openedDocuments().empty());
        EXPECT_NE(user_->openedDocuments().back().find("RP_Insert_1.pdf"), std::string::npos)
            << user_->openedDocuments().back();
        EXPECT_EQ(filasDe(1), publicado);
        ventana_.reset();
    }

    // Nobody's reservation at all: opened again, and the number stays free of any row held.
    deOtro.reset();
    exec("DELETE FROM V_MV_CTROL_CPTE WHERE NUMERO = '00000001'");
    abre();
    tecleaNumero("1");
    EXPECT_TRUE(muestraFinalizada());
    EXPECT_TRUE(reserva(1).isEmpty()) << "no reservation row was ever made";
    std::optional<LiveLock> lock;
    EXPECT_EQ(otroPrograma(1, lock), LiveLock::Result::Taken);
}

// Another program finalises Insert 2 just as this one reserves it on opening (here, as the
// reservation's row goes in): the window shows it finalised and gives back the reservation and the
// lock it took.
TEST_F(FinalizadaPorOtro, AnInsertFinalisedAsItIsReservedOpensFinalisedHoldingNothing)
{
    exec("CREATE TRIGGER otro_finaliza AFTER INSERT ON V_MV_CTROL_CPTE WHEN NEW.NUMERO = '00000002' BEGIN "
         "UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = 2; END");
    abre();
    tecleaNumero("2");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE Finalizado = 0 AND IDInsert = 2"), 0) << "finalised meanwhile";
    EXPECT_TRUE(muestraFinalizada());
    EXPECT_EQ(codigos(), codigosGuardados(2));
    EXPECT_TRUE(reserva(2).isNull()) << "the reservation it took is given back";
    std::optional<LiveLock> lock;
    EXPECT_EQ(otroPrograma(2, lock), LiveLock::Result::Taken) << "and its lock";
}

// Another program finalises the Insert while F6 adds a family's articles (here, as the load's second
// line is stored): the next article is refused, the load stops there, the one message says so in the
// window's words with the articles added before (no database text, no closing list of articles not
// stored), and the window shows the Insert as stored.
TEST_F(FinalizadaPorOtro, AnF6LoadStopsWhereAnotherProgramFinalisedTheInsert)
{
    const std::string numero = cargaConLineas();
    const int n = std::stoi(numero);
    exec("CREATE TRIGGER otro_finaliza AFTER INSERT ON V_MV_VOLANDA WHEN (SELECT COUNT(*) FROM V_MV_VOLANDA "
         "WHERE IDInsert = NEW.IDInsert) = 4 BEGIN "
         "UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = NEW.IDInsert; END");
    clic(filaDe("100003"), col::Descripcion);
    user_->expectModal("FrmFiltrosCarga", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
        f.caja("Familias").Text = "0103";
        f.CmdAceptar_Click();
    });
    const std::string rechazo = "El Insert " + numero + " fue finalizado en otro programa: sus ofertas ya están "
                                "publicadas y no se modifica.\r\nSe agregaron 2 artículos antes de que se finalizara.";
    user_->expectMessage(rechazo);
    const size_t vistos = user_->shown().size();
    tecla(&vista(), Qt::Key_F6);
    exec("DROP TRIGGER otro_finaliza");
    EXPECT_TRUE(user_->allAnswered());
    std::vector<std::string> cajas;
    for (size_t i = vistos; i < user_->shown().size(); ++i)
        if (user_->shown()[i].kind == "message")
            cajas.push_back(user_->shown()[i].text);
    EXPECT_EQ(cajas, (std::vector<std::string>{rechazo})) << "one message, no closing box";
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = " + numero), 4)
        << "the two lines added went in with the finalisation, no other after them";
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE Finalizado = 1 AND IDInsert = " + numero), 4);
    muestraComoGuardada(n);
}

// Another program, on its own connection, finalises the Insert while F6 adds a family's articles,
// once the progress window counts three added: the article after them is refused, the run stops
// there, and the user gets one box in the window's words saying how many went in before. The lines
// added before the finalisation stay (published with it), none after; the window shows the Insert
// finalised, read-only, holding neither reservation nor lock. An F6 on the Insert finalised before
// any article went in says nothing was stored.
TEST_F(FinalizadaPorOtro, AnF6LoadFinalisedMidRunSaysHowManyArticlesWentInBefore)
{
    struct Caso {
        long antes;          // articles added when the other program finalises it
        const char* dicho;   // the box's last line
    };
    for (const Caso& c : {Caso{3, "Se agregaron 3 artículos antes de que se finalizara."},
                          Caso{1, "Se agregó 1 artículo antes de que se finalizara."},
                          Caso{0, "No se grabó nada."}}) {
        SCOPED_TRACE(c.antes);
        const std::string numero = cargaConLineas();
        const int n = std::stoi(numero);
        const std::string cuenta = "Agregando " + std::to_string(c.antes) + " Articulos\n";
        bool finalizada = false;
        user_->watchProgress([&](const std::string& texto) {
            if (!finalizada && texto.rfind(cuenta, 0) == 0) {
                finalizada = true;
                exec("UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = " + numero);
            }
            return false;
        });
        clic(filaDe("100003"), col::Descripcion);
        user_->expectModal("FrmFiltrosCarga", [](ModalDialog& d) {
            auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
            f.caja("Familias").Text = "0103";
            f.CmdAceptar_Click();
        });
        const std::string caja = "El Insert " + numero + " fue finalizado en otro programa: sus ofertas ya están "
                                 "publicadas y no se modifica.\r\n" + c.dicho;
        user_->expectMessage(caja);
        const size_t vistos = user_->shown().size();
        tecla(&vista(), Qt::Key_F6);
        user_->watchProgress({});
        EXPECT_TRUE(finalizada);
        EXPECT_TRUE(user_->allAnswered());
        std::vector<std::string> cajas;
        for (size_t i = vistos; i < user_->shown().size(); ++i)
            if (user_->shown()[i].kind == "message")
                cajas.push_back(user_->shown()[i].text);
        EXPECT_EQ(cajas, std::vector<std::string>{caja}) << "one box, no database text";
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = " + numero), 2 + c.antes)
            << "the lines added before stay, none after";
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE Finalizado = 1 AND IDInsert = " + numero), 2 + c.antes);
        muestraComoGuardada(n);
        // Read-only: a key typed on a line is refused as on any finalised Insert.
        user_->expectMessage("Ya esta finalizado");
        clic(filaDe("100003"), col::PrecioOferta);
        QTest::keyClicks(&vista(), "9");
        espera();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_FALSE(editor().isVisible());
        ventana_.reset();
    }
}

// A line typed, or Borrar answered Sí, just as another program finalises the Insert (after the
// window read it open, as the write's transaction starts) is refused by the database and told in
// the window's words, once: no database text. The window shows the Insert as stored.
TEST_F(FinalizadaPorOtro, AWriteRefusedAsAnotherProgramFinalisesTheInsertIsToldInTheWindowsWords)
{
    struct Caso {
        const char* que;
        std::vector<std::pair<const char*, int>> preguntas;
        std::function<void()> haz;
    };
    const Caso casos[] = {
        {"una línea nueva", {}, [&] { escribe(lineaVacia(), col::Articulo, "100007"); }},
        {"Borrar [F9]", {{"Esta seguro que desea eliminar la Insert?", mb::Yes}}, [&] { tecla(&vista(), Qt::Key_F9); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string numero = cargaConLineas();
        const int n = std::stoi(numero);
        const size_t vistos = user_->shown().size();
        for (const auto& [pregunta, respuesta] : c.preguntas)
            user_->expectMessage(pregunta, respuesta);
        user_->expectMessage(aviso(numero));
        {
            FinalizadaAlEscribir otro(numero);
            c.haz();
            EXPECT_TRUE(otro.finalizada);
        }
        EXPECT_TRUE(user_->allAnswered());
        ASSERT_EQ(user_->shown().size(), vistos + c.preguntas.size() + 1) << "one box";
        EXPECT_EQ(user_->shown().back().text, aviso(numero));
        EXPECT_EQ(codigosGuardados(n), (std::vector<std::string>{"100003", "100005"}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG WHERE IdInsert = " + numero), 1);
        muestraComoGuardada(n);
        ventana_.reset();
    }
}

// Borrar refused by the database for another reason (here a rule of its own on the units row) is
// told in the database's words, as before: only a refusal for the finalisation is the window's.
TEST_F(FinalizadaPorOtro, ABorrarRefusedForAnotherReasonIsToldInTheDatabasesWords)
{
    const std::string numero = cargaConLineas();
    exec("CREATE TRIGGER otra_regla BEFORE DELETE ON V_MV_VOLANDA_UNEG BEGIN SELECT RAISE(ABORT, 'Regla propia: no se borra'); END");
    const std::string antes = filasDe(std::stoi(numero));
    user_->expectMessage("Esta seguro que desea eliminar la Insert?", mb::Yes);
    user_->expectMessage("Regla propia: no se borra");
    tecla(&vista(), Qt::Key_F9);
    exec("DROP TRIGGER otra_regla");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filasDe(std::stoi(numero)), antes);
    EXPECT_FALSE(muestraFinalizada());
}

} // namespace
} // namespace kvo::test
