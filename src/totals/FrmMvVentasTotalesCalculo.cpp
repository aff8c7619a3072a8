/*
 * Turns the voucher's base amounts, discounts and advance into the nets, VAT and total shown in
 * the totals dialog. CalcularTotales drives the work: the purchase cascade and the tab discounts
 * come first, then the taxed nets, the untaxed net, the VAT and the sum of the fields. The cascade
 * and the tab discounts restart from the mBase members, so repeated calls do not compound them.
 * The four mRecalcular flags select which VAT amounts are worked out again, and they are lowered
 * near the end of the pass.
 */
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "platform/NumberText.h"
#include "totals/FrmMvVentasTotales.h"
#include "totals/PercentAmounts.h"
#include "totals/TotalsText.h"
#include <stdexcept>

namespace kvo {
namespace {

// p % of x, rounded to four decimals.
Amount porciento(double p, Amount x) { return amountOf(x.toDouble() * p / 100); }

// The share of `parte` in `total` applied to `monto`; 0 when there is no total to share.
Amount proporcion(Amount monto, Amount parte, Amount total)
{
    if (total.isZero())
        return Amount();
    return amountOf(monto.toDouble() * parte.toDouble() / total.toDouble());
}

// VAT of a net at a rate given as text: the run's VAT at that rate scaled to the net while the rate
// is the run's, else the net at the rate.
Amount iva(Amount neto, const std::string& tasa, const FrmMvVentasTotales::IvaDeLaCorrida& corrida)
{
    // With a run of net 200 and VAT 42 at 21%, a net of 150 at 21% gets 42 * 150 / 200 = 31.50. A
    // run with a zero net cannot be scaled and falls through to the plain rate.
    const Amount t = typedAmount(tasa);
    if (t == corrida.tasa && !corrida.neto.isZero()) {
        // An unchanged net returns the run's VAT exactly as given, with no detour through double.
        if (neto == corrida.neto)
            return corrida.iva;
        return proporcion(corrida.iva, neto, corrida.neto);
    }
    return amountOf((neto * t).toDouble() / 100);
}

std::string mostrado(Amount a) { return formatted(a, -1); }

} // namespace

void FrmMvVentasTotales::CalcularTotales(bool CalcularIVA, bool ReCalcularNeto)
{
    asegurarCarga();
    TotalsDialogVars& v = vars;
    const ClsFunciones& fn = *gFunciones;
    // A is the part of the advance not yet taken off a net. The taxed net uses it first and the
    // untaxed net takes the rest, while vars keeps the whole advance for the subtotal and the
    // label.
    Amount A = v.pImporteFCAnticipo;
    mUsaMultiplesDescuentosCompras = igualSinMayusculas(Cfg("UsaMultiplesDescuentosCompras"), "SI");
    if (v.pEsProveedores && mUsaMultiplesDescuentosCompras) {
        cascada();
        if (v.PorcMDescuento1 + v.PorcMDescuento2 + v.PorcMDescuento3 + v.PorcMDescuento4 + v.PorcMDescuento5 > 0)
            mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = mRecalcularIva3 = true;
    }
    descuentosPorSolapa();
    if (v.pDescuento1 != 0 || v.pDescuento2 != 0 || v.pDescuento3 != 0 || v.pTotalManual)
        mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = mRecalcularIva3 = true;
    textoCampo("Parcial") = mostrado(v.pParcial);
    textoCampo("PorcentDescuento") = percentText(v.pDescuento);
    // The global discount is a percentage of what the tab discounts left, so descuentosPorSolapa
    // must have run: 10% of a partial of 920 is 92.
    v.pImporteDescuento = porciento(v.pDescuento, v.pParcial);
    // Both the global discount and the advance shrink the nets, so VAT amounts set before them are
    // due again.
    if (v.pDescuento != 0 || v.pImporteFCAnticipo > Amount())
        mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = mRecalcularIva3 = true;
    textoCampo("ImpDescuento") = mostrado(v.pImporteDescuento);
    textoCampo("PorcentDescuento1") = percentText(v.pDescuento1);
    textoCampo("PorcentDescuento2") = percentText(v.pDescuento2);
    textoCampo("PorcentDescuento3") = percentText(v.pDescuento3);
    textoCampo("ImpDescuento1") = mostrado(v.pImporteDescuento1);
    textoCampo("ImpDescuento2") = mostrado(v.pImporteDescuento2);
    textoCampo("ImpDescuento3") = mostrado(v.pImporteDescuento3);
    textoCampo("SubTOTAL") = mostrado(v.pParcial - v.pImporteDescuento - v.pImporteFCAnticipo);

    Amount G, G1, G2, G3;
    netosGravados(ReCalcularNeto, G, G1, G2, G3, A);
    textoCampo("NetoGravado") = mostrado(G);

    Amount N = v.pNetoNoGravado;
    const std::pair<double, Amount> noGravados[] = {{v.pDescuento1, v.pNetoNOGravadoServicios},
                                                    {v.pDescuento2, v.pNetoNOGravadoInsumos},
                                                    {v.pDescuento3, v.pNetoNOGravadoOtrosC}};
    // The percentage applies to each tab's own untaxed base, not to the running net, and the loop
    // stops subtracting once that net reaches zero.
    for (const auto& [pct, base] : noGravados)
        if (pct != 0 && !N.isZero())
            N -= porciento(pct, base);
    N -= porciento(v.pDescuento, N);
    // An advance of 120 against a taxed net of 100 arrives here as 20, and an untaxed net of 50
    // becomes 30. A larger remainder stops the net at zero instead of making it negative.
    if (!N.isZero() && !A.isZero()) {
        if (N >= A) {
            N -= A;
            A = Amount();
        } else {
            A -= N;
            N = Amount();
        }
    }
    textoCampo("NetoNoGravado") = mostrado(N);

    // descuentosPorSolapa rebuilds pImporteIVA on each pass under this same flag, so reducing it
    // in place does not build up over calls.
    if (v.pTieneTasaIVADiferencial && !v.pEsProveedores)
        v.pImporteIVA -= porciento(v.pDescuento, v.pImporteIVA);
    // Rates are shown with the decimals they hold, whatever the regional settings.
    textoCampo("AlicIva") = percentText(typedAmount(v.pAlicIVA));
    // A sale without differential rates gets its VAT step even when the caller did not ask for it.
    // Each amount still needs its own flag raised, otherwise it stays as it stands.
    const bool pasoIva = CalcularIVA || (!v.pTieneTasaIVADiferencial && !v.pEsProveedores);
    if (pasoIva && mRecalcularIva) {
        // The VAT base is the net at this rate, or the whole taxed net when no positive part is
        // set apart for it.
        v.pImporteIVA = iva(G1 > Amount() ? G1 : G, v.pAlicIVA, mIvaCorrida[0]);
        mAntImporteIVA = plainText(v.pImporteIVA);
    }
    textoCampo("ImporteIVA") = mostrado(v.pImporteIVA);
    textoCampo("AlicIVARec") = percentText(typedAmount(v.pAlicIVARec));
    if (pasoIva && mRecalcularIvaRec) {
        v.pImporteIVARec = iva(G, v.pAlicIVARec, mIvaCorrida[1]);
        mAntImpIVARec = plainText(v.pImporteIVARec);
    }
    textoCampo("ImpIVARec") = mostrado(v.pImporteIVARec);
    textoCampo("AlicIVA2") = percentText(typedAmount(v.pAlicIVA2));
    if (pasoIva && mRecalcularIva2) {
        v.pImporteIVA2 = iva(!G2.isZero() ? G2 : G, v.pAlicIVA2, mIvaCorrida[2]);
        mAntImpIVA2 = plainText(v.pImporteIVA2);
    }
    textoCampo("ImpIVA2") = mostrado(v.pImporteIVA2);
    textoCampo("AlicIVA3") = percentText(typedAmount(v.pAlicIVA3));
    if (pasoIva && mRecalcularIva3) {
        v.pImporteIVA3 = iva(!G3.isZero() ? G3 : G, v.pAlicIVA3, mIvaCorrida[3]);
        mAntImpIVA3 = plainText(v.pImporteIVA3);
    }
    textoCampo("ImpIVA3") = mostrado(v.pImporteIVA3);

    textoCampo("PercepIVA") = mostrado(v.pPercepcionIVA);
    textoCampo("PercepIb") = mostrado(v.pPercepcionIBrutos);
    textoCampo("ImpuestoInt") = mostrado(v.pImpuestoInterno);
    textoCampo("ITC") = mostrado(v.pimpuestoITC);
    textoCampo("SubServicios") = mostrado(v.pServiciosSinIVA);
    textoCampo("SubArticulos") = mostrado(v.pRepuestosSinIVA);
    textoCampo("SubOtrosConceptos") = mostrado(v.pOtrosSinIVA);

    // The total is read back from the field texts, so it adds the figures as the user sees them,
    // with whatever rounding the formatting applied.
    v.pTotal = Amount();
    for (const char* c : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3", "ImpuestoInt",
                          "ITC", "PercepIVA", "PercepIb"})
        v.pTotal += fn.TextoAMoneda(textoCampo(c));
    textoCampo("TOTAL") = mostrado(v.pTotal);
    // The previous payment total must be read before the box is overwritten below. A text too
    // large for an amount leaves this empty, and the payments are then not adjusted.
    std::optional<Amount> debitos;
    try {
        debitos = fn.TextoAMoneda(caja(PaymentBox::TxtTot_Debitos).Text);
    } catch (const std::overflow_error&) {
    }
    caja(PaymentBox::TxtTot_Debitos).Text = mostrado(v.pTotal);
    if (debitos && *debitos != v.pTotal && !cargando_)
        pagosAlTotalDelDialogo(*debitos);
    // VAT worked out in this pass is now current; a later call redoes it only if a discount, an
    // advance, a manual total or other code raises the flags again.
    mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = mRecalcularIva3 = false;
    if (v.pImporteFCAnticipo > Amount()) {
        lblTotales2 = "(Incluye Anticipo: " + mostrado(v.pImporteFCAnticipo) + ")  SUBTOTAL: ";
        lblTotales2Nota = true;
    }
    avisar();
}

// Each cascading purchase discount applies to what the previous ones left. The nets by rate take
// the same discounts as the taxed net, so the VAT at each rate follows the discounted net.
void FrmMvVentasTotales::cascada()
{
    TotalsDialogVars& v = vars;
    mRecalcularIva = mRecalcularIvaRec = mRecalcularIva2 = true;
    const double pct[] = {v.PorcMDescuento1, v.PorcMDescuento2, v.PorcMDescuento3, v.PorcMDescuento4,
                          v.PorcMDescuento5};
    // Pointers in the same order as pct, so that index k writes the amount of discount k + 1
    // straight into vars.
    Amount* importes[] = {&v.ImpMDescuento1, &v.ImpMDescuento2, &v.ImpMDescuento3, &v.ImpMDescuento4,
                          &v.ImpMDescuento5};
    for (int k = 0; k < 5; ++k)
        textoCampo("PorcMDescuento" + std::to_string(k + 1)) = percentText(pct[k]);
    v.pParcial = mBaseParcial;
    v.pNetoGravado = mBaseNetoGravado;
    v.pNetoGravado1 = mBaseNetoGravado1;
    v.pNetoGravado2 = mBaseNetoGravado2;
    v.pNetoGravado3 = mBaseNetoGravado3;
    v.pNetoNoGravado = mBaseNetoNoGravado;
    Amount descontado;
    // Discounts of 10% and 5% on 1000 give 100 and then 45, 5% of the 900 left: descontado ends at
    // 145 and the partial at 855.
    for (int k = 0; k < 5; ++k) {
        *importes[k] = roundedTo(ImportePorcentajeDto(v.pParcial, pct[k]), configuredDecimals());
        descontado += *importes[k];
        v.pParcial = mBaseParcial - descontado;
        // This field receives the partial left after the discount; the discount's own amount is in
        // importes[k].
        textoCampo("ImpMDescuento" + std::to_string(k + 1)) = plainText(v.pParcial);
        for (Amount* neto : {&v.pNetoGravado, &v.pNetoGravado1, &v.pNetoGravado2, &v.pNetoGravado3, &v.pNetoNoGravado})
            *neto = ImporteMenosPorcDto(*neto, pct[k]);
    }
    lblTotalDescontado = plainText(descontado);
}

void FrmMvVentasTotales::descuentosPorSolapa()
{
    TotalsDialogVars& v = vars;
    v.pParcial = mBaseParcial;
    // Each tab's discount is taken from its own base, so the three do not cascade: 10% of 600 in
    // services and 5% of 400 in articles take 60 and 20 off a partial of 1000, leaving 920.
    v.pImporteDescuento1 = porciento(v.pDescuento1, mBaseServicios);
    v.pParcial -= v.pImporteDescuento1;
    v.pImporteDescuento2 = porciento(v.pDescuento2, mBaseArticulos);
    v.pParcial -= v.pImporteDescuento2;
    v.pImporteDescuento3 = porciento(v.pDescuento3, mBaseOtrosConceptos);
    v.pParcial -= v.pImporteDescuento3;
    // With differential rates the VAT is the sum of the tabs' VAT, each less its own discount: 126
    // at 10% counts as 113.40.
    if (v.pTieneTasaIVADiferencial)
        v.pImporteIVA = (v.pImporteIvaServicios - porciento(v.pDescuento1, v.pImporteIvaServicios))
            + (v.pImporteIvaInsumos - porciento(v.pDescuento2, v.pImporteIvaInsumos))
            + (v.pImporteIvaOtrosC - porciento(v.pDescuento3, v.pImporteIvaOtrosC));
}

// The taxed net and its part at each rate after the tab discounts, the global discount and the
// advance. Every reduction of the taxed net reaches the nets by rate in proportion to their share.
void FrmMvVentasTotales::netosGravados(bool ReCalcularNeto, Amount& G, Amount& G1, Amount& G2, Amount& G3, Amount& A)
{
    const TotalsDialogVars& v = vars;
    // Works on copies, so the nets in vars stay undiscounted and the next call starts from the
    // same figures.
    G = v.pNetoGravado;
    G1 = v.pNetoGravado1;
    G2 = v.pNetoGravado2;
    G3 = v.pNetoGravado3;
    // On this exit the nets go back as given and the advance in A is still whole.
    if (v.pTotalManual || !ReCalcularNeto)
        return;
    const std::pair<double, Amount> solapas[] = {{v.pDescuento1, v.pNetoGravadoServicios},
                                                 {v.pDescuento2, v.pNetoGravadoInsumos},
                                                 {v.pDescuento3, v.pNetoGravadoOtrosC}};
    // The shares are measured against the net before any tab discount, together with the
    // undiscounted parts in dados. A discount of 50 on 1000 split 600 and 400 takes 30 and 20,
    // whichever tab comes first.
    const Amount gravado = G;
    for (const auto& [pct, base] : solapas) {
        if (pct == 0 || G.isZero())
            continue;
        const Amount descuento = porciento(pct, base);
        G -= descuento;
        Amount* netos[] = {&G1, &G2, &G3};
        const Amount dados[] = {v.pNetoGravado1, v.pNetoGravado2, v.pNetoGravado3};
        for (int k = 0; k < 3; ++k)
            if (!netos[k]->isZero())
                *netos[k] -= proporcion(descuento, dados[k], gravado);
    }
    G -= porciento(v.pDescuento, G);
    for (Amount* neto : {&G1, &G2, &G3})
        if (!neto->isZero())
            *neto -= porciento(v.pDescuento, *neto);
    if (!G.isZero() && !A.isZero()) {
        // The net before the advance is kept as the divisor for scaling the parts below.
        const Amount antes = G;
        if (G >= A) {
            G -= A;
            A = Amount();
        } else {
            A -= G;
            G = Amount();
        }
        // With a net of 950, a part of 570 and an advance of 190, the net drops to 760 and the
        // part to 570 * 760 / 950 = 456. When the advance consumes the net, the parts become zero
        // too.
        for (Amount* neto : {&G1, &G2, &G3})
            *neto = proporcion(*neto, G, antes);
    }
}

} // namespace kvo
