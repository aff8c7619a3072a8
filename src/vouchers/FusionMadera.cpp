// Lumber mode: a loaded row equal to an earlier one is folded into it.
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "dbgrid/CellText.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "vouchers/CargaComprobante.h"

namespace kvo {
namespace {

namespace G = GrillaArticulos;

// Compares the cells as text, ignoring case and surrounding blanks, not as numbers: "10" and
// "10.00" keep two rows apart.
bool igualCelda(const GridModel& g, int a, int b, int c)
{
    return igualSinMayusculas(recorta(g.TextMatrix(a, c)), recorta(g.TextMatrix(b, c)));
}

} // namespace

// Folds the last row L into the first earlier row that matches it in the compared columns, and
// returns true once L is gone. Row 0 holds no voucher line, so at least three rows are needed. A
// last row whose article is "*" is left alone. When the quantities cancel out, as 5 and -5 do, the
// search goes on to later rows.
bool FusionaFilaRepetida(GridModel& g)
{
    const int L = g.Rows() - 1;
    const int n = g.Rows() - 2;
    if (n < 1 || recorta(g.TextMatrix(L, G::IdArticulo)) == "*")
        return false;
    auto monto = [&](int fila, int c) { return gFunciones->TextoAMoneda(g.TextMatrix(fila, c)); };
    // Rows of other lots, serials or source vouchers stay apart: stock posting reads them per row.
    static const int comparadas[] = {G::IdArticulo, G::IdUnidad, G::Espesor, G::Ancho, G::Importe_Ud,
                                     G::AuxNroLote, G::AuxNroSerie, G::AuxSucNroLetraOrigen};
    for (int i = 1; i <= n; ++i) {
        bool igual = true;
        for (int c : comparadas)
            igual = igual && igualCelda(g, i, L, c);
        if (!igual)
            continue;
        const Amount qi = monto(i, G::Cantidad), qL = monto(L, G::Cantidad);
        const Amount suma = qi + qL;
        // Quantities that cancel out have no average to take.
        if (suma == Amount())
            continue;
        const double di = qi.toDouble(), dL = qL.toDouble(), ds = suma.toDouble();
        // Average weighted by quantity: 2 units at 10 and 3 units at 20 give (20 + 60) / 5 = 16.
        // It uses the quantities captured above, so it does not depend on what Cantidad holds by
        // then.
        auto promedio = [&](int c) {
            return Amount::fromDouble((monto(i, c) * qi + monto(L, c) * qL).toDouble() / ds);
        };
        auto suma2 = [&](int c) { return cellText(Variant(monto(L, c) + monto(i, c))); };

        const double largo = (gFunciones->TextoADoble(g.TextMatrix(i, G::AuxCoeficiente)) * di +
                              gFunciones->TextoADoble(g.TextMatrix(L, G::AuxCoeficiente)) * dL) /
                             ds;
        g.setTextMatrix(i, G::AuxCoeficiente, cellText(Variant(largo)));
        // Reads back the average length just written to AuxCoeficiente, so this line must stay
        // after that write.
        g.setTextMatrix(i, G::LargoAnt, cellText(Variant(monto(i, G::AuxCoeficiente))));
        g.setTextMatrix(i, G::CantidadEquiv, suma2(G::CantidadEquiv));
        // One average feeds both ArtImporte and AuxPrecioSinIVA; the old contents of
        // AuxPrecioSinIVA play no part.
        const Amount w = promedio(G::ArtImporte);
        const Amount costo = promedio(G::AuxCosto), impuestos = promedio(G::Impuestos), itc = promedio(G::ITC);
        g.setTextMatrix(i, G::Cantidad, cellText(Variant(suma)));
        g.setTextMatrix(i, G::ArtImporte, cellText(Variant(w)));
        g.setTextMatrix(i, G::Total, suma2(G::Total));
        g.setTextMatrix(i, G::AuxPrecioSinIVA, cellText(Variant(w)));
        g.setTextMatrix(i, G::TotalConImpuestos, suma2(G::TotalConImpuestos));
        g.setTextMatrix(i, G::AuxRestoPorAplicar, suma2(G::AuxRestoPorAplicar));
        g.setTextMatrix(i, G::AuxCosto, cellText(Variant(costo)));
        g.setTextMatrix(i, G::Impuestos, cellText(Variant(impuestos)));
        g.setTextMatrix(i, G::ITC, cellText(Variant(itc)));
        // Dropping the row comes last because the sums and averages above still read row L.
        g.setRows(g.Rows() - 1);
        return true;
    }
    return false;
}

} // namespace kvo
