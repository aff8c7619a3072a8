// The header checked again by each command that writes, and the state an Insert must be in to be
// finalised.
#include "offers/InsertWindow.h"
#include "offers/CuentaLeida.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/UiService.h"
#include <optional>

namespace kvo {

bool InsertWindow::numeroComoTomado()
{
    TextBox& numero = caja("IDINSERT");
    if (!numeroTomado_.empty() && sqltext::trim(numero.Text) == numeroTomado_)
        return true;
    // What the box holds now was refused, or never checked: it is checked as leaving the box
    // checks it (its message, or the Insert it names opened or started), and nothing more is done.
    CampoValida(numero, true);
    mHayError = true;
    pideFoco(nombreCaja(campo::Numero));
    return false;
}

bool InsertWindow::encabezadoParaEscribir()
{
    return numeroComoTomado() && DatosValidos(false);
}

bool InsertWindow::estadoParaFinalizar(int64_t numero)
{
    if (avisaSiBorrado())
        return false;
    std::optional<int64_t> finalizadas;
    resumeNext([&] { finalizadas = cuentaLeida(sentencias::lineasFinalizadas(numero), "Finalizadas"); });
    // A count that cannot be read (its failure was told) publishes nothing: the Insert may be
    // finalised already.
    if (!finalizadas)
        return false;
    if (*finalizadas > 0) {
        if (finalizada())
            avisaSiFinalizada();
        else
            muestraFinalizadaPorOtro(numero);
        return false;
    }
    // The administrator who chose to edit a number another holds finalises it without holding it.
    if (mSinReserva)
        return true;
    std::optional<std::string> titular;
    resumeNext([&] { titular = titularReserva(numero); });
    if (titular && *titular == propietario())
        return true;
    ui().msgBox("El Insert " + sentencias::ochoDigitos(numero) + " no está reservado a su nombre"
                    + (titular && !titular->empty() ? ": lo tiene el usuario " + estacionYUsuario(*titular) : std::string())
                    + ".\r\nVuelva a abrirlo con su número para finalizarlo. No se finalizó el Insert.",
                mb::Critical, "ATENCIÓN");
    return false;
}

std::optional<bool> InsertWindow::finalizadaGuardada(int64_t numero)
{
    std::optional<int64_t> finalizadas;
    resumeNext([&] { finalizadas = cuentaLeida(sentencias::lineasFinalizadas(numero), "Finalizadas"); });
    if (!finalizadas)
        return std::nullopt;
    return *finalizadas > 0;
}

bool InsertWindow::avisaSiFinalizadaGuardada()
{
    if (avisaSiFinalizada())
        return true;
    if (mNuevo)
        return false;
    const int64_t numero = numeroInsert();
    // A count that cannot be read leaves the act to the database, which refuses what a finalised
    // Insert does not take.
    if (finalizadaGuardada(numero) != true)
        return false;
    muestraFinalizadaPorOtro(numero);
    return true;
}

void InsertWindow::muestraFinalizadaPorOtro(int64_t numero, const std::string& hecho)
{
    finalizadaPorOtro_ = false;
    TxtEdit.Visible = false;
    ui().msgBox("El Insert " + sentencias::ochoDigitos(numero)
                    + " fue finalizado en otro programa: sus ofertas ya están publicadas y no se modifica.\r\n"
                    + (hecho.empty() ? std::string("No se grabó nada.") : hecho),
                mb::Critical, "Aviso al Usuario");
    sueltaReservaPropia(numero);
    ChkFinalizar = false;
    mModificar = true;
    mNuevo = false;
    AsignarDatos();
    // Known finalised even where its header could not be read again.
    lblFinalizadaVisible = true;
}

void InsertWindow::sueltaReservaPropia(int64_t numero)
{
    resumeNext([&] { gDB->EjecutaConsultaSQL(sentencias::liberaReserva(numero, propietario())); });
    reservas_.suelta(numero);
}

} // namespace kvo
