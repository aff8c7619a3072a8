// The totals grid below the articles: one column per business unit.
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "offers/InsertWindow.h"
#include "offers/TotalesPorUnidad.h"
#include <algorithm>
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
    const std::vector<sentencias::UnidadNegocio>& unidades = unidadesGrilla_;
    for (size_t i = 0; i < unidades.size() && static_cast<int>(i) < mCantidadUNegocios; ++i) {
        const int p = static_cast<int>(i) + 1;
        const std::string titulo = unidades[i].codigo + " - " + unidades[i].descripcion;
        g.setTextMatrix(0, p, titulo);
        g.setColWidth(p, static_cast<int>(std::lround(anchoTextoTwips(titulo + "  "))));
    }
    // Zero, written as every total is.
    EscribeTotales(g, std::vector<TotalUnidad>(static_cast<size_t>(std::max<int>(mCantidadUNegocios, 0))));
}

// Totalled from the stored lines, so that every page counts and a number read back is the amount
// stored, whatever the regional settings.
void InsertWindow::Actualizartotales()
{
    std::vector<TotalUnidad> totales;
    std::vector<int> cantidades;
    for (const sentencias::UnidadNegocio& u : unidadesGrilla_)
        cantidades.push_back(u.cantidad);
    runSteps({[&] { totales = TotalesPorUnidad(caja("IDINSERT").Text, cantidades); },
              [&] { EscribeTotales(GridTotales, totales); }},
             [&](const ErrorInfo& e) {
                 return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, "Actualizartotales"));
             });
}

} // namespace kvo
