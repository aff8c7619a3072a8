#pragma once
#include "offers/clsTotales.h"
#include "totals/TotalsEngine.h"

namespace kvo {

// Runs the totals engine on the members of a totals class: the class's members and settings go to
// the engine, and what the engine wrote comes back, even when the operation fails half way. The
// class's own operations go through it; a window that wants to see the run (its accumulators)
// does too.
struct clsTotalesMotor {
    template <class Accion>
    static auto corre(clsTotales& c, Accion accion)
    {
        TotalsMembers m;
        pares(c, m, [](auto& clase, auto& motor) { motor = clase; });
        struct Devuelve {
            clsTotales& c;
            TotalsMembers& m;
            ~Devuelve() { pares(c, m, [](auto& clase, const auto& motor) { clase = motor; }); }
        } devuelve{c, m};
        TotalsEngine motor(m);
        return accion(motor);
    }

private:
    // Every member the engine reads or writes, with its place among the engine's members.
    template <class F>
    static void pares(clsTotales& c, TotalsMembers& m, F f)
    {
        f(c.gAlicIVA, m.gAlicIVA);
        f(c.gAlicIvaRec, m.gAlicIvaRec);
        f(c.mPreciosFinales, m.mPreciosFinales);
        f(c.mUsaMultiplesDescuentosCompras, m.mUsaMultiplesDescuentosCompras);
        f(c.mTotalCobrarComanda, m.mTotalCobrarComanda);
        f(c.mDescuento, m.mDescuento);
        f(c.mDescuento1, m.mDescuento1);
        f(c.mDescuento2, m.mDescuento2);
        f(c.mDescuento3, m.mDescuento3);
        f(c.mImporteFCAnticipo, m.mImporteFCAnticipo);
        f(c.mNoMostrarMediosDePago, m.mNoMostrarMediosDePago);
        f(c.mEsProveedores, m.mEsProveedores);
        f(c.mEsFacturaContado, m.mEsFacturaContado);
        f(c.mOcultarTotales, m.mOcultarTotales);
        f(c.MPorcMDescuento1, m.MPorcMDescuento1);
        f(c.MPorcMDescuento2, m.MPorcMDescuento2);
        f(c.MPorcMDescuento3, m.MPorcMDescuento3);
        f(c.MPorcMDescuento4, m.MPorcMDescuento4);
        f(c.MPorcMDescuento5, m.MPorcMDescuento5);
        f(c.mRetencionGanancias, m.mRetencionGanancias);
        f(c.mImporteDescuento, m.mImporteDescuento);
        f(c.mImporteDescuento1, m.mImporteDescuento1);
        f(c.mImporteDescuento2, m.mImporteDescuento2);
        f(c.mImporteDescuento3, m.mImporteDescuento3);
        f(c.mSubtotal, m.mSubtotal);
        f(c.mAlicIVA, m.mAlicIVA);
        f(c.mAlicIVARec, m.mAlicIVARec);
        f(c.mAlicIVA2, m.mAlicIVA2);
        f(c.mAlicIVA3, m.mAlicIVA3);
        f(c.mImporteIVA, m.mImporteIVA);
        f(c.mImporteIVARec, m.mImporteIVARec);
        f(c.mImporteIVA2, m.mImporteIVA2);
        f(c.mImporteIVA3, m.mImporteIVA3);
        f(c.mPercepcionIVA, m.mPercepcionIVA);
        f(c.mPercepcionIBrutos, m.mPercepcionIBrutos);
        f(c.mImpuestoInterno, m.mImpuestoInterno);
        f(c.mImpuestoITC, m.mImpuestoITC);
        f(c.mNetoGravado, m.mNetoGravado);
        f(c.mNetoNoGravado, m.mNetoNoGravado);
        f(c.mTotal, m.mTotal);
        f(c.mServiciosSinIVA, m.mServiciosSinIVA);
        f(c.mRepuestosSinIVA, m.mRepuestosSinIVA);
        f(c.mOtrosSinIVA, m.mOtrosSinIVA);
        f(c.mTotalM3, m.mTotalM3);
        f(c.mTotalBL, m.mTotalBL);
        f(c.mTotalKG, m.mTotalKG);
        f(c.Aceptar, m.Aceptar);
        f(c.FrmMvVTotales, m.FrmMvVTotales);
        f(c.mTotalDebitos, m.mTotalDebitos);
        f(c.mTotalCobrado, m.mTotalCobrado);
        f(c.mTotalCreditos, m.mTotalCreditos);
        f(c.mTotalDescuentos, m.mTotalDescuentos);
        f(c.mTotalRetGan, m.mTotalRetGan);
        f(c.mTotalRetIB, m.mTotalRetIB);
        f(c.mTotalRetIVA, m.mTotalRetIVA);
        f(c.mTotalAnticipo, m.mTotalAnticipo);
        f(c.mTienePagos, m.mTienePagos);
        f(c.mImprimirRecibo, m.mImprimirRecibo);
        f(c.mPorcentajeRetGan, m.mPorcentajeRetGan);
        f(c.mPorcentajeRetIB, m.mPorcentajeRetIB);
        f(c.mPorcentajeRetIVA, m.mPorcentajeRetIVA);
        f(c.MImpMDescuento1, m.MImpMDescuento1);
        f(c.MImpMDescuento2, m.MImpMDescuento2);
        f(c.MImpMDescuento3, m.MImpMDescuento3);
        f(c.MImpMDescuento4, m.MImpMDescuento4);
        f(c.MImpMDescuento5, m.MImpMDescuento5);
        f(c.MpNombreEfectivo, m.MpNombreEfectivo);
        f(c.MpNombreTarjeta, m.MpNombreTarjeta);
    }
};

} // namespace kvo
