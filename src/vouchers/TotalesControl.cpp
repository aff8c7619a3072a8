/*
 * Sums three detail grids into a summary grid and writes the details of a current row to the
 * status bar. TotalizadorControl works tab by tab: each visible tab fills the last row of the
 * summary, and closing that row adds the next. The totals by group pass through the global
 * gTotalesPorGrupo, which the item step fills and the breakdown step reads, so those two must keep
 * their order. The painting helpers work by moving the grid's current cell and restore only one of
 * its two coordinates.
 */
#include "vouchers/TotalesControl.h"
#include "app/Arreglos.h"
#include "app/Formato.h"
#include "app/Horas.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "dbgrid/GridModel.h"
#include "totals/StatusPanels.h"
#include "platform/Caracter255.h"
#include "platform/NumberText.h"
#include "platform/Pestanas.h"
#include "vouchers/ChequeosGrilla.h"
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kvo {
namespace {

std::string recortado(const GridModel& g, int fila, int col)
{
    return std::string(recorta(g.TextMatrix(fila, col)));
}

// Panel `index`, counted from 1; outside the bar, std::out_of_range.
std::string& panel(StatusPanels& barra, int index)
{
    if (index < 1)
        throw std::out_of_range("panel index");
    return barra.Panels.at(static_cast<size_t>(index - 1)).Text;
}

// Group totals are kept as text between rows, and storedNumber reads them back.
std::string numero(double valor)
{
    return Variant(valor).toText();
}

// Writes the next summary row (the last row of the grid) and leaves a new empty row after it.
class Renglones {
public:
    explicit Renglones(GridModel& g) : g_(g) {}
    int actual() const { return g_.Rows() - 1; }
    void cerrar(OleColor color)
    {
        // Painted before the grid grows, because actual() means the new row afterwards. The row
        // left over at the end is the one painted in the Cierre colour.
        PintarFila(actual(), g_, color);
        g_.setRows(g_.Rows() + 1);
    }
private:
    GridModel& g_;
};

// How the items are grouped: the column of the item grid with the group's code, then the table and
// key field that describe it.
struct Apertura {
    int columna;
    const char* tabla;
    const char* clave;
};

} // namespace

std::string horasTareas(const GridModel* MSFlexGrid1)
{
    // Row 0 is passed over, and so are rows with an empty first column. With no grid the result is
    // "0:00".
    int64_t minutos = 0;
    if (MSFlexGrid1)
        for (int fila = 1; fila < MSFlexGrid1->Rows(); ++fila)
            if (!recorta(MSFlexGrid1->TextMatrix(fila, 0)).empty())
                minutos += std::llrint(HoraAMinutos(MSFlexGrid1->TextMatrix(fila, 2), "HHHH", "MM", true));
    // The sign is set apart so that the minutes print without it: -90 gives "-1:30", where
    // dividing the negative number directly would give "-1:-30".
    const bool negativo = minutos < 0;
    const int64_t m = negativo ? -minutos : minutos;
    char texto[48];
    std::snprintf(texto, sizeof texto, "%s%lld:%02lld", negativo ? "-" : "", static_cast<long long>(m / 60),
                  static_cast<long long>(m % 60));
    return texto;
}

void TotalizadorControl(const GridModel* MSFlexGrid1, const GridModel* MSFlexGrid2, const GridModel* MSFlexGrid3,
                        GridModel& MSFlexGrid4, const Pestanas& SSTab1, bool AbiertoPorRubro, bool AbiertoPorTipo)
{
    GridModel& g = MSFlexGrid4;
    Renglones renglon(g);
    // With both flags set, the Rubro breakdown wins. With neither, the items are still grouped, by
    // column 0, but no breakdown rows are written.
    const Apertura apertura = AbiertoPorRubro   ? Apertura{25, "V_ta_Rubros", "IdRubro"}
                              : AbiertoPorTipo ? Apertura{24, "V_ta_TipoArticulo", "IDTIPO"}
                                               : Apertura{0, "", ""};
    // Shared by two steps: counted in the item step, tested in the breakdown.
    int32_t articulos = 0;
    runSteps(
        {[&] { g.setRows(2); },
         [&] {
             // A hidden tab writes nothing and adds no row, so the next visible one moves up.
             if (!SSTab1.TabVisible(0))
                 return;
             const int r = renglon.actual();
             g.setTextMatrix(r, 0, SSTab1.TabCaption(0));
             g.setTextMatrix(r, 1, std::to_string(filasUsadas(MSFlexGrid1)));
             g.setTextMatrix(r, 2, horasTareas(MSFlexGrid1));
             renglon.cerrar(colorcontrol::Resumen);
         },
         [&] {
             if (!SSTab1.TabVisible(1))
                 return;
             // The global outlives the call; without this, a second run would add to the sums of
             // the first.
             gTotalesPorGrupo.assign(1, ParCampoValor{});
             double total = 0;
             if (MSFlexGrid2)
                 for (int fila = 1; fila < MSFlexGrid2->Rows(); ++fila) {
                     if (recorta(MSFlexGrid2->TextMatrix(fila, 0)).empty())
                         continue;
                     const std::string grupo = recortado(*MSFlexGrid2, fila, apertura.columna);
                     const double q = gFunciones->TextoADoble(MSFlexGrid2->TextMatrix(fila, 7));
                     const int i = IndiceEnArregloGlobal(grupo);
                     // -1 means the group is new. Two rows of one group with 2 and 3 first store
                     // "2", then replace it with "5"; `total` ends at 5 and `articulos` at 2.
                     if (i == -1)
                         gTotalesPorGrupo.push_back({grupo, numero(q)});
                     else
                         gTotalesPorGrupo[static_cast<size_t>(i)].Valor =
                             numero(storedNumber(gTotalesPorGrupo[static_cast<size_t>(i)].Valor) + q);
                     total += q;
                     ++articulos;
                 }
             const int r = renglon.actual();
             g.setTextMatrix(r, 0, SSTab1.TabCaption(1));
             g.setTextMatrix(r, 1, std::to_string(articulos));
             g.setTextMatrix(r, 2, numero(total));
             renglon.cerrar(colorcontrol::Resumen);
         },
         [&] {
             // Without a breakdown asked for there is no table to describe the codes by.
             if (!SSTab1.TabVisible(1) || articulos == 0 || !(AbiertoPorRubro || AbiertoPorTipo))
                 return;
             for (const ParCampoValor& grupo : gTotalesPorGrupo) {
                 // This form of the code is used for the lookup only; the row shows grupo.Campo
                 // unchanged.
                 const std::string codigo = std::string(recorta(gFunciones->QuitaCaracteres(
                     grupo.Campo, std::string(kCaracter255), std::string(1, '\0'))));
                 const std::string descripcion =
                     gDB->DatosTabla(apertura.tabla, codigo, "Descripcion", apertura.clave, 8, "", true).toText();
                 const int r = renglon.actual();
                 g.setTextMatrix(r, 0, grupo.Campo + "-" + descripcion);
                 // Column 1 is left unwritten: the count stands only in the tab's own row.
                 g.setTextMatrix(r, 2, grupo.Valor);
                 renglon.cerrar(colorcontrol::Apertura);
             }
         },
         [&] {
             if (!SSTab1.TabVisible(2))
                 return;
             const int r = renglon.actual();
             g.setTextMatrix(r, 0, SSTab1.TabCaption(2));
             g.setTextMatrix(r, 1, std::to_string(filasUsadas(MSFlexGrid3)));
             renglon.cerrar(colorcontrol::Resumen);
         },
         [&] { PintarFila(g.Rows() - 1, g, colorcontrol::Cierre); }},
        tratamientoErrores("TotalizadorControl"));
}

void MuestraDetalle(const std::string& Detalle, StatusPanels& StatB, int32_t Columna)
{
    // Panels count from 1, and a number outside the bar throws std::out_of_range to the caller.
    panel(StatB, Columna) = Detalle;
}

void MuestraDetalleTareas(const GridModel& MSFlexGrid1, StatusPanels& StatB)
{
    const int fila = MSFlexGrid1.Row();
    panel(StatB, 4) = recortado(MSFlexGrid1, fila, 0) + " - " + recortado(MSFlexGrid1, fila, 1);
}

void MuestraDetalleArticulos(const GridModel& MSFlexGrid2, StatusPanels& StatB, int32_t Columna)
{
    const int fila = MSFlexGrid2.Row();
    resumeNext([&] { panel(StatB, Columna) = recortado(MSFlexGrid2, fila, 0) + " - " + recortado(MSFlexGrid2, fila, 1); });
    // Runs apart from the line above, so a failure there does not keep the stock from being shown.
    // The key is compared in capitals, the first match ends the search, and a bar without such a
    // panel is left alone.
    resumeNext([&] {
        for (StatusPanel& p : StatB.Panels)
            if (mayusculas(p.Key) == "STOCK") {
                p.Text = "Stock: " + numero(gFunciones->TextoADoble(MSFlexGrid2.TextMatrix(fila, 31)));
                return;
            }
    });
}

void MuestraDetalleOtrosConceptos(const GridModel& MSFlexGrid3, StatusPanels& StatB)
{
    panel(StatB, 4) = recortado(MSFlexGrid3, MSFlexGrid3.Row(), 0);
}

void PintarFila(int32_t Fila, GridModel& MsFlexGrid, OleColor Color)
{
    // Colouring needs the current cell, so the column is saved and put back. The row is not: the
    // grid is left on Fila.
    const int columna = MsFlexGrid.Col();
    for (int c = 0; c < MsFlexGrid.Cols(); ++c) {
        MsFlexGrid.setCurrentCell(Fila, c);
        MsFlexGrid.setCellBackColor(Color);
    }
    MsFlexGrid.setCol(columna);
}

void PintarColuma(int32_t Columna, GridModel& MsFlexGrid, int32_t FilaDesde, int32_t FilaHasta, OleColor Color)
{
    const int fila = MsFlexGrid.Row();
    // -1 stands for the first or the last row, so -1 for both paints the whole column, row 0
    // included.
    const int desde = FilaDesde == -1 ? 0 : FilaDesde;
    const int hasta = FilaHasta == -1 ? MsFlexGrid.Rows() - 1 : FilaHasta;
    for (int r = desde; r <= hasta; ++r)
        resumeNext([&] {
            MsFlexGrid.setCurrentCell(r, Columna);
            MsFlexGrid.setCellBackColor(Color);
        });
    // Only the row is restored; the current column stays at Columna.
    resumeNext([&] { MsFlexGrid.setRow(fila); });
}

} // namespace kvo
