/*
 * Runs the totalling of a voucher from reset to result. Totalizar clears the accumulators, sets
 * the buyer's condition, lets the three grid passes and the perceptions fill them, and then either
 * stores a bare total or passes the figures through the totals dialog. The dialog, shown or not,
 * works on its own variables, which are filled first and copied back only on acceptance. The work
 * is cut into steps run by StepErrors, and the order matters: the condition must precede the
 * passes, and the dialog may be released only after its last value is read.
 */
#include "app/Formato.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/UiService.h"
#include "totals/StepErrors.h"
#include "totals/TotalsEngine.h"
#include "totals/TotalsText.h"
#include <stdexcept>

namespace kvo {
namespace {

// The dialog can show three VAT rates: a voucher with more cannot be totalled through it.
std::string mensajeCuartaTasa(const TotalsAccumulators& a)
{
    std::string tasas = rateText(a.AlicIVA1) + ", " + rateText(a.AlicIVA2) + ", " + rateText(a.AlicIVA3);
    // extraRates holds a rate once however many lines use it, so the message does not repeat
    // rates.
    for (float t : a.extraRates)
        tasas += ", " + rateText(t);
    return "El comprobante tiene líneas con más de tres alícuotas de IVA distintas (" + tasas
        + ") y el cuadro de totales sólo puede mostrar tres.\nCorrija las alícuotas de las líneas antes de totalizar.";
}

} // namespace

// With SoloTotalizar the run stores the total, three net sums and the first rate, leaves Aceptar
// alone and shows nothing. Otherwise MuestraFormTotales decides whether the user confirms in the
// dialog or the dialog computes unseen and the result counts as accepted. Missing grids are
// skipped.
void TotalsEngine::Totalizar(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                             const std::string& CondivaCliente, const std::string& Letra, bool ExIvaServicios,
                             bool ExIvaArticulos, bool ExIvaOtros, bool MuestraFormTotales,
                             const std::string& Proveedor, const std::string& CondicionCpra, bool SoloTotalizar,
                             const std::string& IDPercIB, const std::string& IDPercIVA, bool Totalmanual,
                             const std::string& TcCtrol, const std::string& Sucursal)
{
    StepErrors paso("Totalizar");
    // The dialog the run works with; a step that finds none fails like any other.
    auto dialogo = [&]() -> TotalsDialog& {
        if (!m_.FrmMvVTotales)
            throw std::runtime_error("No se pudo crear el cuadro de totales");
        return *m_.FrmMvVTotales;
    };
    try {
        paso([&] {
            // These fields and the accumulators outlive a run, so they are cleared first;
            // otherwise a second run would add to the sums of the first.
            m_.mTotalM3 = m_.mTotalBL = m_.mTotalKG = Amount();
            m_.mPorcentajeRetGan = m_.mPorcentajeRetIB = m_.mPorcentajeRetIVA = Amount();
            a_ = TotalsAccumulators();
            m_.mImprimirRecibo = false;
            // Cleared only when the dialog will be shown: a run that shows none leaves the note
            // that payments were entered as it was.
            if (MuestraFormTotales)
                m_.mTienePagos = false;
            // A run that ends early must not leave an earlier acceptance standing.
            if (!SoloTotalizar)
                m_.Aceptar = false;
        });
        paso([&] {
            // A dialog kept from an earlier run, with its payments, is used again instead of being
            // replaced.
            if (!m_.FrmMvVTotales)
                m_.FrmMvVTotales = makeTotalsDialog();
            m_.FrmMvVTotales->vars.pCondicionIVA = CondivaCliente;
        });
        // The surcharge reads the buyer's condition of this run.
        runCondition_ = CondivaCliente;

        // The passes need the cleared accumulators and the condition set above. They share the
        // three rate slots, so their order also decides which rate becomes the first one shown.
        RecorreTareas(MSFlexGrid1, ExIvaServicios, paso);
        RecorreArticulos(MSFlexGrid2, ExIvaArticulos, paso);
        RecorreOtrosConceptos(MSFlexGrid3, ExIvaOtros, paso);
        CalculaPercepciones(IDPercIB, IDPercIVA, Sucursal, paso);

        // Two precisions are used from here on: S, the configured decimals, for totals and
        // payments, and d, set further down from the voucher letter, for most of the other
        // amounts.
        const int S = configuredDecimals();
        if (SoloTotalizar) {
            paso([&] {
                // The sum is rounded once, not part by part: with two decimals, a net of 10.004
                // and a VAT of 2.104 give 12.11, where rounded parts would give 12.10. TotParcial
                // is left out because it already equals the taxed and untaxed nets together.
                m_.mTotal = roundedTo(a_.TotIVA + a_.TotIVARec + a_.TotNetoGravado + a_.TotNetoNoGravado
                                          + a_.TotPercepcionIBrutos + a_.TotPercepcionIVA + a_.TotImpuestoInterno
                                          + a_.TotImpuestoITC,
                                      S);
            });
            paso([&] {
                m_.mServiciosSinIVA = roundedTo(a_.TotServiciosSinIVA, S);
                m_.mRepuestosSinIVA = roundedTo(a_.TotRepuestosSinIVA, S);
                m_.mOtrosSinIVA = roundedTo(a_.TotOtrosSinIVA, S);
            });
            // Only the first rate is stored, even when the voucher has several.
            paso([&] { m_.mAlicIVA = FmtMoneda(rateText(a_.AlicIVA1), -1); });
            // This return skips the reset at the end of the method, so the condition is dropped
            // here; left set, it would govern surcharges worked out after the run.
            runCondition_.reset();
            return;
        }

        // Amounts at a fourth rate are in the general totals but in no slot, so the dialog's rates
        // would not add up to the VAT. The run stops with Aceptar still false from the start. A
        // total-only run has returned before this test, as it does not use the slots.
        if (!a_.extraRates.empty()) {
            ui().msgBox(mensajeCuartaTasa(a_), mb::Exclamation, "Aviso al Usuario");
            endDialog(MuestraFormTotales);
            runCondition_.reset();
            return;
        }

        const int d = letterDecimals(Letra);
        // All of this is a single step, so a missing dialog or a failing value skips the
        // assignments after it.
        paso([&] {
            TotalsDialogVars& v = dialogo().vars;
            v.pTotalManual = Totalmanual;
            // For letter "B" d is 4, the precision an amount holds, so these roundings change
            // nothing there.
            v.pParcial = roundedTo(a_.TotParcial, d);
            v.pImpuestoInterno = roundedTo(a_.TotImpuestoInterno, d);
            v.pimpuestoITC = roundedTo(a_.TotImpuestoITC, d);
            v.pNetoGravado = roundedTo(a_.TotNetoGravado, d);
            v.pNetoGravado1 = roundedTo(a_.NetoGravado1, d);
            v.pNetoGravado2 = roundedTo(a_.NetoGravado2, d);
            v.pNetoGravado3 = roundedTo(a_.NetoGravado3, d);
            v.pNetoNoGravado = roundedTo(a_.TotNetoNoGravado, d);
            v.pCondicionIVA = CondivaCliente;
            v.pAlicIVA = FmtMoneda(rateText(a_.AlicIVA1), -1);
            v.pImporteIVA = roundedTo(a_.ImporteIVA1, d);
            v.pImporteIVARec = roundedTo(a_.TotIVARec, d);
            v.pAlicIVA2 = FmtMoneda(rateText(a_.AlicIVA2), -1);
            v.pImporteIVA2 = roundedTo(a_.ImporteIVA2, d);
            v.pAlicIVA3 = FmtMoneda(rateText(a_.AlicIVA3), -1);
            v.pImporteIVA3 = roundedTo(a_.ImporteIVA3, d);
            // The advance goes in with S decimals, though it is read back with d.
            v.pImporteFCAnticipo = roundedTo(m_.mImporteFCAnticipo, S);
            // The discounts start from the values held by the engine, so those accepted in an
            // earlier run are offered again.
            v.pDescuento = roundedTo(m_.mDescuento, d);
            v.pDescuento1 = roundedTo(m_.mDescuento1, d);
            v.pDescuento2 = roundedTo(m_.mDescuento2, d);
            v.pDescuento3 = roundedTo(m_.mDescuento3, d);
            v.pServiciosSinIVA = roundedTo(a_.TotServiciosSinIVA, S);
            v.pRepuestosSinIVA = roundedTo(a_.TotRepuestosSinIVA, S);
            v.pOtrosSinIVA = roundedTo(a_.TotOtrosSinIVA, S);
            v.pNoHabilitarMediosDePago = m_.mNoMostrarMediosDePago;
            v.pEsProveedores = m_.mEsProveedores;
            v.pEsFacturaContado = m_.mEsFacturaContado;
            // Each tab's VAT would count the second and third rates again: the dialog works on the slots.
            v.pTieneTasaIVADiferencial = false;
            // The sums by tab go in unrounded, like the perceptions further down; the perceptions
            // are rounded when they are read back.
            v.pImporteIvaServicios = a_.TotIvaServicios;
            v.pNetoGravadoServicios = a_.TotNetoGravadoServicios;
            v.pNetoNOGravadoServicios = a_.TotNetoNOGravadoServicios;
            v.pImporteIvaInsumos = a_.TotIvaInsumos;
            v.pNetoGravadoInsumos = a_.TotNetoGravadoInsumos;
            v.pNetoNOGravadoInsumos = a_.TotNetoNOGravadoInsumos;
            v.pImporteIvaOtrosC = a_.TotIvaOtrosC;
            v.pNetoGravadoOtrosC = a_.TotNetoGravadoOtrosC;
            v.pNetoNOGravadoOtrosC = a_.TotNetoNOGravadoOtrosC;
            // A negative amount to collect is passed on as zero.
            v.pTotalCobrarComanda = m_.mTotalCobrarComanda > Amount() ? m_.mTotalCobrarComanda : Amount();
            v.pPercepcionIVA = a_.TotPercepcionIVA;
            v.pPercepcionIBrutos = a_.TotPercepcionIBrutos;
        });

        // "NOENVIADO" is what a caller passes when it has no supplier, as ObtieneImporte does; the
        // comparison ignores case.
        if (m_.mEsProveedores && !igualSinMayusculas(Proveedor, "NOENVIADO") && !recorta(CondicionCpra).empty()
            && m_.mUsaMultiplesDescuentosCompras) {
            DescuentosProveedor(Proveedor, CondicionCpra, paso);
            // Copied after the query whether or not it found a row, so without one the dialog gets
            // the percentages the engine already held.
            paso([&] {
                TotalsDialogVars& v = dialogo().vars;
                v.PorcMDescuento1 = m_.MPorcMDescuento1;
                v.PorcMDescuento2 = m_.MPorcMDescuento2;
                v.PorcMDescuento3 = m_.MPorcMDescuento3;
                v.PorcMDescuento4 = m_.MPorcMDescuento4;
                v.PorcMDescuento5 = m_.MPorcMDescuento5;
            });
        }

        if (MuestraFormTotales) {
            if (!m_.mEsProveedores && !gUsuarioLogeado.empty()) {
                ado::Recordset usuario;
                paso([&] {
                    // A user who is not found, or whose permission is Null, leaves the fields as
                    // the dialog has them. Otherwise the one permission enables or disables all
                    // five together.
                    if (!gDB->ExisteEnTabla("TA_Usuarios", gUsuarioLogeado, "Nombre", &usuario, 8, "", true))
                        return;
                    const Variant permiso = usuario.Fields("V_Descuentos").Value();
                    if (permiso.isNull())
                        return;
                    for (const char* campo : {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"})
                        dialogo().setFieldEnabled(campo, permiso.toBool());
                });
                // Placed outside the step because the step has two early returns that would skip
                // it.
                gDB->CierraRecordset(usuario);
            }
            if (m_.mEsProveedores)
                paso([&] {
                    // For suppliers the plain rate text replaces the formatted one set earlier,
                    // both in the variable and in the field on screen.
                    dialogo().vars.pAlicIVA = rateText(a_.AlicIVA1);
                    dialogo().setFieldText("AlicIVA", rateText(a_.AlicIVA1));
                });
            // With the first tab hidden, the totals, grids and default payments are prepared by
            // direct calls before the dialog opens. Each call is a step of its own, so that a
            // failure is confined to it.
            if (m_.mOcultarTotales) {
                paso([&] { dialogo().setTabVisible(0, false); });
                paso([&] { dialogo().CalcularTotales(true, true); });
                paso([&] { dialogo().InicializaGrids(); });
                paso([&] { dialogo().MediosPagoDefault(); });
                // Hidden again so that the tab is out of sight when the dialog opens, whatever the
                // calls in between did to it.
                paso([&] { dialogo().setTabVisible(0, false); });
            }
            // Comes after the preparing calls, so that pTotal starts from the amount to collect
            // and not from what they left in it.
            paso([&] {
                TotalsDialogVars& v = dialogo().vars;
                v.pTotalCobrarComanda = m_.mTotalCobrarComanda;
                v.pTotal = m_.mTotalCobrarComanda;
                v.YaPaso = true;
                v.TcCtrol = TcCtrol;
            });
            // A kept dialog still holds its last answer; a show that fails answers nothing.
            paso([&] { dialogo().vars.pAcepto = false; });
            // Another modal window being open is an expected outcome, so it is caught inside the
            // step and does not count as a failure. pAcepto is then still false and the run ends
            // as not accepted.
            paso([&] {
                try {
                    dialogo().showModal();
                } catch (const ModalWindowOpen&) {
                }
            });
            // If this read fails, Aceptar keeps the false it was given at the start of the run.
            paso([&] { m_.Aceptar = dialogo().vars.pAcepto; });
        } else {
            // Nobody is asked on this path: the dialog computes its totals without being shown and
            // the result is taken as accepted.
            paso([&] { dialogo().ObtieneTotales(); });
            paso([&] { m_.Aceptar = true; });
        }

        // Without acceptance none of these are copied, and the fields not cleared at the start
        // keep the values of an earlier run.
        if (m_.Aceptar) {
            paso([&] {
                const TotalsDialogVars& v = dialogo().vars;
                // The discount percentages come back as they are; only the amounts are rounded.
                m_.mDescuento = v.pDescuento;
                m_.mDescuento1 = v.pDescuento1;
                m_.mDescuento2 = v.pDescuento2;
                m_.mDescuento3 = v.pDescuento3;
                m_.mImporteFCAnticipo = roundedTo(v.pImporteFCAnticipo, d);
                m_.mImporteDescuento = roundedTo(v.pImporteDescuento, d);
                m_.mImporteDescuento1 = roundedTo(v.pImporteDescuento1, d);
                m_.mImporteDescuento2 = roundedTo(v.pImporteDescuento2, d);
                m_.mImporteDescuento3 = roundedTo(v.pImporteDescuento3, d);
                m_.mSubtotal = roundedTo(v.pSubtotal, d);
                m_.mAlicIVA = v.pAlicIVA;
                m_.mAlicIVARec = v.pAlicIVARec;
                m_.mAlicIVA2 = v.pAlicIVA2;
                m_.mAlicIVA3 = v.pAlicIVA3;
                m_.mImporteIVA = roundedTo(v.pImporteIVA, d);
                m_.mImporteIVARec = roundedTo(v.pImporteIVARec, d);
                m_.mImporteIVA2 = roundedTo(v.pImporteIVA2, d);
                m_.mImporteIVA3 = roundedTo(v.pImporteIVA3, d);
                m_.mPercepcionIVA = roundedTo(v.pPercepcionIVA, d);
                // Rounded to S first and d second, so a four-decimal letter does not bring back
                // extra decimals: with S 2 and d 4, 12.3456 becomes 12.35 and stays so.
                m_.mPercepcionIBrutos = roundedTo(roundedTo(v.pPercepcionIBrutos, S), d);
                m_.mImpuestoInterno = roundedTo(v.pImpuestoInterno, d);
                m_.mImpuestoITC = roundedTo(v.pimpuestoITC, d);
                m_.mNetoGravado = roundedTo(v.pNetoGravado, d);
                m_.mNetoNoGravado = roundedTo(v.pNetoNoGravado, d);
                // The total follows the configured decimals even when its parts are kept with the
                // four of letter "B".
                m_.mTotal = roundedTo(v.pTotal, S);
                m_.mServiciosSinIVA = roundedTo(v.pServiciosSinIVA, S);
                m_.mRepuestosSinIVA = roundedTo(v.pRepuestosSinIVA, S);
                m_.mOtrosSinIVA = roundedTo(v.pOtrosSinIVA, S);
            });
            const ClsFunciones& fn = *gFunciones;
            // The payment totals are read from the text of the dialog's boxes, not from its
            // variables. Each read below is its own step, so one unreadable box leaves the others
            // their values.
            auto caja = [&](PaymentBox box) { return roundedTo(fn.TextoAMoneda(dialogo().boxText(box)), S); };
            paso([&] { m_.mTotalDebitos = caja(PaymentBox::TxtTot_Debitos); });
            paso([&] { m_.mTotalCobrado = caja(PaymentBox::TxtTot_Cobrado); });
            paso([&] { m_.mTotalCreditos = caja(PaymentBox::TxtTot_Creditos); });
            // An empty box gets a "0" first, so that the read that follows finds a number.
            paso([&] {
                if (dialogo().boxText(PaymentBox::TxtTot_Descuentos).empty())
                    dialogo().setBoxText(PaymentBox::TxtTot_Descuentos, "0");
            });
            paso([&] { m_.mTotalDescuentos = caja(PaymentBox::TxtTot_Descuentos); });
            paso([&] {
                const TotalsDialogVars& v = dialogo().vars;
                m_.mTotalRetGan = roundedTo(v.mTotalRetGan, S);
                m_.mTotalRetIB = roundedTo(v.mTotalRetIB, S);
                m_.mTotalRetIVA = roundedTo(v.mTotalRetIVA, S);
            });
            paso([&] { m_.mTotalAnticipo = caja(PaymentBox::TxtAnticipo); });
            paso([&] {
                const TotalsDialogVars& v = dialogo().vars;
                // endDialog reads this flag to decide whether the dialog survives, so it has to be
                // set before that call.
                m_.mTienePagos = v.pCargoMediosDePago;
                m_.mImprimirRecibo = v.pImprimirRecibo;
                m_.MPorcMDescuento1 = v.PorcMDescuento1;
                m_.MPorcMDescuento2 = v.PorcMDescuento2;
                m_.MPorcMDescuento3 = v.PorcMDescuento3;
                m_.MPorcMDescuento4 = v.PorcMDescuento4;
                m_.MPorcMDescuento5 = v.PorcMDescuento5;
                m_.MImpMDescuento1 = v.ImpMDescuento1;
                m_.MImpMDescuento2 = v.ImpMDescuento2;
                m_.MImpMDescuento3 = v.ImpMDescuento3;
                m_.MImpMDescuento4 = v.ImpMDescuento4;
                m_.MImpMDescuento5 = v.ImpMDescuento5;
                m_.MpNombreEfectivo = v.MpNombreEfectivo;
                m_.MpNombreTarjeta = v.MpNombreTarjeta;
            });
        }
        // Must stay after the last read of the dialog, which may not exist once this returns. A
        // shown dialog that was not accepted has the flag cleared at the start of the run, so its
        // payments do not keep it.
        paso([&] { endDialog(MuestraFormTotales); });
    } catch (const LeaveProcedure&) {
    }
    // Reached after a full run and after a LeaveProcedure; the two early returns above drop the
    // condition themselves.
    runCondition_.reset();
}

// The dialog is kept, hidden, while it holds the payments the user entered; otherwise released.
void TotalsEngine::endDialog(bool shown)
{
    // A step that could not create the dialog leaves nothing to close.
    if (!m_.FrmMvVTotales)
        return;
    if (shown) {
        m_.FrmMvVTotales->hide();
        // The hidden dialog stays in place and the next Totalizar picks it up with its payments.
        // One that was not shown is released below without this test.
        if (m_.mTienePagos)
            return;
        m_.FrmMvVTotales->unload();
    }
    m_.FrmMvVTotales.reset();
}

// Reads the five discount percentages agreed with a supplier for one purchase condition into the
// engine's fields. The condition is brought to the four-character key form before the search.
// Fields without a value to replace them keep what they held.
void TotalsEngine::DescuentosProveedor(const std::string& Proveedor, const std::string& CondicionCpra,
                                       StepErrors& paso)
{
    const ClsFunciones& fn = *gFunciones;
    ado::Recordset proveedor;
    paso([&] {
        // The nolock hint reads without waiting for other users' locks, so it can see changes not
        // yet committed.
        gDB->AbrirRecordset("SELECT * FROM C_PROVEEDORES_CCOMPRA  with(nolock)  WHERE IDPROVEEDOR = "
                                + sqltext::quoted(Proveedor) + " AND IDCOND_CPRA_VTA = "
                                + sqltext::quoted(fn.FormatoClave(CondicionCpra, 4)),
                            proveedor, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    // Covers both a query that failed, which leaves the recordset closed, and one that found no
    // row.
    if (proveedor.State() == ado::adStateOpen && !proveedor.Bof()) {
        // The order must match the column numbers: position 0 receives PorDto1, position 4
        // receives PorDto5.
        double* destinos[] = {&m_.MPorcMDescuento1, &m_.MPorcMDescuento2, &m_.MPorcMDescuento3, &m_.MPorcMDescuento4,
                              &m_.MPorcMDescuento5};
        for (int i = 0; i < 5; ++i)
            paso([&] {
                const Variant valor = proveedor.Fields("PorDto" + std::to_string(i + 1)).Value();
                // Null raises an error on purpose: it ends this column's step before the
                // assignment, so the field keeps its value and the loop goes on to the next
                // column.
                if (valor.isNull())
                    throw std::invalid_argument("Uso no válido de Null");
                *destinos[i] = fn.TextoAMoneda(valor).toDouble();
            });
    }
    gDB->CierraRecordset(proveedor);
}

// Gets the total by a run of Totalizar in total-only mode, so nothing is shown and Aceptar is not
// touched. It is no pure query: the engine's total, quantities, net sums and first rate are
// replaced along the way.
Amount TotalsEngine::ObtieneImporte(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                                    const std::string& CondivaCliente, const std::string& Letra,
                                    const std::string& IDPercIB, const std::string& IDPercIVA, bool ExIvaServicios,
                                    bool ExIvaArticulos, bool ExIvaOtros)
{
    Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondivaCliente, Letra, ExIvaServicios, ExIvaArticulos, ExIvaOtros,
              false, "NOENVIADO", "", true, IDPercIB, IDPercIVA, false, "", "");
    return m_.mTotal;
}

} // namespace kvo
