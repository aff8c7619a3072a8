// The quantities of an article row in the units the voucher totals add up.
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "dbgrid/CellText.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "stock/ModStock.h"

namespace kvo {

void CalculaCantidadesEquivalentesFila(GridModel& Grilla)
{
    using namespace GrillaArticulos;
    const int fila = Grilla.Row();
    const struct {
        int columna;
        const std::string& unidad;
    } destinos[] = {{AuxCantidadBL, gUnidadBL}, {AuxCantidadM3, gUnidadM3}, {AuxCantidadKG, gUnidadKG}};
    for (const auto& d : destinos) {
        if (igualSinMayusculas(Grilla.TextMatrix(fila, IdUnidadEquiv), d.unidad)) {
            Grilla.setTextMatrix(fila, d.columna, Grilla.TextMatrix(fila, CantidadEquiv));
            continue;
        }
        std::string unidad(recorta(Grilla.TextMatrix(fila, IdUnidad)));
        // The quantity as the grid shows it, taken at four decimals.
        const double cantidad = gFunciones->TextoAMoneda(Grilla.TextMatrix(fila, Cantidad)).toDouble();
        const double equivalente = ConvierteCantidadAUnidad(Grilla.TextMatrix(fila, IdArticulo), unidad, cantidad, d.unidad);
        Grilla.setTextMatrix(fila, d.columna, cellText(Variant(equivalente)));
    }
}

} // namespace kvo
