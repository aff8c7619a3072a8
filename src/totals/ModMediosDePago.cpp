/*
 * Runs the two modal dialogs that complete a payment line, card coupon and currency quotation, and
 * tells whether an account needs the first. Each dialog function builds its own form, fills it
 * from the caller's strings, shows it and copies the values back only in its last step, once
 * accepted. The work is cut into steps handed to runSteps, and errores turns a failing step into
 * the user's choice of retry, go on or leave.
 */
#include "totals/ModMediosDePago.h"
#include "app/Cotizacion.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/ErrorResume.h"
#include "totals/FrmCotiz.h"
#include "totals/FrmDatosTarjeta.h"
#include "totals/TotalsText.h"
#include <stdexcept>

namespace kvo {
namespace {

// The lambda keeps only the pointer, so rutina must outlive the handler; the callers here pass
// string literals.
std::function<Resume(const ErrorInfo&)> errores(const char* rutina)
{
    return [rutina](const ErrorInfo& e) {
        return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, rutina));
    };
}

} // namespace

bool PideDatosTarjetaCredito(const std::string& pCodigoCta, const std::string& pDescripcionCta, std::string& SocioNro,
                             std::string& CuponNro, std::string& Cuotas, std::string& Autorizacion,
                             std::string& Observaciones)
{
    FrmDatosTarjeta f;
    // Stays false unless the last step gets to read the form, so a procedure left early through
    // the error dialog reports a cancel.
    bool aceptado = false;
    runSteps({[&] {
                  f.pCodigoCta = pCodigoCta;
                  f.pDescripcionCta = pDescripcionCta;
                  f.SocioNro = SocioNro;
                  f.CuponNro = CuponNro;
                  f.Cuotas = Cuotas;
                  f.Autorizacion = Autorizacion;
                  f.Observaciones = Observaciones;
              },
              [&] {
                  f.Form_Load();
                  f.Visible = true;
                  ui().showModal(f);
                  f.Visible = false;
              },
              [&] {
                  aceptado = f.Aceptado;
                  if (!aceptado)
                      return;
                  SocioNro = f.SocioNro;
                  CuponNro = f.CuponNro;
                  Cuotas = f.Cuotas;
                  Autorizacion = f.Autorizacion;
                  Observaciones = f.Observaciones;
              }},
             errores("PideDatosTarjetaCredito"));
    return aceptado;
}

bool CuentaPideDatosTarjeta(const std::string& codigoOpcional)
{
    const std::string noPide(
        recorta(gDB->DatosTabla("MA_CUENTAS", codigoOpcional, "NoPideDatosTarjeta", "CodigoOpcional", 8, "", true, false)
                    .toText()));
    // Only an explicit false asks for the coupon: "Falso" or "False" in whatever case, or "0". An
    // empty text or "1" matches none of them, so the answer is no.
    return igualSinMayusculas(noPide, "Falso") || igualSinMayusculas(noPide, "False") || noPide == "0";
}

bool PideCotizacionMedioDePago(std::string& Moneda, std::string& Cotizacion, std::string& Cantidad,
                               std::string& Importe, std::string& FechaAsiento)
{
    FrmCotiz f;
    bool aceptado = false;
    runSteps({[&] {
                  f.Form_Load();
                  f.TxtCantidad.Text = Cantidad;
                  f.TxtImporte.Text = Importe;
              },
              [&] {
                  // Each entry keeps its code: gaps in the currency codes pick no wrong currency.
                  if (!f.seleccionaMoneda(Moneda))
                      throw std::runtime_error("La moneda " + Moneda + " no está en la tabla de monedas");
                  f.FechaAsiento = FechaAsiento;
                  f.CmbMonedaEnabled = false;
              },
              [&] {
                  // The lookup works on a copy, so nothing it does to its argument can reach the
                  // caller's Moneda before the user accepts.
                  std::string moneda = Moneda;
                  const std::optional<Amount> cotizacion = ObtieneCotizacionMoneda(moneda, FechaAsiento);
                  // With no quotation the box is left empty, and the next step reads that
                  // emptiness to choose the starting field.
                  f.TxtCotiz.Text = cotizacion ? plainText(*cotizacion) : std::string();
              },
              [&] {
                  // The user starts where there is something to type.
                  f.foco = f.TxtCotiz.Text.empty() ? FrmCotiz::Foco::Cotizacion : FrmCotiz::Foco::Cantidad;
                  f.campoGotFocus(f.foco);
                  f.Visible = true;
                  ui().showModal(f);
                  f.Visible = false;
              },
              [&] {
                  // A dialog closed without Cancelar but holding no currency counts as cancelled
                  // too.
                  aceptado = !f.Cancelar && !f.Moneda.empty();
                  if (!aceptado)
                      return;
                  Cantidad = f.TxtCantidad.Text;
                  Cotizacion = f.TxtCotiz.Text;
                  Importe = f.TxtImporte.Text;
                  Moneda = f.Moneda;
              }},
             errores("PideCotizacionMedioDePago"));
    return aceptado;
}

} // namespace kvo
