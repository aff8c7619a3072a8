// The components of a recipe article.
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "stock/ModStock.h"
#include "stock/SentenciasStock.h"

namespace kvo {

// IdArticuloTieneInsumos empties the vector it is given, so passing this one replaces the former
// recipe and does not add to it.
std::vector<CodigoUnidadCantidad> gInsumos;

bool IdArticuloTieneInsumos(std::string IdArticulo, std::vector<CodigoUnidadCantidad>& Insumos, bool SoloVerificar)
{
    bool tiene = false;
    ado::Recordset rs;
    const Consulta consulta = SentenciasStock::insumos(IdArticulo);
    runSteps({[&] { gDB->AbrirRecordset(consulta.texto, consulta.valores, rs); },
              [&] {
                  // Cleared inside the step, and the loop restarts with MoveFirst, so that a retry
                  // does not list components twice.
                  Insumos.clear();
                  tiene = rs.RecordCount() > 0;
                  // Leaves only this lambda; the closing step still runs.
                  if (!tiene || SoloVerificar)
                      return;
                  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                      Insumos.push_back(CodigoUnidadCantidad::de(
                          gFunciones->ValorCampo(rs.Fields("IdArticuloInsumo").Value()).toText(),
                          gFunciones->ValorCampo(rs.Fields("IdUnidadInsumo").Value()).toText(),
                          gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields("Cantidad").Value()))));
              },
              [&] { gDB->CierraRecordset(rs); }},
             tratamientoErrores("IdArticuloTieneInsumos"));
    return tiene;
}

std::optional<bool> HayInsumos()
{
    try {
        return gDB->EjecutaSentencia(SentenciasStock::algunInsumo()).rowCount() > 0;
    } catch (...) {
        // Empties the connection's error list, so that this failure is not taken for one of a
        // later statement.
        gDB->gCnn.Errors().Clear();
        return std::nullopt;
    }
}

} // namespace kvo
