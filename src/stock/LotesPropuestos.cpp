// The first-in-first-out lot proposal.
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "platform/Amount.h"
#include "stock/ModStock.h"
#include "stock/SentenciasStock.h"

namespace kvo {
namespace {

// Stock posting hands the warehouse already between apostrophes, other callers bare.
std::string sinComillas(const std::string& deposito)
{
    std::string_view d = recorta(deposito);
    // "'0001'" becomes "0001". The size test keeps a lone apostrophe from counting as both the
    // opening and the closing one.
    if (d.size() >= 2 && d.front() == '\'' && d.back() == '\'')
        d = recorta(d.substr(1, d.size() - 2));
    return std::string(d);
}

} // namespace

bool ArticuloTieneLotes(std::string IdArticulo, const std::string& IdDeposito,
                        std::vector<CodigoUnidadCantidad>& LotesPropuestos, double Cantidad,
                        const std::function<Amount(const std::string& lote)>& yaTomado)
{
    // Stripped before the comparison, so that ELDELGRID is recognised between apostrophes too.
    const std::string deposito = sinComillas(IdDeposito);
    if (igualSinMayusculas(deposito, "ELDELGRID"))
        return false;
    bool tieneLotes = false;
    ado::Recordset rs;
    const Consulta lotes = SentenciasStock::lotesConStock(IdArticulo, deposito);
    runSteps({[&] { gDB->AbrirRecordset(lotes.texto, lotes.valores, rs); },
              [&] {
                  // The list and the running total both start afresh inside the step, so a retry
                  // does not add to a half-built proposal.
                  LotesPropuestos.clear();
                  tieneLotes = rs.RecordCount() > 0;
                  if (tieneLotes)
                      rs.MoveFirst();   // again from the first lot when the step is retried
                  // Four decimals, so that lots adding up to the quantity leave nothing over.
                  const Amount pedido = Amount::fromDouble(Cantidad);
                  Amount tomado;
                  while (!rs.Eof() && tomado != pedido) {
                      const std::string lote = gFunciones->ValorCampo(rs.Fields("NroLote").Value()).toText();
                      Amount q = Amount::fromDouble(gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields("CANTIDAD").Value())));
                      if (yaTomado)
                          q -= yaTomado(lote);
                      // The last lot used is cut to what is still needed: for 10 with lots of 4, 3
                      // and 9, the entries are 4, 3 and 3, and the loop ends.
                      if (tomado + q > pedido)
                          q = pedido - tomado;
                      // A lot that yaTomado reports as wholly taken comes to 0 and gets no entry.
                      if (q != Amount())
                          LotesPropuestos.push_back(CodigoUnidadCantidad::de(lote, "", q.toDouble()));
                      tomado = tomado + q;
                      rs.MoveNext();
                  }
                  // For 10 with lots of 4 and 3 only, the last entry holds 3 with an empty lot, so
                  // the entries still add up to the quantity.
                  if (pedido > tomado)
                      LotesPropuestos.push_back(CodigoUnidadCantidad::de("", "", (pedido - tomado).toDouble()));
              },
              [&] { gDB->CierraRecordset(rs); }},
             tratamientoErrores("ArticuloTieneLotes"));
    // Tells that the query found lots, not that they cover the quantity; a caller sees a shortfall
    // by the entry without lot.
    return tieneLotes;
}

} // namespace kvo
