// The balance of an article by unit and warehouse.
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "stock/ModStock.h"
#include "stock/SentenciasStock.h"

namespace kvo {

// Returns 0 without a query when the article is blank. Past that, 0 also stands for a query with
// no row and for a read error that runSteps deals with, because stock is assigned only once the
// STOCK value has been read and converted.
double ControlStock(const std::string& IdDeposito, const std::string& IdArticulo, const std::string& IdUnidad)
{
    if (recorta(IdArticulo).empty())
        return 0;
    double stock = 0;
    ado::Recordset rs;
    runSteps({[&] {
                  gDB->AbrirRecordset(SentenciasStock::controlStock(IdDeposito, IdArticulo, IdUnidad, gUsaStkStockUdKg), rs);
              },
              [&] {
                  if (!rs.Eof())
                      stock = gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields("STOCK").Value()));
              },
              [&] { gDB->CierraRecordset(rs); }},
             tratamientoErrores("ControlStock"));
    return stock;
}

} // namespace kvo
