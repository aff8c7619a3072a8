#pragma once
#include "platform/Amount.h"
#include "totals/TotalsDialog.h"
#include <memory>
#include <string>

namespace kvo {

// The members of the totals class clsTotales that the totals engine reads and writes: its settings,
// what the voucher window sets before a run and what the run leaves for it to read.
struct TotalsMembers {
    // Settings read when the class is created.
    double gAlicIVA = 0;                         // default VAT rate (PIVA)
    double gAlicIvaRec = 0;                      // default VAT surcharge rate (PIVARec)
    bool mPreciosFinales = false;                // prices are final, taxes included
    bool mUsaMultiplesDescuentosCompras = false; // cascading purchase discounts

    // Set by the caller.
    Amount mTotalCobrarComanda;                  // amount to collect
    double mDescuento = 0;                       // discount percents (also read back)
    double mDescuento1 = 0;
    double mDescuento2 = 0;
    double mDescuento3 = 0;
    Amount mImporteFCAnticipo;                   // advance included in the invoice (also read back)
    bool mNoMostrarMediosDePago = false;
    bool mEsProveedores = false;                 // purchase voucher
    bool mEsFacturaContado = false;              // cash invoice
    bool mOcultarTotales = false;                // the dialog opens without its totals tab
    double MPorcMDescuento1 = 0;                 // cascading purchase discounts (also read back)
    double MPorcMDescuento2 = 0;
    double MPorcMDescuento3 = 0;
    double MPorcMDescuento4 = 0;
    double MPorcMDescuento5 = 0;
    Amount mRetencionGanancias;                  // income-tax retention shared out per line

    // Written by the run (the amounts of an accepted dialog, or the totals of a totals-only run).
    Amount mImporteDescuento;
    Amount mImporteDescuento1;
    Amount mImporteDescuento2;
    Amount mImporteDescuento3;
    Amount mSubtotal;
    std::string mAlicIVA;
    std::string mAlicIVARec;
    std::string mAlicIVA2;
    std::string mAlicIVA3;
    Amount mImporteIVA;
    Amount mImporteIVARec;
    Amount mImporteIVA2;
    Amount mImporteIVA3;
    Amount mPercepcionIVA;
    Amount mPercepcionIBrutos;
    Amount mImpuestoInterno;
    Amount mImpuestoITC;
    Amount mNetoGravado;
    Amount mNetoNoGravado;
    Amount mTotal;
    Amount mServiciosSinIVA;
    Amount mRepuestosSinIVA;
    Amount mOtrosSinIVA;
    Amount mTotalM3;                             // article quantities in the M3, BL and KG units
    Amount mTotalBL;
    Amount mTotalKG;
    bool Aceptar = false;                        // the dialog was accepted
    std::shared_ptr<TotalsDialog> FrmMvVTotales; // the dialog; kept while it holds payments
    Amount mTotalDebitos;
    Amount mTotalCobrado;
    Amount mTotalCreditos;
    Amount mTotalDescuentos;
    Amount mTotalRetGan;
    Amount mTotalRetIB;
    Amount mTotalRetIVA;
    Amount mTotalAnticipo;
    bool mTienePagos = false;                    // payments were entered: the dialog is kept
    bool mImprimirRecibo = false;
    Amount mPorcentajeRetGan;
    Amount mPorcentajeRetIB;                     // percent of the perception applied
    Amount mPorcentajeRetIVA;
    Amount MImpMDescuento1;
    Amount MImpMDescuento2;
    Amount MImpMDescuento3;
    Amount MImpMDescuento4;
    Amount MImpMDescuento5;
    std::string MpNombreEfectivo;
    std::string MpNombreTarjeta;
};

} // namespace kvo
