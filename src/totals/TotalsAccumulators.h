#pragma once
#include "platform/Amount.h"
#include <vector>

namespace kvo {

// What one totals run gathers from the voucher's grids: nets, VAT, surcharge, taxes, the spread of
// the taxed net and VAT over up to three VAT rates, and the perceptions. All zero at its start.
struct TotalsAccumulators {
    Amount TotNetoGravado;              // taxed net of all grids
    Amount TotNetoNoGravado;            // untaxed (exempt) net
    Amount TotIVA;                      // VAT at every rate
    Amount TotIVARec;                   // VAT surcharge
    Amount TotImpuestoInterno;
    Amount TotImpuestoITC;              // fuel transfer tax
    Amount TotParcial;                  // every line net, exempt or not
    Amount TotServiciosSinIVA;          // line nets of each grid
    Amount TotRepuestosSinIVA;
    Amount TotOtrosSinIVA;
    Amount TotIvaServicios;             // VAT of each grid
    Amount TotIvaInsumos;
    Amount TotIvaOtrosC;
    Amount TotNetoGravadoServicios;     // taxed net of each grid
    Amount TotNetoGravadoInsumos;
    Amount TotNetoGravadoOtrosC;
    Amount TotNetoNOGravadoServicios;   // untaxed net of each grid
    Amount TotNetoNOGravadoInsumos;
    Amount TotNetoNOGravadoOtrosC;
    float AlicIVA1 = 0;                 // the first three distinct VAT rates met (the slots)
    float AlicIVA2 = 0;
    float AlicIVA3 = 0;
    Amount ImporteIVA1;                 // VAT and taxed net of the lines at each slot's rate
    Amount ImporteIVA2;
    Amount ImporteIVA3;
    Amount NetoGravado1;
    Amount NetoGravado2;
    Amount NetoGravado3;
    Amount TotPercepcionIVA;
    Amount TotPercepcionIBrutos;
    bool TieneTasaIVADiferencial = false;   // some line carries a VAT rate of its own
    std::vector<float> extraRates;          // rates met after the three slots were taken
};

} // namespace kvo
