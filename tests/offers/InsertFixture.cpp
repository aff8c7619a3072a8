/*
 * Runs the Insert window's logic without showing it, on the database AppFixture prepares. SetUp
 * installs the scripted lookup dialogs and an ADMIN command text; arranca then builds grid,
 * articles wrapper and window, each on the one before, and loads the window. The typing helpers
 * need that window, so arranca comes first, while the query helpers read the database directly to
 * check what the window stored.
 */
#include "InsertFixture.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "dbgrid/KvoDbGrid.h"
#include "lookup/Lib_ClsCons3.h"
#include "offers/KvoDbGridArticulos.h"
#include "offers/SentenciasInsert.h"

namespace kvo::test {

void InsertFixture::SetUp()
{
    AppFixture::SetUp();
    gConsultas.release();
    gCamposForm.release();
    gProgreso.release();
    dialogosScope_.emplace(dialogos_);
    usaComando("ADMIN", kClaveAdmin);
}

void InsertFixture::TearDown()
{
    // Taken down in the reverse of the order arranca builds them, as the window was given the
    // wrapper and the wrapper the grid. The hooks and dialogs end after them, and AppFixture last.
    w_.reset();
    articulos_.reset();
    grilla_.reset();
    gConsultas.release();
    hooks_.reset();
    dialogosScope_.reset();
    AppFixture::TearDown();
}

// The command text is built now and captured by value, while the workstation is read from pc_ at
// each call, so a test may change pc_ afterwards. endProgram does nothing: a start that is refused
// comes back to the test.
void InsertFixture::usaComando(const std::string& usuario, const std::string& clave)
{
    hooks_.reset();
    usuarioActual_ = usuario;
    StartupHooks h = StartupHooks::real();
    const std::string texto = comando(usuario, clave);
    h.commandLine = [texto] { return texto; };
    h.executableName = [] { return std::string("insertos"); };
    h.nombrePC = [this] { return pc_; };
    h.usuarioRed = [] { return std::string("operador"); };
    h.endProgram = [](const std::string&) {};
    hooks_.emplace(std::move(h));
}

InsertWindow& InsertFixture::arranca(const std::string& usuario, const std::string& clave)
{
    if (w_) {
        // A second start in one test: as a new run of the program.
        w_.reset();
        resetAll();
        gConsultas.release();
        gCamposForm.release();
    }
    usaComando(usuario, clave);
    grilla_ = std::make_unique<KvoDbGrid>();
    grilla_->resize(900, 400);
    articulos_ = std::make_unique<KvoDbGridArticulos>(*grilla_);
    w_ = std::make_unique<InsertWindow>(*articulos_);
    EXPECT_TRUE(w_->Form_Load());
    return *w_;
}

// Only queues the answer, so call it before the act that opens the list. For {"1", "2"} both go
// into Valores and ValorDevuelto is "1"; with no values it is an empty text.
void InsertFixture::eligeEnLista(std::vector<std::string> valores)
{
    user_->expectModal("Lib_FrmCons3", [valores](ModalDialog& d) {
        auto& lista = dynamic_cast<ListLookupDialog&>(d);
        lista.Valores.clear();
        for (const std::string& v : valores)
            lista.Valores.emplace_back(v);
        lista.ValorDevuelto = valores.empty() ? Variant(std::string()) : Variant(valores.front());
    });
}

void InsertFixture::tipeaNumero(const std::string& numero)
{
    TextBox& caja = w_->txtFields[campo::Numero];
    w_->TxtFields_GotFocus(campo::Numero);
    caja.Text = numero;
    int enter = 13;
    w_->TxtFields_KeyDown(campo::Numero, enter, 0);
}

void InsertFixture::completaEncabezado(const std::string& desde, const std::string& hasta, const std::string& unidades)
{
    w_->caja("VigenciaDesde").Text = desde;
    w_->caja("VigenciaHasta").Text = hasta;
    w_->caja("UNegocio").Text = unidades;
}

Variant InsertFixture::reserva(int64_t numero)
{
    return scalar("SELECT USUARIO FROM V_MV_CTROL_CPTE WHERE TC='FRIN' AND NUMERO='" + sentencias::ochoDigitos(numero)
                  + "'");
}

// For workstation PC01, user ADMIN and access row 7 this gives "PC01|ADMIN|7". The user is the one
// last given to usaComando.
std::string InsertFixture::propietario() const
{
    return pc_ + "|" + usuarioActual_ + "|" + std::to_string(gIdControlAcceso);
}

long InsertFixture::filas(const std::string& tabla, int64_t numero)
{
    return count("SELECT COUNT(*) FROM " + tabla + " WHERE IDInsert = " + std::to_string(numero));
}

} // namespace kvo::test
