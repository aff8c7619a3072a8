#include "stock/SaldosStock.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "stock/ModStock.h"
#include "stock/SentenciasStock.h"

namespace kvo {
namespace {

bool marcado(const Variant& v)
{
    return !v.isNull() && !v.isEmpty() && v.toDouble() != 0;
}

// The one SUM(CANTIDAD) of a balance statement; a sum without rows is Null and reads 0.
void leeSaldo(ado::Recordset& rs, double& saldo)
{
    saldo = gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields("SaldoStock").Value()));
}

double saldoPorUnidad(const std::string& IdArticulo, FiltrosStock& f)
{
    if (esIgnorar(f.IdDeposito))
        f.IdDeposito = gFunciones->FormatoClave(Variant(std::string(recorta(Cfg("DepositoDefault")))), 4);
    if (esIgnorar(f.IdUnidad)) {
        const std::string unidad(recorta(gDB->DatosTabla("v_ma_articulos", IdArticulo, "IdUnidad", "IdArticulo").toText()));
        f.IdUnidad = gFunciones->FormatoClave(Variant(unidad), 4);
    }
    return ControlStock(f.IdDeposito, IdArticulo, f.IdUnidad);
}

} // namespace

double ObtieneStock(const std::string& IdArticulo, FiltrosStock& f)
{
    if (esIgnorar(f.NroLote) && esIgnorar(f.NroSerie))
        return saldoPorUnidad(IdArticulo, f);
    double saldo = 0;
    bool usaSerie = false, usaLote = false;
    ado::Recordset rs;
    const Consulta uso = SentenciasStock::usoSerieLote(IdArticulo);
    Consulta suma;
    runSteps({[&] { gDB->AbrirRecordset(uso.texto, uso.valores, rs); },
              [&] {
                  // An article missing from the master fails here, and is reported.
                  usaSerie = marcado(rs.Fields("USASERIE").Value());
                  usaLote = marcado(rs.Fields("USALOTE").Value());
              },
              [&] {
                  suma = SentenciasStock::saldoSeriesLotes(IdArticulo, f.IdDeposito, f.NroLote, f.NroSerie, f.IdPosicion,
                                                           usaSerie, usaLote);
                  gDB->AbrirRecordset(suma.texto, suma.valores, rs);
              },
              [&] { leeSaldo(rs, saldo); },
              [&] { gDB->CierraRecordset(rs); }},
             tratamientoErrores("ObtieneStock"));
    return saldo;
}

double ObtieneStockLOTE(const std::string& IdArticulo, const std::string& IdDeposito, const std::string& NroLote)
{
    double saldo = 0;
    ado::Recordset rs;
    const Consulta suma = SentenciasStock::saldoLote(IdArticulo, IdDeposito, NroLote);
    runSteps({[&] { gDB->AbrirRecordset(suma.texto, suma.valores, rs); },
              [&] { leeSaldo(rs, saldo); },
              [&] { gDB->CierraRecordset(rs); }},
             tratamientoErrores("ObtieneStock"));
    return saldo;
}

void ObtieneStockxEquiv(const std::string& IdDeposito, const std::string& IdArticulo, std::string& UdBase,
                        const std::string& udEquivBuscada, double& StockUdBase, double& StockEquiv)
{
    // An empty base is the article's unit, as in the conversion; read with a blank unit, the
    // balance would be none whatever the stock.
    if (recorta(UdBase).empty())
        UdBase = ObtieneUnidadArticulo(IdArticulo);
    StockUdBase = ControlStock(IdDeposito, IdArticulo, UdBase);
    StockEquiv = udEquivBuscada.empty() ? 0 : ConvierteCantidadAUnidad(IdArticulo, UdBase, StockUdBase, udEquivBuscada);
}

} // namespace kvo
