// Opening a stored Insert: its header, list, business units and lines.
#include "offers/InsertWindow.h"
#include "app/Arreglos.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/CellText.h"
#include "offers/ArticulosGrid.h"
#include "offers/ItemLista.h"

namespace kvo {

// Loads the stored Insert whose number is in the number box and fills the window from it:
// finalised mark, price list or group, dates, observations, business units, articles grid and
// totals. The work is a chain of steps sharing one recordset, one "row found" flag and the
// quantity aliases, so their order matters. The header is read first, then the units, which decide
// the grid's quantity columns, and the totals come last. Without a header row the header steps are
// skipped, but the units, grid and totals are still loaded.
void InsertWindow::AsignarDatos()
{
    const int64_t n = numeroInsert();
    ado::Recordset rs;
    bool hayFila = false;
    std::string alias;
    // Reads whatever row `rs` holds when it is called, so the same helper serves the header and,
    // once `rs` is reopened, the units.
    auto valor = [&](const char* columna) { return gFunciones->ValorCampo(rs.Fields(columna).Value()); };
    runSteps(
        {
            [&] { lblFinalizadaVisible = false; },
            [&] {
                gDB->AbrirRecordset(sentencias::encabezadoInsert(n), rs);
                hayFila = rs.State() == ado::adStateOpen && !rs.Eof();
            },
            [&] { cmdFiltrarEnabled = false; },
            [&] {
                if (!hayFila)
                    return;
                // Trimmed so that a value of only blanks counts as empty and the group is tried
                // instead.
                const std::string idLista = sqltext::trim(valor("idlista").toText());
                const std::string grupo = sqltext::trim(valor("grupo").toText());
                std::vector<std::string> posiciones;
                if (!idLista.empty()) {
                    // Only lists are collected, so the place found matches the combo's only while
                    // the lists come before its other items.
                    for (const std::string& item : dpdLista.items)
                        if (itemlista::tipo(item) == itemlista::Tipo::Lista)
                            posiciones.push_back(itemlista::codigoLista(item));
                    // A list that is no longer offered leaves nothing selected, so neither loading
                    // nor finalising can take another list for it.
                    dpdLista.ListIndex = BuscaEnArreglo(posiciones, idLista, 0);
                } else if (!grupo.empty()) {
                    // Items that are not groups leave a filler, which keeps places equal to the
                    // combo's: with two lists and then the group, the group is found in the third
                    // place of both.
                    for (const std::string& item : dpdLista.items)
                        posiciones.push_back(itemlista::tipo(item) == itemlista::Tipo::Grupo ? itemlista::nombreGrupo(item)
                                                                                            : "*|*|*|*|*|*|*|*|*|");
                    dpdLista.ListIndex = BuscaEnArreglo(posiciones, grupo, 0);
                }
                dpdLista_Click();
            },
            [&] {
                if (!hayFila)
                    return;
                caja("FECHACARGA").Text = cellText(rs.Fields("Fechacarga").Value());
                caja("VigenciaDesde").Text = cellText(rs.Fields("VigenciaDesde").Value());
                caja("VigenciaHasta").Text = cellText(rs.Fields("Vigenciahasta").Value());
                caja("Observaciones").Text = cellText(rs.Fields("Observaciones").Value());
            },
            [&] {
                // Must be read before `rs` is reused for the units; the later price completion
                // depends on it.
                if (hayFila)
                    lblFinalizadaVisible = rs.Fields("Finalizado").Value().toBool();
            },
            [&] {
                if (hayFila)
                    Vorbex1.E[2] = false;
            },
            [&] {
                gDB->CierraRecordset(rs);
                gDB->AbrirRecordset(sentencias::unidadesDeInsert(n), rs);
                // No units row: the box shows none, never those of the Insert shown before.
                caja("UNEGOCIO").Text = rs.State() == ado::adStateOpen && !rs.Eof() ? valor("UNegocio").toText() : std::string();
                gDB->CierraRecordset(rs);
            },
            [&] {
                // A line stored while its currency had no quotation gets its cost and price now.
                if (hayFila && !lblFinalizadaVisible)
                    completaLineasSinPrecio();
            },
            [&] {
                // Needs the units box already filled; the aliases made here go into the grid's
                // SELECT below.
                tomaUnidadesGrilla(true);
                alias = sentencias::aliasCantidades(unidadesGrilla_);
            },
            [&] { KvoDbGrid1.setConString(gDB->gCnn.ConnectionString()); },
            [&] { KvoDbGrid1.setPrimaryKey("ID"); },
            [&] { KvoDbGrid1.setSQL(sentencias::grillaInsert(n, alias)); },
            [&] { KvoDbGrid1.setOcultarOrdenar(false); },
            [&] { KvoDbGrid1.setPageSize(2000); },
            [&] { KvoDbGrid1.LoadKvoDBGrid(); },
            [&] { KvoDbGrid1.setPageSize(2000); },
            [&] { DetalleOn(true); },
            [&] {
                // Done after the load, when the column count is known: with 12 columns, the ID is
                // column 11.
                GridModel& g = KvoDbGrid1.MsFlexGrid();
                g.setColWidth(g.Cols() - 1, 0);
            },
            [&] { Actualizartotales(); },
        },
        [&](const ErrorInfo& e) {
            return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, "Asignar Datos"));
        });
}

} // namespace kvo
