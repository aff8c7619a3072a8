/*
 * Holds the design of the totals footer as one constant table, read by field number. A row's place
 * in the table equals its first value, so element 12 is TOTAL, and keeping the two in step is what
 * makes lookup by index work. Index order is not screen order: row 9 lies above row 7, and TOTAL
 * lies lowest. Positions count from the field's own frame, so rows 22 and 29 can share a top of
 * 240.
 */
#include "totals/CamposTotales.h"

namespace kvo {

// The reference stays valid until the program ends.
const std::array<CampoTotales, kCamposTotales>& camposTotales()
{
    // A new row needs kCamposTotales raised with it: too many rows do not compile, while too few
    // leave zeroed entries with a null dataField at the end. In the cascading discounts, step n
    // has its locked amount at index 16 + n and its editable percentage at 21 + n, both at the
    // same top: for n = 2, rows 18 and 23 at 555. A label's left edge also counts from the frame:
    // row 17's starts at 1560, 720 twips before its field at 2280.
    static const std::array<CampoTotales, kCamposTotales> campos{{
        {0, "Parcial", 4200, 1275, 1335, 285, true, false, false, "Parcial", 240},
        {1, "PorcentDescuento", 1560, 1600, 855, 285, false, false, false, "Descuento %", 240},
        {2, "ImpDescuento", 2625, 1600, 1335, 285, false, false, false, "", 0},
        {3, "AlicIva", 3120, 2475, 855, 285, false, false, false, "Alicuota IVA %", 240},
        {4, "ImporteIVA", 4200, 2475, 1335, 285, true, false, false, "", 0},
        {5, "AlicIVARec", 3120, 2760, 855, 285, false, false, false, "Alicuota IVA Recargo (R.No Insc.)  % ", 240},
        {6, "ImpIVARec", 4200, 2760, 1335, 285, true, false, false, "", 0},
        {7, "PercepIVA", 4200, 3960, 1335, 285, true, false, false, "Percepción IVA", 240},
        {8, "PercepIb", 4200, 4260, 1335, 285, true, false, false, "Percepción Ingresos Brutos", 240},
        {9, "ImpuestoInt", 4200, 3670, 1335, 285, true, false, false, "Impuestos Internos", 240},
        {10, "NetoGravado", 4200, 1875, 1335, 285, true, false, false, "Neto Gravado", 240},
        {11, "NetoNoGravado", 4200, 2150, 1335, 285, true, false, false, "Neto No Gravado", 240},
        {12, "TOTAL", 4080, 4560, 1455, 285, true, true, false, "TOTAL", 240},
        {13, "SubTOTAL", 4200, 1575, 1335, 285, true, false, false, "", 0},
        {14, "SubServicios", 4200, 225, 1335, 315, true, true, false, "Servicios", 240},
        {15, "SubArticulos", 4200, 540, 1335, 315, true, true, false, "Artículos", 240},
        {16, "SubOtrosConceptos", 4200, 825, 1335, 315, true, true, false, "Otros Conceptos", 240},
        {17, "ImpMDescuento1", 2280, 240, 1100, 285, true, false, true, "Subtotal", 1560},
        {18, "ImpMDescuento2", 2265, 555, 1100, 285, true, false, true, "Subtotal", 1560},
        {19, "ImpMDescuento3", 2265, 870, 1100, 285, true, false, true, "Subtotal", 1560},
        {20, "ImpMDescuento4", 2265, 1185, 1100, 285, true, false, true, "Subtotal", 1560},
        {21, "ImpMDescuento5", 2265, 1485, 1100, 285, true, false, true, "Subtotal", 1560},
        {22, "PorcMDescuento1", 840, 240, 615, 285, false, false, true, "% Dto 1", 165},
        {23, "PorcMDescuento2", 840, 555, 615, 285, false, false, true, "% Dto 2", 165},
        {24, "PorcMDescuento3", 840, 870, 615, 285, false, false, true, "% Dto 3", 165},
        {25, "PorcMDescuento4", 840, 1185, 615, 285, false, false, true, "% Dto 4", 165},
        {26, "PorcMDescuento5", 840, 1485, 615, 285, false, false, true, "% Dto 5", 165},
        {27, "AlicIVA2", 3120, 3060, 855, 285, false, false, false, "Alicuota IVA Adicional%", 240},
        {28, "ImpIVA2", 4200, 3060, 1335, 285, true, false, false, "", 0},
        {29, "PorcentDescuento1", 2250, 240, 615, 285, false, false, false, "% Dto", 1680},
        {30, "PorcentDescuento2", 2250, 525, 615, 285, false, false, false, "% Dto", 1680},
        {31, "PorcentDescuento3", 2250, 840, 615, 285, false, false, false, "% Dto", 1680},
        {32, "ImpDescuento1", 3000, 240, 975, 285, true, false, false, "", 0},
        {33, "ImpDescuento2", 3000, 540, 975, 285, true, false, false, "", 0},
        {34, "ImpDescuento3", 3000, 825, 975, 285, true, false, false, "", 0},
        {35, "AlicIVA3", 3120, 3345, 855, 285, false, false, false, "Alicuota IVA Adicional%", 240},
        {36, "ImpIVA3", 4200, 3345, 1335, 285, true, false, false, "", 0},
        {37, "ITC", 2760, 3670, 1335, 285, true, false, false, "", 0},
    }};
    return campos;
}

} // namespace kvo
