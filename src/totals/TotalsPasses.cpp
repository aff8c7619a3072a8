/*
 * Walks the three grids of a voucher (services, articles, other concepts) and adds their rows to
 * the run's accumulators, with net and VAT also split by VAT rate. Each pass goes through
 * porLinea, works out a row's amounts with ImporteIVA and ImporteIVAREC, then adds them and hands
 * the rate to AcumulaAlicuota. The passes share one set of accumulators and rate slots, which must
 * be cleared before the first of them. The surcharge depends on the buyer's condition, held only
 * while a run is going on. ImporteProporcionalPercep stands apart: it splits perceptions and
 * withholding over the voucher's lines.
 */
#include "app/Formato.h"
#include "app/Horas.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "totals/PercentAmounts.h"
#include "totals/StepErrors.h"
#include "totals/TotalsEngine.h"
#include <algorithm>
#include <stdexcept>

namespace kvo {
namespace {

// Runs `linea` on every row of a grid whose column 0 holds something: one step per row, so that a
// row that fails is counted once or not at all.
template <class F>
void porLinea(GridModel* grilla, StepErrors& paso, F&& linea)
{
    // A missing grid counts as an empty one, so a voucher can be totalled without all three.
    if (!grilla)
        return;
    // Row 0 is left out. The test of column 0 sits inside the step too, so a cell that cannot be
    // read fails only its own row.
    for (int fila = 1; fila < grilla->Rows(); ++fila)
        paso([&] {
            if (!recorta(grilla->TextMatrix(fila, 0)).empty())
                linea(*grilla, fila);
        });
}

} // namespace

// A rate of 0 means "no rate of its own" and takes the default, so an exempt line must be kept
// away from here by the caller. With a default of 21, 200 gives 42 at rate 0 and 21 at rate 10.5.
// The result is left unrounded because callers still multiply it by hours or quantity.
double TotalsEngine::ImporteIVA(Amount Importe, double TasaIVA) const
{
    return Importe.toDouble() * (TasaIVA != 0 ? TasaIVA : m_.gAlicIVA) / 100;
}

// Without a condition in force there is no surcharge, so a call outside a run gets false. The
// comparison is exact: a code with a blank around it does not match.
bool TotalsEngine::paysSurcharge() const
{
    return runCondition_ && (*runCondition_ == "2" || *runCondition_ == "6");
}

// A zero or negative rate falls back to the default surcharge rate. Callers with a line rate pass
// half of it: for 21 they pass 10.5, and 1000 gives 105.
Amount TotalsEngine::ImporteIVAREC(Amount Importe, Amount AlicuotaIREC) const
{
    if (!paysSurcharge())
        return {};
    if (AlicuotaIREC > Amount())
        return (Importe * AlicuotaIREC) / Amount::fromInt(100);
    return amountOf(Importe.toDouble() * m_.gAlicIvaRec / 100);
}

// Every row of the services grid: its net is the hourly value by the hours; its VAT, for a
// positive hourly value, follows the net at the line's rate (0 hours: none).
void TotalsEngine::RecorreTareas(GridModel* grilla, bool ExIvaServicios, StepErrors& paso)
{
    using namespace GrillaTareas;
    const ClsFunciones& fn = *gFunciones;
    porLinea(grilla, paso, [&](GridModel& g, int fila) {
        const double propia = fn.TextoADoble(g.TextMatrix(fila, AuxTasaIVA));
        const double r = propia != 0 ? propia : m_.gAlicIVA;
        const Amount v = fn.TextoAMoneda(g.TextMatrix(fila, ImporteSinIVA));
        // Hours are turned into minutes so that parts of an hour count: 1000 an hour for 90
        // minutes is a net of 1500.
        const double minutos = HoraAMinutos(g.TextMatrix(fila, HorasEstimadas), "HHHH", "MM", true);
        const Amount neto = amountOf(v.toDouble() * minutos / 60);
        // Either the row's own mark or the flag for the whole grid makes the line exempt.
        const bool exento = recorta(g.TextMatrix(fila, AuxEsExento)) == "1" || ExIvaServicios;
        Amount iva, recargo;
        // A negative hourly value still lowers the net below, but carries no VAT or surcharge.
        if (!exento && v > Amount()) {
            // The VAT of one hour is scaled by the minutes before it is rounded: 1000 at 21 is 210
            // an hour, and 90 minutes give 315.
            iva = amountOf(ImporteIVA(v, r) / 60 * minutos);
            if (paysSurcharge())
                recargo = amountOf(ImporteIVAREC(v, amountOf(r / 2)).toDouble() / 60 * minutos);
        }

        // The additions start only after the cells are read and the amounts worked out, so a row
        // that fails on a bad cell leaves no partial sums. Keep new reads above this point.
        a_.TotParcial += neto;
        a_.TotServiciosSinIVA += neto;
        if (exento) {
            a_.TotNetoNoGravado += neto;
            a_.TotNetoNOGravadoServicios += neto;
        } else {
            a_.TotNetoGravado += neto;
            a_.TotNetoGravadoServicios += neto;
            a_.TotIVA += iva;
            a_.TotIvaServicios += iva;
            a_.TotIVARec += recargo;
            AcumulaAlicuota(static_cast<float>(r), iva, neto);
        }
        // Set by a rate of the row's own, even on an exempt row or when it equals the default.
        if (propia != 0)
            a_.TieneTasaIVADiferencial = true;
    });
}

// Every row of the articles grid: quantities by measuring unit, the net after the line discount,
// its VAT (from the price with VAT when the line has one), surcharge and taxes.
void TotalsEngine::RecorreArticulos(GridModel* grilla, bool ExIvaArticulos, StepErrors& paso)
{
    using namespace GrillaArticulos;
    // Cleared before the walk, so a missing grid leaves zeros and not the quantities of an earlier
    // voucher.
    m_.mTotalBL = Amount();
    m_.mTotalM3 = Amount();
    m_.mTotalKG = Amount();
    const ClsFunciones& fn = *gFunciones;
    porLinea(grilla, paso, [&](GridModel& g, int fila) {
        auto celda = [&](int c) -> const std::string& { return g.TextMatrix(fila, c); };
        // The mark is read as a number here, so any nonzero value makes the line exempt; the
        // services pass accepts only the text "1".
        const bool exento = fn.TextoADoble(std::string(recorta(celda(AuxEsExento)))) != 0 || ExIvaArticulos;
        const Amount cantidad = fn.TextoAMoneda(celda(Cantidad));
        Amount m3, bl, kg;
        if (!gUnidadM3.empty())
            m3 = fn.TextoAMoneda(std::string(recorta(celda(AuxCantidadM3))));
        // The plain quantity stands in unless the row holds a nonzero one in this unit: quantity 3
        // with 36 in the column counts 36, with 0 it counts 3.
        bl = cantidad;
        if (!gUnidadBL.empty()) {
            const Amount b = fn.TextoAMoneda(std::string(recorta(celda(AuxCantidadBL))));
            if (!b.isZero())
                bl = b;
        }
        if (!gUnidadKG.empty())
            kg = fn.TextoAMoneda(std::string(recorta(celda(AuxCantidadKG))));

        const Amount p = ImporteMenosPorcDto(fn.TextoAMoneda(celda(AuxPrecioSinIVA)),
                                             fn.TextoADoble(celda(PorcDtoArticulo)));
        const double q = cantidad.toDouble();
        const Amount t = fn.TextoAMoneda(celda(Impuestos));
        const double s = fn.TextoADoble(celda(AuxTasaIVA));
        Amount iva, recargo;
        if (!exento) {
            const Amount conIva = fn.TextoAMoneda(celda(AuxPrecioConIVA));
            // With a price including VAT, the VAT is the difference from the net price: 121
            // against 100, for 2 units, gives 42. Otherwise it is worked out from the rate, where
            // 0 selects the default.
            iva = conIva.isZero() ? amountOf(ImporteIVA(p, s) * q) : amountOf((conIva - p).toDouble() * q);
            // A line without a rate passes 0, which makes ImporteIVAREC use the default surcharge
            // rate.
            if (paysSurcharge())
                recargo = amountOf(ImporteIVAREC(p, amountOf(s / 2)).toDouble() * q);
        }
        const Amount neto = amountOf(p.toDouble() * q);
        const Amount itcUnidad = fn.TextoAMoneda(celda(ITC));
        // Both taxes are amounts per unit, charged on exempt lines as well, and kept out of the
        // net.
        const Amount interno = t.isZero() ? Amount() : amountOf(t.toDouble() * q);
        const Amount itc = itcUnidad.isZero() ? Amount() : amountOf(itcUnidad.toDouble() * q);

        m_.mTotalM3 += m3;
        m_.mTotalBL += bl;
        m_.mTotalKG += kg;
        a_.TotIVA += iva;
        a_.TotIvaInsumos += iva;
        a_.TotIVARec += recargo;
        a_.TotParcial += neto;
        a_.TotImpuestoInterno += interno;
        a_.TotImpuestoITC += itc;
        a_.TotRepuestosSinIVA += neto;
        if (exento) {
            a_.TotNetoNoGravado += neto;
            a_.TotNetoNOGravadoInsumos += neto;
        } else {
            a_.TotNetoGravado += neto;
            a_.TotNetoGravadoInsumos += neto;
        }
        if (s != 0 && !iva.isZero())
            a_.TieneTasaIVADiferencial = true;
        // Every taxed line, returns included, lands in the slot of the rate of its VAT.
        if (!exento && (!iva.isZero() || !neto.isZero()))
            AcumulaAlicuota(static_cast<float>(s != 0 ? s : m_.gAlicIVA), iva, neto);
    });
}

// Every row of the other-concepts grid, whose VAT is always at the default rate.
void TotalsEngine::RecorreOtrosConceptos(GridModel* grilla, bool ExIvaOtros, StepErrors& paso)
{
    using namespace GrillaOtrosConceptos;
    const ClsFunciones& fn = *gFunciones;
    porLinea(grilla, paso, [&](GridModel& g, int fila) {
        const Amount a = fn.TextoAMoneda(g.TextMatrix(fila, OCImporteSinIva));
        const double propia = fn.TextoADoble(g.TextMatrix(fila, OCTasaIVA));
        Amount iva, recargo;
        if (!ExIvaOtros) {
            // Zero selects the default rate in both calls. The rate in the grid's own column only
            // decides the flag at the end of the row.
            iva = amountOf(ImporteIVA(a, 0));
            recargo = ImporteIVAREC(a, Amount());
        }

        a_.TotOtrosSinIVA += a;
        a_.TotParcial += a;
        if (ExIvaOtros) {
            a_.TotNetoNoGravado += a;
            a_.TotNetoNOGravadoOtrosC += a;
        } else {
            a_.TotNetoGravado += a;
            a_.TotIVA += iva;
            a_.TotIVARec += recargo;
            a_.TotIvaOtrosC += iva;
            a_.TotNetoGravadoOtrosC += a;
            AcumulaAlicuota(static_cast<float>(m_.gAlicIVA), iva, a);
        }
        if (propia != 0 && !iva.isZero())
            a_.TieneTasaIVADiferencial = true;
    });
}

// Slots are filled in order of first appearance. Rates 21, 10.5, 21, 27 and 5 leave 21, 10.5 and
// 27 in the slots and 5 in extraRates.
void TotalsEngine::AcumulaAlicuota(float AlicLinea, Amount IvaLinea, Amount NetoLinea)
{
    // A rate of 0 does not claim a slot, since 0 is what marks a slot as free.
    if (AlicLinea != 0) {
        if (a_.AlicIVA1 == 0)
            a_.AlicIVA1 = AlicLinea;
        else if (a_.AlicIVA2 == 0) {
            if (AlicLinea != a_.AlicIVA1)
                a_.AlicIVA2 = AlicLinea;
        } else if (a_.AlicIVA3 == 0) {
            if (AlicLinea != a_.AlicIVA1 && AlicLinea != a_.AlicIVA2)
                a_.AlicIVA3 = AlicLinea;
        }
    }
    // A new rate has its slot by now if one was free, so the last branch is reached only with all
    // three taken. Its amounts enter no slot, though the caller has added them to the general
    // totals.
    if (AlicLinea == a_.AlicIVA1) {
        a_.ImporteIVA1 += IvaLinea;
        a_.NetoGravado1 += NetoLinea;
    } else if (AlicLinea == a_.AlicIVA2) {
        a_.ImporteIVA2 += IvaLinea;
        a_.NetoGravado2 += NetoLinea;
    } else if (AlicLinea == a_.AlicIVA3) {
        a_.ImporteIVA3 += IvaLinea;
        a_.NetoGravado3 += NetoLinea;
    } else if (std::find(a_.extraRates.begin(), a_.extraRates.end(), AlicLinea) == a_.extraRates.end()) {
        a_.extraRates.push_back(AlicLinea);
    }
}

// The share is equal for each counted line, whatever its amount: 300 over 6 lines gives 50.
Amount TotalsEngine::ImporteProporcionalPercep(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2,
                                               GridModel* MSFlexGrid3) const
{
    const Amount suma = m_.mPercepcionIVA + m_.mPercepcionIBrutos + m_.mRetencionGanancias;
    if (suma.isZero())
        return {};
    // Checked after the sum, so missing grids are accepted when there is nothing to share.
    if (!MSFlexGrid1 || !MSFlexGrid2 || !MSFlexGrid3)
        throw std::invalid_argument("ImporteProporcionalPercep necesita las tres grillas del comprobante");
    const ClsFunciones& fn = *gFunciones;
    float lineas = 0;
    auto cuenta = [&](const GridModel& g, int columna) {
        // Only lines with a positive total count, so returns and blank rows take no share.
        for (int fila = 1; fila < g.Rows(); ++fila)
            if (fn.TextoAMoneda(g.TextMatrix(fila, columna)) > Amount())
                ++lineas;
    };
    cuenta(*MSFlexGrid1, GrillaTareas::Total);
    cuenta(*MSFlexGrid2, GrillaArticulos::Total);
    cuenta(*MSFlexGrid3, GrillaOtrosConceptos::OCImporte);
    // Nothing to share the sum among.
    if (lineas == 0)
        return {};
    return amountOf(suma.toDouble() / lineas);
}

} // namespace kvo
