#include "app/Formato.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/ErrorResume.h"
#include "platform/NumberText.h"
#include "totals/FrmMvVentasTotales.h"
#include "totals/RechazoCampo.h"
#include "totals/TotalsText.h"
#include <cmath>
#include <stdexcept>

namespace kvo {
namespace {

constexpr int kEnter = 13;
const char* const kNoNumerico = "El Campo debe ser numerico";
const char* const kNoNumericoIva = "El campo debe ser numerico!!!";
const char* const kRangoPorcentaje = "El Porcentaje debe ser >= 0 y <= 100";


bool es(const std::string& campo, const char* nombre) { return igualSinMayusculas(campo, nombre); }


} // namespace

void FrmMvVentasTotales::CampoValida(TextBox& Texto)
{
    const ClsFunciones& fn = *gFunciones;
    bool netosMovidos = true;   // a field beyond the money type's range has moved: its branch refuses it
    try {
        netosMovidos = fn.TextoAMoneda(textoCampo("SubTOTAL"))
            != fn.TextoAMoneda(textoCampo("NetoGravado")) + fn.TextoAMoneda(textoCampo("NetoNoGravado"))
                + fn.TextoAMoneda(textoCampo("ImpuestoInt"));
    } catch (const std::overflow_error&) {
    }
    const std::string dataField(recorta(Texto.DataField));
    const std::string texto(recorta(Texto.Text));
    mCampoInvalido = false;
    bool dejar = false;
    // A run-time error goes to the standard error dialog; retry runs the branch again.
    while (!dejar) {
        try {
            validaCampo(Texto, dataField, texto, netosMovidos);
            dejar = true;
        } catch (const RechazoCampo& r) {
            mCampoInvalido = true;
            ui().msgBox(r.mensaje, mb::OkOnly + mb::Critical, "Aviso al operador!!");
            dejar = true;
        } catch (const std::exception&) {
            switch (tratamientoErrores("CampoValida")(errorOf(std::current_exception()))) {
            case Resume::Retry: break;
            case Resume::Next:
            case Resume::Leave: dejar = true; break;
            }
        }
    }
    avisar();
}

void FrmMvVentasTotales::validaCampo(TextBox& Texto, const std::string& c, const std::string& texto,
                                     bool netosMovidos)
{
    if (validaPago(Texto, c, texto))
        return;
    TotalsDialogVars& v = vars;
    const auto rechaza = [](std::string m) { throw RechazoCampo{std::move(m)}; };
    const auto numerico = [&](const char* mensaje) {
        if (!isTypedNumber(texto))
            rechaza(mensaje);
    };
    // An amount field: a number beyond the money type's range is refused as any other bad value.
    const auto importe = [&](const char* mensaje) {
        const std::optional<Amount> a = typedAmountIfValid(texto);
        if (!a)
            rechaza(mensaje);
        return *a;
    };
    const auto rango = [&](const char* mensaje) {
        const double x = typedNumber(texto);
        if (x < 0 || x > 100)
            rechaza(mensaje);
    };

    if (es(c, "AlicIva") || es(c, "AlicIvaRec") || es(c, "AlicIva2") || es(c, "AlicIva3")) {
        // Every rate must be a number: a text that is none would take the VAT away.
        numerico(kNoNumericoIva);
        rango("La Alicuota de Iva debe ser >= 0 y <= 100");
        const Amount tasa = typedAmount(texto);
        // The rate that would leave a taxed net without VAT is refused here, not only on accepting.
        if (tasa.isZero() && sinAlicuotaConNeto())
            rechaza("Datos no válidos, no puede haber neto gravado sin alícuotas de iva");
        const std::string formateada = percentText(tasa);
        if (es(c, "AlicIva"))
            v.pAlicIVA = formateada;
        if (es(c, "AlicIvaRec"))
            v.pAlicIVARec = formateada;
        std::string* ref = es(c, "AlicIva") ? &mAntAlicIva
            : es(c, "AlicIvaRec")           ? &mAntAlicIvaRec
            : es(c, "AlicIva2")             ? &mAntAlicIva2
                                            : &mAntAlicIva3;
        if (tasa != typedAmount(*ref)) {
            (es(c, "AlicIva") ? mRecalcularIva : es(c, "AlicIvaRec") ? mRecalcularIvaRec
                                             : es(c, "AlicIva2")     ? mRecalcularIva2
                                                                     : mRecalcularIva3) = true;
            *ref = texto;
            if (es(c, "AlicIva2"))
                v.pAlicIVA2 = formateada;
            if (es(c, "AlicIva3"))
                v.pAlicIVA3 = formateada;
            if (!mAceptando)
                CalcularTotales(es(c, "AlicIva"), false);
        }
        if (es(c, "AlicIva3"))
            v.pAlicIVA3 = formateada;
        return;
    }

    struct Importe { const char* campo; const char* mensaje; Amount* destino; std::string* ref; Amount* retencion; };
    const Importe importes[] = {
        {"ImporteIVA", kNoNumericoIva, &v.pImporteIVA, &mAntImporteIVA, nullptr},
        {"ImpIVARec", kNoNumericoIva, &v.pImporteIVARec, &mAntImpIVARec, nullptr},
        {"ImpIVA2", kNoNumericoIva, &v.pImporteIVA2, &mAntImpIVA2, nullptr},
        {"ImpIVA3", kNoNumericoIva, &v.pImporteIVA3, &mAntImpIVA3, nullptr},
        {"ImpuestoInt", kNoNumericoIva, &v.pImpuestoInterno, &mAntImpuestoInt, nullptr},
        {"PercepIVA", kNoNumerico, &v.pPercepcionIVA, &mAntPercepIVA, &v.mTotalRetIVA},
        {"PercepIB", kNoNumerico, &v.pPercepcionIBrutos, &mAntPercepIb, &v.mTotalRetIB},
    };
    for (const Importe& i : importes) {
        if (!es(c, i.campo))
            continue;
        *i.destino = importe(i.mensaje);
        // A typed perception shows as the withholding total until the payments are summed again;
        // the acceptance's re-check must not put it over the withholding rows just summed.
        if (i.retencion && !mAceptando)
            *i.retencion = *i.destino;
        if (!mAceptando && v.pEsProveedores && *i.destino != typedAmount(*i.ref))
            CalcularTotales(false, false);
        return;
    }

    if (es(c, "TOTAL")) {
        const Amount total = importe("Debe Ingresar un valor numérico.");
        if (!Texto.Locked && total < Amount())
            rechaza("Debe ingresar un positivo.");
        Texto.Text = FmtMoneda(total, -1);
        return;
    }

    if (es(c, "ImpDescuento")) {
        // Emptied, the field shows the discount in force again: an empty amount is none handed back.
        if (texto.empty()) {
            Texto.Text = FmtMoneda(v.pImporteDescuento, -1);
            return;
        }
        const Amount descuento = importe(kNoNumerico);
        if (FmtMoneda(descuento, -1) == FmtMoneda(v.pImporteDescuento, -1))
            return;
        // The percentage is of what it applies to: the partial after the tab discounts.
        if (v.pParcial.isZero())
            rechaza("No puede descontar porque el Parcial es " + FmtMoneda(Amount(), -1));
        // The same check whether the amount is left or accepted; its message speaks of an amount.
        if (descuento < Amount() || descuento > v.pParcial)
            rechaza("El Importe de descuento debe ser >= 0 y <= " + FmtMoneda(v.pParcial, -1));
        if (mAceptando)
            return;
        // Kept whole: cut to the decimals shown, it would apply another amount than the one typed.
        // A percentage the general field refuses leaves the discount in force, shown as it was.
        TextBox& general = campo("PorcentDescuento");
        const double vigente = v.pDescuento;
        const std::string mostrado = general.Text;
        v.pDescuento = 100.0 * descuento.toDouble() / v.pParcial.toDouble();
        general.Text = percentText(v.pDescuento);
        CampoValida(general);
        if (mCampoInvalido) {
            v.pDescuento = vigente;
            general.Text = mostrado;
        }
        return;
    }

    if (es(c, "PorcentDescuento")) {
        numerico(kNoNumerico);
        rango(kRangoPorcentaje);
        // A percentage above the maximum is refused before it is stored: it changes nothing.
        const Amount pct = typedAmount(texto);
        if (!v.pEsProveedores && pct > Amount() && pct != Amount::fromInt(100) && pct > gMaxDto)
            rechaza("No se puede ingresar un descuento mayor al " + plainText(gMaxDto) + " %");
        v.pDescuento = percentRead(texto, v.pDescuento);
        // An unchanged percentage recomputes nothing: the check before accepting must not put the
        // computed total over a typed one.
        if (pct == typedAmount(mAntPorcentDescuento))
            return;
        mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = true;
        mAntPorcentDescuento = texto;
        if (!mAceptando)
            CalcularTotales(true, true);
        return;
    }

    struct Solapa { const char* campo; const char* nombre; Amount base; double* destino; std::string* ref; };
    const Solapa solapas[] = {
        {"PorcentDescuento1", "Servicios", mBaseServicios, &v.pDescuento1, &mAntPorcentDescuento1},
        {"PorcentDescuento2", "Articulos", mBaseArticulos, &v.pDescuento2, &mAntPorcentDescuento2},
        {"PorcentDescuento3", "Otros Conceptos", mBaseOtrosConceptos, &v.pDescuento3, &mAntPorcentDescuento3},
    };
    for (const Solapa& s : solapas) {
        if (!es(c, s.campo))
            continue;
        numerico(kNoNumerico);
        rango(kRangoPorcentaje);
        if (typedNumber(texto) > 0 && s.base.isZero()) {
            Texto.Text = FmtMoneda(Amount(), -1);
            rechaza(std::string("No puede descontar ") + s.nombre + " porque el Importe es " + FmtMoneda(Amount(), -1));
        }
        *s.destino = typedNumber(texto);
        if (typedAmount(texto) != typedAmount(*s.ref)) {
            mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = true;
            *s.ref = texto;
        }
        if (!mAceptando)
            CalcularTotales(false, false);
        return;
    }

    if (es(c, "NetoGravado")) {
        const Amount monto = importe(kNoNumerico);
        if (!netosMovidos || Texto.Locked)
            return;
        if (monto != typedAmount(FmtMoneda(v.pNetoGravado, -1))) {
            mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = true;
            v.pNetoGravado = monto;
            mBaseNetoGravado = v.pNetoGravado;
            mBaseNetoGravado2 = v.pNetoGravado2;
            mBaseNetoGravado3 = v.pNetoGravado3;
        }
        CalcularTotales(false, false);
        return;
    }
    if (es(c, "NetoNoGravado")) {
        const Amount monto = importe(kNoNumerico);
        if (!netosMovidos || Texto.Locked)
            return;
        if (v.pNetoNoGravado != monto)
            mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = true;
        v.pNetoNoGravado = mBaseNetoNoGravado = monto;
        if (!mAceptando)
            CalcularTotales(false, false);
        return;
    }
    if (es(c, "Parcial")) {
        if (!Texto.Enabled)
            return;
        const Amount monto = importe(kNoNumerico);
        if (v.pParcial != monto)
            mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = true;
        v.pParcial = mBaseParcial = monto;
        if (!mAceptando)
            CalcularTotales(false, false);
        return;
    }

    double* cascada[] = {&v.PorcMDescuento1, &v.PorcMDescuento2, &v.PorcMDescuento3, &v.PorcMDescuento4,
                         &v.PorcMDescuento5};
    for (int k = 0; k < 5; ++k) {
        if (!es(c, ("PorcMDescuento" + std::to_string(k + 1)).c_str()))
            continue;
        numerico(kNoNumerico);
        *cascada[k] = typedNumber(texto);
        if (!mAceptando)
            CalcularTotales(true, false);
        return;
    }

    if (v.pEsProveedores) {
        Amount* destino = es(c, "SubServicios") ? &v.pServiciosSinIVA
            : es(c, "SubArticulos")             ? &v.pRepuestosSinIVA
            : es(c, "SubOtrosConceptos")        ? &v.pOtrosSinIVA
                                                : nullptr;
        if (!destino)
            return;
        // Taken as typed, without a test; only a number beyond the money type's range is refused.
        try {
            *destino = typedAmount(texto);
        } catch (const std::overflow_error&) {
            rechaza(kNoNumerico);
        }
    }
}

// --- Focus and keys of the footer fields ------------------------------------------------

void FrmMvVentasTotales::TxtFields_GotFocus(int Index)
{
    mIndiceActual = Index;
    foco = Foco::Campo;
    focoIndice = Index;
    TextBox& t = TxtFields.at(Index);
    mGuardadoIndice = Index;
    mGuardadoTexto = t.Text;
    t.BackColor = static_cast<unsigned>(gColorFondo);
    t.ForeColor = static_cast<unsigned>(gColorLetra);
    gCamposForm->ResaltaTexto(t, true);
    Resalta(Index, true);
    avisar();
}

void FrmMvVentasTotales::TxtFields_LostFocus(int Index)
{
    TextBox& t = TxtFields.at(Index);
    const bool amarillo = es(t.DataField, "SubServicios") || es(t.DataField, "SubArticulos")
        || es(t.DataField, "SubOtrosConceptos") || es(t.DataField, "TOTAL");
    t.BackColor = amarillo ? 0xC0FFFF : 0xFFFFFF;
    t.ForeColor = 0;
    Resalta(Index, false);
    avisar();
}

void FrmMvVentasTotales::TxtFields_Validate(int Index, bool& Cancel)
{
    TextBox& t = TxtFields.at(Index);
    CampoValida(t);
    Cancel = mCampoInvalido;
    if (mGuardadoIndice != Index)
        return;
    if (Cancel)
        t.Text = mGuardadoTexto;
    else
        mGuardadoTexto = t.Text;
    avisar();
}

void FrmMvVentasTotales::TxtFields_KeyPress(int Index, int& KeyAscii)
{
    gCamposForm->FiltraTecla(TxtFields.at(Index), KeyAscii);
    if (KeyAscii == kEnter)
        KeyAscii = 0;
}

void FrmMvVentasTotales::TxtFields_KeyDown(int Index, int& KeyCode, int Shift)
{
    if (!gCamposForm->EsTeclaSalida(KeyCode))
        return;
    TextBox& t = TxtFields.at(Index);
    foco = Foco::Campo;
    focoIndice = Index;
    CampoValida(t);
    const bool totalManual = es(t.DataField, "TOTAL") && !t.Locked;
    if (!mCampoInvalido) {
        if (mGuardadoIndice == Index)
            mGuardadoTexto = t.Text;
        if (es(t.DataField, "PercepIb") && !t.Locked)
            focoIndice = campo("TOTAL").Index;
        else if (es(t.DataField, "TOTAL"))
            foco = Foco::Aceptar;
        else
            focoIndice = gCamposForm->MueveFoco(KeyCode, Shift, TxtFields, Index);
        if (foco != Foco::Campo || focoIndice != Index) {
            TxtFields_LostFocus(Index);
            if (foco == Foco::Campo)
                TxtFields_GotFocus(focoIndice);
        }
        // A refused total derives nothing: the net follows only a total the dialog took.
        if (totalManual)
            derivaNetoDeTotal();
    }
    avisar();
}

void FrmMvVentasTotales::derivaNetoDeTotal()
{
    const ClsFunciones& fn = *gFunciones;
    Amount neto = fn.TextoAMoneda(textoCampo("TOTAL"));
    for (const char* c : {"PercepIb", "PercepIva", "ImpuestoInt", "ImpIva3", "ImpIva2", "ImpIvaRec", "ImporteIva",
                          "NetoNoGravado"})
        neto -= fn.TextoAMoneda(textoCampo(c));
    if (neto < Amount())
        neto = Amount();
    textoCampo("NetoGravado") = FmtMoneda(neto, -1);
}

// The label each focused field lights up: the field whose label it is, by the field's index; -1 for
// none. The tax amounts light the rate's label on their row, the tab fields their tab's caption.
int FrmMvVentasTotales::rotuloDeCampo(int lIndex)
{
    switch (lIndex) {
    case 0: case 7: case 8: case 9: case 10: case 11: return lIndex;
    case 4: return 3;
    case 6: return 5;
    case 13: return 1;
    case 14: case 29: case 32: return 14;
    case 15: case 30: case 33: return 15;
    case 16: case 31: case 34: return 16;
    case 28: return 27;
    case 36: return 35;
    default: return -1;
    }
}

void FrmMvVentasTotales::Resalta(int lIndex, bool Resaltado)
{
    if (mAceptando)
        return;
    const int r = rotuloDeCampo(lIndex);
    if (r < 0)
        return;
    rotulos.at(r) = {Resaltado, Resaltado ? 0xFF0000u : 0u};
    TotalsDialogVars& v = vars;
    const ClsFunciones& fn = *gFunciones;
    // In a purchase the typed nets are the new bases of the cascading discounts.
    if (lIndex == 10 && v.pEsProveedores)
        mBaseNetoGravado = v.pNetoGravado = fn.TextoAMoneda(TxtFields.at(10).Text);
    if (lIndex == 11 && v.pEsProveedores)
        mBaseNetoNoGravado = v.pNetoNoGravado = fn.TextoAMoneda(TxtFields.at(11).Text);
    if (r < 14 || r > 16 || !v.pTotalManual)
        return;
    // A typed total: the tab subtotals and discounts as they stand become the bases again.
    campo("TOTAL").Locked = false;
    v.pDescuento1 = fn.TextoAMoneda(textoCampo("PorcentDescuento1")).toDouble();
    v.pDescuento2 = fn.TextoAMoneda(textoCampo("PorcentDescuento2")).toDouble();
    v.pDescuento3 = fn.TextoAMoneda(textoCampo("PorcentDescuento3")).toDouble();
    mBaseServicios = fn.TextoAMoneda(textoCampo("SubServicios"));
    mBaseArticulos = fn.TextoAMoneda(textoCampo("SubArticulos"));
    mBaseOtrosConceptos = fn.TextoAMoneda(textoCampo("SubOtrosConceptos"));
    mBaseParcial = v.pParcial = mBaseServicios + mBaseArticulos + mBaseOtrosConceptos;
    textoCampo("Parcial") = plainText(v.pParcial);
    textoCampo("NetoGravado") = plainText(v.pNetoGravado);
    CalcularTotales(false, false);
}

} // namespace kvo
