#pragma once
#include "platform/Amount.h"
#include <string>

namespace kvo {

// The public variables of the totals dialog FrmMvVentasTotales, in their declaration order: what
// the totals run sets before the dialog is used and reads back after it. Setting them never
// loads the window. Amounts have four decimals; percents are doubles; rates are texts.
struct TotalsDialogVars {
    bool pNoHabilitarMediosDePago = false;   // hide the means-of-payment tab
    bool pEsProveedores = false;             // purchase voucher
    bool pEsFacturaContado = false;          // cash invoice
    Amount pParcial;                         // sum of the lines before discounts
    Amount pTotalCobrarComanda;              // amount to collect
    std::string TcCtrol;                     // the caller's voucher type
    double pDescuento = 0;                   // global discount percent
    double pDescuento1 = 0;                  // discount percent of the services tab
    double pDescuento2 = 0;                  //   of the articles tab
    double pDescuento3 = 0;                  //   of the other-concepts tab
    Amount pImporteFCAnticipo;               // advance included in the invoice
    Amount pImporteDescuento;                // global discount amount
    Amount pImporteDescuento1;
    Amount pImporteDescuento2;
    Amount pImporteDescuento3;
    Amount pSubtotal;                        // subtotal after discounts
    std::string pAlicIVA;                    // main VAT rate: the first rate met in the grids
    std::string pAlicIVARec;                 // VAT surcharge rate
    std::string pAlicIVA1;                   // not used
    std::string pAlicIVA2;                   // second and third VAT rates
    std::string pAlicIVA3;
    Amount pImporteIVA;                      // VAT at the main rate
    Amount pImporteIVARec;                   // VAT surcharge
    Amount pImporteIVA2;
    Amount pImporteIVA3;
    Amount pPercepcionIVA;
    Amount pPercepcionIBrutos;
    Amount pImpuestoInterno;
    Amount pimpuestoITC;                     // fuel transfer tax
    Amount pNetoGravado;
    Amount pNetoGravado1;                    // taxed net at the main, second and third rate
    Amount pNetoGravado2;
    Amount pNetoGravado3;
    Amount pNetoNoGravado;
    Amount pTotal;
    std::string pCondicionIVA;               // buyer's VAT condition; "2" and "6" pay the surcharge
    bool pAcepto = false;                    // the dialog was accepted
    Amount pServiciosSinIVA;                 // totals without VAT of the three grids
    Amount pRepuestosSinIVA;
    Amount pOtrosSinIVA;
    bool pCargoMediosDePago = false;         // a means-of-payment row is filled
    bool pImprimirRecibo = false;            // print a receipt
    double PorcMDescuento1 = 0;              // cascading purchase discount percents
    double PorcMDescuento2 = 0;
    double PorcMDescuento3 = 0;
    double PorcMDescuento4 = 0;
    double PorcMDescuento5 = 0;
    Amount ImpMDescuento1;                   // and their amounts
    Amount ImpMDescuento2;
    Amount ImpMDescuento3;
    Amount ImpMDescuento4;
    Amount ImpMDescuento5;
    Amount mTotalDebitos;                    // written by nobody: the run reads the boxes
    Amount mTotalCobrado;
    Amount mTotalCreditos;
    Amount mTotalAnticipo;
    Amount mTotalDescuentos;                 // cleared by the accept
    Amount mTotalRetGan;                     // retentions of the payment rows "RG", "RB", "RI"
    Amount mTotalRetIB;
    Amount mTotalRetIVA;
    Amount pImporteIvaServicios;             // VAT and nets of each grid
    Amount pImporteIvaInsumos;
    Amount pImporteIvaOtrosC;
    Amount pNetoGravadoServicios;
    Amount pNetoGravadoInsumos;
    Amount pNetoGravadoOtrosC;
    Amount pNetoNOGravadoServicios;
    Amount pNetoNOGravadoInsumos;
    Amount pNetoNOGravadoOtrosC;
    std::string pFechaCpte;                  // voucher date for a due-date message; set by nobody
    bool pTotalManual = false;               // the user types the total, the net is derived
    bool pTieneTasaIVADiferencial = false;   // a line carries a VAT rate of its own
    bool YaPaso = false;                     // the amount to collect was already seeded
    std::string MpNombreEfectivo;            // names of the cash and card means of payment
    std::string MpNombreTarjeta;
};

} // namespace kvo
