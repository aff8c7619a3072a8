// Deleting the selected article lines of the Insert, all of them or none.
#include "offers/InsertWindow.h"
#include "app/SharedObjects.h"
#include "data/AbreConsulta.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "offers/ArticulosGrid.h"
#include "offers/EnumeraCodigos.h"
#include "offers/SentenciasFinaliza.h"
#include "platform/UiService.h"

namespace kvo {

void InsertWindow::EliminaFilasSeleccionadas()
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    const int desde = g.Row();
    const int hasta = g.RowSel();
    const int paso = desde > hasta ? -1 : 1;
    const int64_t n = numeroInsert();
    std::vector<std::string> borrados;
    std::vector<int64_t> ids;
    for (int i = desde;; i += paso) {
        const std::string id = sqltext::trim(g.TextMatrix(i, IdKvoGrid(i)));
        // A new line (no ID) is only dropped by the reload.
        if (!id.empty() && id.size() <= 18 && id.find_first_not_of("0123456789") == std::string::npos) {
            ids.push_back(std::stoll(id));
            borrados.push_back(sentencias::borraLinea(ids.back(), n));
        }
        if (i == hasta)
            break;
    }

    ado::Connection& cnn = gDB->gCnn;
    for (;;) {
        gProgreso->MuestraProgreso("Eliminando Registros!!!", false);
        bool abierta = false;
        try {
            cnn.BeginTrans();
            abierta = true;
            // Read in the transaction that deletes: another program may have finalised the Insert
            // while this one showed it open.
            if (finalizadaGuardada(n) == true) {
                abierta = false;
                cnn.RollbackTrans();
                gProgreso->CierraProgreso();
                muestraFinalizadaPorOtro(n);
                return;
            }
            // A line whose offer a finalisation cut short already published stays with it: the
            // next finalisation completes it.
            std::vector<std::string> publicados;
            if (!ids.empty()) {
                ado::Recordset rs;
                abreConsulta(sentencias::lineasPublicadas(n, ids), rs);
                for (; !rs.Eof(); rs.MoveNext())
                    publicados.push_back(sqltext::trim(gFunciones->ValorCampo(rs.Fields("IdArticulo").Value()).toText()));
                gDB->CierraRecordset(rs);
            }
            if (!publicados.empty()) {
                abierta = false;
                cnn.RollbackTrans();
                gProgreso->CierraProgreso();
                ui().msgBox("No se eliminó ninguna línea: la oferta "
                                + std::string(publicados.size() == 1 ? "del articulo " : "de los articulos ")
                                + EnumeraCodigos(publicados)
                                + " ya está publicada en las listas de precios.\r\nFinalice el Insert "
                                + sentencias::ochoDigitos(n) + " para completar la publicación.",
                            mb::Critical, "Aviso al Operador");
                return;
            }
            for (const std::string& s : borrados)
                gDB->EjecutaSentencia(s);
            cnn.CommitTrans();
            break;
        } catch (...) {
            const ErrorInfo error = errorOf(std::current_exception());
            if (abierta) {
                try {
                    cnn.RollbackTrans();
                } catch (...) {
                }
            }
            gProgreso->CierraProgreso();
            // Refused by the database because it was finalised meanwhile: said in words, and the
            // window shows it as stored.
            if (finalizadaGuardada(n) == true) {
                muestraFinalizadaPorOtro(n);
                return;
            }
            // The run is one: retried whole, or left with nothing deleted.
            if (gFunciones->DialogoError(error, mb::AbortRetryIgnore + mb::Critical, "") != mb::Retry)
                return;
        }
    }

    runSteps({[&] { KvoDbGrid1.setSQL(sentencias::grillaInsert(n, sentencias::aliasCantidades(unidadesGrilla_))); },
              [&] { KvoDbGrid1.CargarPaginas(); },
              [&] { g.Refresh(); }},
             [](const ErrorInfo& e) { return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, "")); });
    gProgreso->CierraProgreso();
    PaginaCargada(KvoDbGrid1.PaginaActual());
}

} // namespace kvo
