// The totals grid below the articles: one column per business unit.
#include "offers/InsertWindow.h"
#include <cmath>

namespace kvo {

void InsertWindow::InicializaGridTotales()
{
    GridModel& g = GridTotales;
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(mCantidadUNegocios + 1);
    g.setRows(3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setTextMatrix(1, 0, "TOTALES");
    g.setTextMatrix(2, 0, "RENTABILIDAD");
    g.setColWidth(0, 1300);
    const std::vector<sentencias::UnidadNegocio> unidades = unidadesNegocio();
    for (size_t i = 0; i < unidades.size() && static_cast<int>(i) < mCantidadUNegocios; ++i) {
        const int p = static_cast<int>(i) + 1;
        const std::string titulo = unidades[i].codigo + " - " + unidades[i].descripcion;
        g.setTextMatrix(0, p, titulo);
        g.setColWidth(p, static_cast<int>(std::lround(anchoTextoTwips(titulo + "  "))));
        g.setTextMatrix(1, p, "0");
        g.setTextMatrix(2, p, "0");
    }
}

} // namespace kvo
